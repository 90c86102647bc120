// Widening the picture buttons of a window to their captions, row by row.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
class QWidget;

// Each row of the window's visible captioned picture buttons (those at one height) grows to its captions
// within the window's width; captions that still do not fit are cut short by the buttons themselves.
void Fit_Button_Captions(QWidget* window);
