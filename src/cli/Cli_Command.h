// What ro40210 commands share: exit codes, the context each receives, the registry and the messages.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/UComon_Ui.h"
#include "common/UComon_Xml.h"
#include "common/UComon_Workspace.h"
#include "language/ULanguage.h"

// Exit codes of ro40210.
inline constexpr int Exit_Ok = 0;
inline constexpr int Exit_Failure = 1;
inline constexpr int Exit_Usage = 2;

// What every command receives: the workspace resolved from --workspace and --project, the text table in
// the stored language, and the command's own arguments.
struct TCli_Context {
    TWorkspace Workspace;
    TLang_Strings Lang_Strings;
    std::string Project_Option;  // --project as given, empty when absent
    std::vector<std::string> Args;
};

using TCli_Run = int (*)(TCli_Context& context);

struct TCli_Command {
    const char* Name;
    const char* Usage;    // arguments after the command's name
    const char* Summary;  // one line for --help
    TCli_Run Run;
    bool Needs_Project;   // the command works on a configuration
    bool Read_Only = false;  // only reads: makes no folder in the workspace and sweeps nothing there
};

// Each command file registers itself at static initialisation.
struct TCli_Registrar {
    explicit TCli_Registrar(const TCli_Command& command);
};
const std::vector<TCli_Command>& Cli_Commands();

// A window's error boxes become lines on standard error; nothing here asks a question (No).
class TCli_Stderr_Box : public IMessage_Box {
public:
    void Show_Error(const std::string& text) override;
    void Show_Warning(const std::string& text) override;
    void Show_Information(const std::string& text) override;
    void Show_Warning_Table(const std::string& text, const TText_Table& table) override;
    TAnswer Ask(const std::string& text, bool with_cancel, TAnswer default_answer) override;
};

// A usage error: message on standard error, exit code 2.
int Cli_Usage_Error(const std::string& message);
// A reported failure: message on standard error, exit code 1.
int Cli_Failure(const std::string& message);
// A write's outcome: its failure in the user's language as Cli_Failure, else Exit_Ok.
int Cli_Written(const TCli_Context& context, const TXml_Written& written);
// Ends a command that wrote the file at path: Cli_Written, and on success the path on standard output.
int Cli_Wrote_File(const TCli_Context& context, const TXml_Written& written, const std::string& path);
// Ends a command whose result is what it printed: Exit_Ok once standard output took all of it, else a
// failure of command.
int Cli_Printed(const std::string& command);
// Reads the command's "NAME VALUE" option pairs into the strings the names point at. An unknown name or a
// missing value is a usage error: its message is shown and its exit code returned.
std::optional<int> Cli_Read_Options(const std::string& command, const std::vector<std::string>& args,
                                    const std::map<std::string, std::string*>& options);
