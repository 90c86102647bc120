// The check of a commissioning plan: cells, duplicates, the interface's address and the configurations.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "device/Plan_Check.h"

#include <bit>
#include <map>

#include "common/UComon_Case.h"
#include "common/UComon_Files.h"
#include "common/UComon_Names.h"
#include "common/UComon_Project_Files.h"
#include "dcp/Dcp_Assign.h"
#include "device/Plan_Texts.h"
#include "nmea/UNMEA_0183_Set_Access_Channels.h"
#include "nmea/UNMEA_0183_Set_Access_Check.h"
#include "nmea/UNMEA_0183_Set_Access_Columns.h"
#include "nmea/UNMEA_0183_Set_Access_File.h"

namespace {

uint32_t Number(const TIPv4& a) { return uint32_t{a[0]} << 24 | uint32_t{a[1]} << 16 | uint32_t{a[2]} << 8 | a[3]; }

bool Is_Mask(const TIPv4& m)
{
    const uint32_t n = Number(m);
    return n != 0 && n != 0xFFFFFFFF && std::countl_one(n) + std::countr_zero(n) == 32;
}

// The four address texts of the settings as one address; nullopt when they are no address.
std::optional<TIPv4> Settings_Address(const std::string& a, const std::string& b, const std::string& c, const std::string& d)
{
    return Parse_IPv4(a + "." + b + "." + c + "." + d);
}

void Put_Address(const TIPv4& a, std::string& p1, std::string& p2, std::string& p3, std::string& p4)
{
    p1 = std::to_string(a[0]);
    p2 = std::to_string(a[1]);
    p3 = std::to_string(a[2]);
    p4 = std::to_string(a[3]);
}

// The sentence table's check as its window makes it on OK; the refusal's text, or none.
std::optional<std::string> Sentence_Table_Fault(const TLang_Strings& L, const TProject_Files& files)
{
    const TAccess_File file = Read_Access_File(files, Access_Row_Count);
    if (file.Load.status == TXml_Load::Error) return file.Load.error;
    TGrid sga(Access_Col_Count, Access_Row_Count + 1);
    Fill_Access_Table(sga, file.Rows);
    const int ports = Enabled_Serial_Ports(Xml_Root(files.ParGen), All_Serial_Ports);
    const std::optional<TAccess_Refusal> refusal = Check_Access_Table(sga, Access_Table_Rows(sga), ports);
    if (!refusal) return std::nullopt;
    return Access_Refusal_Text(L, *refusal);
}

// What a configuration offers every row that names it.
struct TConfiguration {
    std::optional<int> Fault_Text;  // missing, or no ParGen.xml
    std::string Fault_Detail;
    TComm_Settings Settings;
    std::optional<std::string> Table_Fault;  // the sentence table's own check
};

TConfiguration Load_Configuration(const TWorkspace& ws, const TLang_Strings& L, const std::string& name)
{
    TConfiguration c;
    const TWorkspace config = Configuration_Workspace(ws, name);
    if (name.empty() || !Project_Name_Allowed(name) || !Dir_Exists(config.Project_Dir)) {
        c.Fault_Text = Txt_Plan_No_Configuration;
        c.Fault_Detail = name;
        return c;
    }
    const TProject_Files files(config);
    if (files.ParGen_Load.status != TXml_Load::Ok) {
        c.Fault_Text = Txt_Plan_No_ParGen;
        c.Fault_Detail = files.ParGen_Load.status == TXml_Load::Error ? files.ParGen_Load.error : name;
        return c;
    }
    c.Settings = Read_ParGen(Xml_Root(files.ParGen));
    c.Table_Fault = Sentence_Table_Fault(L, files);
    return c;
}

class TChecker {
public:
    TChecker(const TWorkspace& ws, const TLang_Strings& L, const std::optional<TIPv4>& own) : ws_(ws), L_(L), own_(own) {}

    void Row(const TPlan_Row& row)
    {
        line_ = row.Line;
        const size_t faults_before = result.Faults.size();
        TPlan_Target t;
        t.Row = row;
        for (std::string TPlan_Row::* cell : {&TPlan_Row::Mac, &TPlan_Row::Name_Of_Station, &TPlan_Row::Ip, &TPlan_Row::Mask, &TPlan_Row::Gateway})
            if (std::string fault = Plan_Cell_Fault(L_, cell, row.*cell); !fault.empty()) Fault(fault);
        if (result.Faults.size() != faults_before) {
            Configuration(row, nullptr);
            return;
        }
        t.Mac = *Parse_Mac_Text(row.Mac);
        t.Name_Of_Station = Lower_Text(row.Name_Of_Station);
        t.Ip.Address = *Parse_IPv4(row.Ip);
        Duplicate(macs_, Mac_Text(t.Mac), Txt_Plan_Same_Mac);
        Duplicate(names_, t.Name_Of_Station, Txt_Plan_Same_Name);
        Duplicate(ips_, row.Ip, Txt_Plan_Same_Ip);
        if (own_ && *own_ == t.Ip.Address) Fault(L_[Txt_Plan_Own_Address] + row.Ip);
        const TConfiguration* config = nullptr;
        Configuration(row, &config);
        if (config && !config->Fault_Text) Network(t, *config);
        if (result.Faults.size() == faults_before) result.Targets.push_back(t);
    }

    TPlan_Check result;

private:
    void Fault(const std::string& text) { result.Faults.push_back({line_, text}); }

    void Duplicate(std::map<std::string, int>& seen, const std::string& key, int text)
    {
        const auto [it, fresh] = seen.emplace(key, line_);
        if (!fresh) Fault(L_[text] + std::to_string(it->second));
    }

