#include "ui/Qt_New_Project.h"

#include <QLabel>
#include <QLineEdit>

#include "ui/Qt_Picture_Button.h"
#include "ui/Qt_Text.h"

TQt_New_Project::TQt_New_Project(TFNew_Project& logic, QWidget* parent) : TQt_Dialog(parent), logic_(logic)
{
    Label1 = new QLabel(this);
    Label1->move(16, 80);
    E_New_Proj = new QLineEdit(this);
    E_New_Proj->setGeometry(16, 98, 299, 22);
    Btn_OK = new TPicture_Button("ok", 16, TPicture_Button::With_Caption, this);
    Btn_Cancel = new TPicture_Button("cancel", 16, TPicture_Button::With_Caption, this);
    Add_Strip_Button(Btn_OK);
    Add_Strip_Button(Btn_Cancel);

    Bindings.Label(L_SW_Code, logic_.L_SW_Code);
    Bindings.Label(L_SW_Desc, logic_.L_SW_Desc);
    Bindings.Label(Label1, logic_.Label1);
    Bindings.Edit(E_New_Proj, logic_.E_New_Proj);
    Bindings.Button(Btn_OK, logic_.Btn_OK);
    Bindings.Button(Btn_Cancel, logic_.Btn_Cancel);

    connect(E_New_Proj, &QLineEdit::textEdited, this, [this](const QString& t) { logic_.E_New_Proj.Caption = S(t); });
    connect(E_New_Proj, &QLineEdit::returnPressed, this, [this] {
        logic_.E_New_ProjKeyPress('\r');
        After_Handler();
    });
    connect(Btn_OK, &QAbstractButton::clicked, this, [this] {
        logic_.Btn_OKClick();
        After_Handler();
    });
    connect(Btn_Cancel, &QAbstractButton::clicked, this, &QDialog::reject);

    logic_.FormCreate();
    Set_Client_Size(logic_.Form.Client_Width, logic_.Form.Client_Height, Fixed);
    Refresh();
}

void TQt_New_Project::Refresh()
{
    Sync_Caption(this, logic_.Form);
    Bindings.Refresh();
}

void TQt_New_Project::Before_Show()
{
    logic_.FormShow();
    if (QWidget* w = Bindings.Widget_Of(logic_.Active_Control)) w->setFocus();
}
