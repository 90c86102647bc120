// The communication settings window's Qt widgets: the panels, their fields, the tab order, wheel and keys.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "ui/windows/Qt_ParGen.h"

#include <algorithm>
#include <cstdlib>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QWheelEvent>

#include "ui/widgets/Qt_ParGen_Panel.h"
#include "ui/widgets/Qt_Plain_Label.h"
#include "ui/widgets/Qt_Text.h"

namespace {
using Kind = TParGen_Control_Kind;
constexpr int Line_Step = 20;  // pixels the group scrolls per line
}  // namespace

TQt_ParGen::TQt_ParGen(TFParGen& logic, QWidget* parent) : TQt_Logic_Dialog(logic, parent)
{
    Centred_On_Screen = true;
    Set_Client_Size(logic_.Form, Fixed);

    Panel_Group = new QScrollArea(this);
    Panel_Group->setFrameShape(QFrame::NoFrame);
    Panel_Group->setGeometry(0, Title_Height, logic_.Form.Client_Width,
                             logic_.Form.Client_Height - Title_Height - Strip_Height);
    Panel_Group->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Panel_Group->setFocusPolicy(Qt::NoFocus);  // no stop of its own for Tab: it scrolls to the field that has the focus
    Panel_Group->setWidgetResizable(false);
    auto* content = new QWidget;
    Panel_Group->setWidget(content);
    Panel_Group->verticalScrollBar()->setSingleStep(Line_Step);
    for (size_t p = 0; p < Panels.size(); ++p) {
        Panels[p] = new TQt_ParGen_Panel(content);
        Panels[p]->On_Chevron = [this, p] { Bindings.Run([this, p] { logic_.Panel_Toggle(static_cast<int>(p)); }); };
    }
    const std::vector<TParGen_Control_Def>& defs = ParGen_Controls();
    for (size_t i = 0; i < defs.size(); ++i)
        Fields.push_back(Make_Field(static_cast<int>(i), Panels[static_cast<size_t>(defs[i].Panel)]->Body));

    Btn_OK = Bound_Button("ok", logic_.Btn_OK, [this] { logic_.Btn_OKClick(); });
    Btn_Cancel = Bound_Button("cancel", logic_.Btn_Cancel, [this] { logic_.Btn_CancelClick(); });
    Default_Button = Btn_OK;
    Order_Tabs();

    // The wheel anywhere over the group, and the keys of the byte fields, go through the window first.
    Panel_Group->installEventFilter(this);
    for (QWidget* w : Panel_Group->findChildren<QWidget*>()) w->installEventFilter(this);
    Refresh();
}

QWidget* TQt_ParGen::Make_Field(int control, QWidget* body)
{
    const TParGen_Control_Def& d = ParGen_Controls()[static_cast<size_t>(control)];
    TControl& state = logic_.Controls[static_cast<size_t>(control)];
    switch (d.Kind) {
    case Kind::Label: {
        auto* label = New_Plain_Label(body);
        Bindings.Label(label, state);
        return label;
    }
    case Kind::Text_Edit:
    case Kind::Byte_Edit: {
        // No length limit in the widget: it would cut a longer loaded text. The logic limits what is typed.
        auto* edit = new QLineEdit(body);
        Bindings.Edit(edit, state, [this, control](const TEdit_Change& change) { logic_.On_Change(control, change); });
        return edit;
    }
    case Kind::Check_Box: {
        auto* box = new QCheckBox(body);
        Bindings.Check(box, state, [this, control](bool checked) { logic_.On_Click(control, checked); });
        return box;
    }
    case Kind::Pick_List: {
        auto* pick = new QComboBox(body);  // not editable: only the list's items can be chosen
        Bindings.Combo(pick, state, [this, control](int index) { logic_.On_Change(control, index); });
        return pick;
    }
    }
    return nullptr;
}

// Tab goes as the eye does: each panel's chevron, then its fields top to bottom, then the buttons.
void TQt_ParGen::Order_Tabs()
{
    std::vector<QWidget*> order;
    const std::vector<TParGen_Control_Def>& defs = ParGen_Controls();
    for (size_t p = 0; p < Panels.size(); ++p) {
        order.push_back(Panels[p]->Chevron);
        for (size_t i = 0; i < defs.size(); ++i)
            if (defs[i].Panel == static_cast<int>(p) && Fields[i]->focusPolicy() != Qt::NoFocus) order.push_back(Fields[i]);
    }
    order.push_back(Btn_OK);
    order.push_back(Btn_Cancel);
    for (size_t i = 0; i + 1 < order.size(); ++i) setTabOrder(order[i], order[i + 1]);
}

