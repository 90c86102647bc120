#include "common/UComon_Xml.h"

#include <sstream>

#include "common/UComon_Files.h"

TXml_Load Load_Xml(const std::string& path, pugi::xml_document& doc)
{
    TXml_Load r;
    if (!File_Exists(path)) return r;
    std::optional<std::string> bytes = Read_File(path);
    if (!bytes) {
        r.status = TXml_Load::Error;
        r.error = path + ": the file cannot be read";
        return r;
    }
    pugi::xml_parse_result res = doc.load_buffer(bytes->data(), bytes->size(), pugi::parse_default | pugi::parse_comments | pugi::parse_ws_pcdata_single);
    if (!res) {
        r.status = TXml_Load::Error;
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
    for (pugi::xml_node c : e.children()) {
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) text += c.value();
        else if (c.type() != pugi::node_comment && c.type() != pugi::node_pi) return std::nullopt;
    }
    return text;
}

std::optional<std::string> Save_Xml(const pugi::xml_document& doc, const std::string& path)
{
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return Write_File_Atomic(path, out.str());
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
        default: r += c;
        }
    }
    return r;
}
