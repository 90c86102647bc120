// A write under its folder's lock, which writes nothing when the lock cannot be taken.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <functional>
#include <string>

#include "common/UComon_Xml.h"
#include "platform/Folder_Lock.h"

// Runs write while folder's lock is held. A lock that cannot be taken leaves the file alone: write does not
// run and the result says why (TXml_Write_Failure::Unlocked).
TXml_Written Write_Locked(const std::string& folder, const std::function<TXml_Written()>& write,
                          TFolder_Flock folder_flock = nullptr);
