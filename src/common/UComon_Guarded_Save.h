// A window's save under its folder's lock, asking first when the file changed since it was loaded.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <functional>
#include <string>

#include "common/UComon_Ui.h"
#include "common/UComon_Xml.h"

// How a window's save went: declined by the user (nothing failed then), or failed (why), or done.
struct TGuarded_Save {
    bool Declined = false;
    TXml_Written Written;
};

// Saves a window's file through save under the lock of the file's folder, so that no other writer comes
// between. changed tells, under that lock, whether the file now holds something else than the window loaded
// from it; then the user is asked question first (Yes/No, with no lock held while the question waits), and
// No saves nothing.
TGuarded_Save Save_Unless_Changed(const std::string& path, const std::function<bool()>& changed, IMessage_Box& box,
                                  const std::string& question, const std::function<TXml_Written()>& save);
