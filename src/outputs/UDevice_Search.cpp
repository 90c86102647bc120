#include "outputs/UDevice_Search.h"

#include <algorithm>

#include "dcp/Dcp_Device_Text.h"
#include "dcp/Dcp_Responder.h"
#include "dcp/Dcp_Search.h"

namespace {

const TText_Assign<TFDevice_Search> Texts[] = {
    {&TFDevice_Search::L_SW_Desc, &TControl::Caption, 841},  {&TFDevice_Search::L_Interface, &TControl::Caption, 848},
    {&TFDevice_Search::Btn_Search, &TControl::Caption, 840}, {&TFDevice_Search::Btn_Search, &TControl::Hint, 841},
    {&TFDevice_Search::Btn_Flash, &TControl::Caption, 842},  {&TFDevice_Search::Btn_Flash, &TControl::Hint, 843},
    {&TFDevice_Search::Btn_OK, &TControl::Caption, 203},     {&TFDevice_Search::Btn_Cancel, &TControl::Caption, 819},
    // What a screen reader calls the two controls without a caption.
    {&TFDevice_Search::CB_Interface, &TControl::Hint, 848},  {&TFDevice_Search::LV_Devices, &TControl::Hint, 850},
};
// The column captions are consecutive texts: four columns from 844 take 844 to 847, so the texts
// must stay in column order.
constexpr int First_Column_Text = 844;
constexpr int Other_Device_Text = 859;

std::string Interface_Text(const TNet_Interface& i)
{
    return i.Name + " (" + (i.Address.empty() ? Mac_Text(i.Mac) : i.Address) + ")";
}

// A device that is not a converter is listed, marked as such.
TFDevice_Search::TRow Row_Of(const TDcp_Device& d, const TLang_Strings& lang)
{
    std::string device = Printable_Dcp_Text(Device_Text(d));
    if (!Is_Converter(d)) device += (device.empty() ? "" : " - ") + lang[Other_Device_Text];
    return {Printable_Dcp_Text(d.Name_Of_Station), d.Ip ? IPv4_Text(d.Ip->Address) : "", Mac_Text(d.Mac), device};
}

}  // namespace

TFDevice_Search::TFDevice_Search(const TWorkspace& Workspace, const TLang_Strings& Lang_Strings,
                                 const TDevice_Search_Services& Services)
    : Workspace(Workspace), Lang_Strings(Lang_Strings), Services(Services)
{
    Form.Client_Width = 600;
    // The sum follows the layout from top to bottom: 69 + 40 = 109 is the top of the list, 220
    // more ends it at 329, and the status line and bottom strip bring the height to 393.
    Form.Client_Height = 69 + 40 + 220 + 24 + 40;
    Place(L_Interface, 16, 81, 150, 16);
    Place(CB_Interface, 170, 78, 300, 22);
    Place(LV_Devices, 16, 109, 568, 220);
    Place(L_Status, 16, 333, 568, 16);
}

void TFDevice_Search::Set_Lang()
{
    Form.Caption = Lang_Strings[850];
    for (const auto& t : Texts) this->*t.Control.*t.Property = Lang_Strings[t.Index];
    for (size_t i = 0; i < LV_Columns.size(); ++i) LV_Columns[i].Caption = Lang_Strings[First_Column_Text + static_cast<int>(i)];
    L_Status.Caption = Searched && Devices.empty() ? Lang_Strings[849] : "";
}

void TFDevice_Search::FormShow()
{
    Modal_Result = TModal_Result::None;
    Set_Lang();
    L_SW_Code.Caption = Workspace.SW_Code;
    Interfaces = Services.Network.List_Interfaces();
    CB_Interface.Items.clear();
    for (const TNet_Interface& i : Interfaces) CB_Interface.Items.push_back(Interface_Text(i));
    auto kept = std::find_if(Interfaces.begin(), Interfaces.end(), [&](const TNet_Interface& i) { return i.Name == Interface_Name; });
    CB_Interface.Item_Index = kept == Interfaces.end() ? -1 : static_cast<int>(kept - Interfaces.begin());
    Clear_List();
    Chosen_Address.clear();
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

std::unique_ptr<IRaw_Ethernet_Port> TFDevice_Search::Open_Port()
{
    TRaw_Open opened = Services.Network.Open(Interface_Name, Dcp_Ether_Type);
    if (!opened.Port) Services.Message_Box.Show_Error(Lang_Strings[851] + opened.Reason);
    return std::move(opened.Port);
}

void TFDevice_Search::Btn_SearchClick()
{
    if (Busy || CB_Interface.Item_Index < 0) return;
    Clear_List();
    std::unique_ptr<IRaw_Ethernet_Port> port = Open_Port();
    if (!port) {
        Update_Enabled();
        return;
    }
    Set_Busy(true);
    TDcp_Identify_Result found = Dcp_Identify({*port, Services.Clock, Services.Pump});
    Set_Busy(false);
    if (found.Send_Error) {
        Services.Message_Box.Show_Error(Lang_Strings[851] + *found.Send_Error);
        Update_Enabled();
        return;
    }
    Searched = true;
    Devices = std::move(found.Devices);
    for (const TDcp_Device& d : Devices) Rows.push_back(Row_Of(d, Lang_Strings));
    if (Devices.empty()) L_Status.Caption = Lang_Strings[849];
    else LV_Devices.Item_Index = 0;
    Update_Enabled();
}

// The pointer leads into Devices and is dead once Search or Clear_List has run; handlers that need
// the device afterwards copy its MAC address first.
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
    std::unique_ptr<IRaw_Ethernet_Port> port = Open_Port();
    if (!port) return;
    Set_Busy(true);
    const TDcp_Signal_Result result = Dcp_Signal({*port, Services.Clock, Services.Pump}, mac);
    Set_Busy(false);
    if (result.Send_Error) Services.Message_Box.Show_Error(Lang_Strings[851] + *result.Send_Error);
    else if (!result.Confirmed) Services.Message_Box.Show_Warning(Lang_Strings[849]);
}

void TFDevice_Search::Btn_OKClick()
{
    const TDcp_Device* device = Selected();
    if (Busy || !device || !device->Ip) return;
    Chosen_Address = IPv4_Text(device->Ip->Address);
    Modal_Result = TModal_Result::OK;
}

void TFDevice_Search::Btn_CancelClick()
{
    if (!Busy) Modal_Result = TModal_Result::Cancel;
}

void TFDevice_Search::Update_Enabled()
{
    const TDcp_Device* device = Selected();
    CB_Interface.Enabled = !Busy;
    LV_Devices.Enabled = !Busy;
    Btn_Search.Enabled = !Busy && CB_Interface.Item_Index >= 0;
    Btn_Flash.Enabled = !Busy && device;
    Btn_OK.Enabled = !Busy && device && device->Ip;
    Btn_Cancel.Enabled = !Busy;
}

void TFDevice_Search::Set_Busy(bool busy)
{
    Busy = busy;
    Update_Enabled();
}
