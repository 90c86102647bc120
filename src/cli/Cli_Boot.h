// The update window's logic without its window, for the ro40210 commands that go through the update tool.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "cli/Cli_Command.h"
#include "common/UComon_Text_Table.h"
#include "device/UBoot.h"
#include "platform/Sleep_Event_Pump.h"
#include "platform/System_Clock.h"

// The update window's logic without its window, for the commands that reach the device through the update
// tool: its message boxes on standard error, no windows of its own.
class TCli_Boot {
public:
    TCli_Boot(TCli_Context& context, const std::string& command);

    // Nullopt when the tool reads its job in this workspace; else the failure's exit code.
    std::optional<int> Check_Tool_Workspace() const;
    // The window shown with address in its edits.
    void Show(const std::string& address);
    // The echo check of the address shown. Nullopt when the device answers.
    std::optional<int> Check_Device();
    // Runs the update tool without its window, its report on standard output, or on standard error where
    // standard output carries the command's own result: Exit_Ok when it succeeded.
    enum class TReport { To_Output, To_Error };
    // stop_wanted, when given, is asked on each pass of the wait whether to ask the tool to stop.
    int Run_Tool(TReport report = TReport::To_Output, const std::function<bool()>& stop_wanted = nullptr);

private:
    int Run_Tool_Reporting_On_Error();

    class TConsole_Box final : public IMessage_Box {
    public:
        explicit TConsole_Box(std::string command) : command_(std::move(command)) {}
        void Show_Error(const std::string& text) override;
        void Show_Warning(const std::string& text) override;
        void Show_Information(const std::string& text) override { Show_Warning(text); }
        void Show_Warning_Table(const std::string& text, const TText_Table& table) override { Show_Warning(Text_With_Table(text, table)); }
        TAnswer Ask(const std::string&, bool, TAnswer) override { return TAnswer::No; }

    private:
        std::string command_;
    };
    class TNo_Windows final : public IModal_Shower {
    public:
        TModal_Result Show_Modal(TWindow_Id) override { return TModal_Result::Cancel; }
    };

    TCli_Context& context_;
    std::string command_;
    std::unique_ptr<IEcho_Client> echo_;
    std::unique_ptr<IProcess_Launcher> launcher_;
    TSystem_Clock clock_;
    TSleep_Event_Pump pump_;
    TConsole_Box box_;
    TNo_Windows no_windows_;

public:
    TFBoot Boot;
};
