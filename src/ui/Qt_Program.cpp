#include "ui/Qt_Program.h"

TQt_Program::TQt_Program(const std::string& exe_dir, const std::string& maker_host, int http_timeout_ms)
    : Http(http_timeout_ms),
      Tool_Wait(Lang_Strings, Clock),
      Echo_Client(Create_Icmp_Echo_Client()),
      Launcher(Create_Process_Launcher()),
      Network(Create_Raw_Ethernet()),
      Open_Conf(Workspace, Lang_Strings),
      Main(Workspace, Lang_Strings, Open_Conf, TMain_Services{Message_Box, Save_Dialog, Browser, Modal_Shower, Http},
           maker_host),
      New_Project(Workspace, Lang_Strings, Message_Box),
      Soft_Options(Workspace, Lang_Strings, Message_Box, Browser, Http, Main.Language_Windows(), maker_host),
      About(Browser, maker_host),
      ParGen(Workspace, Lang_Strings, Message_Box),
      Set_Access(Workspace, Lang_Strings, Main.Row_Clipboard, Message_Box),
      Profinet_File_Name(Workspace, Lang_Strings, Message_Box),
      Boot(Workspace, Lang_Strings,
           TBoot_Services{*Echo_Client, Clock, Ping_Pump, Tool_Wait, Message_Box, *Launcher, Modal_Shower}),
      Device_Search(Workspace, Lang_Strings, TDevice_Search_Services{*Network, Clock, Search_Pump, Message_Box})
{
    Boot.Device_Search = &Device_Search;
    Main.Profinet_File_Name = &Profinet_File_Name;
    Main.Boot = &Boot;
    Soft_Options.Set_Update_Timer = [this](bool enabled) { Main.Timer_Update.Enabled = enabled; };
    Create_Windows(exe_dir);
    Register_Windows();
}

void TQt_Program::Create_Windows(const std::string& exe_dir)
{
    // The main window's creation fills Workspace and the text table that every later window reads.
    Main_Window = std::make_unique<TQt_TesseleFirmWare>(Main, exe_dir);
    QWidget* owner = Main_Window.get();
    New_Project_Window = std::make_unique<TQt_New_Project>(New_Project, owner);
    Open_Conf_Window = std::make_unique<TQt_Open_Conf>(Open_Conf, owner);
    Soft_Options_Window = std::make_unique<TQt_Soft_Options>(Soft_Options, owner);
    About_Window = std::make_unique<TQt_About>(About, owner);
    ParGen_Window = std::make_unique<TQt_ParGen>(ParGen, owner);
    Set_Access_Window = std::make_unique<TQt_Set_Access>(Set_Access, owner);
    Profinet_File_Name_Window = std::make_unique<TQt_Profinet_File_Name>(Profinet_File_Name, owner);
    Boot_Window = std::make_unique<TQt_Boot>(Boot, Ping_Pump, Tool_Wait, owner);
    Device_Search_Window = std::make_unique<TQt_Device_Search>(Device_Search, Search_Pump, Boot_Window.get());
}

void TQt_Program::Register_Windows()
{
    // After a language change the main window shows its new texts first, then each window in turn.
    Main.Register([this] { Main_Window->Refresh(); });
    auto add = [this](TWindow_Id id, auto& window) {
        Main.Register([&window] { window->Set_Lang(); });
        Modal_Shower.Register(id, [&window] { return window->Show_Modal(); });
    };
    add(TWindow_Id::New_Project, New_Project_Window);
    add(TWindow_Id::Open_Conf, Open_Conf_Window);
    add(TWindow_Id::Soft_Options, Soft_Options_Window);
    add(TWindow_Id::ParGen, ParGen_Window);
    add(TWindow_Id::NMEA_0183_Set_Access, Set_Access_Window);
    add(TWindow_Id::Profinet_File_Name, Profinet_File_Name_Window);
    add(TWindow_Id::Boot, Boot_Window);
    add(TWindow_Id::Device_Search, Device_Search_Window);
    // The About window has no texts from the table.
    Modal_Shower.Register(TWindow_Id::About, [this] { return About_Window->Show_Modal(); });
}
