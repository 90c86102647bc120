// The converter simulator and ro40210 on the two ends of a veth link, and tshark reading what went over it.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <gtest/gtest.h>

#include <sstream>

#include "common/UComon_IPv4.h"
#include "support/Update_Test_Support.h"
#include "support/Veth_Link.h"

// The configuration's settings: the name of station given, the address of the device's end of the link.
inline void Configure(const TUpdate_Workspace& ws, const TVeth_Link& link, const std::string& name)
{
    std::string p[4], ip;
    ASSERT_TRUE(Parse_IPv4_Text(link.Device_Ip, p[0], p[1], p[2], p[3]));
    for (int i = 0; i < 4; ++i) {
        const std::string element = "PROFINET_IP" + std::to_string(i + 1);
        ip += "<" + element + ">" + p[i] + "</" + element + ">";
    }
    Write_Test_File(ws.Workspace.File_ParGen, "<Par_Gen><RS232_ENABLE>1</RS232_ENABLE><PROFINET_NAME_STATION>" + name +
                                                   "</PROFINET_NAME_STATION>" + ip + "</Par_Gen>");
}

// The simulator on the device's end of the link, holding what ws.Memory holds and answering the search there.
// address: the one it binds, the link's by default; more: further options.
inline std::string Simulator(const TUpdate_Workspace& ws, const TVeth_Link& link, const std::string& address = "", const std::string& more = "")
{
    return link.In_Device() + Shell_Quoted(RA40210_SIMULATOR_PATH) + " --address " + (address.empty() ? link.Device_Ip : address) +
           " --memory " + Shell_Quoted(ws.Dir() + "/memory") + " --dcp-interface " + link.Device_If + more;
}

// The hardware address of the device's end of the link, as the search lists it.
inline std::string Device_Mac(const TVeth_Link& link)
{
    TTemp_Dir io;
    std::system((link.In_Device() + "cat /sys/class/net/" + link.Device_If + "/address >" + Shell_Quoted(io / "mac")).c_str());
    const std::string mac = Read_File(io / "mac").value_or("");
    return mac.substr(0, mac.find('\n'));
}

// ro40210 (or the copy given) in the search's namespace, on the workspace; as: a program it runs under.
inline TCli_Run Search_Side(const TVeth_Link& link, const std::string& workspace, const std::string& args, const std::string& as = "",
                            const std::string& cli = RO40210_CLI_PATH)
{
    TTemp_Dir io;
    TCli_Run run;
    const int status = std::system((link.In_Search() + as + Shell_Quoted(cli) + " --workspace " + Shell_Quoted(workspace) +
                                    " " + args + " >" + Shell_Quoted(io / "out") + " 2>" + Shell_Quoted(io / "err")).c_str());
    run.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.Out = Read_File(io / "out").value_or("");
    run.Err = Read_File(io / "err").value_or("");
    return run;
}

// The fields tshark decodes from each DCP frame of the capture, one row a frame.
inline std::vector<std::vector<std::string>> Dcp_Fields(const std::string& capture, const TTemp_Dir& dir, const std::vector<std::string>& fields)
{
    const std::string out = dir / "fields.txt";
    std::string command = "tshark -r " + Shell_Quoted(capture) + " -Y eth.type==0x8892 -T fields -E separator=/t";
    for (const std::string& f : fields) command += " -e " + f;
    EXPECT_EQ(std::system((command + " >" + Shell_Quoted(out) + " 2>/dev/null").c_str()), 0);
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(Read_File(out).value_or(""));
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> row;
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, '\t');) row.push_back(cell);
        row.resize(fields.size());
        rows.push_back(row);
    }
    return rows;
}

inline bool Has_Tshark() { return std::system("command -v tshark >/dev/null && command -v dumpcap >/dev/null") == 0; }
