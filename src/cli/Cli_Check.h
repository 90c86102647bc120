// The checks the two windows run on OK, run by ro40210 on the loaded configuration before any output.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include "cli/Cli_Command.h"
#include "common/UComon_Project_Files.h"

// The checks the two windows run on OK, on the files of the configuration as loaded; each failure goes to
// standard error. True when the configuration passes them all. Every command that turns the configuration
// into an output runs them first, on the files as loaded once that it then makes the output of, so nothing
// goes out that the windows would refuse to save.
bool Configuration_Passes_Checks(TCli_Context& context, const TProject_Files& files);
// The checks of the communication settings window alone, on ParGen.xml as loaded (load tells how): for an
// output made of that file only.
bool Settings_Pass_Checks(TCli_Context& context, const TXml_Load& load, const pugi::xml_document& pargen);
