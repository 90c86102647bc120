// The assign window's logic: a converter's address and name of station, or its reset to factory settings.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "device/UDevice_Assign.h"

#include <algorithm>

#include "comm/UParGen.h"
#include "common/UComon_Case.h"
#include "common/UComon_Text.h"
#include "dcp/Dcp_Assign.h"
#include "platform/Executable_Path.h"

namespace {

const TText_Assign<TFDevice_Assign> Texts[] = {
    {&TFDevice_Assign::L_SW_Desc, &TControl::Caption, 870},
    {&TFDevice_Assign::L_Mac_Title, &TControl::Caption, 846},
    {&TFDevice_Assign::L_IP, &TControl::Caption, 407},
    {&TFDevice_Assign::L_Mask, &TControl::Caption, 408},
    {&TFDevice_Assign::L_Gateway, &TControl::Caption, 409},
    {&TFDevice_Assign::L_Name, &TControl::Caption, 410},
    {&TFDevice_Assign::CB_Keep, &TControl::Caption, 871},
    {&TFDevice_Assign::Btn_From_Configuration, &TControl::Caption, 874},
    {&TFDevice_Assign::Btn_Reset, &TControl::Caption, 872},
    {&TFDevice_Assign::Btn_OK, &TControl::Caption, 203},
    {&TFDevice_Assign::Btn_Cancel, &TControl::Caption, 819},
    // What a screen reader calls the controls without a caption of their own.
    {&TFDevice_Assign::E_Name, &TControl::Hint, 410},
};
constexpr int Row = 28, Top = 81, Left_Edit = 190;
constexpr int Msg_Reset = 873, Msg_Assign_Anyway = 921;

}  // namespace

std::unique_ptr<IRaw_Ethernet_Port> Open_Search_Port(const TDevice_Net_Services& services, const TLang_Strings& Lang_Strings,
                                                     const std::string& interface_name)
{
    TRaw_Open opened = services.Network.Open(interface_name, Dcp_Ether_Type);
    if (opened.Port) return std::move(opened.Port);
    std::string text = Lang_Strings[851] + opened.Reason;
    // Where the right is given per program (Linux), say how; elsewhere the missing packet driver.
    if (opened.Right_Missing)
        text += "\n" + (Raw_Right_Remedy() == TRaw_Right_Remedy::Set_Capability ? Lang_Strings[857] + Executable_Path().string() : Lang_Strings[858]);
    services.Message_Box.Show_Error(text);
    return nullptr;
}

TFDevice_Assign::TFDevice_Assign(const TWorkspace& Workspace, const TLang_Strings& Lang_Strings, const TDevice_Net_Services& Services)
    : Workspace(Workspace), Lang_Strings(Lang_Strings), Services(Services)
{
    Form.Client_Width = 440;
    Form.Client_Height = Top + 7 * Row + 40;
    Place(L_Mac_Title, 16, Top + 3, 170, 16);
    Place(L_Mac, Left_Edit, Top + 3, 234, 16);
    TControl* labels[] = {&L_IP, &L_Mask, &L_Gateway};
    std::array<TControl, 4>* edits[] = {&E_IP, &E_Mask, &E_Gateway};
    for (int r = 0; r < 3; ++r) {
        Place(*labels[r], 16, Top + (r + 1) * Row + 3, 170, 16);
        for (int i = 0; i < 4; ++i) Place((*edits[r])[static_cast<size_t>(i)], Left_Edit + i * 60, Top + (r + 1) * Row, 50, 22);
    }
    Place(L_Name, 16, Top + 4 * Row + 3, 170, 16);
    Place(E_Name, Left_Edit, Top + 4 * Row, 234, 22);
    Place(CB_Keep, Left_Edit, Top + 5 * Row, 234, 20);
    Place(Btn_From_Configuration, Left_Edit, Top + 6 * Row, 234, 24);
    Place(Btn_Reset, 16, Top + 6 * Row, 160, 24);
}

