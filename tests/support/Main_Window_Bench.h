// The main window for the tests, in a fresh executable folder, with every service it calls faked.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <string>

#include "app/UOpenConf.h"
#include "app/UTesseleFirmWare.h"
#include "support/Test_Fakes.h"
#include "support/Test_Temp_Dir.h"

// The main window in a fresh executable folder, with every service it calls out through faked.
struct TMain_Window_Bench {
    const std::string Host = "127.0.0.1:9";  // the maker's host, on loopback
    TTemp_Dir Exe;
    TWorkspace W;
    TLang_Strings Lang;
    TFake_Message_Box Box;
    TFake_Save_Dialog Save_Dialog;
    TFake_Browser Browser;
    TFake_Modal_Shower Shower;
    TFake_Http Http;  // every request fails unless Body is set
    TFOpenConf Open_Conf{W, Lang};
    TMain_Services Services() { return {Box, Save_Dialog, Browser, Shower, Http}; }
    TFTesseleFirmWare Main{W, Lang, Open_Conf, Services(), Host};
};
