#include "common/UComon_Names.h"

#include "common/UComon_Xml.h"

bool Project_Name_Allowed(std::string_view name)
{
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7F) return false;
    }
    return true;
}

bool New_Name_Allowed(std::string_view name)
{
    return Project_Name_Allowed(name) && name.front() != '.' && Xml_Can_Hold(name);
}
