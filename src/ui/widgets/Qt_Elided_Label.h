// A label that shows a line too long for it with its middle left out.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <QLabel>

// A label that shows a line too long for it with its middle left out ("..."), so both the start and the file name
// at the end stay readable; each line of a text of several is shortened alone. text() stays the whole text. It
// draws its text as it is, never as markup.
class TElided_Label : public QLabel {
public:
    explicit TElided_Label(QWidget* parent = nullptr);
    // The text as drawn.
    QString Shown_Text() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
