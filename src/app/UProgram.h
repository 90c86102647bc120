// The program object that holds all windows, and the services it calls out to.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <array>
#include <functional>
#include <string>

#include "app/UNew_Project.h"
#include "app/UOpenConf.h"
#include "app/UTesseleFirmWare.h"
#include "comm/UParGen_Window.h"
#include "common/UComon_Ui.h"
#include "common/UComon_Workspace.h"
#include "language/UAbout.h"
#include "language/UBrowser_Report.h"
#include "language/ULanguage.h"
#include "language/USoftOptions.h"
#include "nmea/UNMEA_0183_Set_Access.h"
#include "device/UBoot.h"
#include "device/Plan_Window.h"
#include "device/UDevice_Search.h"
#include "outputs/UProfinetFileName.h"
#include "platform/Echo_Client.h"
#include "platform/Process_Launcher.h"
#include "platform/Raw_Ethernet.h"

// Everything the program calls out to; the toolkit or a test provides it.
struct TProgram_Services {
    IMessage_Box& Message_Box;
    ISave_Dialog& Save_Dialog;
    IOpen_Dialog& Open_Dialog;
    IBrowser& Browser;
    IHttp_Get& Http;
    IEcho_Client& Echo_Client;
    IClock& Clock;
    IEvent_Pump& Ping_Pump;
    IEvent_Pump& Tool_Wait;
    IProcess_Launcher& Launcher;
    IRaw_Ethernet& Network;
    IEvent_Pump& Search_Pump;  // keeps the converter list alive while the search waits for answers
};

// One window of the program. The program fills the first three; the toolkit sets the last two.
struct TProgram_Window {
    TWindow_Id Id;
    std::function<void()> Form_Create;  // empty: nothing to do at start-up (the update window lays itself out when shown)
    std::function<void()> Set_Lang;     // empty: no texts from the text table (About)
    std::function<TModal_Result()> Show_Modal;  // empty: the window cannot be shown (None)
    std::function<void()> Texts_Changed;        // after its Set_Lang ran for a language change
};

// The whole configurator without a toolkit: the program-wide state, every window's logic and the links between
// them. Construction is the start-up: the windows are created in the order of Windows, the main window first,
// whose creation lays out the folders beside exe_dir, reads the settings file and loads the text table.
class TProgram : public IModal_Shower {
public:
    TProgram(const std::string& exe_dir, const TProgram_Services& services, std::string maker_host);
    TProgram(const TProgram&) = delete;
    TProgram& operator=(const TProgram&) = delete;

    TWorkspace Workspace;
    TLang_Strings Lang_Strings;
    TReporting_Browser Browser;  // the windows' browser: says so when none could be started

    TFOpenConf Open_Conf;  // constructed first: the main window reads the name it chose
    TFTesseleFirmWare Main;
    TFNew_Project New_Project;
    TFSoftOptions Soft_Options;
    TFAbout About;
    TFParGen ParGen;
    TFNMEA_0183_Set_Access Set_Access;
    TFProfinetFileName Profinet_File_Name;
    TFBoot Boot;
    TFDevice_Search Device_Search;
    TFDevice_Assign Device_Assign;
    TPlan_Window Plan;

    // The twelve windows in start-up order; a language change runs the Set_Lang of those that have one in the
    // same order (the About window has none).
    std::array<TProgram_Window, 12> Windows;
    TProgram_Window& Window(TWindow_Id id);

    TModal_Result Show_Modal(TWindow_Id id) override;
    // Closing the main window: writes the settings file.
    void Close() { Main.FormClose(); }
};
