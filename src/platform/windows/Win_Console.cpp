#include "platform/windows/Win_Text.h"

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>

#include "platform/Console.h"

// The C runtime's argv is in the ANSI code page, which cannot hold every name; the wide command line can.
std::vector<std::string> Program_Arguments(int /*argc*/, char** /*argv*/)
{
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> args;
    for (int i = 1; wide && i < count; ++i) args.push_back(Utf8(wide[i]));
    if (wide) ::LocalFree(wide);
    return args;
}

void Use_Utf8_Console()
{
    ::SetConsoleOutputCP(CP_UTF8);
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
}
