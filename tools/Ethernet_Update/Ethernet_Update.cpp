// Stand-in for the maker's Ethernet update tool. It checks the job that the configurator wrote beside it
// and the files the job names, and reports what it would transfer. It talks to no device.
#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "common/UComon_Files.h"
#include "common/UComon_Identity.h"
#include "common/UComon_Xml.h"
#include "platform/Console.h"
#include "platform/Ipv4_Address.h"

namespace {

constexpr const char* Job_File_Name = "Ethernet_Update.xml";
constexpr const char* Log_File_Name = "Ethernet_Update.log";
constexpr size_t Bank_File_Size = 3584;
constexpr size_t Bank_Checksum_Offset = 2044;

// Failures travel as the reason text.
using TReason = std::optional<std::string>;

const std::vector<std::string> Job_Elements = {"Version",   "Title",         "IP_Address_Dev",     "Application_Port", "Boot_Port",
                                               "Boot_Port_Sec", "Address_Protection", "Protections", "Operations"};

struct TFixed_Text {
    const char* element;
    std::string text;
};
const std::vector<TFixed_Text> Job_Fixed_Texts = {
    {"Version", "1000"},
    {"Title", std::string("Korvane - ") + Identity::SW_Code + " Ethernet Update"},
    {"Application_Port", "5000"},
    {"Boot_Port", "2008"},
    {"Boot_Port_Sec", "2007"},
    {"Address_Protection", "0x78000"},
};

enum TOperation_Kind { Firmware, Configuration };
constexpr const char* Kind_Names[] = {"firmware", "configuration"};
constexpr const char* Kind_File_Names[] = {"Vez40210.sim", "bank.bin"};

// The elements of one operation in their order, with the text each kind requires; nullptr marks the
// elements whose rule is checked on its own.
struct TOperation_Element {
    const char* element;
    const char* firmware;
    const char* configuration;
};
constexpr TOperation_Element Operation_Elements[] = {
    {"Ope_Protection_Enabled", "", ""},
    {"Ope_GoToBoot_Before", "0", "0"},
    {"Ope_GoToApp_Before", "0", "0"},
    {"Ope_IP_Address", "", ""},
    {"Ope_Port", "2008", "2008"},
    {"Ope_Port_Sec", "2007", "2007"},
    {"Ope_Erase_Memory", "0", "0"},
    {"Ope_FileName", nullptr, nullptr},
    {"Ope_Start_Address", "0x8000", "0x68000"},
    {"Ope_Memory_Type", "0", "0"},
    {"Ope_Bank_Type", "1", "2"},
    {"Ope_Read_Back", nullptr, nullptr},
    {"Ope_Write_CSS", "1", "0"},
    {"Ope_Address_CSS", "0x78100", "0x50100"},
    {"Ope_Command_CSS", "0x0B", "0x0B"},
    {"Ope_GoToApp_After", nullptr, nullptr},
};

struct TOperation {
    TOperation_Kind kind = Firmware;
    std::string file;
    size_t size = 0;
    std::string start_address;
    std::string bank_type;
    bool read_back = false;
};

struct TJob {
    std::string target;
    std::string protection;
    std::vector<TOperation> operations;
};

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

std::string Joined(const std::vector<std::string>& names)
{
    std::string r;
    for (const std::string& n : names) r += (r.empty() ? "" : ", ") + n;
    return r.empty() ? "nothing" : r;
}

TReason No_Attributes(pugi::xml_node node)
{
    for (pugi::xml_node c : node.children()) {
        if (c.type() != pugi::node_element) continue;
        if (c.first_attribute()) return std::string("element ") + c.name() + " has attributes";
        if (TReason r = No_Attributes(c)) return r;
    }
    return std::nullopt;
}

TReason Children_In_Order(pugi::xml_node parent, const std::vector<std::string>& expected)
{
    std::vector<std::string> found;
    for (pugi::xml_node c : parent.children())
        if (c.type() == pugi::node_element) found.emplace_back(c.name());
    if (found == expected) return std::nullopt;
    return std::string(parent.name()) + " must hold " + Joined(expected) + " in this order; it holds " + Joined(found);
}

// The text of a child that must hold text only; the caller has checked that the child exists.
TReason Leaf_Text(pugi::xml_node parent, const char* name, std::string& text)
{
    std::optional<std::string> t = Xml_Child_Text(parent, name);
    if (!t) return std::string(name) + " must hold a text, not elements";
    text = *t;
    return std::nullopt;
}

TReason Expect_Text(pugi::xml_node parent, const char* name, const std::string& expected)
{
    std::string text;
    if (TReason r = Leaf_Text(parent, name, text)) return r;
    if (text != expected) return std::string(name) + " must be " + Quoted(expected) + ", it is " + Quoted(text);
    return std::nullopt;
}

bool Is_Protection_Code(const std::string& s)
{
    if (s.size() != 5 || s.compare(0, 2, "0x") != 0) return false;
    for (size_t i = 2; i < s.size(); ++i)
        if (!((s[i] >= '0' && s[i] <= '9') || (s[i] >= 'A' && s[i] <= 'F'))) return false;
    return true;
}

uint32_t Get_U32_Le(const std::string& bytes, size_t at)
{
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
    return v;
}

std::string Hex(uint32_t v)
{
    std::ostringstream s;
    s << "0x" << std::hex << std::uppercase << v;
    return s.str();
}

TReason Check_Bank_File(const std::string& path, const std::string& bytes)
{
    if (bytes.size() != Bank_File_Size)
        return path + " holds " + std::to_string(bytes.size()) + " bytes; a configuration image holds " + std::to_string(Bank_File_Size);
    uint32_t sum = 0;
    for (size_t i = 0; i < Bank_Checksum_Offset; ++i) sum += static_cast<uint8_t>(bytes[i]);
    const uint32_t stored = Get_U32_Le(bytes, Bank_Checksum_Offset);
    if (stored != sum) return path + ": the stored checksum " + Hex(stored) + " is not the sum of bytes 0 to 2043 (" + Hex(sum) + ")";
    return std::nullopt;
}

TReason Check_File(TOperation& op)
{
    if (From_Path(To_Path(op.file).filename()) != Kind_File_Names[op.kind])
        return std::string("the ") + Kind_Names[op.kind] + " file must be called " + Kind_File_Names[op.kind] + ", not " + Quoted(op.file);
    if (!File_Exists(op.file)) return std::string("the ") + Kind_Names[op.kind] + " file " + op.file + " does not exist";
    std::optional<std::string> bytes = Read_File(op.file);
    if (!bytes) return op.file + " cannot be read";
    op.size = bytes->size();
    if (op.kind == Configuration) return Check_Bank_File(op.file, *bytes);
    return std::nullopt;
}

TReason Read_Operation(pugi::xml_node node, bool last, TOperation& op)
{
    std::vector<std::string> names;
    for (const TOperation_Element& e : Operation_Elements) names.emplace_back(e.element);
    if (TReason r = Children_In_Order(node, names)) return r;

    if (TReason r = Leaf_Text(node, "Ope_Bank_Type", op.bank_type)) return r;
    if (op.bank_type != "1" && op.bank_type != "2") return "Ope_Bank_Type must be \"1\" (firmware) or \"2\" (configuration), it is " + Quoted(op.bank_type);
    op.kind = op.bank_type == "1" ? Firmware : Configuration;

    for (const TOperation_Element& e : Operation_Elements) {
        const char* expected = op.kind == Firmware ? e.firmware : e.configuration;
        if (expected)
            if (TReason r = Expect_Text(node, e.element, expected)) return r;
    }
    if (TReason r = Expect_Text(node, "Ope_GoToApp_After", last ? "1" : "0"))
        return *r + " (the device goes back to its application after the last operation only)";
    std::string read_back;
    if (TReason r = Leaf_Text(node, "Ope_Read_Back", read_back)) return r;
    if (read_back != "0" && read_back != "1") return "Ope_Read_Back must be \"0\" or \"1\", it is " + Quoted(read_back);
    op.read_back = read_back == "1";
    if (TReason r = Leaf_Text(node, "Ope_FileName", op.file)) return r;
    if (TReason r = Leaf_Text(node, "Ope_Start_Address", op.start_address)) return r;
    return Check_File(op);
}

TReason Read_Operations(pugi::xml_node operations, TJob& job)
{
    std::vector<pugi::xml_node> nodes;
    for (pugi::xml_node c : operations.children())
        if (c.type() == pugi::node_element) nodes.push_back(c);
    if (nodes.empty() || nodes.size() > 2) return "Operations must hold one or two Operation elements, it holds " + std::to_string(nodes.size()) + " elements";
    for (size_t i = 0; i < nodes.size(); ++i) {
        const std::string where = "operation " + std::to_string(i + 1) + ": ";
        if (std::string(nodes[i].name()) != "Operation") return where + "Operations may hold only Operation elements, not " + nodes[i].name();
        TOperation op;
        if (TReason r = Read_Operation(nodes[i], i + 1 == nodes.size(), op)) return where + *r;
        job.operations.push_back(op);
    }
    if (job.operations.size() == 2 && (job.operations[0].kind != Firmware || job.operations[1].kind != Configuration))
        return std::string("with two operations the firmware comes first, then the configuration");
    return std::nullopt;
}

TReason Read_Job(pugi::xml_node root, TJob& job)
{
    if (std::string(root.name()) != "Ethernet_Update") return "the root element must be Ethernet_Update, it is " + Quoted(root.name());
    if (root.first_attribute()) return std::string("element Ethernet_Update has attributes");
    if (TReason r = No_Attributes(root)) return r;
    if (TReason r = Children_In_Order(root, Job_Elements)) return r;
    for (const TFixed_Text& f : Job_Fixed_Texts)
        if (TReason r = Expect_Text(root, f.element, f.text)) return r;

    if (TReason r = Leaf_Text(root, "IP_Address_Dev", job.target)) return r;
    if (!Dotted_IPv4_Address(job.target)) return "IP_Address_Dev must be a dotted IPv4 address, it is " + Quoted(job.target);

    pugi::xml_node protections = root.child("Protections");
    if (TReason r = Children_In_Order(protections, {"Protection"})) return r;
    if (TReason r = Leaf_Text(protections, "Protection", job.protection)) return r;
    if (!Is_Protection_Code(job.protection)) return "Protection must be 0x and three upper-case hexadecimal digits, it is " + Quoted(job.protection);

    return Read_Operations(root.child("Operations"), job);
}

TReason Load_Job(const std::string& path, TJob& job)
{
    pugi::xml_document doc;
    const TXml_Load load = Load_Xml(path, doc);
    if (load.status == TXml_Load::Missing) return "the job file " + path + " does not exist";
    if (load.status == TXml_Load::Error) return load.error;
    pugi::xml_node root = Xml_Root(doc);
    if (!root) return path + " holds no element";
    return Read_Job(root, job);
}

std::string Transfer_Plan(const TJob& job)
{
    std::ostringstream out;
    out << "Target: " << job.target << ", application port 5000, boot ports 2008 and 2007, protection " << job.protection << "\n";
    for (size_t i = 0; i < job.operations.size(); ++i) {
        const TOperation& op = job.operations[i];
        out << "Operation " << i + 1 << ": " << Kind_Names[op.kind] << " " << op.file << ", " << op.size << " bytes, start address "
            << op.start_address << ", bank type " << op.bank_type << ", read back " << (op.read_back ? "yes" : "no") << "\n";
    }
    return out.str();
}

}  // namespace

int main()
{
    Use_Utf8_Console();
    const std::string dir = Executable_Dir();
    const std::string job_path = Join_Path(dir, Job_File_Name);
    TJob job;
    const TReason failure = Load_Job(job_path, job);

    std::string report = "Ethernet_Update stand-in: the job is checked, no device is contacted.\nJob: " + job_path + "\n";
    report += failure ? "Error: " + *failure + "\n" : Transfer_Plan(job) + "Result: the job is valid\n";
    std::cout << report << std::flush;

    if (TReason r = Write_File_Atomic(Join_Path(dir, Log_File_Name), report)) {
        std::cerr << "Ethernet_Update: the log cannot be written: " << *r << "\n";
        return 1;
    }
    return failure ? 1 : 0;
}
