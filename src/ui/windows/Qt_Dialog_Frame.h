// The frame every dialog shares: title strip with code and description, bottom strip for the buttons.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <vector>

#include <QDialog>

#include "common/UComon_Button_Strip.h"
#include "common/UComon_Ui.h"

class QAbstractButton;
class QLabel;

// Header type shared by every window: the software code large and grey, the description bold grey.
void Style_Code_Label(QLabel* label);
void Style_Desc_Label(QLabel* label);
void Style_Grey_Label(QLabel* label, bool bold);

// The frame that every dialog shares: a title strip with the software code and a one-line description over
// the window's own controls, and a bottom strip for the buttons. Controls are children of the frame, placed in
// client coordinates; buttons handed to Add_Strip_Button stay at the right of the bottom strip.
class TDialog_Frame : public QDialog {
public:
    static constexpr int Title_Height = 69;
    static constexpr int Strip_Height = Button_Strip::Height;

    explicit TDialog_Frame(QWidget* parent = nullptr);
    QLabel* L_SW_Code;
    QLabel* L_SW_Desc;
    void Add_Strip_Button(QAbstractButton* button);
    enum TSizing { Fixed, Resizable };
    // The client area the logic's form gives.
    void Set_Client_Size(const TForm& form, TSizing sizing);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Lay_Out_Strips();
    QWidget* title_;
    QWidget* bottom_;
    std::vector<QAbstractButton*> strip_buttons_;
};
