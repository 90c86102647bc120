// The Qt program: the services taken from Qt and the platform, and the program's windows.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <memory>
#include <string>

#include "app/UProgram.h"
#include "platform/System_Clock.h"
#include "ui/services/Qt_Browser.h"
#include "ui/services/Qt_Busy_Pump.h"
#include "ui/services/Qt_Event_Pump.h"
#include "ui/services/Qt_Lazy_Http.h"
#include "ui/services/Qt_Message_Box.h"
#include "ui/services/Qt_Open_Dialog.h"
#include "ui/services/Qt_Save_Dialog.h"
#include "ui/windows/Qt_About.h"
#include "ui/windows/Qt_Boot.h"
#include "ui/windows/Qt_Device_Assign.h"
#include "ui/windows/Qt_Device_Search.h"
#include "ui/windows/Qt_Plan.h"
#include "ui/windows/Qt_Lazy_Window.h"
#include "ui/windows/Qt_New_Project.h"
#include "ui/windows/Qt_Open_Conf.h"
#include "ui/windows/Qt_ParGen.h"
#include "ui/windows/Qt_Profinet_File_Name.h"
#include "ui/windows/Qt_Set_Access.h"
#include "ui/windows/Qt_Soft_Options.h"
#include "ui/windows/Qt_TesseleFirmWare.h"

// The services the program takes from Qt and from the platform; made before the program that uses them.
struct TQt_Services {
    // http_timeout_ms bounds each HTTP request.
    explicit TQt_Services(int http_timeout_ms);
    TQt_Message_Box Message_Box;
    TQt_Save_Dialog Save_Dialog;
    TQt_Open_Dialog Open_Dialog;
    TQt_Browser Browser;
    TQt_Lazy_Http Http;
    TSystem_Clock Clock;
    TQt_Event_Pump Ping_Pump;
    TQt_Busy_Pump Tool_Wait;
    TQt_Event_Pump Search_Pump;
    std::unique_ptr<IEcho_Client> Echo_Client;
    std::unique_ptr<IProcess_Launcher> Launcher;
    std::unique_ptr<IRaw_Ethernet> Network;
    TProgram_Services Program_Services();
};

// The configurator on Qt: the program with every window's logic, and one Qt window per window. The main
// window is made at start-up; each dialog's widgets at its first showing.
class TQt_Program : public TQt_Services, public TProgram {
public:
    // exe_dir: the folder the program keeps its files beside; maker_host: the host of the version check and of the
    // web links; http_timeout_ms bounds its HTTP requests.
    TQt_Program(const std::string& exe_dir, const std::string& maker_host, int http_timeout_ms = 5000);

    std::unique_ptr<TQt_TesseleFirmWare> Main_Window;
    TQt_Lazy_Window<TQt_New_Project> New_Project_Window;
    TQt_Lazy_Window<TQt_Open_Conf> Open_Conf_Window;
    TQt_Lazy_Window<TQt_Soft_Options> Soft_Options_Window;
    TQt_Lazy_Window<TQt_About> About_Window;
    TQt_Lazy_Window<TQt_ParGen> ParGen_Window;
    TQt_Lazy_Window<TQt_Set_Access> Set_Access_Window;
    TQt_Lazy_Window<TQt_Profinet_File_Name> Profinet_File_Name_Window;
    TQt_Lazy_Window<TQt_Boot> Boot_Window;
    TQt_Lazy_Window<TQt_Device_Search> Device_Search_Window;
    TQt_Lazy_Window<TQt_Device_Assign> Device_Assign_Window;
    TQt_Lazy_Window<TQt_Plan> Plan_Window;

private:
    template <class TWindow>
    void Bind(TWindow_Id id, TQt_Lazy_Window<TWindow>& window);
};