void TFDevice_Assign::Set_Lang()
{
    Form.Caption = Lang_Strings[869];
    for (const auto& t : Texts) this->*t.Control.*t.Property = Lang_Strings[t.Index];
}

void TFDevice_Assign::FormShow()
{
    Modal_Result = TModal_Result::None;
    Set_Lang();
    L_SW_Code.Caption = Workspace.SW_Code;
    L_Mac.Caption = Mac_Text(Device.Mac);
    CB_Keep.Checked = true;
    Focused = &E_IP[0];
    Btn_From_Configuration.Enabled = !Workspace.Project_Dir.empty();
    // Commissioning for the open configuration takes its values; without one, the converter's own.
    if (Btn_From_Configuration.Enabled) Btn_From_ConfigurationClick();
    else Fill(Device.Ip.value_or(TDcp_Ip_Suite{}), Device.Name_Of_Station);
    Set_Busy(false);
}

std::array<TControl*, 12> TFDevice_Assign::Address_Edits()
{
    std::array<TControl*, 12> edits{};
    size_t k = 0;
    for (std::array<TControl, 4>* row : {&E_IP, &E_Mask, &E_Gateway})
        for (TControl& e : *row) edits[k++] = &e;
    return edits;
}

bool TFDevice_Assign::KeyPress(TControl& Edit, char Key)
{
    const std::array<TControl*, 12> edits = Address_Edits();
    for (size_t i = 0; i < edits.size(); ++i) {
        if (edits[i] != &Edit) continue;
        if (Key != '.') return true;
        if (i + 1 < edits.size()) Focused = edits[i + 1];
        return false;
    }
    return true;
}

void TFDevice_Assign::Fill(const TDcp_Ip_Suite& ip, const std::string& name)
{
    const std::pair<std::array<TControl, 4>*, const TIPv4*> rows[] = {{&E_IP, &ip.Address}, {&E_Mask, &ip.Mask}, {&E_Gateway, &ip.Gateway}};
    for (const auto& [edits, address] : rows)
        for (size_t i = 0; i < 4; ++i) (*edits)[i].Caption = std::to_string((*address)[i]);
    E_Name.Caption = Lower_Text(name);
}

void TFDevice_Assign::E_NameChange(const std::string& text) { E_Name.Caption = Lower_Text(text); }

void TFDevice_Assign::Btn_From_ConfigurationClick()
{
    TComm_Settings s;
    Load_ParGen(Workspace.File_ParGen, s);
    auto parts = [](const std::string& a, const std::string& b, const std::string& c, const std::string& d) {
        return Parse_IPv4(a + "." + b + "." + c + "." + d).value_or(TIPv4{});
    };
    TDcp_Ip_Suite ip{parts(s.PROFINET_IP1, s.PROFINET_IP2, s.PROFINET_IP3, s.PROFINET_IP4),
                     parts(s.PROFINET_SM1, s.PROFINET_SM2, s.PROFINET_SM3, s.PROFINET_SM4), {}};
    if (s.PROFINET_EN_GAT) ip.Gateway = parts(s.PROFINET_GAT1, s.PROFINET_GAT2, s.PROFINET_GAT3, s.PROFINET_GAT4);
    Fill(ip, s.PROFINET_NAME_STATION);
}

std::optional<TDcp_Ip_Suite> TFDevice_Assign::Edited_Suite() const
{
    TDcp_Ip_Suite ip;
    const std::pair<const std::array<TControl, 4>*, TIPv4*> rows[] = {{&E_IP, &ip.Address}, {&E_Mask, &ip.Mask}, {&E_Gateway, &ip.Gateway}};
    for (const auto& [edits, address] : rows)
        for (size_t i = 0; i < 4; ++i) {
            const int v = Int_Or_Default((*edits)[i].Caption, -1);
            if (v < 0 || v > 255) return std::nullopt;
            (*address)[i] = static_cast<uint8_t>(v);
        }
    return ip;
}

