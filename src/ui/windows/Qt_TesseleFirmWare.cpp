// The main window's Qt widgets: the header, the six steps and the update-check timer.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "ui/windows/Qt_TesseleFirmWare.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>

#include "ui/widgets/Qt_Plain_Label.h"
#include "ui/windows/Qt_Dialog_Frame.h"
#include "ui/widgets/Qt_Elided_Label.h"
#include "ui/widgets/Qt_Link_Label.h"
#include "ui/widgets/Qt_Button_Rows.h"
#include "ui/widgets/Qt_Picture_Button.h"
#include "ui/services/Qt_Screen.h"

using TMember = TControl TFTesseleFirmWare::*;

TQt_TesseleFirmWare::TQt_TesseleFirmWare(TFTesseleFirmWare& logic) : logic_(logic)
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    bindings_.After_Change = [this] {
        Refresh();
        if (logic_.Close_Requested) close();
    };
    Make_Header();
    Make_Steps();
    Timer_Update.setSingleShot(false);
    connect(&Timer_Update, &QTimer::timeout, this, [this] {
        logic_.Timer_UpdateTimer();
        Refresh();
    });
    logic_.On_Async_Change = [this] { Refresh(); };
    setFixedSize(logic_.Form.Client_Width, logic_.Form.Client_Height);
    Centre_On_Screen(this);
    Refresh();
}

void TQt_TesseleFirmWare::Make_Header()
{
    auto* code = New_Plain_Label(this);
    Style_Code_Label(code);
    bindings_.Label(code, logic_.L_SW_Code);
    auto* desc = New_Plain_Label(this);
    Style_Desc_Label(desc);
    bindings_.Label(desc, logic_.L_SW_Desc);
    auto* begin = New_Plain_Label(this);
    Style_Grey_Label(begin, true);
    bindings_.Label(begin, logic_.L_Begin);
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    bindings_.Plain(frame, logic_.Shape2);
    for (TControl* c : {&logic_.L_Name_Conf, &logic_.L_Name_Conf_L2}) {
        auto* label = New_Plain_Label(this);
        Style_Grey_Label(label, false);
        bindings_.Label(label, *c);
    }
    LL_Update = new TLink_Label(this);
    LL_Update->On_Link = [this](const std::string& link) { logic_.LL_UpdateLinkClick(link); };
    bindings_.Label(LL_Update, logic_.LL_Update);
    Add_Button(&TFTesseleFirmWare::Btn_Info, "info", false);
    Add_Button(&TFTesseleFirmWare::Btn_Opz, "options", false);
    Add_Button(&TFTesseleFirmWare::Btn_Close, "close", false);
}

void TQt_TesseleFirmWare::Make_Steps()
{
    const TMember labels[] = {&TFTesseleFirmWare::L_Step_1, &TFTesseleFirmWare::L_Step_2, &TFTesseleFirmWare::L_Step_3,
                              &TFTesseleFirmWare::L_Step_4, &TFTesseleFirmWare::L_Step_5, &TFTesseleFirmWare::L_Step_6};
    for (TMember m : labels) {
        auto* label = New_Plain_Label(this);
        Style_Grey_Label(label, true);
        bindings_.Label(label, logic_.*m);
    }
    const std::pair<TMember, const char*> steps[] = {
        {&TFTesseleFirmWare::Btn_New, "new"},
        {&TFTesseleFirmWare::Btn_Open, "open"},
        {&TFTesseleFirmWare::Btn_Prm_Gen, "settings"},
        {&TFTesseleFirmWare::Btn_NMEA0183_Access, "sentences"},
        {&TFTesseleFirmWare::Btn_PROFINET_XML, "xml"},
        {&TFTesseleFirmWare::Btn_PROFINET_Map, "map"},
        {&TFTesseleFirmWare::Btn_CreateBin, "update"},
    };
    for (const auto& [state, icon] : steps) Add_Button(state, icon, true);
    L_Korvane = new TClick_Label(this);
    Style_Grey_Label(L_Korvane, true);
    L_Korvane->On_Click = [this] { logic_.L_KorvaneClick(); };
    bindings_.Label(L_Korvane, logic_.L_Korvane);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    bindings_.Plain(line, logic_.Shape1);
    auto* status = new TElided_Label(this);
    Style_Grey_Label(status, false);
    bindings_.Label(status, logic_.L_Status);
}

void TQt_TesseleFirmWare::Add_Button(TMember state, const char* icon, bool with_caption)
{
    auto* button = new TPicture_Button(icon, with_caption ? 24 : 36,
                                       with_caption ? TPicture_Button::With_Caption : TPicture_Button::Picture_Only, this);
    const TControl* sender = &(logic_.*state);
    bindings_.Button(button, *sender, [this, sender] { logic_.Btn_Click(sender); });
}

void TQt_TesseleFirmWare::Refresh()
{
    Sync_Caption(this, logic_.Form);
    bindings_.Refresh();
    Fit_Button_Captions(this);
    Sync_Timer();
}

void TQt_TesseleFirmWare::Sync_Timer()
{
    const TTimer& t = logic_.Timer_Update;
    if (!t.Enabled) {
        Timer_Update.stop();
        return;
    }
    if (Timer_Update.interval() != t.Interval) Timer_Update.setInterval(t.Interval);
    if (!Timer_Update.isActive()) Timer_Update.start();
}

void TQt_TesseleFirmWare::closeEvent(QCloseEvent* event)
{
    logic_.FormClose();
    event->accept();
}
