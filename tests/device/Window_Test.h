// The base of the window tests: a project in a temporary folder, the built-in texts, a fake clock and
// message boxes that the test answers.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <gtest/gtest.h>

#include "language/ULanguage.h"
#include "outputs/Outputs_Test_Support.h"
#include "support/Test_Fakes.h"

class TWindow_Test : public testing::Test {
protected:
    // The texts are loaded before a window of the derived fixture is made.
    TWindow_Test() { Load_Default_Strings(texts); }

    TTemp_Dir dir;
    TWorkspace ws = Project_Workspace(dir);
    TLang_Strings texts;
    TFake_Time time;
    TFake_Message_Box boxes;
};
