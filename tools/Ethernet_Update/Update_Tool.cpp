// The update tool's run: where its job and log lie, the job read and checked, then carried out.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "Ethernet_Update/Update_Tool.h"

#include "common/UComon_Files.h"
#include "common/UComon_Workspace_Place.h"
#include "formats/Update_Job_Format.h"

namespace {

// The folder that holds the job and the log: the workspace that the configurator decides alike.
std::string Update_Folder() { return Locate_Workspace(Executable_Dir()).Dir; }

bool Fail(IUpdate_Observer& observer, const std::string& reason)
{
    observer.Line("Error: " + reason);
    observer.Line("Result: nothing was sent to the device");
    observer.Finished(false, reason);
    return false;
}

}  // namespace

std::string Update_Job_Path() { return Join_Path(Update_Folder(), Update_Job_File_Name); }
std::string Update_Log_Path() { return Join_Path(Update_Folder(), Update_Log_File_Name); }
TResult<> Update_Folder_Usable() { return Workspace_Usable(Update_Folder()); }

bool Run_Update_Tool(const std::string& job_path, const TUpdate_Settings& settings, IUpdate_Observer& observer)
{
    observer.Line("Ethernet_Update: job " + job_path);
    TUpdate_Job_File job;
    if (TResult<> r = Read_Update_Job(job_path, job); !r) return Fail(observer, r.error());
    if (TResult<> r = Load_Job_Files(job); !r) return Fail(observer, r.error());
    return Run_Update_Job(job, settings, observer);
}
