// Build step: writes the language folder that ships with the programs, into the folder given as the only
// argument: English.lng (the built-in texts, also the template of a translation) and the flag pictures.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <array>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "common/UComon_Files.h"
#include "common/UComon_Identity.h"
#include "language/ULanguage.h"

namespace {

constexpr const char* Bom = "\xEF\xBB\xBF";

std::string English_File()
{
    TLang_Strings strings;
    Load_Default_Strings(strings);
    return std::string(Bom) +
           "# " + Identity::SW_Code + " " + Identity::SW_Version + " - English, the built-in texts.\n"
           "# To make a translation, copy this file to LANGUAGE/<name>.lng (the name the options window lists),\n"
           "# translate the text after each \"STRn = \" and save it as UTF-8. Only lines that begin with STR are\n"
           "# read; text after /#/ is a note; a text between two pilcrows keeps its blanks. A picture\n"
           "# <name>.bmp beside it is the language's flag.\n\n" +
           Language_File_Text(strings);
}

struct TRgb {
    uint8_t r, g, b;
};
struct TRect {
    int left, top, width, height;
    TRgb colour;
};
struct TPicture {
    const char* file;
    TRgb ground;
    std::vector<TRect> shapes;
};

constexpr int Side = 48;  // the options window's picture slot
const TRgb White{255, 255, 255}, Red{206, 17, 38}, Light_Grey{214, 218, 223}, Grey{128, 136, 146};

// England's cross of Saint George for English; a plain framed field for languages without a picture.
const std::vector<TPicture> Pictures = {
    {"English.bmp", White, {{0, 19, Side, 10, Red}, {19, 0, 10, Side, Red}}},
    {"DefaultFlag.bmp", Light_Grey, {{0, 0, Side, 2, Grey}, {0, Side - 2, Side, 2, Grey}, {0, 0, 2, Side, Grey},
                                     {Side - 2, 0, 2, Side, Grey}, {2, 22, Side - 4, 4, Grey}}},
};

void Put_Le(std::string& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// An uncompressed 24-bit BMP, rows stored bottom first (each row of 48 pixels is already 4-byte aligned).
std::string Bmp(const TPicture& picture)
{
    std::vector<TRgb> pixels(Side * Side, picture.ground);
    for (const TRect& s : picture.shapes)
        for (int y = s.top; y < s.top + s.height; ++y)
            for (int x = s.left; x < s.left + s.width; ++x) pixels[static_cast<size_t>(y * Side + x)] = s.colour;
    constexpr uint32_t header = 54, data = Side * Side * 3;
    std::string out = "BM";
    Put_Le(out, header + data, 4);
    Put_Le(out, 0, 4);
    Put_Le(out, header, 4);
    Put_Le(out, 40, 4);
    Put_Le(out, Side, 4);
    Put_Le(out, Side, 4);
    Put_Le(out, 1, 2);
    Put_Le(out, 24, 2);
    Put_Le(out, 0, 4);
    Put_Le(out, data, 4);
    for (int i = 0; i < 4; ++i) Put_Le(out, i < 2 ? 2835 : 0, 4);  // 72 dpi; no palette
    for (int y = Side - 1; y >= 0; --y)
        for (int x = 0; x < Side; ++x) {
            const TRgb& p = pixels[static_cast<size_t>(y * Side + x)];
            out += static_cast<char>(p.b);
            out += static_cast<char>(p.g);
            out += static_cast<char>(p.r);
        }
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: Make_Language_Folder FOLDER\n";
        return 2;
    }
    const std::string dir = argv[1];
    if (!Force_Dirs(dir)) {
        std::cerr << dir << ": cannot create the folder\n";
        return 1;
    }
    std::vector<std::pair<std::string, std::string>> files = {{"English.lng", English_File()}};
    for (const TPicture& p : Pictures) files.emplace_back(p.file, Bmp(p));
    for (const auto& [name, bytes] : files)
        if (TResult<> written = Write_File_Atomic(Join_Path(dir, name), bytes); !written) {
            std::cerr << written.error() << "\n";
            return 1;
        }
    return 0;
}
