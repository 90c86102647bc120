// The open- and save-file dialogs over QFileDialog, their filter text, and the scripted choices of the tests.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "ui/services/Qt_File_Dialog.h"

#include <QDir>
#include <QFileDialog>

#include "common/UComon_Files.h"
#include "common/UComon_Text.h"
#include "ui/services/Qt_Owner_Window.h"
#include "ui/widgets/Qt_Text.h"

std::optional<std::string> TQt_Dialog_Script::Next(const TSave_Request& request)
{
    Requests.push_back(request);
    if (Choices.empty()) return std::nullopt;
    std::optional<std::string> choice = Choices.front();
    Choices.pop_front();
    return choice;
}

std::string Qt_Name_Filter(const std::string& description, const std::string& pattern)
{
    const std::string suffix = "(" + pattern + ")";
    if (Ends_With(description, suffix)) return description;
    return description + " " + suffix;
}

std::optional<std::string> Run_File_Dialog(QWidget* parent, const TSave_Request& request, TFile_Dialog_Mode mode)
{
    const bool save = mode == TFile_Dialog_Mode::Save;
    QFileDialog dialog(Owner_Window(parent));
    dialog.setWindowTitle(Q(request.Title));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The callers ask about an existing file themselves.
    if (save) dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setNameFilter(Q(Qt_Name_Filter(request.Filter_Description, request.Filter_Pattern)));
    dialog.setDirectory(Q(request.Initial_Dir));
    if (!request.File_Name.empty()) dialog.selectFile(Q(Join_Path(request.Initial_Dir, request.File_Name)));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    // Qt answers with "/" on every system; the program shows and joins paths with the system's separator.
    return S(QDir::toNativeSeparators(dialog.selectedFiles().front()));
}
