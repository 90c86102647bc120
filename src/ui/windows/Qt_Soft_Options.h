// The software options window's Qt widgets: three tabs, six language slots, the connection options.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <array>

#include "language/USoftOptions.h"
#include "ui/windows/Qt_Window.h"

class QCheckBox;
class QLabel;
class QTabWidget;
class TClick_Label;
class TLink_Label;

// The software options window: three tabs, six language slots with their flags, the connection options.
class TQt_Soft_Options : public TQt_Logic_Dialog<TFSoftOptions> {
public:
    explicit TQt_Soft_Options(TFSoftOptions& logic, QWidget* parent = nullptr);
    void Refresh() override;

    QTabWidget* PC_Options;
    QLabel* L_Sel_Lang;
    QLabel* L_Page_Lang;
    QAbstractButton* Btn_Prev;
    QAbstractButton* Btn_Next;
    std::array<TClick_Label*, TFSoftOptions::Slot_Count> I_L;  // I_L1 .. I_L6
    std::array<TClick_Label*, TFSoftOptions::Slot_Count> L_L;  // L_L1 .. L_L6
    QCheckBox* CB_En_Con;
    QCheckBox* CB_Update;
    QAbstractButton* Btn_Check_Update;
    TLink_Label* LL_Check_Update;
    QCheckBox* CB_Soft_Set_Jump_Table;
    QCheckBox* CB_DoubleClick_Auto_Size;
    QAbstractButton* Btn_OK;
    QAbstractButton* Btn_Cancel;

protected:
    void Before_Show() override { logic_.FormShow(); }

private:
    void Make_Language_Tab();
    void Make_Connection_Tab();
    void Make_Settings_Tab();
    void Bind_Check(QCheckBox* box, TControl& state);
    void Refresh_Flags();

    std::array<std::string, TFSoftOptions::Slot_Count> flag_shown_;
};
