// Loading, reading, escaping and saving of XML files, with the outcome of a load or a write.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <pugixml.hpp>

#include "platform/Result.h"

// Outcome of loading an XML file: Missing when there is no file, else the parse result.
struct TXml_Load {
    enum Status { Ok, Missing, Error } status = Missing;
    std::string error;  // the reader's message (with the file name) when status is Error
};

// The largest XML file read: settings and project files are far smaller.
inline constexpr std::uint64_t Max_Xml_File_Size = 16u << 20;

// Loads path into doc. Only the file missing, unreadable (not a regular file, larger than Max_Xml_File_Size)
// or malformed is reported; the caller picks defaults.
TXml_Load Load_Xml(const std::string& path, pugi::xml_document& doc);
// The document element: a declaration, comments or processing instructions before it are skipped.
pugi::xml_node Xml_Root(const pugi::xml_document& doc);
// Text of the first child element called name, when it holds plain text only (or nothing).
std::optional<std::string> Xml_Child_Text(pugi::xml_node parent, const char* name);
// Why an XML file was not written: Element names the element whose value XML cannot carry; otherwise
// Message holds the system's message, for Not_Locked why the folder's lock could not be taken. Nothing was
// written either way.
struct TXml_Write_Failure {
    TXml_Write_Failure(std::string message) : Message(std::move(message)) {}  // a system message converts
    static TXml_Write_Failure Unsavable(std::string element);
    static TXml_Write_Failure Unlocked(std::string why);
    std::string Element;
    std::string Message;
    bool Not_Locked = false;
};
using TXml_Written = TResult<void, TXml_Write_Failure>;
// A file write's result as an XML write's.
TXml_Written Xml_Written(const TResult<>& written);

// True when text is UTF-8 made only of characters that an XML 1.0 document can hold.
bool Xml_Can_Hold(std::string_view text);
// The first element, in document order, whose text or attribute values Xml_Can_Hold refuses.
std::optional<std::string> Xml_Unsavable_Element(const pugi::xml_document& doc);
// Serialises without declaration or indentation and replaces the file atomically; refuses a document
// with a value XML cannot hold. Carriage returns are written as references so they read back as such.
TXml_Written Save_Xml(const pugi::xml_document& doc, const std::string& path);
// Escapes the characters that XML reserves, and tab, LF and CR as references, for values inserted into
// attribute values of text templates.
std::string Xml_Escape(std::string_view s);
