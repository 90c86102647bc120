// The commissioning run's real services: the search and Set on the port, the update tool started per row.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "device/Commission_Services.h"

#include "platform/Program_Run.h"

TDcp_Identify_Result TSystem_Commission_Services::Search() { return Dcp_Identify({port_, clock_, pump_}); }

TDcp_Set_Result TSystem_Commission_Services::Set(const TMac_Address& device, const TDcp_Assignment& assignment)
{
    return Dcp_Set({port_, clock_, pump_}, Set_Request({}, device, 0, assignment));
}

std::unique_ptr<IRunning_Process> TSystem_Commission_Services::Start_Tool(const std::string& job, const std::string& log,
                                                                          const std::string& out, const std::string& err)
{
    return Start_Program_Run(tool_, {"--no-window", "--job", job, "--log", log}, out, err);
}
