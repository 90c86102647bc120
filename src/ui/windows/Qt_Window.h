// The dialog over its logic: the refresh from the state, the modal showing and the closing result.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <functional>

#include "common/UComon_Ui.h"
#include "ui/widgets/Qt_Bind.h"
#include "ui/widgets/Qt_Button_Rows.h"
#include "ui/windows/Qt_Dialog_Frame.h"

// What every dialog of the program does around its logic: refresh its widgets from the state, and show
// itself modally with the result the logic set (closing by the close box or Escape counts as Cancel).
class TQt_Dialog : public TDialog_Frame {
public:
    explicit TQt_Dialog(QWidget* parent);
    virtual void Refresh() = 0;
    // Runs the logic's FormShow (through Before_Show) and refreshes: the window as it is about to appear.
    void Prepare_Show();
    TModal_Result Show_Modal();

protected:
    virtual void Before_Show() = 0;
    // The result the logic set; None while the window stays open.
    virtual TModal_Result Logic_Result() const = 0;
    // After a handler: refresh, and close when the logic set a result. The bindings run it after every change.
    void After_Handler();
    // A captioned picture button bound to state; a click runs the logic's handler, then After_Handler.
    QAbstractButton* Bound_Button(const char* icon, const TControl& state, TBindings::THandler handler);
    // Enter presses the focused button, else Default_Button.
    void keyPressEvent(QKeyEvent* event) override;
    TBindings Bindings;
    // Shown in the middle of the screen each time, else over its owner.
    bool Centred_On_Screen = false;
    // The button that answers Enter wherever the focus is (unless a button has it).
    QAbstractButton* Default_Button = nullptr;
};

// A dialog over its logic class: the header shows the logic's software code and description, Refresh copies
// the logic's caption and every bound control, and the logic's Modal_Result closes the window. Escape and the
// close box go through the logic's Btn_CancelClick, as the Cancel button does, so the logic may refuse them.
template <class TLogic>
class TQt_Logic_Dialog : public TQt_Dialog {
public:
    TQt_Logic_Dialog(TLogic& logic, QWidget* parent) : TQt_Dialog(parent), logic_(logic)
    {
        Bindings.Label(L_SW_Code, logic_.L_SW_Code);
        Bindings.Label(L_SW_Desc, logic_.L_SW_Desc);
    }
    void Refresh() override
    {
        Sync_Caption(this, logic_.Form);
        Bindings.Refresh();
        Fit_Button_Captions(this);
    }
    // After a language change of the text table.
    void Set_Lang()
    {
        logic_.Set_Lang();
        Refresh();
    }

protected:
    TModal_Result Logic_Result() const override { return logic_.Modal_Result; }
    void reject() override
    {
        logic_.Btn_CancelClick();
        After_Handler();
    }
    TLogic& logic_;
};
