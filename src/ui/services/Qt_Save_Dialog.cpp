// The save-file dialog over QFileDialog, its filter text, and the scripted choices of the tests.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "ui/services/Qt_Save_Dialog.h"

#include <QDir>
#include <QFileDialog>

#include "common/UComon_Files.h"
#include "common/UComon_Text.h"
#include "ui/services/Qt_Owner_Window.h"
#include "ui/widgets/Qt_Text.h"

TQt_Save_Dialog::TScript& TQt_Save_Dialog::Script()
{
    static TScript script;
    return script;
}

std::string Qt_Name_Filter(const std::string& description, const std::string& pattern)
{
    const std::string suffix = "(" + pattern + ")";
    if (Ends_With(description, suffix)) return description;
    return description + " " + suffix;
}

std::optional<std::string> TQt_Save_Dialog::Execute(const TSave_Request& request)
{
    if (Script().On) {
        Script().Requests.push_back(request);
        if (Script().Choices.empty()) return std::nullopt;
        std::optional<std::string> choice = Script().Choices.front();
        Script().Choices.pop_front();
        return choice;
    }
    QFileDialog dialog(Owner_Window(parent_));
    dialog.setWindowTitle(Q(request.Title));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The callers ask about an existing file themselves.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setNameFilter(Q(Qt_Name_Filter(request.Filter_Description, request.Filter_Pattern)));
    dialog.setDirectory(Q(request.Initial_Dir));
    if (!request.File_Name.empty()) dialog.selectFile(Q(Join_Path(request.Initial_Dir, request.File_Name)));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    // Qt answers with "/" on every system; the program shows and joins paths with the system's separator.
    return S(QDir::toNativeSeparators(dialog.selectedFiles().front()));
}
