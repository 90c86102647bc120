#include "Ethernet_Update/Update_Job.h"

#include <cstring>

#include <pugixml.hpp>

#include "common/UComon_Files.h"
#include "common/UComon_Identity.h"
#include "common/UComon_Printable.h"
#include "common/UComon_Text.h"
#include "common/UComon_Xml.h"
#include "outputs/UBank_Inspect.h"
#include "platform/Udp_Socket.h"

namespace {

const std::vector<std::string> Job_Elements = {"Version",       "Title",              "IP_Address_Dev", "Application_Port", "Boot_Port",
                                               "Boot_Port_Sec", "Address_Protection", "Protections",    "Operations"};

constexpr const char* Kind_File_Names[] = {"Vez40210.sim", "bank.bin"};

// A job of Version 1001 reads the region back into the file that its operation's last element names.
constexpr const char* Write_Version = "1000";
constexpr const char* Read_Version = "1001";
constexpr const char* Read_To_Element = "Ope_Read_To";

// How the text of one element is checked and where it goes.
enum class TCheck { Fixed, Flag, Port, Number, Byte, Address_Or_Empty, File, Bank };

struct TOperation_Element {
    const char* Name;
    TCheck Check;
    const char* Fixed = "";  // the text required by TCheck::Fixed
};
const TOperation_Element Operation_Elements[] = {
    {"Ope_Protection_Enabled", TCheck::Fixed}, {"Ope_GoToBoot_Before", TCheck::Flag}, {"Ope_GoToApp_Before", TCheck::Flag},
    {"Ope_IP_Address", TCheck::Address_Or_Empty}, {"Ope_Port", TCheck::Port},      {"Ope_Port_Sec", TCheck::Port},
    {"Ope_Erase_Memory", TCheck::Flag},          {"Ope_FileName", TCheck::File},  {"Ope_Start_Address", TCheck::Number},
    {"Ope_Memory_Type", TCheck::Number},         {"Ope_Bank_Type", TCheck::Bank}, {"Ope_Read_Back", TCheck::Flag},
    {"Ope_Write_CSS", TCheck::Flag},             {"Ope_Address_CSS", TCheck::Number}, {"Ope_Command_CSS", TCheck::Byte},
    {"Ope_GoToApp_After", TCheck::Flag},
};

// The job's own texts in an error line; a huge element would otherwise make a huge log.
std::string Quoted(const std::string& s) { return "\"" + Printable_Text(s) + "\""; }
std::string Name_Of(pugi::xml_node n) { return Printable_Text(n.name()); }

// Paths of the job's files are quoted whole up to any length a file system allows.
constexpr size_t Path_Chars = 4096;

std::string Joined(const std::vector<std::string>& names)
{
    std::string r;
    for (const std::string& n : names) r += (r.empty() ? "" : ", ") + n;
    return r.empty() ? "nothing" : r;
}

// Walks the whole tree below root in document order with a cursor, not the call stack.
TResult<> No_Attributes(pugi::xml_node root)
{
    pugi::xml_node n = root;
    while (n) {
        if (n.type() == pugi::node_element && n.first_attribute()) return Failure("element " + Name_Of(n) + " has attributes");
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n != root && !n.next_sibling()) n = n.parent();
        if (n == root) break;
        n = n.next_sibling();
    }
    return {};
}

TResult<> Children_In_Order(pugi::xml_node parent, const std::vector<std::string>& expected)
{
    std::vector<std::string> found;
    for (pugi::xml_node c : parent.children())
        if (c.type() == pugi::node_element) found.emplace_back(c.name());
    if (found == expected) return {};
    return Failure(Name_Of(parent) + " must hold " + Joined(expected) + " in this order; it holds " + Printable_Text(Joined(found)));
}

TResult<> Leaf_Text(pugi::xml_node parent, const char* name, std::string& text)
{
    std::optional<std::string> t = Xml_Child_Text(parent, name);
    if (!t) return Failure(std::string(name) + " must hold a text, not elements");
    text = *t;
    return {};
}

TResult<> Expect_Text(pugi::xml_node parent, const char* name, const std::string& expected)
{
    std::string text;
    if (TResult<> r = Leaf_Text(parent, name, text); !r) return r;
    if (text != expected) return Failure(std::string(name) + " must be " + Quoted(expected) + ", it is " + Quoted(text));
    return {};
}

// A number as the configurator's files write them ("0x68000", "2008"), within [low, high].
TResult<> Read_Number(pugi::xml_node parent, const char* name, int64_t low, int64_t high, uint32_t& value)
{
    std::string text;
    if (TResult<> r = Leaf_Text(parent, name, text); !r) return r;
    const int v = Int_Or_Default(text, -1);
    if (v < low || v > high)
        return Failure(std::string(name) + " must be a number from " + std::to_string(low) + " to " + std::to_string(high) + ", it is " + Quoted(text));
    value = static_cast<uint32_t>(v);
    return {};
}

