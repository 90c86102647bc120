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
    // The caption as drawn: the whole caption, on two lines where one is too narrow and the button tall enough,
    // else its start with "...".
    QString Shown_Caption() const;
    // Whether the caption shows only in part.
    bool Cut_Short() const;
    // The width at which the whole caption shows beside the picture.
    int Wanted_Width() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    int Caption_Room() const;
    QString Two_Lines() const;
};
