// Draws every window as it looks when shown into a folder, one PNG per window.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "ui/Qt_Render.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>

#include "ui/Qt_Program.h"
#include "ui/widgets/Qt_Text.h"

static bool Save_Picture(QWidget* window, const QString& file)
{
    window->show();
    QApplication::processEvents();
    const bool saved = window->grab().save(file, "PNG");
    window->hide();
    return saved;
}

int Render_Windows(TQt_Program& program, const std::string& folder)
{
    const QDir dir(Q(folder));
    if (!dir.mkpath(".")) return 1;
    bool ok = Save_Picture(program.Main_Window.get(), dir.filePath("TFTesseleFirmWare.png"));
    program.About_Window->Prepare_Show();
    ok = Save_Picture(program.About_Window.get(), dir.filePath("TFAbout.png")) && ok;
    const std::pair<TQt_Dialog*, const char*> dialogs[] = {
        {program.New_Project_Window.get(), "TFNew_Project.png"},
        {program.Open_Conf_Window.get(), "TFOpenConf.png"},
        {program.Soft_Options_Window.get(), "TFSoftOptions.png"},
        {program.ParGen_Window.get(), "TFParGen.png"},
        {program.Set_Access_Window.get(), "TFNMEA_0183_Set_Access.png"},
        {program.Profinet_File_Name_Window.get(), "TFProfinetFileName.png"},
        {program.Boot_Window.get(), "TFBoot.png"},
        {program.Device_Search_Window.get(), "TFDevice_Search.png"},
        {program.Device_Assign_Window.get(), "TFDevice_Assign.png"},
        {program.Plan_Window.get(), "Plan_Window.png"},
    };
    for (const auto& [window, file] : dialogs) {
        window->Prepare_Show();
        ok = Save_Picture(window, dir.filePath(file)) && ok;
    }
    return ok ? 0 : 1;
}
