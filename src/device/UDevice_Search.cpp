// The converter list's logic: the interfaces, the search, the rows of the answers and the assign window.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "device/UDevice_Search.h"

#include <algorithm>

#include "dcp/Dcp_Device_Text.h"
#include "dcp/Dcp_Responder.h"
#include "dcp/Dcp_Search.h"
#include "device/Plan_Texts.h"

namespace {

const TText_Assign<TFDevice_Search> Texts[] = {
    {&TFDevice_Search::L_SW_Desc, &TControl::Caption, 841},  {&TFDevice_Search::L_Interface, &TControl::Caption, 848},
    {&TFDevice_Search::Btn_Search, &TControl::Caption, 840}, {&TFDevice_Search::Btn_Search, &TControl::Hint, 841},
    {&TFDevice_Search::Btn_Flash, &TControl::Caption, 842},  {&TFDevice_Search::Btn_Flash, &TControl::Hint, 843},
    {&TFDevice_Search::Btn_Assign, &TControl::Caption, 869}, {&TFDevice_Search::Btn_Assign, &TControl::Hint, 870},
    {&TFDevice_Search::Btn_Plan, &TControl::Caption, Txt_Plan_Button}, {&TFDevice_Search::Btn_Plan, &TControl::Hint, Txt_Plan_Button_Hint},
    {&TFDevice_Search::Btn_OK, &TControl::Caption, 203},     {&TFDevice_Search::Btn_Cancel, &TControl::Caption, 819},
    // What a screen reader calls the two controls without a caption.
    {&TFDevice_Search::CB_Interface, &TControl::Hint, 848},  {&TFDevice_Search::LV_Devices, &TControl::Hint, 850},
};
constexpr int First_Column_Text = 844;
constexpr int Other_Device_Text = 859;

std::string Interface_Text(const TNet_Interface& i)
{
    return i.Name + " (" + (i.Address.empty() ? Mac_Text(i.Mac) : i.Address) + ")";
}

bool Has_Address(const TDcp_Device& d) { return d.Ip && d.Ip->Address != TIPv4{}; }

// A device that is not a converter is listed, marked as such.
TFDevice_Search::TRow Row_Of(const TDcp_Device& d, const TLang_Strings& Lang_Strings)
{
    std::string device = Printable_Dcp_Text(Device_Text(d));
    if (!Is_Converter(d)) device += (device.empty() ? "" : " - ") + Lang_Strings[Other_Device_Text];
    return {Printable_Dcp_Text(d.Name_Of_Station), Has_Address(d) ? IPv4_Text(d.Ip->Address) : Lang_Strings[853], Mac_Text(d.Mac), device};
}

}  // namespace

TFDevice_Search::TFDevice_Search(const TWorkspace& Workspace, const TLang_Strings& Lang_Strings,
                                 const TDevice_Search_Services& Services)
    : Workspace(Workspace), Lang_Strings(Lang_Strings), Services(Services)
{
    // Wide enough for the six buttons of the strip.
    Form.Client_Width = 680;
    Form.Client_Height = 69 + 40 + 220 + 24 + 40;
    Place(L_Interface, 16, 81, 150, 16);
    Place(CB_Interface, 170, 78, 300, 22);
    Place(LV_Devices, 16, 109, 648, 220);
    Place(L_Status, 16, 333, 648, 16);
}

void TFDevice_Search::Set_Lang()
{
    Form.Caption = Lang_Strings[850];
    for (const auto& t : Texts) this->*t.Control.*t.Property = Lang_Strings[t.Index];
    for (size_t i = 0; i < LV_Columns.size(); ++i) LV_Columns[i].Caption = Lang_Strings[First_Column_Text + static_cast<int>(i)];
    L_Status.Caption = Searching ? Lang_Strings[855] : Searched && Devices.empty() ? Lang_Strings[849] : "";
    for (size_t r = 0; r < Devices.size(); ++r) Rows[r] = Row_Of(Devices[r], Lang_Strings);
}

void TFDevice_Search::FormShow()
{
    Modal_Result = TModal_Result::None;
    Set_Lang();
    L_SW_Code.Caption = Workspace.SW_Code;
    Interfaces = Services.Net.Network.List_Interfaces();
    std::erase_if(Interfaces, [](const TNet_Interface& i) { return !i.Up; });
    CB_Interface.Items.clear();
    for (const TNet_Interface& i : Interfaces) CB_Interface.Items.push_back(Interface_Text(i));
    auto kept = std::find_if(Interfaces.begin(), Interfaces.end(), [&](const TNet_Interface& i) { return i.Name == Interface_Name; });
    CB_Interface.Item_Index = kept == Interfaces.end() ? -1 : static_cast<int>(kept - Interfaces.begin());
    Clear_List();
    Chosen_Address.clear();
    Chosen_Name_Of_Station.clear();
    Update_Enabled();
}

void TFDevice_Search::Clear_List()
{
    Devices.clear();
    Rows.clear();
    LV_Devices.Item_Index = -1;
    Searched = false;
    L_Status.Caption.clear();
}

void TFDevice_Search::CB_InterfaceChange()
{
    const int i = CB_Interface.Item_Index;
    if (i < 0 || i >= static_cast<int>(Interfaces.size())) return;
    Interface_Name = Interfaces[static_cast<size_t>(i)].Name;
    Btn_SearchClick();
}

void TFDevice_Search::Btn_SearchClick()
{
    if (Busy || CB_Interface.Item_Index < 0) return;
    Search();
    if (!Devices.empty()) LV_Devices.Item_Index = 0;
    Update_Enabled();
}

