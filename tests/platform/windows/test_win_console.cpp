// Tests of the Windows console: the shell's code page is given back when ro40210 ends.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/windows/Win_Text.h"
#include "support/Cli_Runner.h"

// ro40210.exe writes UTF-8 to the console it shares with the shell that started it; the shell's code page
// is the shell's again when it ends.
TEST(Windows_Console, ProgramGivesTheConsoleCodePageBackAtExit)
{
    ::AllocConsole();  // fails when the test has one already
    const UINT own = ::GetConsoleOutputCP();
    // Wine started without a display gives a console whose code page cannot be set.
    if (!::SetConsoleOutputCP(850)) GTEST_SKIP() << "no console whose code page can be set";
    std::wstring command = L"\"" + Wide(Program_Beside_Tests(RO40210_CLI_NAME)) + L"\" --version";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process));
    ::WaitForSingleObject(process.hProcess, INFINITE);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    EXPECT_EQ(::GetConsoleOutputCP(), 850u);
    ::SetConsoleOutputCP(own);
}
