// The program's arguments from the wide command line and a UTF-8 console on Windows.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "platform/windows/Win_Text.h"

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>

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

namespace {

UINT Console_Code_Page_Found = 0;

void Restore_Console_Code_Page() { ::SetConsoleOutputCP(Console_Code_Page_Found); }

// Ctrl+C and closing the console end the program without the exit handlers.
BOOL WINAPI Restore_On_Break(DWORD)
{
    Restore_Console_Code_Page();
    return FALSE;
}

}  // namespace

// The console is shared with the shell that started us: the code page it had is given back at exit.
void Use_Utf8_Console()
{
    const UINT found = ::GetConsoleOutputCP();
    if (found != 0 && found != CP_UTF8 && Console_Code_Page_Found == 0 && ::SetConsoleOutputCP(CP_UTF8)) {
        Console_Code_Page_Found = found;
        std::atexit(Restore_Console_Code_Page);
        ::SetConsoleCtrlHandler(Restore_On_Break, TRUE);
    }
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
}
