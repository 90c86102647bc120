// A label that shows its text as it is, never as markup.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <QLabel>

// A label that shows its text as it is: a name, a translation or a device's words never render as markup.
inline QLabel* New_Plain_Label(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}
