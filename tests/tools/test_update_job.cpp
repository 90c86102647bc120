// The update tool's reading of the job: what the configurator writes passes, anything else is refused
// with its reason before a packet is sent.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include <functional>

#include "Ethernet_Update/Update_Job.h"
#include "Ethernet_Update/Update_Runner.h"
#include "common/UComon_Text.h"
#include "support/Update_Test_Support.h"

namespace {

// Takes update jobs through the stages that come before any traffic: Read_Update_Job or
// Parse_Update_Job turns the XML into a TUpdate_Job_File, Load_Job_Files then fills in the images,
// and Job_Bound_Ms estimates the duration. Most refusals start from a sound job made by Write_Job,
// change one thing and look for a part of the error text, so that the right rule is seen to
// refuse. XML edits are made on a parsed document, where Operation finds an operation counted from
// 0, and Text_Of turns the result back into text for the parser.
pugi::xml_node Operation(pugi::xml_document& doc, int n)
{
    pugi::xml_node op = Xml_Root(doc).child("Operations").first_child();
    while (n-- > 0) op = op.next_sibling();
    return op;
}

std::string Text_Of(const pugi::xml_document& doc)
{
    std::ostringstream out;
    // format_raw adds no indentation or line breaks, so the edit is what sets the text apart from
    // a sound job.
    doc.save(out, "", pugi::format_raw);
    return out.str();
}

}  // namespace

TEST(Update_Job, ReadsWhatTheConfiguratorWritesForEachOption)
{
    TUpdate_Workspace ws;
    struct Case {
        TUpdate_Option option;
        std::vector<TOperation_Kind> kinds;
        // Runs parallel to kinds. Just the last operation of a job sends the device back to its
        // application: with both images that is {false, true}, since the configuration still has
        // to follow the firmware.
        std::vector<bool> back_to_application;
    } cases[] = {
        {TUpdate_Option::Firmware_And_Configuration, {TOperation_Kind::Firmware, TOperation_Kind::Configuration}, {false, true}},
        {TUpdate_Option::Firmware, {TOperation_Kind::Firmware}, {true}},
        {TUpdate_Option::Configuration, {TOperation_Kind::Configuration}, {true}},
    };
    for (const Case& c : cases) {
        ws.Write_Job("127.0.0.5", c.option, false);
        TUpdate_Job_File job;
        ASSERT_TRUE(Read_Update_Job(ws.Job_File(), job));
        // Needed before the Bytes comparison below, as reading the job does not load the images.
        ASSERT_TRUE(Load_Job_Files(job));
        EXPECT_EQ(job.Target, "127.0.0.5");
        EXPECT_EQ(job.Application_Port, 5000);
        EXPECT_EQ(job.Address_Protection, 0x78000u);
        // Stops the test on a wrong count, because the loop below indexes Operations by the
        // expected number.
        ASSERT_EQ(job.Operations.size(), c.kinds.size());
        for (size_t i = 0; i < c.kinds.size(); ++i) {
            const TJob_Operation& op = job.Operations[i];
            const bool firmware = c.kinds[i] == TOperation_Kind::Firmware;
            EXPECT_EQ(op.Kind, c.kinds[i]);
            EXPECT_EQ(op.Target, "127.0.0.5");
            EXPECT_EQ(op.Port, 2008);
            EXPECT_EQ(op.Port_Sec, 2007);
            EXPECT_EQ(op.Start_Address, firmware ? 0x8000u : 0x68000u);
            // The CSS write is expected for the firmware alone, yet the configuration's operation
            // carries a CSS address and command too.
            EXPECT_EQ(op.Write_Css, firmware);
            EXPECT_EQ(op.Css_Address, firmware ? 0x78100u : 0x50100u);
            EXPECT_EQ(op.Css_Command, 0x0Bu);
            EXPECT_FALSE(op.Read_Back);
            EXPECT_EQ(op.GoToApp_After, c.back_to_application[i]);
            EXPECT_EQ(op.Bytes, firmware ? ws.Firmware : ws.Bank);
        }
    }
}

