// The GSDML file name window's Qt widgets: the fixed parts and the user part of the name.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include "outputs/UProfinetFileName.h"
#include "ui/windows/Qt_Window.h"

class QLineEdit;

// The window that composes the GSDML file name from its fixed parts and the user part.
class TQt_Profinet_File_Name : public TQt_Logic_Dialog<TFProfinetFileName> {
public:
    explicit TQt_Profinet_File_Name(TFProfinetFileName& logic, QWidget* parent = nullptr);

    QLineEdit* E_XML_User;
    QAbstractButton* Btn_OK;
    QAbstractButton* Btn_Cancel;

protected:
    void Before_Show() override;
};
