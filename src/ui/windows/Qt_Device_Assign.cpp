#include "ui/windows/Qt_Device_Assign.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "ui/widgets/Qt_Picture_Button.h"
#include "ui/widgets/Qt_Text.h"

TQt_Device_Assign::TQt_Device_Assign(TFDevice_Assign& logic, QWidget* parent) : TQt_Logic_Dialog(logic, parent)
{
    Centred_On_Screen = true;
    for (TControl* label : {&logic_.L_Mac_Title, &logic_.L_Mac, &logic_.L_IP, &logic_.L_Mask, &logic_.L_Gateway, &logic_.L_Name})
        Bindings.Label(new QLabel(this), *label);
    size_t k = 0;
    for (std::array<TControl, 4>* row : {&logic_.E_IP, &logic_.E_Mask, &logic_.E_Gateway})
        for (TControl& state : *row) {
            QLineEdit* e = E_Parts[k++] = new QLineEdit(this);
            e->setMaxLength(3);
            Bindings.Edit(e, state);
            connect(e, &QLineEdit::textEdited, this, [&state](const QString& t) { state.Caption = S(t); });
        }
    E_Name = new QLineEdit(this);
    Bindings.Edit(E_Name, logic_.E_Name);
    connect(E_Name, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int at = E_Name->cursorPosition();  // lowering keeps the length: the cursor stays where it was
        logic_.E_NameChange(S(t));
        Refresh();
        E_Name->setCursorPosition(at);
    });
    CB_Keep = new QCheckBox(this);
    Bindings.Check(CB_Keep, logic_.CB_Keep);
    connect(CB_Keep, &QCheckBox::clicked, this, [this](bool checked) { logic_.CB_Keep.Checked = checked; });
    Btn_From_Configuration = new TPicture_Button("open", 16, TPicture_Button::With_Caption, this);
    Bindings.Button(Btn_From_Configuration, logic_.Btn_From_Configuration);
    connect(Btn_From_Configuration, &QAbstractButton::clicked, this, [this] {
        logic_.Btn_From_ConfigurationClick();
        Refresh();
    });
    Btn_Reset = Closing_Button("close", logic_.Btn_Reset, [this] { logic_.Btn_ResetClick(); });
    Btn_OK = Closing_Button("ok", logic_.Btn_OK, [this] { logic_.Btn_OKClick(); });
    Btn_Cancel = Closing_Button("cancel", logic_.Btn_Cancel, [this] { logic_.Btn_CancelClick(); });
    for (QAbstractButton* b : {Btn_OK, Btn_Cancel}) Add_Strip_Button(b);
    Default_Button = Btn_OK;
    Set_Client_Size(logic_.Form, Fixed);
}

void TQt_Device_Assign::Before_Show()
{
    logic_.FormShow();
    E_Parts[0]->setFocus();
}
