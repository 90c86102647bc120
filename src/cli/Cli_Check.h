#pragma once
#include "cli/Cli_Command.h"

// The checks the two windows run on OK, on the files of the configuration; each failure goes to standard
// error. True when the configuration passes them all. Every command that turns the configuration into an
// output runs them first, so nothing goes out that the windows would refuse to save.
bool Configuration_Passes_Checks(TCli_Context& context);
