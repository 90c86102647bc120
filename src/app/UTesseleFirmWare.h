// The main window, its update-check timer and the services it calls out to.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Build_Settings.h"
#include "app/UOpenConf.h"
#include "common/UComon_Ui.h"
#include "common/UComon_Workspace.h"
#include "language/ULanguage.h"
#include "language/ULanguage_Change.h"
#include "language/UVersion_Check.h"

class TFBoot;
class TFProfinetFileName;

// The update-check timer as plain state; the binding runs Timer_UpdateTimer when it fires.
struct TTimer {
    bool Enabled = false;
    int Interval = 0;  // milliseconds
};

// What the main window calls out to.
struct TMain_Services {
    IMessage_Box& Message_Box;
    ISave_Dialog& Save_Dialog;
    IBrowser& Browser;
    IModal_Shower& Modal_Shower;
    IHttp_Get& Http;
};

// The main window: header, the six steps, the update-check timer, start-up and shutdown.
class TFTesseleFirmWare {
public:
    static constexpr int First_Check_Interval = 60000;
    static constexpr int Check_Interval = 7200000;

    TFTesseleFirmWare(TWorkspace& Workspace, TLang_Strings& Lang_Strings, const TFOpenConf& Open_Conf,
                      TMain_Services Services, std::string Maker_Host = Build_Settings::Maker_Host);

    TForm Form;
    TControl L_SW_Code, L_SW_Desc, L_Begin, Shape2, L_Name_Conf, L_Name_Conf_L2, LL_Update;
    TControl Btn_Info, Btn_Opz, Btn_Close;
    TControl L_Step_1, L_Step_2, L_Step_3, L_Step_4, L_Step_5, L_Step_6;
    TControl Btn_New, Btn_Open, Btn_Prm_Gen, Btn_NMEA0183_Access, Btn_PROFINET_XML, Btn_PROFINET_Map, Btn_CreateBin;
    TControl Btn_Monitor;  // step 3: the line monitor beside the sentence table
    TControl L_Korvane, Shape1;
    TControl L_Status;  // under the steps: what the last step wrote; cleared at the next step
    TTimer Timer_Update;

    // Cell texts of the table row last copied, shared by the table windows.
    std::vector<std::string> Row_Clipboard;
    // The windows of the GSDML and update steps, set by the program entry once they exist.
    TFProfinetFileName* Profinet_File_Name = nullptr;
    TFBoot* Boot = nullptr;
    // The reader's text when the settings file was not well-formed at start-up (defaults were used).
    std::string Settings_Error;
    // Set by Btn_Close: the binding closes the window, which runs FormClose.
    bool Close_Requested = false;
    // Set by the binding: runs after the answer of a version check has changed the controls.
    std::function<void()> On_Async_Change;

    void FormCreate(const std::string& Exe_Dir);
    void FormClose();
    void Set_Lang();
    // Writes Tessel.xml under the workspace's lock, changing only the values this window changed since it last
    // read or wrote the file: what ro40210 wrote meanwhile stays.
    void Save_Setting();
    void Set_Files();

    // The one handler of the header and step buttons; Sender is one of them.
    void Btn_Click(const TControl* Sender);
    void Timer_UpdateTimer();
    void LL_UpdateLinkClick(const std::string& Link);
    void L_KorvaneClick();

    void Create_New_Project();
    void Open_Project();
    void PROFINET_XML();
    void PROFINET_Map();
    void Update_Device();

    // Windows whose Set_Lang follows a language change; the main window's own comes first.
    void Register(std::function<void()> Set_Lang_Of_Window);
    const TLanguage_Windows& Language_Windows() const { return Windows; }
    void Change_Language();

private:
    TWorkspace& Workspace;
    TLang_Strings& Lang_Strings;
    const TFOpenConf& Open_Conf;
    TMain_Services Services;
    std::string Maker_Host;
    TLanguage_Windows Windows;
    // What Tessel.xml held when this window last read or wrote it.
    TWorkspace Stored_Settings;

    void Lay_Out();
    // Save_Setting once the active configuration or a remembered value differs from the file's.
    void Save_Changed_Settings();
    void Show_Active_Configuration();
    void Close_Window();
    void Show_About();
    void Show_Options();
    void Show_ParGen();
    void Show_Set_Access();
    void Show_Monitor();
    void Enable_Timer_From_Preferences();
    void Show_Written(const std::string& path);
};
