// A window's save under its folder's lock, asking first when the file changed since it was loaded.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/UComon_Ui.h"
#include "common/UComon_Xml.h"

// How a window's save went: declined by the user (nothing failed then; Load_File: the user wants the file's
// values in the window instead), or failed (why), or done.
struct TGuarded_Save {
    bool Declined = false;
    bool Load_File = false;
    TXml_Written Written;
};

// What the file now differs in from the window (the names of those settings), or nullopt when the file holds
// what the window loaded from it.
using TChanged_Outside = std::function<std::optional<std::vector<std::string>>()>;

// Saves a window's file through save under the lock of the file's folder, so that no other writer comes
// between. changed tells, under that lock, whether the file now holds something else than the window loaded
// from it; then the user is asked question(differences) first, with no lock held while it waits: Yes saves,
// No loads the file's values, Cancel (the default) goes back to the window.
TGuarded_Save Save_Unless_Changed(const std::string& path, const TChanged_Outside& changed, IMessage_Box& box,
                                  const std::function<std::string(const std::vector<std::string>&)>& question,
                                  const std::function<TXml_Written()>& save);