TResult<> Read_Port(pugi::xml_node parent, const char* name, uint16_t& port)
{
    uint32_t v = 0;
    if (TResult<> r = Read_Number(parent, name, 1, 65535, v); !r) return r;
    port = static_cast<uint16_t>(v);
    return {};
}

TResult<> Read_Flag(pugi::xml_node parent, const char* name, bool& flag)
{
    std::string text;
    if (TResult<> r = Leaf_Text(parent, name, text); !r) return r;
    if (text != "0" && text != "1") return Failure(std::string(name) + " must be \"0\" or \"1\", it is " + Quoted(text));
    flag = text == "1";
    return {};
}

TResult<> Read_Address(pugi::xml_node parent, const char* name, std::string& address)
{
    if (TResult<> r = Leaf_Text(parent, name, address); !r) return r;
    if (!Parse_IPv4_Address(address)) return Failure(std::string(name) + " must be a dotted IPv4 address, it is " + Quoted(address));
    return {};
}

TResult<> Read_Target_File(pugi::xml_node node, TJob_Operation& op)
{
    if (TResult<> r = Leaf_Text(node, Read_To_Element, op.Read_To); !r) return r;
    if (op.Read_To.empty()) return Failure(std::string(Read_To_Element) + " must name the file to write");
    return {};
}

bool Is_Protection_Code(const std::string& s)
{
    if (s.size() != 5 || s.compare(0, 2, "0x") != 0) return false;
    for (size_t i = 2; i < s.size(); ++i)
        if (!((s[i] >= '0' && s[i] <= '9') || (s[i] >= 'A' && s[i] <= 'F'))) return false;
    return true;
}

// Where each checked element's value goes in the operation.
TResult<> Read_Element(pugi::xml_node node, const TOperation_Element& e, TJob_Operation& op)
{
    const std::string name = e.Name;
    bool flag = false;
    uint32_t number = 0;
    switch (e.Check) {
    case TCheck::Fixed: return Expect_Text(node, e.Name, e.Fixed);
    case TCheck::Flag:
        if (TResult<> r = Read_Flag(node, e.Name, flag); !r) return r;
        if (name == "Ope_Erase_Memory") op.Erase = flag;
        if (name == "Ope_Read_Back") op.Read_Back = flag;
        if (name == "Ope_Write_CSS") op.Write_Css = flag;
        if (name == "Ope_GoToApp_After") op.GoToApp_After = flag;
        return {};
    case TCheck::Port: return Read_Port(node, e.Name, name == "Ope_Port" ? op.Port : op.Port_Sec);
    case TCheck::Number:
        if (TResult<> r = Read_Number(node, e.Name, 0, INT32_MAX, number); !r) return r;
        if (name == "Ope_Start_Address") op.Start_Address = number;
        if (name == "Ope_Memory_Type") op.Memory_Type = number;
        if (name == "Ope_Address_CSS") op.Css_Address = number;
        return {};
    case TCheck::Byte: return Read_Number(node, e.Name, 0, 255, op.Css_Command);
    case TCheck::Address_Or_Empty: {
        std::string text;
        if (TResult<> r = Leaf_Text(node, e.Name, text); !r) return r;
        if (text.empty()) return {};
        return Read_Address(node, e.Name, op.Target);
    }
    case TCheck::File:
        if (TResult<> r = Leaf_Text(node, e.Name, op.File); !r) return r;
        if (From_Path(To_Path(op.File).filename()) != Kind_File_Names[static_cast<int>(op.Kind)])
            return Failure(std::string("the ") + Kind_Name(op.Kind) + " file must be called " + Kind_File_Names[static_cast<int>(op.Kind)] + ", not " +
                   Quoted(op.File));
        return {};
    case TCheck::Bank: return {};  // read first, in Read_Operation
    }
    return {};
}

TResult<> Read_Operation(pugi::xml_node node, const std::string& target, bool read, TJob_Operation& op)
{
    std::vector<std::string> names;
    for (const TOperation_Element& e : Operation_Elements) names.emplace_back(e.Name);
    if (read) names.emplace_back(Read_To_Element);
    if (TResult<> r = Children_In_Order(node, names); !r) return r;
    if (read)
        if (TResult<> r = Read_Target_File(node, op); !r) return r;
    std::string bank;
    if (TResult<> r = Leaf_Text(node, "Ope_Bank_Type", bank); !r) return r;
    if (bank != "1" && bank != "2") return Failure("Ope_Bank_Type must be \"1\" (firmware) or \"2\" (configuration), it is " + Quoted(bank));
    op.Kind = bank == "1" ? TOperation_Kind::Firmware : TOperation_Kind::Configuration;
    op.Target = target;
    for (const TOperation_Element& e : Operation_Elements)
        if (TResult<> r = Read_Element(node, e, op); !r) return r;
    return {};
}

