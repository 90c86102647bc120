// The program object: builds every window with its services and wires their creation and language.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "app/UProgram.h"

TProgram::TProgram(const std::string& exe_dir, const TProgram_Services& services, std::string maker_host)
    : Browser(services.Browser, services.Message_Box, Lang_Strings),
      Open_Conf(Workspace, Lang_Strings),
      Main(Workspace, Lang_Strings, Open_Conf,
           TMain_Services{services.Message_Box, services.Save_Dialog, Browser, *this, services.Http}, maker_host),
      New_Project(Workspace, Lang_Strings, services.Message_Box),
      Soft_Options(Workspace, Lang_Strings, services.Message_Box, Browser, services.Http,
                   Main.Language_Windows(), maker_host),
      About(Browser, maker_host),
      ParGen(Workspace, Lang_Strings, services.Message_Box),
      Set_Access(Workspace, Lang_Strings, Main.Row_Clipboard, services.Message_Box),
      Profinet_File_Name(Workspace, Lang_Strings, services.Message_Box),
      Boot(Workspace, Lang_Strings,
           TBoot_Services{services.Echo_Client, services.Clock, services.Ping_Pump, services.Tool_Wait,
                          services.Message_Box, services.Launcher, *this}),
      Device_Search(Workspace, Lang_Strings,
                    TDevice_Search_Services{{services.Network, services.Clock, services.Search_Pump, services.Message_Box}, *this}),
      Device_Assign(Workspace, Lang_Strings, {services.Network, services.Clock, services.Search_Pump, services.Message_Box}),
      Plan(Workspace, Lang_Strings, {services.Network, services.Message_Box, services.Save_Dialog, services.Open_Dialog, System_Commission_Services}),
      Windows{{
          {TWindow_Id::Main, [this, exe_dir] { Main.FormCreate(exe_dir); }, [this] { Main.Set_Lang(); }, {}, {}},
          {TWindow_Id::New_Project, [this] { New_Project.FormCreate(); }, [this] { New_Project.Set_Lang(); }, {}, {}},
          {TWindow_Id::Open_Conf, [this] { Open_Conf.FormCreate(); }, [this] { Open_Conf.Set_Lang(); }, {}, {}},
          {TWindow_Id::Soft_Options, [this] { Soft_Options.FormCreate(); }, [this] { Soft_Options.Set_Lang(); }, {}, {}},
          {TWindow_Id::About, [this] { About.FormCreate(); }, {}, {}, {}},
          {TWindow_Id::ParGen, [this] { ParGen.FormCreate(); }, [this] { ParGen.Set_Lang(); }, {}, {}},
          {TWindow_Id::NMEA_0183_Set_Access, [this] { Set_Access.FormCreate(); }, [this] { Set_Access.Set_Lang(); }, {}, {}},
          {TWindow_Id::Profinet_File_Name, [this] { Profinet_File_Name.FormCreate(); },
           [this] { Profinet_File_Name.Set_Lang(); }, {}, {}},
          {TWindow_Id::Boot, {}, [this] { Boot.Set_Lang(); }, {}, {}},
          {TWindow_Id::Device_Search, {}, [this] { Device_Search.Set_Lang(); }, {}, {}},
          {TWindow_Id::Device_Assign, {}, [this] { Device_Assign.Set_Lang(); }, {}, {}},
          {TWindow_Id::Plan, {}, [this] { Plan.Set_Lang(); }, {}, {}},
      }}
{
    Main.Profinet_File_Name = &Profinet_File_Name;
    Main.Boot = &Boot;
    Boot.Device_Search = &Device_Search;
    Device_Search.Device_Assign = &Device_Assign;
    Soft_Options.Set_Update_Timer = [this](bool enabled) { Main.Timer_Update.Enabled = enabled; };
    // The main window registered its own Set_Lang first; its refresh and every later window follow in order.
    for (TProgram_Window& w : Windows) {
        if (!w.Set_Lang) continue;
        const bool own = w.Id == TWindow_Id::Main;
        Main.Register([&w, own] {
            if (!own) w.Set_Lang();
            if (w.Texts_Changed) w.Texts_Changed();
        });
    }
    for (TProgram_Window& w : Windows)
        if (w.Form_Create) w.Form_Create();
}

TProgram_Window& TProgram::Window(TWindow_Id id)
{
    for (TProgram_Window& w : Windows)
        if (w.Id == id) return w;
    return Windows.front();
}

TModal_Result TProgram::Show_Modal(TWindow_Id id)
{
    const TProgram_Window& w = Window(id);
    return w.Id == id && w.Show_Modal ? w.Show_Modal() : TModal_Result::None;
}
