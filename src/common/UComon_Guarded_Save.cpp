// A window's save under its folder's lock, asking first when the file changed since it was loaded.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "common/UComon_Guarded_Save.h"

#include "common/UComon_Files.h"
#include "common/UComon_Locked_Write.h"

TGuarded_Save Save_Unless_Changed(const std::string& path, const TChanged_Outside& changed, IMessage_Box& box,
                                  const std::function<std::string(const std::vector<std::string>&)>& question,
                                  const std::function<TXml_Written()>& save)
{
    const std::string folder = From_Path(To_Path(path).parent_path());
    std::optional<std::vector<std::string>> differences;
    const TXml_Written first = Write_Locked(folder, [&]() -> TXml_Written {
        differences = changed();
        return differences ? TXml_Written{} : save();
    });
    if (!differences) return {false, false, first};
    // Both Yes and No throw something away: the window's values or the file's.
    switch (box.Ask(question(*differences), true, TAnswer::Cancel)) {
    case TAnswer::Yes: break;
    case TAnswer::No: return {true, true, {}};
    case TAnswer::Cancel: return {true, false, {}};
    }
    return {false, false, Write_Locked(folder, save)};
}
