// The update window's read of the device's configuration and the two things it offers afterwards.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "common/UComon_Files.h"
#include "outputs/UBank_Compare.h"
#include "outputs/UBank_Import.h"
#include "outputs/UBank_Inspect.h"
#include "device/UBoot.h"
#include "outputs/UBoot_Job.h"
#include "outputs/USaveBincc.h"
#include "platform/Start_Program.h"

namespace {

constexpr int Msg_Same_Configuration = 879;
constexpr int Msg_Other_Configuration = 880;

}  // namespace

void TFBoot::Btn_ReadClick()
{
    if (Busy) return;
    Device_Image.clear();
    Set_Busy(true);
    Run_Read();
    Set_Busy(false);
}

void TFBoot::Run_Read()
{
    if (!Device_Answers()) return;
    Workspace.Last_IP_Address = Address_Text();
    const std::string file = Device_Image_Path(Workspace);
    Force_Dirs(From_Path(To_Path(file).parent_path()));  // a failure shows in the tool's report
    if (TXml_Written written = Write_Read_Job(Address_Text(), file, Join_Path(Workspace.Work_Dir, Update_Job_File_Name));
        !written) {
        Services.Message_Box.Show_Error(Write_Failure_Text(Lang_Strings, written.error()));
        return;
    }
    // A failed read is told in the tool's own report; the image counts only when the tool succeeded.
    if (Run_Program(Services.Launcher, Services.Clock, Services.Tool_Wait, Workspace.Update_Tool, "", 0) != 0) return;
    TResult<std::vector<uint8_t>> image = Read_Sound_Bank_File(file);
    if (!image) return;
    Device_Image = std::move(image).value();
    Show_Comparison();
}

void TFBoot::Show_Comparison()
{
    const TBank_Build bank = Build_Bank_Image(Workspace);
    if (bank.Load.status == TXml_Load::Error) {
        Services.Message_Box.Show_Error(bank.Load.error);
        return;
    }
    const std::vector<TBank_Difference> differences = Compare_Bank_Images(bank.Bytes, Device_Image);
    if (differences.empty()) Services.Message_Box.Show_Warning(Lang_Strings[Msg_Same_Configuration]);
    else Services.Message_Box.Show_Warning(Lang_Strings[Msg_Other_Configuration] + "\n" + Differences_Text(differences));
}

void TFBoot::Btn_New_From_DeviceClick()
{
    if (Busy || Device_Image.empty()) return;
    if (Services.Modal_Shower.Show_Modal(TWindow_Id::New_Project) != TModal_Result::OK) return;
    const TBank_Import import = Import_Bank_Image(Decode_Bank_Image(Device_Image));
    if (TXml_Written written = Write_Imported_Files(Workspace, import); !written) {
        Services.Message_Box.Show_Error(Write_Failure_Text(Lang_Strings, written.error()));
        return;
    }
    // The window goes on with the new configuration: an update from here sends its image.
    const TBank_Build bank = Build_Bank_Image(Workspace);
    if (bank.Load.status == TXml_Load::Error) Services.Message_Box.Show_Error(bank.Load.error);
    else if (TResult<> written = Write_Project_Bank_File(Workspace, bank.Bytes); !written) Services.Message_Box.Show_Error(written.error());
    Services.Message_Box.Show_Warning(Not_Stored_Text(Lang_Strings, import));
}
