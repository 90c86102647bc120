#pragma once
#include <QToolButton>

// A button with one of the program's pictures, with its caption beside the picture or with the picture alone;
// hint and caption come from the logic's state (Sync_Button).
class TPicture_Button : public QToolButton {
public:
    enum TStyle { Picture_Only, With_Caption };
    TPicture_Button(const QString& icon_name, int icon_size, TStyle style, QWidget* parent);
    // A captioned button too narrow for picture and caption shows its caption alone.
    void Fit_Caption();

private:
    TStyle style_;
};