TEST(Update_Job, RefusesAnythingElseWithItsReason)
{
    using TEdit = std::function<void(pugi::xml_document&)>;
    struct Case {
        const char* what;
        TEdit edit;
        // A part of the expected message, enough to tell which rule refused the job.
        const char* reason;
    } cases[] = {
        {"wrong version", [](pugi::xml_document& d) { Xml_Root(d).child("Version").text().set("999"); }, "Version must be \"1000\""},
        {"address with three parts", [](pugi::xml_document& d) { Xml_Root(d).child("IP_Address_Dev").text().set("127.0.1"); },
         "IP_Address_Dev must be a dotted IPv4 address"},
        {"port out of range", [](pugi::xml_document& d) { Xml_Root(d).child("Boot_Port").text().set("70000"); },
         "Boot_Port must be a number from 1 to 65535"},
        {"lower-case protection", [](pugi::xml_document& d) { Xml_Root(d).child("Protections").child("Protection").text().set("0x5a3"); },
         "Protection must be"},
        {"missing element", [](pugi::xml_document& d) { Xml_Root(d).remove_child("Boot_Port"); }, "Ethernet_Update must hold"},
        {"attribute deep inside", [](pugi::xml_document& d) { Operation(d, 1).child("Ope_Port").append_attribute("x") = "1"; },
         "element Ope_Port has attributes"},
        {"element in a text", [](pugi::xml_document& d) { Xml_Root(d).child("Title").append_child("b"); }, "Title must hold a text"},
        {"configuration before firmware",
         [](pugi::xml_document& d) {
             pugi::xml_node ops = Xml_Root(d).child("Operations");
             // Puts a copy of the configuration in front, giving configuration, firmware,
             // configuration; removing the last leaves two in the wrong order. The count stays
             // valid, so the order is what gets refused.
             ops.prepend_copy(Operation(d, 1));
             ops.remove_child(ops.last_child());
         },
         "the firmware comes first"},
        {"three operations", [](pugi::xml_document& d) { Xml_Root(d).child("Operations").append_copy(Operation(d, 1)); },
         "one or two Operation elements"},
        {"files swapped", [](pugi::xml_document& d) { Operation(d, 0).child("Ope_FileName").text().set("/x/bank.bin"); },
         "must be called Vez40210.sim"},
        {"flag neither 0 nor 1", [](pugi::xml_document& d) { Operation(d, 0).child("Ope_Read_Back").text().set("yes"); },
         "Ope_Read_Back must be \"0\" or \"1\""},
        {"command wider than a byte", [](pugi::xml_document& d) { Operation(d, 0).child("Ope_Command_CSS").text().set("0x100"); },
         "Ope_Command_CSS must be a number from 0 to 255"},
    };
    TUpdate_Workspace ws;
    // Both operations are needed, since several edits reach for Operation(d, 1).
    ws.Write_Job("127.0.0.5", TUpdate_Option::Firmware_And_Configuration);
    for (const Case& c : cases) {
        pugi::xml_document doc;
        // Loaded afresh for each case. The edits stay in memory and the file on disk remains
        // sound, so no case inherits the change of an earlier one.
        ASSERT_EQ(Load_Xml(ws.Job_File(), doc).status, TXml_Load::Ok);
        c.edit(doc);
        TUpdate_Job_File job;
        const TResult<> parsed = Parse_Update_Job(Text_Of(doc), job);
        ASSERT_FALSE(parsed) << c.what;
        EXPECT_NE(parsed.error().find(c.reason), std::string::npos) << c.what << ": " << parsed.error();
    }
}

TEST(Update_Job, AHugeOrHostileElementIsQuotedShortAndPrintable)
{
    TUpdate_Workspace ws;
    ws.Write_Job("127.0.0.5", TUpdate_Option::Configuration);
    const std::string ellipsis = "\xE2\x80\xA6";
    struct Case {
        // A long text is cut after 200 characters and marked with an ellipsis: ten million x
        // become 200 and the mark. Bytes that are not printable are spelled out, so 0x1B and 0xFF
        // turn into \x1B and \xFF.
        std::string title, quoted;
    } cases[] = {
        {std::string(10'000'000, 'x'), "\"" + std::string(200, 'x') + ellipsis + "\""},
        {"\x1B[2J\xFFx", "\"\\x1B[2J\\xFFx\""},
    };
    for (const Case& c : cases) {
        pugi::xml_document doc;
        ASSERT_EQ(Load_Xml(ws.Job_File(), doc).status, TXml_Load::Ok);
        Xml_Root(doc).child("Title").text().set(c.title.c_str());
        TUpdate_Job_File job;
        const TResult<> parsed = Parse_Update_Job(Text_Of(doc), job);
        ASSERT_FALSE(parsed);
        // The quotation must end the message, so nothing of the long text can follow it. The
        // substr keeps a failing test from printing megabytes.
        EXPECT_TRUE(Ends_With(parsed.error(), ", it is " + c.quoted)) << parsed.error().substr(0, 400);
    }
}

