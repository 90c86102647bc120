// The About window in Qt: our logo, the software's identity and the link to the maker's home page.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <QDialog>

#include "language/UAbout.h"
#include "ui/widgets/Qt_Bind.h"

class QLabel;
class TClick_Label;

// The About window: our logo, the software's identity and the link to the maker's home page.
class TQt_About : public QDialog {
public:
    explicit TQt_About(TFAbout& logic, QWidget* parent = nullptr);
    void Refresh();
    void Prepare_Show();
    TModal_Result Show_Modal();

    TClick_Label* Image2;
    TClick_Label* Label4;
    QAbstractButton* LbButton1;

private:
    TFAbout& logic_;
    TBindings bindings_;
};
