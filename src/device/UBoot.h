// The update window and the services it talks to: echo, clock, event pumps, messages and the launcher.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/UComon_Ui.h"
#include "common/UComon_Workspace.h"
#include "common/UComon_Xml.h"
#include "language/ULanguage.h"
#include "platform/Echo_Client.h"
#include "platform/Process_Launcher.h"

// What the update window talks to. Ping_Pump keeps the window alive during the reachability check;
// Tool_Wait is what the wait for the update tool sleeps on; Modal_Shower shows the search's list.
struct TBoot_Services {
    IEcho_Client& Echo_Client;
    IClock& Clock;
    IEvent_Pump& Ping_Pump;
    IEvent_Pump& Tool_Wait;
    IMessage_Box& Message_Box;
    IProcess_Launcher& Launcher;
    IModal_Shower& Modal_Shower;
};

class TFDevice_Search;

// The update window, Ethernet mode.
class TFBoot {
public:
    TFBoot(TWorkspace& Workspace, const TLang_Strings& Lang_Strings, const TBoot_Services& Services);

    int Form_Type = 1;  // 1: Ethernet, the only mode used here
    int ping_res = 0;   // 0 no echo yet, 1 the last echo was answered with data, 2 it ended without
    bool Busy = false;  // a check or an update is under way
    TModal_Result Modal_Result = TModal_Result::None;

    TForm Form;
    TControl P_Title, L_SW_Code, L_SW_Desc;
    TControl P_IP_Address, L_IP_Address, E_IP1, E_IP2, E_IP3, E_IP4, Btn_Search;
    std::array<TControl, 3> L_Dots;  // the fixed "." between the address edits
    TControl P_Options, L_Update_Option, CB_Update_Options, CB_Update_Option_Read_Back;
    // The tool's last report line once it has ended, with its log's path as the hint, until the next update;
    // Result_Ok: the tool ended with success.
    TControl L_Result;
    bool Result_Ok = false;
    TControl P_Button, Btn_Cancel, Btn_Update, Btn_Read;
    TControl Btn_New_From_Device;  // enabled once a read brought a sound image
    const TControl* Focused = nullptr;
    // What Enter presses where no button has the keyboard: Btn_Update at each showing, Btn_Cancel once the tool
    // has run an update, so that the Enter that closes the tool's window does not start another.
    const TControl* Default_Button = nullptr;
    TFDevice_Search* Device_Search = nullptr;  // the list the search shows; its chosen address fills the edits
    // The converter the search's list gave: its address and name of station as it announced them.
    std::string Searched_Address;
    std::optional<std::string> Searched_Name_Of_Station;

    void FormShow();
    void Set_Lang();
    // Key filter of the address edits; true when the key is to be entered into the edit.
    bool KeyPress(TControl& Edit, char Key);
    bool Send_Ping();
    // The files the chosen option sends are there; else an error box names the missing one and nothing is sent.
    bool Check_Files();
    // Writes the job file beside the executable; why not, on failure.
    TXml_Written Compile_XML_Parameter();
    void Btn_UpdateClick();
    void Btn_SearchClick();
    // Reads the device's configuration; with a sound image, says whether it is the open configuration's.
    void Btn_ReadClick();
    // A new configuration (named in the new-configuration window) from the image the last read brought.
    void Btn_New_From_DeviceClick();
    // Cancel, Escape and the close box; refused while Busy.
    void Btn_CancelClick();

    // The four address texts joined with ".".
    std::string Address_Text() const;

private:
    std::array<TControl*, 4> IP_Edits();
    // The four parts of a dotted address into the edits; false (edits kept) when it does not parse.
    bool Fill_Address(const std::string& address);
    void Lay_Out();
    // True once the tool was started.
    bool Run_Update();
    // The question before an update (Yes/No, No the default): the device, what is written, whether it is read
    // back, and the address and name of station the device will take from the configuration.
    std::string Update_Question(const std::string& address, const std::optional<std::string>& name) const;
    std::string Change_Text(const std::string& address, const std::optional<std::string>& name) const;
    // The name of station of the device at address: the search's, else an Identify's; nullopt when unknown.
    std::optional<std::string> Device_Name_Of_Station(const std::string& address);
    // The echo check, its failure shown in a box.
    bool Device_Answers();
    void Run_Read();
    void Show_Comparison();
    // The tool's final report from its log once it has ended, green when ok; Clear_Result before it starts.
    void Show_Result(bool ok);
    void Clear_Result();
    void Set_Busy(bool busy);

    TWorkspace& Workspace;
    const TLang_Strings& Lang_Strings;
    TBoot_Services Services;
    std::vector<uint8_t> Device_Image;  // what the last read of this showing brought
};

// What the busy indicator shows once the wait for the update tool has lasted waited_ms: text 838, the whole
// seconds, text 839.
std::string Tool_Wait_Text(const TLang_Strings& Lang_Strings, uint64_t waited_ms);
