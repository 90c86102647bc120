// Placing windows in the middle of the screen or of their owner, kept on the screen.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once

class QWidget;

// Places window in the middle of the available area of its owner's screen (its own when it has none); a
// window larger than that area keeps its title bar inside it.
void Centre_On_Screen(QWidget* window);
// Places window in the middle of its owner (of the screen when it has none), kept on the screen.
void Centre_Over_Owner(QWidget* window);
// Places window at the top of its owner's screen, in the middle across, its title bar on the screen: clear of
// a window that another program centres on the screen.
void Place_At_Top_Of_Screen(QWidget* window);
