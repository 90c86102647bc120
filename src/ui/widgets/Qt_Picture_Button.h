// A button with one of the program's pictures, that does not take the focus on a click.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <QToolButton>

// A button with one of the program's pictures, with its caption beside the picture or with the picture alone;
// hint and caption come from the logic's state (Sync_Button). A click does not take the keyboard focus, so the
// focus stays in the field where the user was; Tab reaches the button, and Enter presses it as Space does.
class TPicture_Button : public QToolButton {
public:
    enum TStyle { Picture_Only, With_Caption };
    TPicture_Button(const QString& icon_name, int icon_size, TStyle style, QWidget* parent);
    // The caption as drawn: the whole caption, or its start with "..." where the button is too narrow.
    QString Shown_Caption() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    int Caption_Room() const;
};