QWidget* TQt_ParGen::Field(std::string_view name) const
{
    const int i = TFParGen::Control_Index(name);
    return i < 0 ? nullptr : Fields[static_cast<size_t>(i)];
}

// The panels where the logic stacked them, as wide as the group leaves beside its scroll bar.
void TQt_ParGen::Place_Panels()
{
    const int width = Panel_Group->width() - Panel_Group->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    int bottom = 0;
    for (size_t p = 0; p < Panels.size(); ++p) {
        const TParGen_Panel_State& state = logic_.Panels[p];
        TQt_ParGen_Panel* panel = Panels[p];
        const QString caption = Q(state.Caption);
        if (panel->Caption->text() != caption) {
            panel->Caption->setText(caption);
            panel->Chevron->setAccessibleName(caption);
        }
        panel->Show_State(state.Expanded, state.Full_Height);
        const QRect place(0, state.Top, width, state.Height);
        if (panel->geometry() != place) panel->setGeometry(place);
        bottom = std::max(bottom, state.Top + state.Height);
    }
    if (Panel_Group->widget()->size() != QSize(width, bottom)) Panel_Group->widget()->resize(width, bottom);
}

void TQt_ParGen::Refresh()
{
    TQt_Logic_Dialog::Refresh();
    Place_Panels();
}

void TQt_ParGen::reject()
{
    logic_.FormCloseQuery();
    After_Handler();
}

bool TQt_ParGen::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) Move_Into_Screen();
    return TQt_Logic_Dialog::event(event);
}

void TQt_ParGen::Before_Show()
{
    logic_.FormShow();
    if (logic_.Focused < 0) return;
    QWidget* first = Fields[static_cast<size_t>(logic_.Focused)];
    first->setFocus(Qt::TabFocusReason);
    Panel_Group->ensureWidgetVisible(first);
}

void TQt_ParGen::Move_Into_Screen()
{
    const QScreen* s = screen();
    if (!s) return;
    const int screen_top = s->geometry().top();
    const int top = frameGeometry().top() - screen_top;
    const int wanted = TFParGen::FormActivate(top);
    if (wanted != top) move(x(), screen_top + wanted);
}

void TQt_ParGen::resizeEvent(QResizeEvent* event)
{
    TQt_Logic_Dialog::resizeEvent(event);
    logic_.FormResize();
    if (width() != logic_.Form.Client_Width) resize(logic_.Form.Client_Width, height());
}

bool TQt_ParGen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel) return Wheel(static_cast<const QWheelEvent*>(event));
    if (event->type() == QEvent::KeyPress) {
        const auto it = std::find(Fields.begin(), Fields.end(), watched);
        const int control = it == Fields.end() ? -1 : static_cast<int>(it - Fields.begin());
        if (control >= 0 && ParGen_Controls()[static_cast<size_t>(control)].Kind == Kind::Byte_Edit)
            return Dot_Key(control, static_cast<const QKeyEvent*>(event));
    }
    return TQt_Logic_Dialog::eventFilter(watched, event);
}

bool TQt_ParGen::Dot_Key(int control, const QKeyEvent* event)
{
    const QList<uint> typed = event->text().toUcs4();
    if (typed.isEmpty()) return false;
    logic_.Focused = control;  // the focus as the user left it
    const bool accepted = logic_.KeyPress(control, static_cast<char32_t>(typed.front()));
    if (logic_.Focused != control && logic_.Focused >= 0) {
        QWidget* next = Fields[static_cast<size_t>(logic_.Focused)];
        next->setFocus(Qt::TabFocusReason);  // as by Tab: the next byte's text is selected for typing over
        Panel_Group->ensureWidgetVisible(next);
    }
    return !accepted;
}

bool TQt_ParGen::Wheel(const QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    if (delta == 0) return false;
    const QPoint at = Panel_Group->mapFromGlobal(event->globalPosition().toPoint());
    const TWheel_Scroll scroll =
        TFParGen::FormMouseWheel(delta, Panel_Group->rect().contains(at), QApplication::wheelScrollLines());
    if (!scroll.Handled) return false;
    // Fine-grained wheels report parts of a notch; the group moves once per whole notch.
    wheel_rest_ += delta;
    const int notches = std::abs(wheel_rest_) / QWheelEvent::DefaultDeltasPerStep;
    wheel_rest_ %= QWheelEvent::DefaultDeltasPerStep;
    QScrollBar* bar = Panel_Group->verticalScrollBar();
    for (int step = 0; step < notches * scroll.Lines; ++step)
        bar->triggerAction(scroll.Up ? QAbstractSlider::SliderSingleStepSub : QAbstractSlider::SliderSingleStepAdd);
    return true;
}
