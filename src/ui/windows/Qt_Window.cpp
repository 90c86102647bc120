// What every dialog does around its logic: the modal showing, its placement and the Enter key.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "ui/windows/Qt_Window.h"

#include <QCheckBox>
#include <QKeyEvent>

#include "ui/widgets/Qt_Picture_Button.h"
#include "ui/services/Qt_Screen.h"

TQt_Dialog::TQt_Dialog(QWidget* parent) : TDialog_Frame(parent) { Bindings.After_Change = [this] { After_Handler(); }; }

void TQt_Dialog::Prepare_Show()
{
    Before_Show();
    Refresh();
}

TModal_Result TQt_Dialog::Show_Modal()
{
    Prepare_Show();
    // A logic that closed its window while showing it (a file it could not read) has set the result already.
    if (Logic_Result() == TModal_Result::None) {
        // Each showing is placed afresh, the same way as the first.
        if (Centred_On_Screen) Centre_On_Screen(this);
        else Centre_Over_Owner(this);
        exec();
        // The owner takes the keyboard back: after a question that closed just before this window did, the
        // window manager may hand it to no window at all.
        if (QWidget* owner = parentWidget()) owner->window()->activateWindow();
    }
    return Logic_Result() == TModal_Result::OK ? TModal_Result::OK : TModal_Result::Cancel;
}

void TQt_Dialog::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool plain = event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
    if (enter && plain) {
        // A button with the focus answers Enter itself (a check box is no button here); else the default does.
        QWidget* focused = focusWidget();
        auto* button = qobject_cast<QAbstractButton*>(focused);
        if (!button || qobject_cast<QCheckBox*>(focused)) button = Default_Button;
        if (button && button->isVisible()) {
            if (button->isEnabled()) button->click();
            return;
        }
    }
    TDialog_Frame::keyPressEvent(event);
}

void TQt_Dialog::After_Handler()
{
    Refresh();
    const TModal_Result r = Logic_Result();
    if (r != TModal_Result::None) done(r == TModal_Result::OK ? QDialog::Accepted : QDialog::Rejected);
}

QAbstractButton* TQt_Dialog::Bound_Button(const char* icon, const TControl& state, TBindings::THandler handler)
{
    auto* button = new TPicture_Button(icon, 16, TPicture_Button::With_Caption, this);
    Bindings.Button(button, state, std::move(handler));
    return button;
}
