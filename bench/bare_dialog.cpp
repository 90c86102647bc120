// The floor of the configurator's start-up: a bare Qt 6 dialog of the main window's size with the same font and
// one line of text (so the font database is loaded, as for any window with a caption), which ends as soon as it
// has been painted once.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <QApplication>
#include <QDialog>
#include <QLabel>

#include "ui/services/Qt_First_Paint_Exit.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QFont font = QApplication::font();
    font.setPointSize(8);
    QApplication::setFont(font);
    QDialog dialog;
    dialog.setFixedSize(694, 484);
    QLabel label(QStringLiteral("RO40210"), &dialog);
    label.move(16, 8);
    TQt_First_Paint_Exit exit_after_paint;
    dialog.installEventFilter(&exit_after_paint);
    dialog.show();
    return QApplication::exec();
}
