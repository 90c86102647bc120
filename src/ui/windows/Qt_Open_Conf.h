// The open configuration window's Qt widgets: the list of configurations, OK and Cancel.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include "app/UOpenConf.h"
#include "ui/windows/Qt_Window.h"

class QLabel;
class QListWidget;

// The window that lists the configurations; it may be resized: the list grows with it.
class TQt_Open_Conf : public TQt_Logic_Dialog<TFOpenConf> {
public:
    explicit TQt_Open_Conf(TFOpenConf& logic, QWidget* parent = nullptr);

    QLabel* Label1;
    QListWidget* ListBox1;
    QAbstractButton* Btn_OK;
    QAbstractButton* Btn_Cancel;

protected:
    void Before_Show() override;
    void resizeEvent(QResizeEvent* event) override;
};
