// The update tool's run: where it finds its job and leaves its log, and the run of the job.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <optional>
#include <string>

#include "Ethernet_Update/Update_Observer.h"
#include "Ethernet_Update/Update_Runner.h"
#include "platform/Result.h"

// Where the tool finds its job and leaves its log: the workspace folder, beside its executable for a
// writable portable copy, else the user's data folder (as the configurator decides).
std::string Update_Job_Path();
std::string Update_Log_Path();
// Makes sure that folder can be used; why not, on failure.
TResult<> Update_Folder_Usable();

// Reads and checks the job at job_path and its files, then runs it; true when every operation succeeded.
bool Run_Update_Tool(const std::string& job_path, const TUpdate_Settings& settings, IUpdate_Observer& observer);