void TFDevice_Assign::Btn_OKClick()
{
    if (Busy) return;
    TDcp_Assignment a;
    a.Ip = Edited_Suite();
    if (!a.Ip) {
        Services.Message_Box.Show_Error(Lang_Strings[837]);
        return;
    }
    if (!E_Name.Caption.empty()) {
        const std::string fault = Station_Name_Message(Lang_Strings, E_Name.Caption);
        if (!fault.empty()) {
            Services.Message_Box.Show_Error(fault);
            return;
        }
        a.Name_Of_Station = E_Name.Caption;
    }
    a.Permanent = CB_Keep.Checked;
    const auto assign_anyway = [&](const TDcp_Device& holder) {
        const std::string question = Address_Conflict_Text(Lang_Strings, a.Ip->Address, holder) + "\n" + Lang_Strings[Msg_Assign_Anyway];
        return Services.Message_Box.Confirm_Destructive(question) == TAnswer::Yes;
    };
    if (const std::optional<TDcp_Device> own = This_Machine_Holder(a.Ip->Address); own && !assign_anyway(*own)) return;
    std::unique_ptr<IRaw_Ethernet_Port> port = Open_Search_Port(Services, Lang_Strings, Interface_Name);
    if (!port) return;
    Set_Busy(true);
    const TDcp_Assign_Result r = Dcp_Assign({*port, Services.Clock, Services.Pump}, Device.Mac, a, assign_anyway);
    Set_Busy(false);
    if (r.Declined) return;
    const std::string message = Dcp_Set_Message(Lang_Strings, r.Set);
    if (!message.empty()) Services.Message_Box.Show_Error(message);
    else Modal_Result = TModal_Result::OK;
}

// An interface of this machine holds the address as a device would, and DCP does not see it: the holder is
// that interface, under its own MAC address.
std::optional<TDcp_Device> TFDevice_Assign::This_Machine_Holder(const TIPv4& address) const
{
    if (address == TIPv4{}) return std::nullopt;
    const std::string text = IPv4_Text(address);
    for (const TNet_Interface& i : Services.Network.List_Interfaces())
        if (std::any_of(i.Addresses.begin(), i.Addresses.end(), [&](const TNet_Address& a) { return a.Address == text; })) {
            TDcp_Device holder;
            holder.Mac = i.Mac;
            return holder;
        }
    return std::nullopt;
}

void TFDevice_Assign::Btn_ResetClick()
{
    if (Busy || Services.Message_Box.Confirm_Destructive(Lang_Strings[Msg_Reset] + Mac_Text(Device.Mac)) != TAnswer::Yes) return;
    std::unique_ptr<IRaw_Ethernet_Port> port = Open_Search_Port(Services, Lang_Strings, Interface_Name);
    if (!port) return;
    Set_Busy(true);
    const TDcp_Set_Result r = Dcp_Set({*port, Services.Clock, Services.Pump}, Reset_Request({}, Device.Mac, 0, TDcp_Reset_Mode::Communication));
    Set_Busy(false);
    const std::string message = Dcp_Set_Message(Lang_Strings, r);
    if (!message.empty()) Services.Message_Box.Show_Error(message);
    else Modal_Result = TModal_Result::OK;
}

void TFDevice_Assign::Btn_CancelClick()
{
    if (!Busy) Modal_Result = TModal_Result::Cancel;
}

void TFDevice_Assign::Set_Busy(bool busy)
{
    Busy = busy;
    for (TControl* c : {&E_Name, &CB_Keep, &Btn_Reset, &Btn_OK, &Btn_Cancel}) c->Enabled = !busy;
    Btn_From_Configuration.Enabled = !busy && !Workspace.Project_Dir.empty();
    for (TControl* e : Address_Edits()) e->Enabled = !busy;
}
