#pragma once
#include "outputs/UProfinetFileName.h"
#include "ui/Qt_Window.h"

class QLabel;
class QLineEdit;

// The window that composes the GSDML file name from its fixed parts and the user part.
class TQt_Profinet_File_Name : public TQt_Dialog {
public:
    explicit TQt_Profinet_File_Name(TFProfinetFileName& logic, QWidget* parent = nullptr);
    void Refresh() override;

    QLineEdit* E_XML_User;
    QAbstractButton* Btn_OK;
    QAbstractButton* Btn_Cancel;

protected:
    void Before_Show() override;
    TModal_Result Logic_Result() const override { return logic_.Modal_Result; }

private:
    TFProfinetFileName& logic_;
};
