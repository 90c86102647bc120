#pragma once
#include <memory>
#include <string>

#include "app/UNew_Project.h"
#include "app/UOpenConf.h"
#include "app/UTesseleFirmWare.h"
#include "comm/UParGen_Window.h"
#include "common/UComon_Workspace.h"
#include "language/UAbout.h"
#include "language/ULanguage.h"
#include "language/USoftOptions.h"
#include "nmea/UNMEA_0183_Set_Access.h"
#include "outputs/UBoot.h"
#include "outputs/UDevice_Search.h"
#include "outputs/UProfinetFileName.h"
#include "platform/Echo_Client.h"
#include "platform/Process_Launcher.h"
#include "platform/Raw_Ethernet.h"
#include "platform/System_Clock.h"
#include "ui/windows/Qt_About.h"
#include "ui/windows/Qt_Boot.h"
#include "ui/windows/Qt_Device_Search.h"
#include "ui/services/Qt_Browser.h"
#include "ui/services/Qt_Busy_Pump.h"
#include "ui/services/Qt_Event_Pump.h"
#include "ui/services/Qt_Http_Get.h"
#include "ui/services/Qt_Message_Box.h"
#include "ui/services/Qt_Modal_Shower.h"
#include "ui/windows/Qt_New_Project.h"
#include "ui/windows/Qt_Open_Conf.h"
#include "ui/windows/Qt_ParGen.h"
#include "ui/windows/Qt_Profinet_File_Name.h"
#include "ui/services/Qt_Save_Dialog.h"
#include "ui/windows/Qt_Set_Access.h"
#include "ui/windows/Qt_Soft_Options.h"
#include "ui/windows/Qt_TesseleFirmWare.h"

// The whole configurator: the program-wide state, the services, every window's logic and its Qt window, each
// window created once, the main window first. exe_dir is the folder the program keeps its files beside;
// maker_host the host of the version check and of the web links; http_timeout_ms bounds its HTTP requests.
class TQt_Program {
public:
    TQt_Program(const std::string& exe_dir, const std::string& maker_host, int http_timeout_ms = 5000);

    TWorkspace Workspace;
    TLang_Strings Lang_Strings;

    TQt_Message_Box Message_Box;
    TQt_Save_Dialog Save_Dialog;
    TQt_Browser Browser;
    TQt_Modal_Shower Modal_Shower;
    TQt_Http_Get Http;
    TSystem_Clock Clock;
    TQt_Event_Pump Ping_Pump;
    TQt_Busy_Pump Tool_Wait;
    TQt_Event_Pump Search_Pump;
    std::unique_ptr<IEcho_Client> Echo_Client;
    std::unique_ptr<IProcess_Launcher> Launcher;
    std::unique_ptr<IRaw_Ethernet> Network;

    TFOpenConf Open_Conf;
    TFTesseleFirmWare Main;
    TFNew_Project New_Project;
    TFSoftOptions Soft_Options;
    TFAbout About;
    TFParGen ParGen;
    TFNMEA_0183_Set_Access Set_Access;
    TFProfinetFileName Profinet_File_Name;
    TFBoot Boot;
    TFDevice_Search Device_Search;

    std::unique_ptr<TQt_TesseleFirmWare> Main_Window;
    std::unique_ptr<TQt_New_Project> New_Project_Window;
    std::unique_ptr<TQt_Open_Conf> Open_Conf_Window;
    std::unique_ptr<TQt_Soft_Options> Soft_Options_Window;
    std::unique_ptr<TQt_About> About_Window;
    std::unique_ptr<TQt_ParGen> ParGen_Window;
    std::unique_ptr<TQt_Set_Access> Set_Access_Window;
    std::unique_ptr<TQt_Profinet_File_Name> Profinet_File_Name_Window;
    std::unique_ptr<TQt_Boot> Boot_Window;
    std::unique_ptr<TQt_Device_Search> Device_Search_Window;

private:
    void Create_Windows(const std::string& exe_dir);
    void Register_Windows();
};
