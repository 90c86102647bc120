// A plan row's image: its configuration's, built as if its ParGen.xml held the row's name and address.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include "device/Plan_Check.h"
#include "outputs/USaveBincc.h"

// The image Build_Bank_Image makes of the configuration (config: its workspace) once the row's address,
// mask, gateway and name of station stand in its ParGen.xml's elements; the file itself is not changed.
TBank_Build Build_Plan_Image(const TWorkspace& config, const TPlan_Target& target);
