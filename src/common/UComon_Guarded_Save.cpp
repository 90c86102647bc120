// A window's save under its folder's lock, asking first when the file changed since it was loaded.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "common/UComon_Guarded_Save.h"

#include "common/UComon_Files.h"
#include "common/UComon_Locked_Write.h"

TGuarded_Save Save_Unless_Changed(const std::string& path, const std::function<bool()>& changed, IMessage_Box& box,
                                  const std::string& question, const std::function<TXml_Written()>& save)
{
    const std::string folder = From_Path(To_Path(path).parent_path());
    bool ask = false;
    const TXml_Written first = Write_Locked(folder, [&]() -> TXml_Written {
        ask = changed();
        return ask ? TXml_Written{} : save();
    });
    if (!ask) return {false, first};
    if (box.Confirm(question, false) != TAnswer::Yes) return {true, {}};
    return {false, Write_Locked(folder, save)};
}
