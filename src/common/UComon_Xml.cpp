// Loading, reading, escaping and saving of XML files.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "common/UComon_Xml.h"

#include <sstream>

#include "common/UComon_Encoding.h"
#include "common/UComon_Files.h"

TXml_Load Load_Xml(const std::string& path, pugi::xml_document& doc)
{
    TXml_Load r;
    // Parsed where it was read: the document takes the bytes over and frees them with pugixml's own function.
    const TFile_Allocator parser_memory{pugi::get_memory_allocation_function(), pugi::get_memory_deallocation_function()};
    TFile_Block_Read file = Read_Regular_File(path, Max_Xml_File_Size, parser_memory);
    if (file.Fault == TFile_Read::Missing) return r;
    r.status = TXml_Load::Error;
    if (file.Fault != TFile_Read::None) {
        r.error = file.Message;
        return r;
    }
    const std::size_t size = file.Bytes.Size();
    const pugi::xml_parse_result res = doc.load_buffer_inplace_own(file.Bytes.Release(), size,
                                                                   pugi::parse_default | pugi::parse_comments | pugi::parse_ws_pcdata_single);
    if (!res) {
        r.error = path + ": " + res.description() + " at offset " + std::to_string(res.offset);
        return r;
    }
    r.status = TXml_Load::Ok;
    return r;
}

pugi::xml_node Xml_Root(const pugi::xml_document& doc) { return doc.document_element(); }

std::optional<std::string> Xml_Child_Text(pugi::xml_node parent, const char* name)
{
    pugi::xml_node e = parent.child(name);
    if (!e) return std::nullopt;
    std::string text;
    // A comment splits text into several nodes, so the pieces are joined: ab<!--x-->cd gives
    // "abcd". A child element gives nullopt; an empty element gives an empty string, unlike an
    // absent one.
    for (pugi::xml_node c : e.children()) {
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) text += c.value();
        else if (c.type() != pugi::node_comment && c.type() != pugi::node_pi) return std::nullopt;
    }
    return text;
}

TXml_Write_Failure TXml_Write_Failure::Unsavable(std::string element)
{
    TXml_Write_Failure f{std::string()};
    f.Element = std::move(element);
    return f;
}

TXml_Write_Failure TXml_Write_Failure::Unlocked(std::string why)
{
    TXml_Write_Failure f{std::move(why)};
    f.Not_Locked = true;
    return f;
}

bool Xml_Can_Hold(std::string_view text)
{
    if (!Is_Valid_Utf8(text)) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        // Plain char may be signed; without the cast, bytes from 0x80 up could be negative and
        // fail the test below.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
        // U+FFFE and U+FFFF are not characters to XML: EF BF BE and EF BF BF.
        if (c == 0xEF && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xBF &&
            (static_cast<unsigned char>(text[i + 2]) & 0xFE) == 0xBE)
            return false;
    }
    return true;
}

namespace {
// The walker keeps its own position, so a deep document costs no stack.
struct TUnsavable_Finder final : pugi::xml_tree_walker {
    std::optional<std::string> Element;
    bool for_each(pugi::xml_node& node) override
    {
        // Text nodes have no name, so a bad text is reported under its parent. Returning false
        // ends the walk, which keeps the first find.
        const pugi::xml_node element = node.type() == pugi::node_element ? node : node.parent();
        bool ok = Xml_Can_Hold(node.value());
        for (pugi::xml_attribute a : node.attributes()) ok = ok && Xml_Can_Hold(a.value());
        if (!ok) Element = element.name();
        return ok;
    }
};
}  // namespace

std::optional<std::string> Xml_Unsavable_Element(const pugi::xml_document& doc)
{
    TUnsavable_Finder finder;
    pugi::xml_node(doc).traverse(finder);
    return finder.Element;
}

TXml_Written Xml_Written(const TResult<>& written)
{
    if (written) return {};
    return TFailure<TXml_Write_Failure>{written.error()};
}

TXml_Written Save_Xml(const pugi::xml_document& doc, const std::string& path)
{
    if (std::optional<std::string> element = Xml_Unsavable_Element(doc))
        return TFailure<TXml_Write_Failure>{TXml_Write_Failure::Unsavable(*element)};
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    // Raw output has no line breaks of its own: a CR comes from a value, and a reader would take it for LF.
    std::string text = out.str();
    std::string escaped;
    escaped.reserve(text.size());
    // Working byte by byte is sound in UTF-8: no multi-byte character contains the byte 0x0D.
    for (char c : text) {
        if (c == '\r') escaped += "&#13;";
        else escaped += c;
    }
    return Xml_Written(Write_File_Atomic(path, escaped));
}

std::string Xml_Escape(std::string_view s)
{
    std::string r;
    r.reserve(s.size());
    for (char c : s) {
        switch (c) {
        case '&': r += "&amp;"; break;
        case '<': r += "&lt;"; break;
        case '>': r += "&gt;"; break;
        case '"': r += "&quot;"; break;
        case '\'': r += "&apos;"; break;
        // A parser turns a raw tab or line break in an attribute value into a space; a reference
        // survives.
        case '\t': r += "&#9;"; break;
        case '\n': r += "&#10;"; break;
        case '\r': r += "&#13;"; break;
        default: r += c;
        }
    }
    return r;
}
