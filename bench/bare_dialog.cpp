// The floor of the configurator's start-up: a bare Qt 6 dialog of the main window's size with the same font and
// one line of text (so the font database is loaded, as for any window with a caption), which ends as soon as it
// has been painted once.
#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QTimer>

namespace {

class TFirst_Paint_Exit : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, [] {
                std::fflush(stdout);
                std::_Exit(0);
            });
        return false;
    }
};

}  // namespace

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
    TFirst_Paint_Exit exit_after_paint;
    dialog.installEventFilter(&exit_after_paint);
    dialog.show();
    return QApplication::exec();
}
