// The open-file dialog over QFileDialog, and its scripted choices for tests.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "nmea/Nmea_Monitor_Window.h"

class QWidget;

// The open-file dialog over QFileDialog: an existing file only. While scripting is on (tests), no dialog is
// shown: each request is logged and answered with the next scripted choice (cancelled when none is left).
class TQt_Open_Dialog : public IOpen_Dialog {
public:
    explicit TQt_Open_Dialog(QWidget* parent = nullptr) : parent_(parent) {}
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
