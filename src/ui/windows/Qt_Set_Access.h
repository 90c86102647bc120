// The sentence access window's Qt widgets: the table, its four row buttons and the data usage bar.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include "nmea/UNMEA_0183_Set_Access.h"
#include "ui/widgets/Qt_Usage_Bar.h"
#include "ui/windows/Qt_Window.h"

class TQt_Grid_View;

// The sentence access table window: the table, its four row buttons, the monitor's button and the PROFINET data usage bar.
class TQt_Set_Access : public TQt_Logic_Dialog<TFNMEA_0183_Set_Access> {
public:
    explicit TQt_Set_Access(TFNMEA_0183_Set_Access& logic, QWidget* parent = nullptr);
    void Refresh() override;

    TQt_Grid_View* sga;
    TUsage_Bar* L_Usage;
    QAbstractButton* Btn_DelRow;
    QAbstractButton* Btn_InsRow;
    QAbstractButton* Btn_CopyRow;
    QAbstractButton* Btn_PasteRow;
    QAbstractButton* Btn_Monitor;
    QAbstractButton* Btn_OK;
    QAbstractButton* Btn_Cancel;

protected:
    void Before_Show() override;

private:
    void Make_Row_Buttons();
};
