// The configurator's entry: creates every window once, the main window first, and runs until it is closed.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <QApplication>
#include <QTimer>

#include <iostream>
#include <optional>
#include <string>
#include <utility>

#include "Build_Settings.h"
#include "common/UComon_Files.h"
#include "common/UComon_Version.h"
#include "common/UComon_Workspace_Place.h"
#include "platform/System_Names.h"
#include "ui/Qt_Program.h"
#include "ui/Qt_Render.h"
#include "ui/services/Qt_After_First_Paint.h"
#include "ui/services/Qt_First_Paint_Exit.h"
#include "ui/services/Qt_First_Show_Exit.h"
#include "ui/services/Qt_Lazy_Http.h"
#include "ui/services/Qt_Translations.h"
#include "ui/widgets/Qt_Icons.h"
#include "ui/widgets/Qt_Text.h"

namespace {

constexpr const char* Program_Name = "Tessel_NMEA0183";
void Print_Help()
{
    std::cout << "Usage: Tessel_NMEA0183 [--help | --version]\n"
                 "The RO40210 configurator (PROFINET / NMEA 0183 - Converter).\n\n"
                 "  --help     this text\n"
                 "  --version  the version of this program\n\n"
                 "Configurations, settings and language files live beside the program when its folder is writable\n"
                 "(a portable copy), else in the user's data folder ("
              << User_Data_Folder_Text
              << "). Qt's own options, such\n"
                 "as -platform offscreen, are taken as well.\n";
}

// Answered before the toolkit starts, so they need no display.
bool Answered_Without_Windows(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") Print_Help();
        else if (a == "--version") std::cout << Version_Line(Program_Name) << "\n";
        else continue;
        return true;
    }
    return false;
}

// 0 when the HTTP module loads as the version check loads it; else the loader's message and 1.
int Load_Http_Module()
{
    TQt_Lazy_Http http(0);
    const TResult<> available = http.Available();
    if (!available) std::cerr << Program_Name << ": " << available.error() << "\n";
    return available ? 0 : 1;
}

// The dialogs the benchmark opens, by the names of their windows.
std::optional<TWindow_Id> Window_Named(const std::string& name)
{
    const std::pair<const char*, TWindow_Id> windows[] = {
        {"TFNew_Project", TWindow_Id::New_Project}, {"TFOpenConf", TWindow_Id::Open_Conf},
        {"TFSoftOptions", TWindow_Id::Soft_Options}, {"TFAbout", TWindow_Id::About},
        {"TFParGen", TWindow_Id::ParGen}, {"TFNMEA_0183_Set_Access", TWindow_Id::NMEA_0183_Set_Access},
        {"TFProfinetFileName", TWindow_Id::Profinet_File_Name}, {"TFBoot", TWindow_Id::Boot},
        {"TFDevice_Search", TWindow_Id::Device_Search}, {"TFDevice_Assign", TWindow_Id::Device_Assign},
    };
    for (const auto& [window_name, id] : windows)
        if (name == window_name) return id;
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv)
{
    if (Answered_Without_Windows(argc, argv)) return 0;
    if (const TResult<> usable = Workspace_Usable(Locate_Workspace(Executable_Dir()).Dir); !usable) {
        std::cerr << Program_Name << ": " << usable.error() << "\n";
        return 1;
    }
    QApplication app(argc, argv);
    // Qt has taken its own options out. Hidden options: pictures of the windows for the documentation; the
    // end at the first paint for the benchmark; loading the version check's HTTP module, for the packaging test.
    const QStringList args = QApplication::arguments();
    const bool render = args.size() == 3 && args[1] == "--render-windows";
    const bool first_paint = args.size() == 2 && args[1] == "--exit-after-first-paint";
    const std::optional<TWindow_Id> first_show =
        args.size() == 3 && args[1] == "--exit-after-first-showing" ? Window_Named(S(args[2])) : std::nullopt;
    const bool load_http = args.size() == 2 && args[1] == "--load-http-module";
    if (load_http) return Load_Http_Module();
    if (args.size() > 1 && !render && !first_paint && !first_show) {
        std::cerr << Program_Name << ": unknown option '" << S(args[1]) << "'\nTry '" << Program_Name << " --help'.\n";
        return 2;
    }
    Install_Qt_Translations(QLocale::system());
    QApplication::setWindowIcon(QIcon(Ui_Icon_Path("program")));
    // Lets a desktop match the windows with the menu entry and its icon.
    QGuiApplication::setDesktopFileName("com.korvane.RO40210");
    // The windows are laid out in pixels for a compact face.
    QFont font = QApplication::font();
    font.setPointSize(8);
    QApplication::setFont(font);
    TQt_Program program(Executable_Dir(), Build_Settings::Maker_Host);
    if (render) return Render_Windows(program, S(args[2]));
    TQt_First_Paint_Exit exit_after_paint;
    if (first_paint) program.Main_Window->installEventFilter(&exit_after_paint);
    TQt_First_Show_Exit exit_after_showing(program.Main_Window.get(), [&program, first_show] { program.Show_Modal(*first_show); });
    if (first_show) app.installEventFilter(&exit_after_showing);
    // Once the main window is on the screen, the dialogs are made while the user looks at it.
    TQt_After_First_Paint make_ahead([&] {
        program.Make_Windows_Ahead([&] {
            if (first_show) exit_after_showing.Click_Soon();
        });
    });
    if (!first_paint) program.Main_Window->installEventFilter(&make_ahead);

    program.Main_Window->show();
    if (!program.Main.Settings_Error.empty())
        QTimer::singleShot(0, &app, [&program] { program.Message_Box.Show_Warning(program.Main.Settings_Error); });
    return QApplication::exec();
}
