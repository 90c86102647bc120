#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

// Outcome of loading an XML file: Missing when there is no file, else the parse result.
struct TXml_Load {
    enum Status { Ok, Missing, Error } status = Missing;
    std::string error;  // the reader's message (with the file name) when status is Error
};

// Loads path into doc. Only the file missing or malformed is reported; the caller picks defaults.
TXml_Load Load_Xml(const std::string& path, pugi::xml_document& doc);
// The document element: a declaration, comments or processing instructions before it are skipped.
pugi::xml_node Xml_Root(const pugi::xml_document& doc);
// Text of the first child element called name, when it holds plain text only (or nothing).
std::optional<std::string> Xml_Child_Text(pugi::xml_node parent, const char* name);
// Serialises without declaration or indentation and replaces the file atomically.
std::optional<std::string> Save_Xml(const pugi::xml_document& doc, const std::string& path);
// Escapes the characters that XML reserves, for values inserted into text templates.
std::string Xml_Escape(std::string_view s);
