// A workspace with a copy of the update tool beside a configuration made by the program, a firmware file
// made by the test, and the device simulator on a loopback address of the test's own.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "common/UComon_Files.h"
#include "common/UComon_Xml.h"
#include "outputs/UBoot_Job.h"
#include "outputs/USaveBincc.h"
#include "protocol/Device_Command.h"
#include "protocol/Tftp_Transfer.h"
#include "support/Child_Process.h"
#include "support/Loopback_Socket.h"
#include "support/Test_Temp_Dir.h"

// Gives a test both sides of a firmware update, the tool with its input files and the simulated
// device, under one temporary folder. The constructor lays out the project and keeps the bank and
// firmware bytes it wrote to disk. A test then starts the simulator, writes a job, perhaps edits
// it, and runs the tool. The result can be judged by comparing the kept bytes with the region
// files in the memory folder, or by asking the device over UDP whether its application runs.
// Edit_Job works on the file that Write_Job made, so it comes second.
inline std::vector<uint8_t> Bytes_Of(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

inline std::string Firmware_Bytes(size_t size)
{
    std::string f(size, '\0');
    // The i / 251 term keeps 256-byte blocks from being equal: byte 0 is 0, while byte 256 is
    // (33536 + 1) & 0xFF = 1. Data moved by a whole block therefore shows in a comparison. The
    // pattern repeats only after 256 * 251 = 64256 bytes.
    for (size_t i = 0; i < size; ++i) f[i] = static_cast<char>((i * 131 + i / 251) & 0xFF);
    return f;
}

// True when the device's application answers Identify on port 5000 of address (not in its boot loader),
// asked up to tries times.
inline bool Application_Runs(const std::string& address, int tries = 3)
{
    std::unique_ptr<IUdp_Socket> socket = Loopback_Socket();
    if (!socket) return false;
    TTransfer_Params params;
    params.Timeout_Ms = 300;
    params.Tries = tries;
    const TDevice_Packet request = Device_Request(TDevice_Op::Identify, 1);
    std::optional<TDevice_Packet> reply;
    Exchange(*socket, {*Parse_IPv4_Address(address), 5000}, Encode_Device(request), params, [&](const TUdp_Datagram& d) {
        // Each datagram overwrites reply, even one that does not decode or answers another
        // request, which is why the return below checks it again.
        reply = Decode_Device(d.Bytes.data(), d.Bytes.size());
        return reply && Answers(*reply, request);
    });
    // False stands for no valid answer as well as for a device in another mode.
    return reply && Answers(*reply, request) && reply->Mode == TDevice_Mode::Application;
}

class TUpdate_Workspace {
public:
    explicit TUpdate_Workspace(size_t firmware_size = 20000, const std::string& sentence = "GGA")
    {
        Workspace.Work_Dir = dir_.Path();
        Workspace.Update_Tool = Tool();
        Workspace.Master_Dir = dir_ / "MASTER";
        Workspace.Project_Dir = Join_Path(dir_ / "PROJECTS", "P");
        Workspace.File_ParGen = Join_Path(Workspace.Project_Dir, "ParGen.xml");
        Workspace.File_NMEA_Access = Join_Path(Workspace.Project_Dir, "NMEA_0183_Set_Access.xml");
        // GoogleTest's ASSERT macros cannot be used in a constructor, so a failure here is
        // recorded and the setup goes on.
        EXPECT_TRUE(Force_Dirs(Workspace.Master_Dir));
        EXPECT_TRUE(Force_Dirs(Join_Path(Workspace.Project_Dir, "bin")));
        // This overload throws when the source is missing, which ends the setup at once.
        std::filesystem::copy_file(ETHERNET_UPDATE_PATH, Tool());
        Write_Test_File(Workspace.File_ParGen, "<Par_Gen><RS232_ENABLE>1</RS232_ENABLE><PROFINET_NAME_STATION>plant</PROFINET_NAME_STATION></Par_Gen>");
        // The sentence goes into the attribute unescaped, so it must hold no quote, "<" or "&".
        Write_Test_File(Workspace.File_NMEA_Access, "<NMEA_0183><NMEA_Listener><row Enable=\"Y\" Sentence=\"" + sentence +
                                                        "\" Index=\"\" Serial_Channel=\"RS232\" Mnemonic=\"\"/></NMEA_Listener></NMEA_0183>");
        // The bank is built from the workspace alone, so the paths and both project files above
        // have to be in place first.
        const TBank_Build bank = Build_Bank_Image(Workspace);
        EXPECT_TRUE(Write_Project_Bank_File(Workspace, bank.Bytes));
        Bank = bank.Bytes;
        Firmware = Bytes_Of(Firmware_Bytes(firmware_size));
        Write_Test_File(Firmware_File(), std::string(Firmware.begin(), Firmware.end()));
    }

    std::string Dir() const { return dir_.Path(); }
    std::string Tool() const { return dir_ / "Ethernet_Update"; }
    std::string Firmware_File() const { return Join_Path(Workspace.Master_Dir, Firmware_File_Name); }
    std::string Job_File() const { return dir_ / Update_Job_File_Name; }
    std::string Memory(const std::string& region) const { return Join_Path(dir_ / "memory", region + ".bin"); }
    std::optional<std::vector<uint8_t>> Memory_Bytes(const std::string& region) const
    {
        // No value means that the region's file could not be read; an empty file gives an empty
        // vector instead.
        std::optional<std::string> b = Read_File(Memory(region));
        if (!b) return std::nullopt;
        return Bytes_Of(*b);
    }

    void Write_Job(const std::string& address, TUpdate_Option option, bool read_back = true) const
    {
        ASSERT_TRUE(Write_Update_Job(Workspace, {address, option, read_back}, Job_File()));
    }
    // Changes one element of the job (for hand-made jobs); every element of that name, operations included.
    void Edit_Job(const char* element, const std::string& text) const
    {
        pugi::xml_document doc;
        ASSERT_EQ(Load_Xml(Job_File(), doc).status, TXml_Load::Ok);
        // The "//" finds the element at any depth. A name that matches nothing raises no failure
        // and leaves the values as they were.
        for (pugi::xpath_node n : doc.select_nodes((std::string("//") + element).c_str())) n.node().text().set(text.c_str());
        ASSERT_TRUE(Save_Xml(doc, Job_File()));
    }

    struct TRun {
        int Exit = -1;
        std::string Out, Log;
    };
    // A caller's own args replace the default list, so --no-window has to be given again where it
    // is wanted.
    TRun Run_Tool(std::vector<std::string> args = {"--no-window"}, int limit_ms = 150000) const
    {
        args.insert(args.begin(), Tool());
        TChild_Process tool(args, dir_ / "tool-output.txt");
        TRun r;
        // Gives -1 when the limit passes or a signal ended the tool. After a timeout the tool is
        // still running while its output and log are read, so both may be incomplete; the
        // destructor of tool then stops it.
        r.Exit = tool.Wait(limit_ms);
        r.Out = tool.Output();
        const std::string log = dir_ / "Ethernet_Update.log";
        if (std::filesystem::is_regular_file(To_Path(log))) r.Log = Read_File(log).value_or("");
        return r;
    }

    // The simulator on address, its memory in this folder.
    std::unique_ptr<TChild_Process> Start_Simulator(const std::string& address, std::vector<std::string> extra = {}) const
    {
        // Every simulator of this workspace gets the same memory folder, so one started after
        // another finds the files left there.
        std::vector<std::string> args = {RA40210_SIMULATOR_PATH, "--address", address, "--memory", dir_ / "memory"};
        args.insert(args.end(), extra.begin(), extra.end());
        // The number gives each simulator its own output file, simulator-1.txt first, so the wait
        // below cannot take an earlier simulator's "listening" for this one's.
        auto sim = std::make_unique<TChild_Process>(args, dir_ / ("simulator-" + std::to_string(++simulators_) + ".txt"));
        // Waiting here keeps a test from sending before the device listens. On a timeout the
        // failure is recorded and the process is returned all the same.
        EXPECT_TRUE(sim->Wait_For_Output("listening", 5000)) << sim->Output();
        return sim;
    }

    TWorkspace Workspace;
    std::vector<uint8_t> Bank, Firmware;

private:
    // Removed with the workspace, so a simulator should be destroyed before it; declaring the
    // simulator after the workspace in a test gives that order.
    TTemp_Dir dir_;
    mutable int simulators_ = 0;
};
