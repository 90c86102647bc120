// A workspace with configurations in PROJECTS for the plan's tests, and the built-in texts.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <gtest/gtest.h>

#include "device/Plan_Check.h"
#include "outputs/Outputs_Test_Support.h"

class TPlan_Test : public testing::Test {
protected:
    TPlan_Test()
    {
        Load_Default_Strings(texts);
        ws.Work_Dir = dir.Path();
        ws.Projects_Dir = dir / "PROJECTS";
        ws.Master_Dir = dir / "MASTER";
        ws.Update_Tool = dir / "Ethernet_Update";
        Configuration("P", {{"PROFINET_SM1", "255"}, {"PROFINET_SM2", "255"}, {"PROFINET_SM3", "0"}, {"PROFINET_SM4", "0"},
                            {"PROFINET_EN_GAT", "1"}, {"PROFINET_GAT1", "10"}, {"PROFINET_GAT2", "5"}, {"PROFINET_GAT3", "0"},
                            {"PROFINET_GAT4", "1"}, {"RS232_ENABLE", "1"}});
    }
    // A configuration in PROJECTS with these ParGen.xml elements and one GGA sentence on RS232.
    void Configuration(const std::string& name, const std::vector<std::pair<std::string, std::string>>& elements) const
    {
        const TWorkspace c = Configuration_Workspace(ws, name);
        EXPECT_TRUE(Force_Dirs(c.Project_Dir));
        Write_Test_File(c.File_ParGen, ParGen_Xml(elements));
        Write_Test_File(c.File_NMEA_Access, "<NMEA_0183><NMEA_Listener><row Enable=\"Y\" Sentence=\"GGA\" Index=\"\" "
                                            "Serial_Channel=\"RS232\" Mnemonic=\"\"/></NMEA_Listener></NMEA_0183>");
    }
    static TPlan_Row Row(const std::string& mac, const std::string& name, const std::string& ip, const std::string& mask = "",
                         const std::string& gateway = "", const std::string& configuration = "P")
    {
        return {0, mac, name, ip, mask, gateway, configuration};
    }
    TPlan_Check Check(std::vector<TPlan_Row> rows, std::optional<TIPv4> own = std::nullopt) const
    {
        for (size_t i = 0; i < rows.size(); ++i) rows[i].Line = static_cast<int>(i) + 2;
        return Check_Plan(ws, texts, rows, own);
    }

    TTemp_Dir dir;
    TWorkspace ws;
    TLang_Strings texts;
};