TResult<> Read_Operations(pugi::xml_node operations, bool read, TUpdate_Job_File& job)
{
    std::vector<pugi::xml_node> nodes;
    for (pugi::xml_node c : operations.children())
        if (c.type() == pugi::node_element) nodes.push_back(c);
    if (nodes.empty() || nodes.size() > 2)
        return Failure("Operations must hold one or two Operation elements, it holds " + std::to_string(nodes.size()) + " elements");
    for (size_t i = 0; i < nodes.size(); ++i) {
        const std::string where = "operation " + std::to_string(i + 1) + ": ";
        if (std::string(nodes[i].name()) != "Operation") return Failure(where + "Operations may hold only Operation elements, not " + Name_Of(nodes[i]));
        TJob_Operation op;
        if (TResult<> r = Read_Operation(nodes[i], job.Target, read, op); !r) return Failure(where + r.error());
        job.Operations.push_back(std::move(op));
    }
    if (read && (job.Operations.size() != 1 || job.Operations[0].Kind != TOperation_Kind::Configuration))
        return Failure(std::string("a read job holds one operation, of the configuration"));
    if (job.Operations.size() == 2 &&
        (job.Operations[0].Kind != TOperation_Kind::Firmware || job.Operations[1].Kind != TOperation_Kind::Configuration))
        return Failure(std::string("with two operations the firmware comes first, then the configuration"));
    return {};
}

TResult<> Read_Job(pugi::xml_node root, TUpdate_Job_File& job)
{
    if (std::string(root.name()) != "Ethernet_Update") return Failure("the root element must be Ethernet_Update, it is " + Quoted(root.name()));
    if (TResult<> r = No_Attributes(root); !r) return r;
    if (TResult<> r = Children_In_Order(root, Job_Elements); !r) return r;
    std::string version;
    if (TResult<> r = Leaf_Text(root, "Version", version); !r) return r;
    if (version != Write_Version && version != Read_Version)
        return Failure(std::string("Version must be ") + Quoted(Write_Version) + " or " + Quoted(Read_Version) + ", it is " + Quoted(version));
    if (TResult<> r = Expect_Text(root, "Title", std::string("Korvane - ") + Identity::SW_Code + " Ethernet Update"); !r) return r;
    if (TResult<> r = Read_Address(root, "IP_Address_Dev", job.Target); !r) return r;
    if (TResult<> r = Read_Port(root, "Application_Port", job.Application_Port); !r) return r;
    if (TResult<> r = Read_Port(root, "Boot_Port", job.Boot_Port); !r) return r;
    if (TResult<> r = Read_Port(root, "Boot_Port_Sec", job.Boot_Port_Sec); !r) return r;
    if (TResult<> r = Read_Number(root, "Address_Protection", 0, INT32_MAX, job.Address_Protection); !r) return r;
    pugi::xml_node protections = root.child("Protections");
    if (TResult<> r = Children_In_Order(protections, {"Protection"}); !r) return r;
    if (TResult<> r = Leaf_Text(protections, "Protection", job.Protection); !r) return r;
    if (!Is_Protection_Code(job.Protection))
        return Failure("Protection must be 0x and three upper-case hexadecimal digits, it is " + Quoted(job.Protection));
    return Read_Operations(root.child("Operations"), version == Read_Version, job);
}

}  // namespace

const char* Kind_Name(TOperation_Kind kind) { return kind == TOperation_Kind::Firmware ? "firmware" : "configuration"; }

TResult<> Parse_Update_Job(std::string_view xml, TUpdate_Job_File& job)
{
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) return Failure(std::string("the job is not well-formed XML: ") + parsed.description() + " at byte " + std::to_string(parsed.offset));
    pugi::xml_node root = Xml_Root(doc);
    if (!root) return Failure("the job holds no element");
    job = {};
    return Read_Job(root, job);
}

TResult<> Read_Update_Job(const std::string& path, TUpdate_Job_File& job)
{
    if (!File_Exists(path)) return Failure("the job file " + path + " does not exist");
    std::optional<std::string> text = Read_File(path);
    if (!text) return Failure("the job file " + path + " cannot be read");
    if (TResult<> r = Parse_Update_Job(*text, job); !r) return Failure(path + ": " + r.error());
    return {};
}

TResult<> Load_Job_Files(TUpdate_Job_File& job)
{
    for (TJob_Operation& op : job.Operations) {
        if (!op.Read_To.empty()) continue;  // a read sends no file
        const std::string file = Printable_Text(op.File, Path_Chars);
        if (!File_Exists(op.File)) return Failure(std::string("the ") + Kind_Name(op.Kind) + " file " + file + " does not exist");
        std::optional<std::string> bytes = Read_File(op.File);
        if (!bytes) return Failure(file + " cannot be read");
        // One block copy: taken char by char, a firmware cost a few instructions per byte.
        op.Bytes.resize(bytes->size());
        std::memcpy(op.Bytes.data(), bytes->data(), bytes->size());
        if (op.Kind == TOperation_Kind::Configuration)
            if (TResult<> sound = Check_Bank_Image(op.Bytes); !sound) return Failure(file + ": " + sound.error());
    }
    return {};
}
