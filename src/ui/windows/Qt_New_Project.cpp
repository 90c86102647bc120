#include "ui/windows/Qt_New_Project.h"

#include <QLabel>
#include <QLineEdit>

#include "ui/widgets/Qt_Text.h"

TQt_New_Project::TQt_New_Project(TFNew_Project& logic, QWidget* parent) : TQt_Logic_Dialog(logic, parent)
{
    Label1 = new QLabel(this);
    Label1->move(16, 80);
    E_New_Proj = new QLineEdit(this);
    E_New_Proj->setGeometry(16, 98, 299, 22);
    Btn_OK = Closing_Button("ok", logic_.Btn_OK, [this] { logic_.Btn_OKClick(); });
    Btn_Cancel = Closing_Button("cancel", logic_.Btn_Cancel, [this] { logic_.Btn_CancelClick(); });
    Add_Strip_Button(Btn_OK);
    Add_Strip_Button(Btn_Cancel);
    Bindings.Label(Label1, logic_.Label1);
    Bindings.Edit(E_New_Proj, logic_.E_New_Proj);

    connect(E_New_Proj, &QLineEdit::textEdited, this, [this](const QString& t) { logic_.E_New_Proj.Caption = S(t); });
    connect(E_New_Proj, &QLineEdit::returnPressed, this, [this] {
        logic_.E_New_ProjKeyPress('\r');
        After_Handler();
    });

    Set_Client_Size(logic_.Form, Fixed);
    Refresh();
}

void TQt_New_Project::Before_Show()
{
    logic_.FormShow();
    if (QWidget* w = Bindings.Widget_Of(logic_.Active_Control)) w->setFocus();
}
