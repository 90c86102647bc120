// The save-file dialog over QFileDialog, its scripted choices for tests, and its filter text.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "common/UComon_Ui.h"

class QWidget;

// The save-file dialog over QFileDialog. While scripting is on (tests), no dialog is shown: each request is
// logged and answered with the next scripted choice (cancelled when none is left).
class TQt_Save_Dialog : public ISave_Dialog {
public:
    explicit TQt_Save_Dialog(QWidget* parent = nullptr) : parent_(parent) {}
    std::optional<std::string> Execute(const TSave_Request& request) override;

    struct TScript {
        bool On = false;
        std::deque<std::optional<std::string>> Choices;
        std::vector<TSave_Request> Requests;
    };
    static TScript& Script();

private:
    QWidget* parent_;
};

// The dialog's filter text: the description, followed by " (pattern)" unless it already ends with it.
std::string Qt_Name_Filter(const std::string& description, const std::string& pattern);
