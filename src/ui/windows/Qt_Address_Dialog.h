// A logic dialog with address edits: the showing, the focus and the typed keys it passes to the logic.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <QKeyEvent>
#include <QLineEdit>

#include <array>
#include <cstddef>

#include "ui/windows/Qt_Window.h"

// The address edits of such a window take their keys through the logic's KeyPress, which may move the
// logic's focus (to the next part); the window follows it. Other events go on as in any logic dialog.
template <class TLogic, std::size_t N>
class TQt_Address_Dialog : public TQt_Logic_Dialog<TLogic> {
public:
    using TQt_Logic_Dialog<TLogic>::TQt_Logic_Dialog;

protected:
    using TQt_Logic_Dialog<TLogic>::logic_;
    // The address edits and the states they show, index for index.
    virtual std::array<QLineEdit*, N> Address_Widgets() = 0;
    virtual std::array<TControl*, N> Address_States() = 0;

    void Before_Show() override
    {
        logic_.FormShow();
        this->Refresh();
        Apply_Focus();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return TQt_Logic_Dialog<TLogic>::eventFilter(watched, event);
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (text.size() != 1 || text[0].unicode() > 0x7F) return false;  // the filter knows only typed ASCII keys
        const auto widgets = Address_Widgets();
        for (std::size_t i = 0; i < N; ++i) {
            if (watched != widgets[i]) continue;
            TControl& state = *Address_States()[i];
            logic_.Focused = &state;  // the focus as the user left it
            const bool enter = logic_.KeyPress(state, static_cast<char>(text[0].unicode()));
            if (logic_.Focused != &state) Apply_Focus(Qt::TabFocusReason);  // as by Tab: the next part is selected
            return !enter;
        }
        return false;
    }

private:
    void Apply_Focus(Qt::FocusReason reason = Qt::OtherFocusReason)
    {
        if (QWidget* w = this->Bindings.Widget_Of(logic_.Focused)) w->setFocus(reason);
    }
};