    // The configuration's own faults, said on each row that names it; config receives it when it loaded.
    void Configuration(const TPlan_Row& row, const TConfiguration** config)
    {
        auto it = configurations_.find(row.Configuration);
        if (it == configurations_.end()) it = configurations_.emplace(row.Configuration, Load_Configuration(ws_, L_, row.Configuration)).first;
        const TConfiguration& c = it->second;
        if (c.Fault_Text) return Fault(L_[*c.Fault_Text] + c.Fault_Detail);
        if (c.Table_Fault) Fault(L_[Txt_Plan_Configuration_Fails] + *c.Table_Fault);
        if (config) *config = &c;
    }

    // Mask and gateway from the row or else the configuration; the address a host of its network, the
    // gateway inside it; and the configuration's check with the row's values put in.
    void Network(TPlan_Target& t, const TConfiguration& c)
    {
        const TComm_Settings& s = c.Settings;
        const std::optional<TIPv4> mask = t.Row.Mask.empty() ? Settings_Address(s.PROFINET_SM1, s.PROFINET_SM2, s.PROFINET_SM3, s.PROFINET_SM4) : Parse_IPv4(t.Row.Mask);
        if (!mask || !Is_Mask(*mask)) return Fault(L_[Txt_Plan_Bad_Mask] + (t.Row.Mask.empty() ? t.Row.Configuration : t.Row.Mask));
        t.Ip.Mask = *mask;
        std::optional<TIPv4> gateway;
        if (!t.Row.Gateway.empty()) gateway = Parse_IPv4(t.Row.Gateway);
        else if (s.PROFINET_EN_GAT) gateway = Settings_Address(s.PROFINET_GAT1, s.PROFINET_GAT2, s.PROFINET_GAT3, s.PROFINET_GAT4);
        t.Has_Gateway = gateway && Number(*gateway) != 0;
        if (t.Has_Gateway) t.Ip.Gateway = *gateway;
        const uint32_t m = Number(*mask), a = Number(t.Ip.Address);
        if ((a & ~m) == 0 || (a & ~m) == ~m) Fault(L_[Txt_Plan_Not_Host] + t.Row.Ip);
        if (t.Has_Gateway && ((Number(t.Ip.Gateway) & m) != (a & m) || t.Ip.Gateway == t.Ip.Address)) Fault(L_[Txt_Plan_Gateway_Outside] + IPv4_Text(t.Ip.Gateway));
        TComm_Settings with_row = s;
        Put_Target(with_row, t);
        if (const TCheck_Result r = Controllo_Dati(with_row); !r.Ok) Fault(L_[Txt_Plan_Configuration_Fails] + Check_Message(L_, r));
    }

    const TWorkspace& ws_;
    const TLang_Strings& L_;
    std::optional<TIPv4> own_;
    int line_ = 0;
    std::map<std::string, int> macs_, names_, ips_;
    std::map<std::string, TConfiguration> configurations_;
};

}  // namespace

TWorkspace Configuration_Workspace(const TWorkspace& ws, const std::string& name)
{
    TWorkspace c = ws;
    c.Project_Name = name;
    c.Project_Dir = Join_Path(ws.Projects_Dir, name);
    c.File_ParGen = Join_Path(c.Project_Dir, "ParGen.xml");
    c.File_NMEA_Access = Join_Path(c.Project_Dir, "NMEA_0183_Set_Access.xml");
    return c;
}

std::string Plan_Cell_Fault(const TLang_Strings& L, std::string TPlan_Row::* cell, const std::string& text)
{
    if (cell == &TPlan_Row::Mac) {
        const std::optional<TMac_Address> mac = Parse_Mac_Text(text);
        const bool one_device = mac && ((*mac)[0] & 1) == 0 && *mac != TMac_Address{};
        return one_device ? "" : L[Txt_Plan_Bad_Mac] + text;
    }
    if (cell == &TPlan_Row::Name_Of_Station) return Station_Name_Message(L, Lower_Text(text));
    if (cell == &TPlan_Row::Ip) return Parse_IPv4(text) ? "" : L[Txt_Plan_Bad_Ip] + text;
    if (cell == &TPlan_Row::Mask) {
        const std::optional<TIPv4> mask = Parse_IPv4(text);
        return text.empty() || (mask && Is_Mask(*mask)) ? "" : L[Txt_Plan_Bad_Mask] + text;
    }
    if (cell == &TPlan_Row::Gateway) return text.empty() || Parse_IPv4(text) ? "" : L[Txt_Plan_Bad_Ip] + text;
    return "";
}

TPlan_Check Check_Plan(const TWorkspace& ws, const TLang_Strings& Lang_Strings, const std::vector<TPlan_Row>& rows,
                       const std::optional<TIPv4>& own_address)
{
    TChecker checker(ws, Lang_Strings, own_address);
    for (const TPlan_Row& row : rows) checker.Row(row);
    return checker.result;
}

void Put_Target(TComm_Settings& s, const TPlan_Target& t)
{
    Put_Address(t.Ip.Address, s.PROFINET_IP1, s.PROFINET_IP2, s.PROFINET_IP3, s.PROFINET_IP4);
    Put_Address(t.Ip.Mask, s.PROFINET_SM1, s.PROFINET_SM2, s.PROFINET_SM3, s.PROFINET_SM4);
    s.PROFINET_EN_GAT = t.Has_Gateway;
    if (t.Has_Gateway) Put_Address(t.Ip.Gateway, s.PROFINET_GAT1, s.PROFINET_GAT2, s.PROFINET_GAT3, s.PROFINET_GAT4);
    s.PROFINET_NAME_STATION = t.Name_Of_Station;
}
