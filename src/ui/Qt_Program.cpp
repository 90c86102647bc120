// The Qt program: its services, its windows made when first shown, and their binding to the logic.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "ui/Qt_Program.h"

TQt_Services::TQt_Services(int http_timeout_ms)
    : Http(http_timeout_ms), Tool_Wait(Clock), Echo_Client(Create_Icmp_Echo_Client()), Launcher(Create_Process_Launcher()),
      Network(Create_Raw_Ethernet())
{
}

TProgram_Services TQt_Services::Program_Services()
{
    return {Message_Box, Save_Dialog, Open_Dialog, Browser, Http, *Echo_Client, Clock, Ping_Pump, Tool_Wait, *Launcher, *Network, Search_Pump};
}

TQt_Program::TQt_Program(const std::string& exe_dir, const std::string& maker_host, int http_timeout_ms)
    : TQt_Services(http_timeout_ms), TProgram(exe_dir, Program_Services(), maker_host),
      Main_Window(std::make_unique<TQt_TesseleFirmWare>(Main)),
      New_Project_Window([this] { return std::make_unique<TQt_New_Project>(New_Project, Main_Window.get()); }),
      Open_Conf_Window([this] { return std::make_unique<TQt_Open_Conf>(Open_Conf, Main_Window.get()); }),
      Soft_Options_Window([this] { return std::make_unique<TQt_Soft_Options>(Soft_Options, Main_Window.get()); }),
      About_Window([this] { return std::make_unique<TQt_About>(About, Main_Window.get()); }),
      ParGen_Window([this] { return std::make_unique<TQt_ParGen>(ParGen, Main_Window.get()); }),
      Set_Access_Window([this] { return std::make_unique<TQt_Set_Access>(Set_Access, Main_Window.get()); }),
      Profinet_File_Name_Window([this] { return std::make_unique<TQt_Profinet_File_Name>(Profinet_File_Name, Main_Window.get()); }),
      Boot_Window([this] { return std::make_unique<TQt_Boot>(Boot, Ping_Pump, Tool_Wait, Main_Window.get()); }),
      Device_Search_Window([this] { return std::make_unique<TQt_Device_Search>(Device_Search, Search_Pump, Boot_Window.get()); }),
      Device_Assign_Window([this] { return std::make_unique<TQt_Device_Assign>(Device_Assign, Device_Search_Window.get()); }),
      Plan_Window([this] { return std::make_unique<TQt_Plan>(Plan, Device_Search_Window.get()); })
{
    Tool_Wait.Use_Texts(Lang_Strings);
    Window(TWindow_Id::Main).Texts_Changed = [this] { Main_Window->Refresh(); };
    Bind(TWindow_Id::New_Project, New_Project_Window);
    Bind(TWindow_Id::Open_Conf, Open_Conf_Window);
    Bind(TWindow_Id::Soft_Options, Soft_Options_Window);
    Bind(TWindow_Id::About, About_Window);
    Bind(TWindow_Id::ParGen, ParGen_Window);
    Bind(TWindow_Id::NMEA_0183_Set_Access, Set_Access_Window);
    Bind(TWindow_Id::Profinet_File_Name, Profinet_File_Name_Window);
    Bind(TWindow_Id::Boot, Boot_Window);
    Bind(TWindow_Id::Device_Search, Device_Search_Window);
    Bind(TWindow_Id::Device_Assign, Device_Assign_Window);
    Bind(TWindow_Id::Plan, Plan_Window);
}

template <class TWindow>
void TQt_Program::Bind(TWindow_Id id, TQt_Lazy_Window<TWindow>& window)
{
    TProgram_Window& w = Window(id);
    w.Show_Modal = [&window] { return window->Show_Modal(); };
    // A dialog not made yet takes the logic's texts when it is made.
    w.Texts_Changed = [&window] {
        if (window.Made()) window->Refresh();
    };
}
