// Modal message boxes over QMessageBox, with the scripted answers and log that tests use.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "common/UComon_Ui.h"

class QWidget;

// Modal message boxes over QMessageBox. While scripting is on (tests), no box is shown: each box is logged and
// a confirmation takes the next scripted answer (No, or Cancel where offered, when none is left).
// Escape and the close box answer as the safe button does (No, or Cancel where offered).
class TQt_Message_Box : public IMessage_Box {
public:
    explicit TQt_Message_Box(QWidget* parent = nullptr) : parent_(parent) {}
    void Show_Error(const std::string& text) override;
    void Show_Warning(const std::string& text) override;
    void Show_Information(const std::string& text) override;
    // The table as a grid under the text; no cell is read as markup.
    void Show_Warning_Table(const std::string& text, const TText_Table& table) override;
    TAnswer Ask(const std::string& text, bool with_cancel, TAnswer default_answer) override;

    enum class TKind { Error, Warning, Information, Confirm };
    struct TShown {
        TKind Kind;
        std::string Text;
        TAnswer Default = TAnswer::Yes;  // of a confirmation
        TText_Table Table = {};
    };
    struct TScript {
        bool On = false;
        std::deque<TAnswer> Answers;
        std::vector<TShown> Shown;
    };
    // The test hook, shared by every instance.
    static TScript& Script();

private:
    QWidget* parent_;
};
