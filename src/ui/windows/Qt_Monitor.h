// The line monitor's Qt widgets: the port settings, the lines' table with its states, the selected row's
// last lines, and the tab of what the PLC will see.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <array>
#include <vector>

#include <QTimer>

#include "nmea/Nmea_Monitor_Window.h"
#include "ui/windows/Qt_Window.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QTabWidget;
class QTableWidget;
class QTreeWidget;

// The line monitor: only binds. A timer calls the logic's Tick, which never waits on a line, and refreshes.
class TQt_Monitor : public TQt_Dialog {
public:
    explicit TQt_Monitor(TMonitor_Window& logic, QWidget* parent = nullptr);
    void Refresh() override;

    struct TPort_Widgets {
        QLabel* Name;
        QComboBox *Device, *Baud, *Parity, *Stop_Bits;
    };
    std::array<TPort_Widgets, 3> Ports;
    QAbstractButton *Btn_Start, *Btn_Stop, *Btn_Record, *Btn_Play, *Btn_Add;
    QCheckBox* Chk_Realtime;
    QLabel *Lbl_No_ParGen, *Lbl_Status;
    QTabWidget* Tabs;
    QTreeWidget* Lines;        // one row per port and sentence, coloured by its state
    QListWidget* Last_Lines;   // the selected row's last raw lines
    QTableWidget* Byte_Grid;   // the input data, 16 bytes a line, coloured by sentence
    QTreeWidget* Field_Table;
    QTimer Tick_Timer;

protected:
    void Before_Show() override;
    TModal_Result Logic_Result() const override { return TModal_Result::None; }
    // Every way of closing: the ports stop and the refresh with them.
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* Make_Ports(QWidget* parent);
    QWidget* Make_Buttons(QWidget* parent);
    QWidget* Make_Lines_Tab();
    QWidget* Make_Preview_Tab();
    void Tick();
    void Show_Rows();
    void Show_Last_Lines();
    void Show_Byte_Grid();
    void Show_Fields();

    TMonitor_Window& logic_;
    QWidget* body_;
    std::vector<TPreview_Byte> shown_grid_;
};
