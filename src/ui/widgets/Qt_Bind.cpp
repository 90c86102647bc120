// Copies the logic's control states into their Qt widgets, setting only what differs.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "ui/widgets/Qt_Bind.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeWidget>

#include <algorithm>
#include <memory>

#include "ui/widgets/Qt_Text.h"

// What a screen reader calls the control: its caption, or its hint where the caption is no name (an edit's
// text, a picture button without caption, a list).
static QString Accessible_Name(const QWidget* w, const TControl& c)
{
    const bool caption_names = !c.Caption.empty() && !qobject_cast<const QLineEdit*>(w);
    return Q(caption_names ? c.Caption : c.Hint);
}

void Sync_Common(QWidget* w, const TControl& c)
{
    const QString hint = Q(c.Hint);
    if (w->toolTip() != hint) w->setToolTip(hint);
    const QString name = Accessible_Name(w, c);
    if (!qobject_cast<QLabel*>(w) && w->accessibleName() != name) w->setAccessibleName(name);
    if (w->isEnabled() != c.Enabled) w->setEnabled(c.Enabled);
    // isHidden, not isVisible: a control of a window not yet shown is not visible but need not be hidden.
    if (w->isHidden() == c.Visible) w->setVisible(c.Visible);
}

void Sync_Geometry(QWidget* w, const TControl& c)
{
    // A widget never resized explicitly takes its content's size when first shown, even where its present size
    // (Qt's default of 100 x 30) is the one wanted: so the size is set once in any case.
    const QSize size(c.Width, c.Height);
    if (c.Width > 0 && c.Height > 0 && (w->size() != size || !w->testAttribute(Qt::WA_Resized))) w->resize(size);
    if ((c.Left != 0 || c.Top != 0) && w->pos() != QPoint(c.Left, c.Top)) w->move(c.Left, c.Top);
}

// The caption as the widget's text, set only when it changed (a set text moves an edit's cursor).
template <class W> static void Sync_Text(W* w, const TControl& c)
{
    const QString text = Q(c.Caption);
    if (w->text() != text) w->setText(text);
    Sync_Common(w, c);
}


void Sync_Label(QLabel* w, const TControl& c) { Sync_Text(w, c); }

void Sync_Button(QAbstractButton* w, const TControl& c) { Sync_Text(w, c); }

void Sync_Check(QCheckBox* w, const TControl& c)
{
    Sync_Text(w, c);
    if (w->isChecked() != c.Checked) w->setChecked(c.Checked);
}

// Fills w with the control's items unless it shows them already (text_at reads the shown one at i); returns
// the control's index, -1 beyond the items.
template <class W, class TText_At> static int Sync_Items(W* w, const TControl& c, TText_At text_at)
{
    const QStringList items = Q_List(c.Items);
    QStringList shown;
    for (int i = 0; i < w->count(); ++i) shown << text_at(i);
    if (shown != items) {
        w->clear();
        w->addItems(items);
    }
    return c.Item_Index < w->count() ? c.Item_Index : -1;
}

void Sync_Combo(QComboBox* w, const TControl& c)
{
    const int index = Sync_Items(w, c, [w](int i) { return w->itemText(i); });
    if (w->currentIndex() != index) w->setCurrentIndex(index);
    Sync_Common(w, c);
}

void Sync_Edit(QLineEdit* w, const TControl& c) { Sync_Text(w, c); }

void Sync_List(QListWidget* w, const TControl& c)
{
    // Refilling the list passes through "no line selected": that is no choice of the user's.
    const QSignalBlocker quiet(w);
    const int index = Sync_Items(w, c, [w](int i) { return w->item(i)->text(); });
    if (w->currentRow() != index) w->setCurrentRow(index);
    Sync_Common(w, c);
}

static QStringList Row_Shown(const QTreeWidget* w, int row)
{
    QStringList texts;
    for (int col = 0; col < w->columnCount(); ++col) texts << w->topLevelItem(row)->text(col);
    return texts;
}

