// The commissioning plan's window: the plan as a table to open, fill, edit and save, its run on the chosen
// interface with a state and progress per row, Cancel, and the result saved as CSV.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "common/UComon_Ui.h"
#include "device/Commission.h"
#include "platform/Raw_Ethernet.h"

// The commissioning run's services over a port opened on the interface (the system's, or a test's).
using TMake_Commission_Services = std::function<std::unique_ptr<ICommission_Services>(IRaw_Ethernet_Port& port, const std::string& tool)>;

// The system's: DCP on the port, the update tool as a process.
std::unique_ptr<ICommission_Services> System_Commission_Services(IRaw_Ethernet_Port& port, const std::string& tool);

struct TPlan_Window_Services {
    IRaw_Ethernet& Network;
    IMessage_Box& Message_Box;
    ISave_Dialog& Save_Dialog;
    IOpen_Dialog& Open_Dialog;
    TMake_Commission_Services Make_Services;
};

// The search and the run go on off the window's thread; the window asks Timer_Tick often (every 200 ms) and
// shows the state it finds. While they go on only Cancel is enabled, and Cancel asks them to stop.
class TPlan_Window {
public:
    static constexpr size_t Column_Count = 8;  // the plan's six columns, the state and the progress
    static constexpr size_t Progress_Column = 7;

    TPlan_Window(const TWorkspace& Workspace, const TLang_Strings& Lang_Strings, TPlan_Window_Services Services);
    ~TPlan_Window();
    TPlan_Window(const TPlan_Window&) = delete;
    TPlan_Window& operator=(const TPlan_Window&) = delete;

    std::vector<TPlan_Row> Rows;             // the plan as the table shows it
    std::vector<TRow_Progress> Progress;     // one per row once a run began
    std::vector<TNet_Interface> Interfaces;  // offered at this showing

    TForm Form;
    TControl L_SW_Code, L_SW_Desc, L_Interface, CB_Interface, ASG_Plan, L_Status;
    std::array<TControl, Column_Count> ASG_Columns;
    TControl Btn_Open, Btn_Save, Btn_Fill, Btn_Add, Btn_Start, Btn_Save_Result, Btn_Cancel;
    TModal_Result Modal_Result = TModal_Result::None;
    // The search sends the window's own Identify; the run keeps the devices it worked on.
    bool Busy() const { return worker_.joinable(); }

    void FormShow();
    void Set_Lang();
    void CB_InterfaceChange();
    void Btn_OpenClick();
    void Btn_SaveClick();
    void Btn_AddClick();
    void Btn_FillClick();
    // The user's text for a cell of the plan: taken when the assign would take it, else refused with its reason.
    void Cell_Edited(size_t row, size_t column, const std::string& text);
    void Btn_StartClick();
    void Btn_Save_ResultClick();
    // While busy: asks the work to stop; else closes the window.
    void Btn_CancelClick();
    void Timer_Tick();
    // The table's texts: the cells of each row, the state and the percent.
    std::vector<std::array<std::string, Column_Count>> Cells() const;

private:
    void Begin(std::function<void()> work, std::function<void()> done);
    void Update_Enabled();
    std::unique_ptr<ICommission_Services> Open_Services();
    std::optional<TIPv4> Own_Address() const;
    void Take_Found(const std::vector<TDcp_Device>& found);

    const TWorkspace& Workspace;
    const TLang_Strings& Lang_Strings;
    TPlan_Window_Services Services;
    std::string Interface_Name;
    std::unique_ptr<IRaw_Ethernet_Port> port_;
    std::unique_ptr<ICommission_Services> services_;
    std::unique_ptr<TCommission> run_;
    std::vector<TDcp_Device> found_;
    std::thread worker_;
    std::atomic<bool> stop_{false}, finished_{false};
    std::function<void()> done_;
};
