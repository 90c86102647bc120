// The open- and save-file dialogs over QFileDialog, their scripted choices for tests, and their filter text.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "common/UComon_Ui.h"

class QWidget;

enum class TFile_Dialog_Mode { Open, Save };

// Requests logged and answered with the next scripted choice (cancelled when none is left).
struct TQt_Dialog_Script {
    bool On = false;
    std::deque<std::optional<std::string>> Choices;
    std::vector<TSave_Request> Requests;
    std::optional<std::string> Next(const TSave_Request& request);
};

// Shows the dialog over the owner window; the chosen path with the system's separator, or nullopt.
std::optional<std::string> Run_File_Dialog(QWidget* parent, const TSave_Request& request, TFile_Dialog_Mode mode);

// While scripting is on (tests), no dialog is shown; each kind of dialog has its own script.
template <class Interface, TFile_Dialog_Mode Mode>
class TQt_File_Dialog : public Interface {
public:
    explicit TQt_File_Dialog(QWidget* parent = nullptr) : parent_(parent) {}
    std::optional<std::string> Execute(const TSave_Request& request) override
    {
        if (Script().On) return Script().Next(request);
        return Run_File_Dialog(parent_, request, Mode);
    }

    using TScript = TQt_Dialog_Script;
    static TScript& Script()
    {
        static TScript script;
        return script;
    }

private:
    QWidget* parent_;
};

// The dialog's filter text: the description, followed by " (pattern)" unless it already ends with it.
std::string Qt_Name_Filter(const std::string& description, const std::string& pattern);
