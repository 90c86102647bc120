// The floor a command of ro40210 is measured against: it loads the same XML files with pugixml, reads the other
// input files whole, and writes the bytes the command wrote, taken from a reference file.
// Usage: cli_floor OUTPUT REFERENCE INPUT...   (OUTPUT "-" writes to standard output)
// SPDX-License-Identifier: LicenseRef-RO40210
#include <cstdio>
#include <fstream>
#include <fcntl.h>
#include <unistd.h>
#include <iostream>
#include <iterator>
#include <string>

#include <pugixml.hpp>

static bool Ends_With(const std::string& s, const char* tail)
{
    const std::string t(tail);
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

static std::string Read_All(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "usage: cli_floor OUTPUT REFERENCE INPUT...\n";
        return 2;
    }
    size_t seen = 0;
    for (int i = 3; i < argc; ++i) {
        const std::string path = argv[i];
        if (Ends_With(path, ".xml")) {
            pugi::xml_document doc;
            doc.load_file(argv[i]);
            for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling()) ++seen;
        } else {
            seen += Read_All(argv[i]).size();
        }
    }
    const std::string bytes = Read_All(argv[2]);
    const std::string out = argv[1];
    if (out == "-") {
        std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    } else {
        // Replaced as durably as the command replaces its output: written beside it, flushed to disk, renamed over
        // it, and the folder's entry flushed too.
        const std::string temp = out + ".tmp";
        FILE* f = std::fopen(temp.c_str(), "wb");
        if (!f) return 1;
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fflush(f);
        ::fsync(fileno(f));
        std::fclose(f);
        std::rename(temp.c_str(), out.c_str());
        const size_t slash = out.find_last_of('/');
        const int dir = ::open(slash == std::string::npos ? "." : out.substr(0, slash).c_str(), O_RDONLY | O_DIRECTORY);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
    }
    return seen == 0 ? 1 : 0;
}
