#include "cli/Cli_Workspace.h"

#include "common/UComon_Files.h"

int Cli_Open_Workspace(TCli_Context& context, const std::string& dir, bool)
{
    context.Workspace.Exe_Dir = dir.empty() ? Executable_Dir() : dir;
    Load_Default_Strings(context.Lang_Strings);
    return Exit_Ok;
}
