// The configurator's entry: creates every window once, the main window first, and runs until it is closed.
#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include "Build_Settings.h"
#include "common/UComon_Files.h"
#include "ui/Qt_Program.h"
#include "ui/Qt_Render.h"
#include "ui/widgets/Qt_Text.h"

namespace {

// For the start-up benchmark: the process ends as soon as the main window has been painted once.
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
    // The windows are laid out in pixels for a compact face.
    QFont font = QApplication::font();
    font.setPointSize(8);
    QApplication::setFont(font);
    TQt_Program program(Executable_Dir(), Build_Settings::Maker_Host);

    // Hidden options: pictures of the windows for the documentation; the end at the first paint for the benchmark.
    const QStringList args = QApplication::arguments();
    if (args.size() == 3 && args[1] == "--render-windows") return Render_Windows(program, S(args[2]));
    TFirst_Paint_Exit exit_after_paint;
    if (args.size() == 2 && args[1] == "--exit-after-first-paint") program.Main_Window->installEventFilter(&exit_after_paint);

    program.Main_Window->show();
    if (!program.Main.Settings_Error.empty())
        QTimer::singleShot(0, &app, [&program] { program.Message_Box.Show_Warning(program.Main.Settings_Error); });
    return QApplication::exec();
}