void TFDevice_Search::Search()
{
    Clear_List();
    std::unique_ptr<IRaw_Ethernet_Port> port = Open_Search_Port(Services.Net, Lang_Strings, Interface_Name);
    if (!port) return;
    Stop_Search = false;
    Searching = true;
    L_Status.Caption = Lang_Strings[855];
    Set_Busy(true);
    TDcp_Identify_Result found = Dcp_Identify({*port, Services.Net.Clock, Services.Net.Pump, &Stop_Search});
    Searching = false;
    Set_Busy(false);
    L_Status.Caption.clear();
    if (found.Send_Error) {
        Services.Net.Message_Box.Show_Error(Lang_Strings[851] + *found.Send_Error);
        return;
    }
    Searched = true;
    Devices = std::move(found.Devices);
    for (const TDcp_Device& d : Devices) Rows.push_back(Row_Of(d, Lang_Strings));
    if (Devices.empty()) L_Status.Caption = Lang_Strings[849];
}

const TDcp_Device* TFDevice_Search::Selected() const
{
    const int i = LV_Devices.Item_Index;
    return i >= 0 && i < static_cast<int>(Devices.size()) ? &Devices[static_cast<size_t>(i)] : nullptr;
}

void TFDevice_Search::LV_DevicesClick() { Update_Enabled(); }

void TFDevice_Search::LV_DevicesDblClick() { Btn_OKClick(); }

void TFDevice_Search::Btn_FlashClick()
{
    const TDcp_Device* device = Selected();
    if (Busy || !device) return;
    const TMac_Address mac = device->Mac;
    std::unique_ptr<IRaw_Ethernet_Port> port = Open_Search_Port(Services.Net, Lang_Strings, Interface_Name);
    if (!port) return;
    Set_Busy(true);
    const TDcp_Signal_Result result = Dcp_Signal({*port, Services.Net.Clock, Services.Net.Pump}, mac);
    Set_Busy(false);
    if (result.Send_Error) Services.Net.Message_Box.Show_Error(Lang_Strings[851] + *result.Send_Error);
    else L_Status.Caption = Lang_Strings[result.Confirmed ? 856 : 849];
}

void TFDevice_Search::Btn_AssignClick()
{
    const TDcp_Device* device = Selected();
    if (Busy || !device || !Device_Assign) return;
    const TMac_Address mac = device->Mac;
    Device_Assign->Interface_Name = Interface_Name;
    Device_Assign->Device = *device;
    if (Services.Modal_Shower.Show_Modal(TWindow_Id::Device_Assign) != TModal_Result::OK) return;
    Search();
    auto changed = std::find_if(Devices.begin(), Devices.end(), [&](const TDcp_Device& d) { return d.Mac == mac; });
    LV_Devices.Item_Index = changed == Devices.end() ? -1 : static_cast<int>(changed - Devices.begin());
    Update_Enabled();
}

void TFDevice_Search::Btn_PlanClick()
{
    if (!Busy) Services.Modal_Shower.Show_Modal(TWindow_Id::Plan);
}

void TFDevice_Search::Btn_OKClick()
{
    const TDcp_Device* device = Selected();
    if (Busy || !device) return;
    if (!Has_Address(*device)) {
        Services.Net.Message_Box.Show_Error(Lang_Strings[854]);
        return;
    }
    Chosen_Address = IPv4_Text(device->Ip->Address);
    Chosen_Name_Of_Station = device->Name_Of_Station;
    Modal_Result = TModal_Result::OK;
}

void TFDevice_Search::Btn_CancelClick()
{
    if (Searching) Stop_Search = true;
    if (!Busy || Searching) Modal_Result = TModal_Result::Cancel;
}

void TFDevice_Search::Update_Enabled()
{
    const TDcp_Device* device = Selected();
    CB_Interface.Enabled = !Busy;
    LV_Devices.Enabled = !Busy;
    Btn_Search.Enabled = !Busy && CB_Interface.Item_Index >= 0;
    Btn_Flash.Enabled = !Busy && device;
    Btn_Assign.Enabled = !Busy && device && Device_Assign;
    Btn_Plan.Enabled = !Busy;
    Btn_OK.Enabled = !Busy && device;
    Btn_Cancel.Enabled = !Busy || Searching;
}

void TFDevice_Search::Set_Busy(bool busy)
{
    Busy = busy;
    Update_Enabled();
}

// The device is on the interface's own subnet: frames sent there reach it.
static bool Reaches(const TNet_Interface& i, const TIPv4& device)
{
    return std::any_of(i.Addresses.begin(), i.Addresses.end(), [&](const TNet_Address& a) {
        const std::optional<TIPv4> own = Parse_IPv4(a.Address), mask = Parse_IPv4(a.Mask);
        if (!own || !mask) return false;
        for (size_t k = 0; k < 4; ++k)
            if (((*own)[k] & (*mask)[k]) != (device[k] & (*mask)[k])) return false;
        return true;
    });
}

std::optional<TDcp_Device> TFDevice_Search::Identify_At(const std::string& address)
{
    const std::optional<TIPv4> ip = Parse_IPv4(address);
    if (!ip) return std::nullopt;
    for (const TNet_Interface& i : Services.Net.Network.List_Interfaces()) {
        if (!i.Up || !Reaches(i, *ip)) continue;
        const TRaw_Open opened = Services.Net.Network.Open(i.Name, Dcp_Ether_Type);
        if (!opened.Port) continue;
        for (const TDcp_Device& d : Dcp_Identify({*opened.Port, Services.Net.Clock, Services.Net.Pump}).Devices)
            if (d.Ip && d.Ip->Address == *ip) return d;
    }
    return std::nullopt;
}
