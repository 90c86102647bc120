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

void TQt_Message_Box::Show_Information(const std::string& text)
{
    if (Script().On) {
        Script().Shown.push_back({TKind::Information, text});
        return;
    }
    QMessageBox::information(Owner_Window(parent_), Identity::SW_Code, Q(text), QMessageBox::Ok);
}

// Every text is escaped: cells may hold what a device sent.
static QString Table_Markup(const std::string& text, const TText_Table& table)
{
    QString html = "<p>" + Q(text).toHtmlEscaped() + "</p><table cellspacing=\"0\" cellpadding=\"3\" border=\"1\">";
    for (size_t r = 0; r < table.size(); ++r) {
        const QString cell = r == 0 ? "th" : "td";
        html += "<tr>";
        for (const std::string& c : table[r]) html += "<" + cell + ">" + Q(c).toHtmlEscaped() + "</" + cell + ">";
        html += "</tr>";
    }
    return html + "</table>";
}

void TQt_Message_Box::Show_Warning_Table(const std::string& text, const TText_Table& table)
{
    if (Script().On) {
        Script().Shown.push_back({TKind::Warning, text, TAnswer::Yes, table});
        return;
    }
    QMessageBox box(QMessageBox::Warning, Identity::SW_Code, Table_Markup(text, table), QMessageBox::Ok, Owner_Window(parent_));
    box.setTextFormat(Qt::RichText);
    box.exec();
}

TAnswer TQt_Message_Box::Ask(const std::string& text, bool with_cancel, TAnswer default_answer)
{
    const TAnswer fallback = with_cancel ? TAnswer::Cancel : TAnswer::No;
    if (Script().On) {
        Script().Shown.push_back({TKind::Confirm, text, default_answer});
        if (Script().Answers.empty()) return fallback;
        const TAnswer a = Script().Answers.front();
        Script().Answers.pop_front();
        return a;
    }
    QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
    if (with_cancel) buttons |= QMessageBox::Cancel;
    const QMessageBox::StandardButton escape = with_cancel ? QMessageBox::Cancel : QMessageBox::No;
    const QMessageBox::StandardButton preset = default_answer == TAnswer::Yes  ? QMessageBox::Yes
                                               : default_answer == TAnswer::No ? QMessageBox::No
                                               : escape;
    QMessageBox box(QMessageBox::Question, Identity::SW_Code, Q(text), buttons, Owner_Window(parent_));
    box.setDefaultButton(preset);
    box.setEscapeButton(escape);
    switch (box.exec()) {
    case QMessageBox::Yes: return TAnswer::Yes;
    case QMessageBox::No: return TAnswer::No;
    default: return fallback;
    }
}