void Sync_Table(QTreeWidget* w, const TControl& c, const TTable_Texts& texts)
{
    const QStringList titles = Q_List(texts.Titles);
    QStringList shown;
    for (int col = 0; col < w->columnCount(); ++col) shown << w->headerItem()->text(col);
    if (shown != titles) w->setHeaderLabels(titles);
    bool same = w->topLevelItemCount() == static_cast<int>(texts.Rows.size());
    for (int r = 0; same && r < w->topLevelItemCount(); ++r) same = Row_Shown(w, r) == Q_List(texts.Rows[static_cast<size_t>(r)]);
    if (!same) {
        w->clear();
        for (const std::vector<std::string>& row : texts.Rows) w->addTopLevelItem(new QTreeWidgetItem(Q_List(row)));
        for (int col = 0; col + 1 < w->columnCount(); ++col) w->resizeColumnToContents(col);
    }
    const int index = c.Item_Index;
    QTreeWidgetItem* wanted = index >= 0 && index < w->topLevelItemCount() ? w->topLevelItem(index) : nullptr;
    if (w->currentItem() != wanted) w->setCurrentItem(wanted);
    Sync_Common(w, c);
}

void Sync_Tab(QTabWidget* tabs, int index, const TControl& c)
{
    const QString text = Q(c.Caption);
    if (tabs->tabText(index) != text) tabs->setTabText(index, text);
    tabs->setTabToolTip(index, Q(c.Hint));
    tabs->setTabEnabled(index, c.Enabled);
    tabs->setTabVisible(index, c.Visible);
}

void Sync_Caption(QWidget* window, const TForm& f)
{
    const QString caption = Q(f.Caption);
    if (window->windowTitle() != caption) window->setWindowTitle(caption);
}

namespace {

// Where an edit's cursor and selection stood before the user's change: Qt reports them only after it.
struct TEdit_Place {
    int Cursor = 0, Selection_Start = -1, Selection_Length = 0;
};

// The user's change: what lies between where the cursor or the selection stood before and where the cursor
// stands now was typed or pasted.
TEdit_Change Change_Of(const QString& text, const TEdit_Place& before, int cursor)
{
    const int from = before.Selection_Length > 0 ? before.Selection_Start : before.Cursor;
    const int begin = std::clamp(std::min(from, cursor), 0, static_cast<int>(text.size()));
    const int end = std::clamp(cursor, begin, static_cast<int>(text.size()));
    return {S(text), S(text.left(begin)).size(), S(text.left(end)).size()};
}

}  // namespace

void TBindings::Label(QLabel* w, const TControl& c, TFit fit) { Add(w, c, TKind::Label, fit); }

void TBindings::Button(QAbstractButton* w, const TControl& c, THandler click)
{
    Add(w, c, TKind::Button);
    if (click) QObject::connect(w, &QAbstractButton::clicked, w, [this, click = std::move(click)] { Run(click); });
}

void TBindings::Check(QCheckBox* w, TControl& c, THandler click)
{
    Check(w, c, [&c, click = std::move(click)](bool checked) {
        c.Checked = checked;
        if (click) click();
    });
}

void TBindings::Check(QCheckBox* w, const TControl& c, std::function<void(bool)> take)
{
    Add(w, c, TKind::Check, TFit::Text);
    QObject::connect(w, &QCheckBox::clicked, w, [this, take = std::move(take)](bool checked) { Run([&] { take(checked); }); });
}

void TBindings::Combo(QComboBox* w, TControl& c, THandler change)
{
    Combo(w, c, [&c, change = std::move(change)](int index) {
        c.Item_Index = index;
        if (change) change();
    });
}

void TBindings::Combo(QComboBox* w, const TControl& c, std::function<void(int)> take)
{
    Add(w, c, TKind::Combo);
    QObject::connect(w, &QComboBox::activated, w, [this, take = std::move(take)](int index) { Run([&] { take(index); }); });
}

void TBindings::Edit(QLineEdit* w, TControl& c, THandler change)
{
    Edit(w, c, [&c, change = std::move(change)](const TEdit_Change& edit) {
        c.Caption = edit.Text;
        if (change) change();
    });
}

