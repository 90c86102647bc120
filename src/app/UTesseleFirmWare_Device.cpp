// The main window's device steps: the PROFINET XML file, the bank image and the update window.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "app/UTesseleFirmWare.h"

#include "device/UBoot.h"
#include "outputs/UProfinetFileName.h"
#include "outputs/UProfinetXML.h"
#include "outputs/USaveBincc.h"

void TFTesseleFirmWare::PROFINET_XML()
{
    if (Services.Modal_Shower.Show_Modal(TWindow_Id::Profinet_File_Name) != TModal_Result::OK || !Profinet_File_Name) return;
    TProfinetXML gsdml(Workspace, Lang_Strings, Services.Save_Dialog, Services.Message_Box);
    if (std::optional<std::string> written = gsdml.GSDML_Save(Profinet_File_Name->Name_File_XML)) Show_Written(*written);
}

// The update window opens only on a bank.bin that matches the project files.
void TFTesseleFirmWare::Update_Device()
{
    TBank_Build bank = Build_Bank_Image(Workspace);
    if (bank.Load.status == TXml_Load::Error) {
        Services.Message_Box.Show_Error(bank.Load.error);
        return;
    }
    if (TResult<> written = Write_Project_Bank_File(Workspace, bank.Bytes); !written) {
        Services.Message_Box.Show_Error(written.error());
        return;
    }
    if (Boot) Boot->Form_Type = 1;
    Services.Modal_Shower.Show_Modal(TWindow_Id::Boot);
    // The window may have made a new configuration from the device, and that one is active now.
    Show_Active_Configuration();
}
