// A window's guarded save that shows its own failure in the user's language.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "language/ULanguage_Guarded_Save.h"

namespace {

constexpr int Changed_Outside_Question = 45;
constexpr int Msg_Differ = 923, Msg_Answers = 924;

}  // namespace

TSave_Outcome Save_Or_Show_Failure(const std::string& path, const TChanged_Outside& changed, IMessage_Box& box,
                                   const TLang_Strings& strings, const std::function<TXml_Written()>& save)
{
    const auto question = [&](const std::vector<std::string>& differences) {
        std::string q = strings[Changed_Outside_Question] + "\n" + path;
        if (!differences.empty()) {
            q += "\n" + strings[Msg_Differ];
            for (size_t i = 0; i < differences.size(); ++i) q += (i ? ", " : "") + differences[i];
        }
        return q + "\n" + strings[Msg_Answers];
    };
    const TGuarded_Save saved = Save_Unless_Changed(path, changed, box, question, save);
    if (saved.Declined) return saved.Load_File ? TSave_Outcome::Load_File : TSave_Outcome::Not_Saved;
    if (!saved.Written) {
        box.Show_Error(Write_Failure_Text(strings, saved.Written.error()));
        return TSave_Outcome::Not_Saved;
    }
    return TSave_Outcome::Saved;
}
