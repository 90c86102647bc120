// Loads Qt's own translations for a locale, for the standard buttons and the file dialog.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <QLocale>

// Loads Qt's own translations for locale (the standard buttons, the file dialog), as the system would
// localise its dialogs; the configurator's texts come from its text table regardless. False when none
// is installed for that language.
bool Install_Qt_Translations(const QLocale& locale);
