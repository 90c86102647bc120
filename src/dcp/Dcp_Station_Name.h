// The check of a name of station against the PROFINET rules, as DCP gives and takes it.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
// One check serves the assign, the device's side and the settings' check below DCP.
#include "common/UComon_Station_Name.h"
