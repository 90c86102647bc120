// The GSDML file name window's Qt widgets: the fixed parts, the user part, OK and Cancel.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "ui/windows/Qt_Profinet_File_Name.h"

#include <QLabel>
#include <QLineEdit>

#include "ui/widgets/Qt_Plain_Label.h"

// Sets the fixed labels, one editable name part and two buttons over the logic's controls. Clicks
// run through the bindings, which then refresh the window and close it once the logic has set a
// result.
TQt_Profinet_File_Name::TQt_Profinet_File_Name(TFProfinetFileName& logic, QWidget* parent)
    : TQt_Logic_Dialog(logic, parent)
{
    Centred_On_Screen = true;
    for (const TControl* c : {&logic_.L_Select_Name, &logic_.L_FixPart_1, &logic_.L_XML_Fix1, &logic_.L_UsedPart,
                              &logic_.L_FixPart_2, &logic_.L_XML_Fix2})
        Bindings.Label(New_Plain_Label(this), *c);
    E_XML_User = new QLineEdit(this);
    Bindings.Edit(E_XML_User, logic_.E_XML_User);
    Btn_OK = Bound_Button("ok", logic_.Btn_OK, [this] { logic_.Btn_OK_Click(); });
    Btn_Cancel = Bound_Button("cancel", logic_.Btn_Cancel, [this] { logic_.Btn_CancelClick(); });
    Default_Button = Btn_OK;

    Set_Client_Size(logic_.Form, Fixed);
    Refresh();
}

void TQt_Profinet_File_Name::Before_Show()
{
    logic_.FormShow();
    // Set at each showing, not in the constructor, because the same window object can be shown
    // again.
    E_XML_User->setFocus();
}
