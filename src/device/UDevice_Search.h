// The converter list: the search on a chosen interface, its answers and the address chosen for the update.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/UComon_Ui.h"
#include "common/UComon_Workspace.h"
#include "dcp/Dcp_Device.h"
#include "language/ULanguage.h"
#include "device/UDevice_Assign.h"
#include "platform/Raw_Ethernet.h"

// The network services of the list, and the shower of its assign window.
struct TDevice_Search_Services {
    TDevice_Net_Services Net;
    IModal_Shower& Modal_Shower;
};

// The list of converters that answered a search on the interface the user picked (interfaces that are down are
// not offered). Nothing is sent before the user has picked one; picking one searches at once, Btn_Search
// searches again, Cancel ends a search under way.
class TFDevice_Search {
public:
    static constexpr size_t Column_Count = 4;  // name of station, IP address, MAC address, device
    using TRow = std::array<std::string, Column_Count>;

    TFDevice_Search(const TWorkspace& Workspace, const TLang_Strings& Lang_Strings, const TDevice_Search_Services& Services);

    std::vector<TNet_Interface> Interfaces;  // listed at this showing, in the order of CB_Interface
    std::vector<TDcp_Device> Devices;        // the last search's answers, in the order of the rows
    std::vector<TRow> Rows;
    std::string Chosen_Address;              // the chosen device's IP address, read by the update window after OK
    std::string Chosen_Name_Of_Station;      // and its name of station
    bool Busy = false;
    bool Searching = false;                  // Busy with a search, which Cancel may end
    bool Searched = false;                   // a search ran at this showing
    TFDevice_Assign* Device_Assign = nullptr;  // the window Btn_Assign shows for the selected converter

    TForm Form;
    TControl L_SW_Code, L_SW_Desc, L_Interface, CB_Interface, LV_Devices, L_Status;
    std::array<TControl, Column_Count> LV_Columns;
    TControl Btn_Search, Btn_Flash, Btn_Assign, Btn_Plan, Btn_OK, Btn_Cancel;
    TModal_Result Modal_Result = TModal_Result::None;

    void FormShow();
    void Set_Lang();
    // After the user picked CB_Interface.Item_Index.
    void CB_InterfaceChange();
    void Btn_SearchClick();
    // After the user selected LV_Devices.Item_Index.
    void LV_DevicesClick();
    void LV_DevicesDblClick();
    void Btn_FlashClick();
    // Shows the assign window for the selected converter; after a change the list is searched again, that
    // converter selected.
    void Btn_AssignClick();
    // Shows the commissioning plan's window.
    void Btn_PlanClick();
    // Refused (text 854) for a converter without an address.
    void Btn_OKClick();
    void Btn_CancelClick();
    // The converter at address, from an Identify on each interface that is up and has the address in its subnet
    // (the first that finds it); nullopt when none answers or none may send. It shows nothing: it only adds to
    // another question.
    std::optional<TDcp_Device> Identify_At(const std::string& address);

private:
    const TDcp_Device* Selected() const;
    void Clear_List();
    void Search();
    void Update_Enabled();
    void Set_Busy(bool busy);

    std::string Interface_Name;  // the user's pick, kept between showings
    bool Stop_Search = false;
    const TWorkspace& Workspace;
    const TLang_Strings& Lang_Strings;
    TDevice_Search_Services Services;
};
