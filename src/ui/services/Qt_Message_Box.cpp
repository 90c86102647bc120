// Modal error, warning and confirmation boxes over QMessageBox, or logged and answered when scripted.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "ui/services/Qt_Message_Box.h"

#include <QMessageBox>

#include "common/UComon_Identity.h"
#include "ui/services/Qt_Owner_Window.h"
#include "ui/widgets/Qt_Text.h"

TQt_Message_Box::TScript& TQt_Message_Box::Script()
{
    static TScript script;
    return script;
}

void TQt_Message_Box::Show_Error(const std::string& text)
{
    if (Script().On) {
        Script().Shown.push_back({TKind::Error, text});
        return;
    }
    QMessageBox::critical(Owner_Window(parent_), Identity::SW_Code, Q(text), QMessageBox::Ok);
}

void TQt_Message_Box::Show_Warning(const std::string& text)
{
    if (Script().On) {
        Script().Shown.push_back({TKind::Warning, text});
        return;
    }
    QMessageBox::warning(Owner_Window(parent_), Identity::SW_Code, Q(text), QMessageBox::Ok);
}

TAnswer TQt_Message_Box::Confirm(const std::string& text, bool with_cancel)
{
    const TAnswer fallback = with_cancel ? TAnswer::Cancel : TAnswer::No;
    if (Script().On) {
        Script().Shown.push_back({TKind::Confirm, text});
        if (Script().Answers.empty()) return fallback;
        const TAnswer a = Script().Answers.front();
        Script().Answers.pop_front();
        return a;
    }
    QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
    if (with_cancel) buttons |= QMessageBox::Cancel;
    // Escape or the close box answers as the safe button does.
    const QMessageBox::StandardButton escape = with_cancel ? QMessageBox::Cancel : QMessageBox::No;
    QMessageBox box(QMessageBox::Question, Identity::SW_Code, Q(text), buttons, Owner_Window(parent_));
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(escape);
    switch (box.exec()) {
    case QMessageBox::Yes: return TAnswer::Yes;
    case QMessageBox::No: return TAnswer::No;
    default: return fallback;
    }
}
