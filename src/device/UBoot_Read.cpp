// The update window's read of the device's configuration and the two things it offers afterwards.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <algorithm>

#include "common/UComon_Files.h"
#include "common/UComon_Text.h"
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
constexpr int Heading_Setting = 919, Heading_Configuration = 917, Heading_Device = 918;

// A compared field under the communication settings window's labels: its group's caption (0: none) and its own.
struct TField_Label {
    const char* Field;
    int Group, Label;
};
constexpr int Profinet = 406, Rs232 = 427, Rs485_1 = 436, Rs485_2 = 445;
const TField_Label Field_Labels[] = {
    {"PROFINET_IP_Address", Profinet, 407},  {"PROFINET_Subnet_Mask", Profinet, 408}, {"PROFINET_Gateway", Profinet, 409},
    {"PROFINET_Name_Of_Station", 0, 410},    {"PROFINET_Input_Length", Profinet, 411}, {"RS232_Baud_Rate", Rs232, 429},
    {"RS232_Parity", Rs232, 430},            {"RS232_Stop_Bits", Rs232, 431},        {"RS485_1_Baud_Rate", Rs485_1, 438},
    {"RS485_1_Parity", Rs485_1, 439},        {"RS485_1_Stop_Bits", Rs485_1, 440},    {"RS485_2_Baud_Rate", Rs485_2, 447},
    {"RS485_2_Parity", Rs485_2, 448},        {"RS485_2_Stop_Bits", Rs485_2, 449},
};

// The window's label where it shows the field; else the field's own name, its words apart ("Sentence 3").
std::string Field_Label(const TLang_Strings& Lang_Strings, const std::string& field)
{
    for (const TField_Label& f : Field_Labels) {
        if (field != f.Field) continue;
        return f.Group ? Trim(Lang_Strings[f.Group]) + " " + Trim(Lang_Strings[f.Label]) : Trim(Lang_Strings[f.Label]);
    }
    std::string words = field;
    std::replace(words.begin(), words.end(), '_', ' ');
    return words;
}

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
    Clear_Result();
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
    const std::optional<int> exit_code = Run_Program(Services.Launcher, Services.Clock, Services.Tool_Wait, Workspace.Update_Tool, "", 0);
    if (exit_code) Show_Result(*exit_code == 0);
    if (exit_code != 0) return;
    // The tool said it read the image; one that is short or fails its sum is a fault of the read to show.
    TResult<std::vector<uint8_t>> image = Read_Sound_Bank_File(file);
    if (!image) {
        Services.Message_Box.Show_Error(image.error());
        return;
    }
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
    if (differences.empty()) {
        Services.Message_Box.Show_Information(Lang_Strings[Msg_Same_Configuration]);
        return;
    }
    TText_Table table = {{Lang_Strings[Heading_Setting], Lang_Strings[Heading_Configuration], Lang_Strings[Heading_Device]}};
    for (const TBank_Difference& d : differences) table.push_back({Field_Label(Lang_Strings, d.Field), d.Configuration, d.Device});
    Services.Message_Box.Show_Warning_Table(Lang_Strings[Msg_Other_Configuration], table);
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