void TBindings::Edit(QLineEdit* w, const TControl& c, std::function<void(const TEdit_Change&)> take)
{
    Add(w, c, TKind::Edit);
    auto before = std::make_shared<TEdit_Place>();
    const auto remember = [w, before] { *before = {w->cursorPosition(), w->selectionStart(), w->selectionLength()}; };
    QObject::connect(w, &QLineEdit::cursorPositionChanged, w, remember);
    QObject::connect(w, &QLineEdit::selectionChanged, w, remember);
    QObject::connect(w, &QLineEdit::textEdited, w, [this, w, before, take = std::move(take)](const QString& typed) {
        const int cursor = w->cursorPosition();
        Run([&] { take(Change_Of(typed, *before, cursor)); });
        // Where the logic changed the text (lower case, a cut of what was typed), the cursor stays behind what
        // it kept of the typing.
        const int shown = static_cast<int>(w->text().size());
        const int cut = static_cast<int>(typed.size()) - shown;
        if (w->text() != typed) w->setCursorPosition(std::clamp(cursor - cut, 0, shown));
    });
}

void TBindings::List(QListWidget* w, TControl& c, THandler click, THandler dbl_click)
{
    Add(w, c, TKind::List);
    QObject::connect(w, &QListWidget::currentRowChanged, w,
                     [this, &c, click = std::move(click)](int row) { Choose(c, row, click, TChoice::Click); });
    if (!dbl_click) return;
    QObject::connect(w, &QListWidget::itemDoubleClicked, w, [this, w, &c, dbl_click = std::move(dbl_click)](QListWidgetItem* item) {
        Choose(c, w->row(item), dbl_click, TChoice::Double_Click);
    });
}

void TBindings::Table(QTreeWidget* w, TControl& c, std::function<TTable_Texts()> texts, THandler click, THandler dbl_click)
{
    bound_.push_back({w, &c, TKind::Table, TFit::Keep, std::move(texts)});
    QObject::connect(w, &QTreeWidget::currentItemChanged, w, [this, w, &c, click = std::move(click)](QTreeWidgetItem* item) {
        Choose(c, item ? w->indexOfTopLevelItem(item) : -1, click, TChoice::Click);
    });
    if (!dbl_click) return;
    QObject::connect(w, &QTreeWidget::itemDoubleClicked, w, [this, w, &c, dbl_click = std::move(dbl_click)](QTreeWidgetItem* item) {
        Choose(c, w->indexOfTopLevelItem(item), dbl_click, TChoice::Double_Click);
    });
}

void TBindings::Choose(TControl& c, int row, const THandler& handler, TChoice choice) const
{
    if (choice == TChoice::Click && row == c.Item_Index) return;  // a refresh, not the user
    c.Item_Index = row;
    Run(handler);
}

void TBindings::Run(const THandler& handler) const
{
    if (handler) handler();
    if (After_Change) After_Change();
    else Refresh();
}

void TBindings::Refresh() const
{
    for (const TBound& b : bound_) {
        const TControl& c = *b.Control;
        switch (b.Kind) {
        case TKind::Label: Sync_Label(static_cast<QLabel*>(b.Widget), c); break;
        case TKind::Button: Sync_Button(static_cast<QAbstractButton*>(b.Widget), c); break;
        case TKind::Check: Sync_Check(static_cast<QCheckBox*>(b.Widget), c); break;
        case TKind::Combo: Sync_Combo(static_cast<QComboBox*>(b.Widget), c); break;
        case TKind::Edit: Sync_Edit(static_cast<QLineEdit*>(b.Widget), c); break;
        case TKind::List: Sync_List(static_cast<QListWidget*>(b.Widget), c); break;
        case TKind::Table: Sync_Table(static_cast<QTreeWidget*>(b.Widget), c, b.Table_Texts()); break;
        case TKind::Plain: Sync_Common(b.Widget, c); break;
        }
        // Fitting first, so a size that the state gives wins.
        if (b.Fit == TFit::Text && c.Width <= 0) b.Widget->adjustSize();
        Sync_Geometry(b.Widget, c);
    }
}

QWidget* TBindings::Widget_Of(const TControl* c) const
{
    for (const TBound& b : bound_)
        if (b.Control == c) return b.Widget;
    return nullptr;
}
