// The open-file dialog over QFileDialog, and the scripted choices of the tests.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "ui/services/Qt_Open_Dialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>

#include "ui/services/Qt_Save_Dialog.h"
#include "ui/widgets/Qt_Text.h"

TQt_Open_Dialog::TScript& TQt_Open_Dialog::Script()
{
    static TScript script;
    return script;
}

std::optional<std::string> TQt_Open_Dialog::Execute(const TSave_Request& request)
{
    if (Script().On) {
        Script().Requests.push_back(request);
        if (Script().Choices.empty()) return std::nullopt;
        std::optional<std::string> choice = Script().Choices.front();
        Script().Choices.pop_front();
        return choice;
    }
    QFileDialog dialog(parent_ ? parent_ : QApplication::activeWindow());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Any plain NMEA log plays, whatever its name ends with.
    dialog.setNameFilters({Q(Qt_Name_Filter(request.Filter_Description, request.Filter_Pattern)), QStringLiteral("* (*)")});
    dialog.setDirectory(Q(request.Initial_Dir));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return S(QDir::toNativeSeparators(dialog.selectedFiles().front()));
}
