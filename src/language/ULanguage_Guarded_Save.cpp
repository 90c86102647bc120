// A window's guarded save that shows its own failure in the user's language.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "language/ULanguage_Guarded_Save.h"

namespace {

constexpr int Changed_Outside_Question = 45;

}  // namespace

bool Save_Or_Show_Failure(const std::string& path, const std::function<bool()>& changed, IMessage_Box& box,
                          const TLang_Strings& strings, const std::function<TXml_Written()>& save)
{
    const TGuarded_Save saved = Save_Unless_Changed(path, changed, box, strings[Changed_Outside_Question], save);
    if (saved.Declined) return false;
    if (!saved.Written) {
        box.Show_Error(Write_Failure_Text(strings, saved.Written.error()));
        return false;
    }
    return true;
}
