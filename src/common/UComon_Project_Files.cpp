// The two project files of the active configuration, each loaded once.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "common/UComon_Project_Files.h"

TProject_Files::TProject_Files(const TWorkspace& Workspace)
    : ParGen_Path(Workspace.File_ParGen), Access_Path(Workspace.File_NMEA_Access), ParGen_Load(Load_Xml(ParGen_Path, ParGen)),
      Access_Load(Load_Xml(Access_Path, Access))
{
}
