// The new configuration window's Qt widgets: the name field, OK and Cancel, Enter acting as OK.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "ui/windows/Qt_New_Project.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "ui/widgets/Qt_Plain_Label.h"

TQt_New_Project::TQt_New_Project(TFNew_Project& logic, QWidget* parent) : TQt_Logic_Dialog(logic, parent)
{
    Label1 = New_Plain_Label(this);
    Label1->move(16, 80);
    E_New_Proj = new QLineEdit(this);
    E_New_Proj->setGeometry(16, 98, 299, 22);
    Btn_OK = Bound_Button("ok", logic_.Btn_OK, [this] { logic_.Btn_OKClick(); });
    Btn_Cancel = Bound_Button("cancel", logic_.Btn_Cancel, [this] { logic_.Btn_CancelClick(); });
    Add_Strip_Button(Btn_OK);
    Add_Strip_Button(Btn_Cancel);
    Bindings.Label(Label1, logic_.Label1);
    Bindings.Edit(E_New_Proj, logic_.E_New_Proj);

    E_New_Proj->installEventFilter(this);
    Default_Button = Btn_OK;

    Set_Client_Size(logic_.Form, Fixed);
    Refresh();
}

// Enter in the name field is the logic's key (which does what OK does), and goes no further.
bool TQt_New_Project::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == E_New_Proj && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            logic_.E_New_ProjKeyPress('\r');
            After_Handler();
            return true;
        }
    }
    return TQt_Logic_Dialog::eventFilter(watched, event);
}

void TQt_New_Project::Before_Show()
{
    logic_.FormShow();
    if (QWidget* w = Bindings.Widget_Of(logic_.Active_Control)) w->setFocus();
}