TEST(Update_Job, DeepNestingIsRefusedWithoutExhaustingTheStack)
{
    std::string deep = "<Ethernet_Update><Version>1000</Version><Title>";
    // A reader that called itself once per level would go 200000 calls deep here and crash the
    // test program rather than fail an expectation. The expected reason is about the root's own
    // elements: it holds just Version and Title.
    for (int i = 0; i < 200000; ++i) deep += "<a>";
    for (int i = 0; i < 200000; ++i) deep += "</a>";
    deep += "</Title></Ethernet_Update>";
    TUpdate_Job_File job;
    const TResult<> parsed = Parse_Update_Job(deep, job);
    ASSERT_FALSE(parsed);
    EXPECT_NE(parsed.error().find("Ethernet_Update must hold"), std::string::npos) << parsed.error();
}

TEST(Update_Job, ImagesAreCheckedBeforeAnythingIsSent)
{
    struct Case {
        const char* what;
        std::function<void(const TUpdate_Workspace&)> edit;
        const char* reason;
    } cases[] = {
        {"broken checksum",
         [](const TUpdate_Workspace& ws) {
             std::vector<uint8_t> bank = ws.Bank;
             // Flips the lowest bit of a byte inside the summed range 0 to 2043. The sum changes
             // by one while the length stays right, so the checksum is what fails.
             bank[100] ^= 1;
             Write_Test_File(Bank_File_Path(ws.Workspace), std::string(bank.begin(), bank.end()));
         },
         "is not the sum of bytes 0 to 2043"},
        {"short image",
         [](const TUpdate_Workspace& ws) { Write_Test_File(Bank_File_Path(ws.Workspace), std::string(ws.Bank.begin(), ws.Bank.end() - 1)); },
         "holds 3583 bytes"},
        {"no firmware", [](const TUpdate_Workspace& ws) { std::filesystem::remove(ws.Firmware_File()); }, "Vez40210.sim does not exist"},
    };
    for (const Case& c : cases) {
        // A new workspace for each case, because the edits damage or remove files on disk.
        TUpdate_Workspace ws;
        ws.Write_Job("127.0.0.5", TUpdate_Option::Firmware_And_Configuration);
        c.edit(ws);
        TUpdate_Job_File job;
        // Still succeeds with the damaged files: the job's text is sound, and the images are
        // judged by Load_Job_Files.
        ASSERT_TRUE(Read_Update_Job(ws.Job_File(), job));
        const TResult<> loaded = Load_Job_Files(job);
        ASSERT_FALSE(loaded) << c.what;
        EXPECT_NE(loaded.error().find(c.reason), std::string::npos) << c.what << ": " << loaded.error();
    }
}

// The job's time grows with its blocks: a configuration stays well within the configurator's wait, a
// large firmware with its read-back may not (the tool then says so before it starts).
TEST(Update_Job, TheBoundGrowsWithTheBlocksAndAConfigurationFitsTheConfiguratorsWait)
{
    // Builds a job from pairs of image size and read-back flag. The bytes are zeros and the other
    // fields keep their defaults, as no such job is run.
    const auto job_of = [](std::vector<std::pair<size_t, bool>> images) {
        TUpdate_Job_File job;
        for (auto [bytes, read_back] : images) {
            TJob_Operation op;
            op.Bytes.resize(bytes);
            op.Read_Back = read_back;
            job.Operations.push_back(op);
        }
        return job;
    };
    const TUpdate_Settings settings;
    const int64_t configuration = Job_Bound_Ms(job_of({{3584, true}}), settings);
    EXPECT_LT(configuration, Configurator_Wait_Ms / 4);
    // The two jobs differ in the firmware's read-back alone, so the greater bound comes from
    // reading it back.
    EXPECT_GT(Job_Bound_Ms(job_of({{1 << 20, true}, {3584, true}}), settings), Job_Bound_Ms(job_of({{1 << 20, false}, {3584, true}}), settings));
    // With read-back, 4 MiB of firmware (4 << 20 bytes) exceeds the configurator's wait and 1 MiB
    // stays below it, so the limit lies between the two.
    EXPECT_GT(Job_Bound_Ms(job_of({{4 << 20, true}, {3584, true}}), settings), Configurator_Wait_Ms);
    EXPECT_LT(Job_Bound_Ms(job_of({{1 << 20, true}, {3584, true}}), settings), Configurator_Wait_Ms);
}
