// The floor of a dialog's first showing: the bare dialog of the start-up floor, and once it is painted a dialog
// of the given size holding the given numbers of plain Qt widgets, which ends the process once painted, telling
// how long it took from the click to the end of that paint.
// Usage: floor_dialog [WIDTHxHEIGHT CLASS=COUNT...]   (without arguments: the bare dialog alone)
// SPDX-License-Identifier: LicenseRef-RO40210
#include <cstdio>
#include <functional>
#include <map>
#include <string>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "ui/services/Qt_First_Paint_Exit.h"

namespace {

// Each kind with what a dialog's widget of that kind shows at least: a short text, a few items; a table view
// the sentence table's 100 rows of 6 short texts.
const std::map<std::string, std::function<QWidget*(QWidget*)>> Kinds = {
    {"QLabel", [](QWidget* p) { return new QLabel(QStringLiteral("Label text"), p); }},
    {"QLineEdit", [](QWidget* p) { return new QLineEdit(QStringLiteral("text"), p); }},
    {"QCheckBox", [](QWidget* p) { return new QCheckBox(QStringLiteral("Check box"), p); }},
    {"QPushButton", [](QWidget* p) { return new QPushButton(QStringLiteral("Button"), p); }},
    {"QToolButton", [](QWidget* p) {
         auto* b = new QToolButton(p);
         b->setText(QStringLiteral("Button"));
         return b;
     }},
    {"QComboBox", [](QWidget* p) {
         auto* c = new QComboBox(p);
         c->addItems({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
         return c;
     }},
    {"QFrame", [](QWidget* p) { return new QFrame(p); }},
    {"QWidget", [](QWidget* p) { return new QWidget(p); }},
    {"QScrollArea", [](QWidget* p) { return new QScrollArea(p); }},
    {"QTabWidget", [](QWidget* p) { return new QTabWidget(p); }},
    {"QProgressBar", [](QWidget* p) { return new QProgressBar(p); }},
    {"QListWidget", [](QWidget* p) {
         auto* l = new QListWidget(p);
         for (int i = 0; i < 10; ++i) l->addItem(QStringLiteral("item %1").arg(i));
         return l;
     }},
    {"QTreeWidget", [](QWidget* p) {
         auto* t = new QTreeWidget(p);
         t->setColumnCount(5);
         return t;
     }},
    {"QTableView", [](QWidget* p) {
         auto* t = new QTableView(p);
         auto* model = new QStandardItemModel(100, 6, t);
         for (int r = 0; r < 100; ++r)
             for (int c = 0; c < 6; ++c) model->setItem(r, c, new QStandardItem(QStringLiteral("x")));
         t->setModel(model);
         return t;
     }},
};

// A dialog of the census's size with its widgets placed in rows, each kind as often as counted.
QDialog* Make_Dialog(QWidget* owner, int argc, char** argv)
{
    auto* dialog = new QDialog(owner);
    int width = 0, height = 0;
    if (std::sscanf(argv[1], "%dx%d", &width, &height) == 2) dialog->setFixedSize(width, height);
    int x = 4, y = 4;
    for (int i = 2; i < argc; ++i) {
        const std::string entry = argv[i];
        const size_t eq = entry.find('=');
        const auto kind = Kinds.find(entry.substr(0, eq));
        if (eq == std::string::npos || kind == Kinds.end()) {
            std::fprintf(stderr, "floor_dialog: no such kind: %s\n", argv[i]);
            std::exit(2);
        }
        for (int n = std::stoi(entry.substr(eq + 1)); n > 0; --n) {
            QWidget* w = kind->second(dialog);
            w->setGeometry(x, y, 100, 20);
            x += 104;
            if (x + 100 > width) x = 4, y = (y + 24) % (height > 24 ? height - 24 : 1);
        }
    }
    return dialog;
}

// The click: the dialog made, shown and, once painted, the end. Not inlined, so that the benchmark counts the
// instructions from the click on this name alone (callgrind --toggle-collect).
[[gnu::noinline]] void Click(QDialog* owner, int argc, char** argv, QObject* exit_after_paint)
{
    QDialog* dialog = Make_Dialog(owner, argc, argv);
    dialog->installEventFilter(exit_after_paint);
    dialog->exec();
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QFont font = QApplication::font();
    font.setPointSize(8);
    QApplication::setFont(font);
    QDialog main_dialog;
    main_dialog.setFixedSize(694, 484);
    QLabel label(QStringLiteral("RO40210"), &main_dialog);
    label.move(16, 8);
    TQt_First_Paint_Exit exit_after_paint;
    if (argc < 2) {
        main_dialog.installEventFilter(&exit_after_paint);
    } else {
        // Opened as a button's click would open it, once the first window is on the screen.
        struct TOpen_After_Paint : QObject {
            std::function<void()> Open;
            bool Done = false;
            bool eventFilter(QObject*, QEvent* event) override
            {
                // A moment after the window is on the screen, as the configurator's bench clicks.
                if (event->type() == QEvent::Paint && !Done) QTimer::singleShot(500, Open);
                if (event->type() == QEvent::Paint) Done = true;
                return false;
            }
        };
        static TOpen_After_Paint open;
        static QElapsedTimer clock;
        open.Open = [&] {
            clock.start();
            Click(&main_dialog, argc, argv, &exit_after_paint);
        };
        // What the configurator prints for its dialogs: the time from the click to the end of the first paint.
        exit_after_paint.Before_Exit = [] { std::printf("shown in %lld us\n", static_cast<long long>(clock.nsecsElapsed() / 1000)); };
        main_dialog.installEventFilter(&open);
    }
    main_dialog.show();
    return QApplication::exec();
}
