// The assign window: gives one converter its address and name of station, or resets it; its network services.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "common/UComon_Ui.h"
#include "common/UComon_Workspace.h"
#include "dcp/Dcp_Device.h"
#include "language/ULanguage.h"
#include "platform/Raw_Ethernet.h"

// What the assign window and the converter list talk to. Pump keeps the window alive while an answer is awaited.
struct TDevice_Net_Services {
    IRaw_Ethernet& Network;
    IClock& Clock;
    IEvent_Pump& Pump;
    IMessage_Box& Message_Box;
};

// The raw-frame port on the interface; nullptr after the refusal (text 851, the reason and, when the right is
// missing, how to get it) was shown.
std::unique_ptr<IRaw_Ethernet_Port> Open_Search_Port(const TDevice_Net_Services& services, const TLang_Strings& Lang_Strings,
                                                     const std::string& interface_name);

// Gives one converter of the list its address and name of station, or resets it to factory settings. The list
// sets Interface_Name and Device before showing it; OK (or a confirmed reset) means the converter took it.
class TFDevice_Assign {
public:
    TFDevice_Assign(const TWorkspace& Workspace, const TLang_Strings& Lang_Strings, const TDevice_Net_Services& Services);

    std::string Interface_Name;
    TDcp_Device Device;
    bool Busy = false;

    TForm Form;
    TControl L_SW_Code, L_SW_Desc, L_Mac_Title, L_Mac, L_IP, L_Mask, L_Gateway, L_Name, E_Name, CB_Keep;
    std::array<TControl, 4> E_IP, E_Mask, E_Gateway;
    TControl Btn_From_Configuration, Btn_Reset, Btn_OK, Btn_Cancel;
    TModal_Result Modal_Result = TModal_Result::None;
    const TControl* Focused = nullptr;

    void FormShow();
    // Key filter of the twelve address edits, as in the update window: "." moves on to the next edit and is not
    // entered; true when the key is to be entered.
    bool KeyPress(TControl& Edit, char Key);
    // Address, mask and gateway edits, four each, in keyboard order.
    std::array<TControl*, 12> Address_Edits();
    void Set_Lang();
    // After the user typed in E_Name: upper case is lowered, as the settings window does.
    void E_NameChange(const std::string& text);
    void Btn_From_ConfigurationClick();
    void Btn_ResetClick();
    void Btn_OKClick();
    void Btn_CancelClick();

private:
    // The address, mask and gateway of the edits; nullopt when a part is not a number from 0 to 255.
    std::optional<TDcp_Ip_Suite> Edited_Suite() const;
    // The interface of this machine that has the address, as the device holding it.
    std::optional<TDcp_Device> This_Machine_Holder(const TIPv4& address) const;
    void Fill(const TDcp_Ip_Suite& ip, const std::string& name);
    void Set_Busy(bool busy);

    const TWorkspace& Workspace;
    const TLang_Strings& Lang_Strings;
    TDevice_Net_Services Services;
};
