// The configurator's entry: creates every window once, the main window first, and runs until it is closed.
#include <QApplication>
#include <QTimer>

#include "Build_Settings.h"
#include "common/UComon_Files.h"
#include "ui/Qt_Program.h"
#include "ui/Qt_Render.h"
#include "ui/services/Qt_First_Paint_Exit.h"
#include "ui/widgets/Qt_Text.h"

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
    TQt_First_Paint_Exit exit_after_paint;
    if (args.size() == 2 && args[1] == "--exit-after-first-paint") program.Main_Window->installEventFilter(&exit_after_paint);

    program.Main_Window->show();
    if (!program.Main.Settings_Error.empty())
        QTimer::singleShot(0, &app, [&program] { program.Message_Box.Show_Warning(program.Main.Settings_Error); });
    return QApplication::exec();
}
