// The main window's Qt widgets: the header, the six steps and the update-check timer.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <string>

#include <QTimer>
#include <QWidget>

#include "app/UTesseleFirmWare.h"
#include "ui/widgets/Qt_Bind.h"

class QAbstractButton;
class QLabel;
class TClick_Label;
class TLink_Label;

// The main window: header, the six steps, the update-check timer. Closing it saves the settings.
class TQt_TesseleFirmWare : public QWidget {
public:
    // Over a logic whose FormCreate has run.
    explicit TQt_TesseleFirmWare(TFTesseleFirmWare& logic);
    void Refresh();
    // The widget that shows the state c, or nullptr.
    QWidget* Widget_Of(const TControl& c) const { return bindings_.Widget_Of(&c); }

    TLink_Label* LL_Update;
    TClick_Label* L_Korvane;
    QTimer Timer_Update;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Make_Header();
    void Make_Steps();
    void Add_Button(TControl TFTesseleFirmWare::*state, const char* icon, bool with_caption);
    void Sync_Timer();

    TFTesseleFirmWare& logic_;
    TBindings bindings_;
};
