// The open configuration window's Qt widgets: the list of configurations, growing with the window.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "ui/windows/Qt_Open_Conf.h"

#include "ui/widgets/Qt_Plain_Label.h"
#include <QLabel>
#include <QListWidget>

// Shows the logic's list of configurations with OK and Cancel, where a click or double click on
// the list runs the logic's handler. The frame places the strips and buttons, and resizeEvent fits
// the list between them. The list must exist before the size is set, since resizeEvent uses it.
TQt_Open_Conf::TQt_Open_Conf(TFOpenConf& logic, QWidget* parent) : TQt_Logic_Dialog(logic, parent)
{
    Label1 = New_Plain_Label(this);
    Label1->move(16, 78);
    ListBox1 = new QListWidget(this);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    Btn_OK = Bound_Button("ok", logic_.Btn_OK, [this] { logic_.Btn_OKClick(); });
    Btn_Cancel = Bound_Button("cancel", logic_.Btn_Cancel, [this] { logic_.Btn_CancelClick(); });
    Add_Strip_Button(Btn_OK);
    Add_Strip_Button(Btn_Cancel);
    Bindings.Label(Label1, logic_.Label1);
    Bindings.List(ListBox1, logic_.ListBox1, [this] { logic_.ListBox1Click(); }, [this] { logic_.ListBox1DblClick(); });
    Default_Button = Btn_OK;

    Set_Client_Size(logic_.Form, Resizable);
    Refresh();
}

void TQt_Open_Conf::Before_Show()
{
    logic_.FormShow();
    ListBox1->setFocus();
}

void TQt_Open_Conf::resizeEvent(QResizeEvent* event)
{
    TQt_Logic_Dialog::resizeEvent(event);
    // The margins are 16 at each side and 8 above the strip: a window 400 wide gives a list of
    // 368.
    ListBox1->setGeometry(16, 96, width() - 32, height() - Strip_Height - 8 - 96);
}
