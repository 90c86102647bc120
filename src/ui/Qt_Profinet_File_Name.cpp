#include "ui/Qt_Profinet_File_Name.h"

#include <QLabel>
#include <QLineEdit>

#include "ui/Qt_Picture_Button.h"
#include "ui/Qt_Text.h"

TQt_Profinet_File_Name::TQt_Profinet_File_Name(TFProfinetFileName& logic, QWidget* parent)
    : TQt_Dialog(parent), logic_(logic)
{
    Bindings.Label(L_SW_Code, logic_.L_SW_Code);
    Bindings.Label(L_SW_Desc, logic_.L_SW_Desc);
    for (const TControl* c : {&logic_.L_Select_Name, &logic_.L_FixPart_1, &logic_.L_XML_Fix1, &logic_.L_UsedPart,
                              &logic_.L_FixPart_2, &logic_.L_XML_Fix2})
        Bindings.Label(new QLabel(this), *c);
    E_XML_User = new QLineEdit(this);
    Btn_OK = new TPicture_Button("ok", 16, TPicture_Button::With_Caption, this);
    Btn_Cancel = new TPicture_Button("cancel", 16, TPicture_Button::With_Caption, this);
    Bindings.Edit(E_XML_User, logic_.E_XML_User);
    Bindings.Button(Btn_OK, logic_.Btn_OK);
    Bindings.Button(Btn_Cancel, logic_.Btn_Cancel);

    connect(E_XML_User, &QLineEdit::textEdited, this, [this](const QString& t) { logic_.E_XML_User.Caption = S(t); });
    connect(Btn_OK, &QAbstractButton::clicked, this, [this] {
        logic_.Btn_OK_Click();
        After_Handler();
    });
    connect(Btn_Cancel, &QAbstractButton::clicked, this, [this] {
        logic_.Btn_CancelClick();
        After_Handler();
    });

    logic_.FormCreate();
    Set_Client_Size(logic_.Form.Client_Width, logic_.Form.Client_Height, Fixed);
    Refresh();
}

void TQt_Profinet_File_Name::Refresh()
{
    Sync_Caption(this, logic_.Form);
    Bindings.Refresh();
}

void TQt_Profinet_File_Name::Before_Show()
{
    logic_.FormShow();
    E_XML_User->setFocus();
}
