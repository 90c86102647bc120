// The update job file: its reading, its checks and the operations it holds, before anything is sent.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "Ethernet_Update/Update_Job.h"

#include <filesystem>

#include <pugixml.hpp>

#include "common/UComon_Files.h"
#include "common/UComon_Printable.h"
#include "common/UComon_Text.h"
#include "common/UComon_Xml.h"
#include "formats/Update_Job_Format.h"
#include "outputs/UBank_Inspect.h"
#include "platform/Streamed_File.h"
#include "platform/Udp_Socket.h"

namespace {

constexpr const char* Kind_File_Names[] = {Firmware_File_Name, Bank_File_Name};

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
    if (TResult<> r = Leaf_Text(node, Job_Read_To_Element, op.Read_To); !r) return r;
    if (op.Read_To.empty()) return Failure(std::string(Job_Read_To_Element) + " must name the file to write");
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
TResult<> Read_Element(pugi::xml_node node, const TOpe_Element& e, TJob_Operation& op)
{
    const TOpe_Field field = e.Field;
    bool flag = false;
    uint32_t number = 0;
    switch (e.Check) {
    case TOpe_Check::Fixed: return Expect_Text(node, e.Name, op.Kind == TOperation_Kind::Firmware ? e.Firmware : e.Configuration);
    case TOpe_Check::Flag:
        if (TResult<> r = Read_Flag(node, e.Name, flag); !r) return r;
        if (field == TOpe_Field::Erase_Memory) op.Erase = flag;
        if (field == TOpe_Field::Read_Back) op.Read_Back = flag;
        if (field == TOpe_Field::Write_CSS) op.Write_Css = flag;
        if (field == TOpe_Field::GoToApp_After) op.GoToApp_After = flag;
        return {};
    case TOpe_Check::Port: return Read_Port(node, e.Name, field == TOpe_Field::Port ? op.Port : op.Port_Sec);
    case TOpe_Check::Number:
        if (TResult<> r = Read_Number(node, e.Name, 0, INT32_MAX, number); !r) return r;
        if (field == TOpe_Field::Start_Address) op.Start_Address = number;
        if (field == TOpe_Field::Memory_Type) op.Memory_Type = number;
        if (field == TOpe_Field::Address_CSS) op.Css_Address = number;
        return {};
    case TOpe_Check::Byte: return Read_Number(node, e.Name, 0, 255, op.Css_Command);
    case TOpe_Check::Address_Or_Empty: {
        std::string text;
        if (TResult<> r = Leaf_Text(node, e.Name, text); !r) return r;
        if (text.empty()) return {};
        return Read_Address(node, e.Name, op.Target);
    }
    case TOpe_Check::File:
        if (TResult<> r = Leaf_Text(node, e.Name, op.File); !r) return r;
        if (From_Path(To_Path(op.File).filename()) != Kind_File_Names[static_cast<int>(op.Kind)])
            return Failure(std::string("the ") + Kind_Name(op.Kind) + " file must be called " + Kind_File_Names[static_cast<int>(op.Kind)] + ", not " +
                   Quoted(op.File));
        return {};
    case TOpe_Check::Bank: return {};  // read first, in Read_Operation
    }
    return {};
}

TResult<> Read_Operation(pugi::xml_node node, const std::string& target, bool read, TJob_Operation& op)
{
    std::vector<std::string> names;
    for (const TOpe_Element& e : Job_Operation_Elements) names.emplace_back(e.Name);
    if (read) names.emplace_back(Job_Read_To_Element);
    if (TResult<> r = Children_In_Order(node, names); !r) return r;
    if (read)
        if (TResult<> r = Read_Target_File(node, op); !r) return r;
    const TOpe_Element& bank_type = Job_Operation_Field(TOpe_Field::Bank_Type);
    std::string bank;
    if (TResult<> r = Leaf_Text(node, bank_type.Name, bank); !r) return r;
    if (bank != bank_type.Firmware && bank != bank_type.Configuration)
        return Failure(std::string(bank_type.Name) + " must be " + Quoted(bank_type.Firmware) + " (firmware) or " + Quoted(bank_type.Configuration) +
               " (configuration), it is " + Quoted(bank));
    op.Kind = bank == bank_type.Firmware ? TOperation_Kind::Firmware : TOperation_Kind::Configuration;
    op.Target = target;
    for (const TOpe_Element& e : Job_Operation_Elements)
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
        if (std::string(nodes[i].name()) != Job_Operation_Element)
            return Failure(where + "Operations may hold only Operation elements, not " + Name_Of(nodes[i]));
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

TResult<> Read_Protection(pugi::xml_node protections, TUpdate_Job_File& job)
{
    if (TResult<> r = Children_In_Order(protections, {Job_Protection_Element}); !r) return r;
    if (TResult<> r = Leaf_Text(protections, Job_Protection_Element, job.Protection); !r) return r;
    if (!Is_Protection_Code(job.Protection))
        return Failure("Protection must be 0x and three upper-case hexadecimal digits, it is " + Quoted(job.Protection));
    return {};
}

TResult<> Read_Version(pugi::xml_node root, const char* name, std::string& version)
{
    if (TResult<> r = Leaf_Text(root, name, version); !r) return r;
    if (version != Job_Write_Version && version != Job_Read_Version)
        return Failure(std::string(name) + " must be " + Quoted(Job_Write_Version) + " or " + Quoted(Job_Read_Version) + ", it is " + Quoted(version));
    return {};
}

// Where each of the root's children goes in the job; the version read first tells a read job.
TResult<> Read_Job_Element(pugi::xml_node root, const TJob_Element& e, std::string& version, TUpdate_Job_File& job)
{
    switch (e.Field) {
    case TJob_Field::Version: return Read_Version(root, e.Name, version);
    case TJob_Field::Title: return Expect_Text(root, e.Name, e.Text);
    case TJob_Field::IP_Address_Dev: return Read_Address(root, e.Name, job.Target);
    case TJob_Field::Application_Port: return Read_Port(root, e.Name, job.Application_Port);
    case TJob_Field::Boot_Port: return Read_Port(root, e.Name, job.Boot_Port);
    case TJob_Field::Boot_Port_Sec: return Read_Port(root, e.Name, job.Boot_Port_Sec);
    case TJob_Field::Address_Protection: return Read_Number(root, e.Name, 0, INT32_MAX, job.Address_Protection);
    case TJob_Field::Protections: return Read_Protection(root.child(e.Name), job);
    case TJob_Field::Operations: return Read_Operations(root.child(e.Name), version == Job_Read_Version, job);
    }
    return {};
}

TResult<> Read_Job(pugi::xml_node root, TUpdate_Job_File& job)
{
    if (std::string(root.name()) != Job_Root_Element) return Failure("the root element must be Ethernet_Update, it is " + Quoted(root.name()));
    if (TResult<> r = No_Attributes(root); !r) return r;
    std::vector<std::string> names;
    for (const TJob_Element& e : Job_Elements) names.emplace_back(e.Name);
    if (TResult<> r = Children_In_Order(root, names); !r) return r;
    std::string version;
    for (const TJob_Element& e : Job_Elements)
        if (TResult<> r = Read_Job_Element(root, e, version, job); !r) return r;
    return {};
}

// The file straight into bytes, read by the system into its place: no second buffer, no copy. A file that
// grew after its size was taken is read to its end, one that shrank to where it ends.
bool Read_Image(const std::string& path, std::vector<uint8_t>& bytes)
{
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(To_Path(path), ec);
    TResult<std::unique_ptr<TStreamed_Reader>> reader = TStreamed_Reader::Open(path);
    if (ec || !reader) return false;
    bytes.resize(static_cast<size_t>(size));
    bytes.resize((*reader)->Read(reinterpret_cast<char*>(bytes.data()), bytes.size()));
    char more[4096];
    while (const size_t got = (*reader)->Read(more, sizeof more)) bytes.insert(bytes.end(), more, more + got);
    return true;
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
        if (!Read_Image(op.File, op.Bytes)) return Failure(file + " cannot be read");
        if (op.Kind == TOperation_Kind::Configuration)
            if (TResult<> sound = Check_Bank_Image(op.Bytes); !sound) return Failure(file + ": " + sound.error());
    }
    return {};
}
