// The new configuration window's Qt widgets: the name field, OK and Cancel.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include "app/UNew_Project.h"
#include "ui/windows/Qt_Window.h"

class QLabel;
class QLineEdit;

// The window that creates a configuration; Enter in the name field acts as OK.
class TQt_New_Project : public TQt_Logic_Dialog<TFNew_Project> {
public:
    explicit TQt_New_Project(TFNew_Project& logic, QWidget* parent = nullptr);

    QLabel* Label1;
    QLineEdit* E_New_Proj;
    QAbstractButton* Btn_OK;
    QAbstractButton* Btn_Cancel;

protected:
    void Before_Show() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
