// Without Npcap (as under Wine) raw frames are refused with the reason and the advice to install it, by the
// platform, the converter list and ro40210 alike.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include "dcp/Dcp_Frame.h"
#include "language/ULanguage.h"
#include "device/UDevice_Assign.h"
#include "platform/Raw_Ethernet.h"
#include "support/Cli_Runner.h"
#include "support/Test_Fakes.h"

namespace {

TEST(Win_Raw_Ethernet, WithoutNpcapEveryRawFrameIsRefusedWithTheAdvice)
{
    const TRaw_Open opened = Open_Raw_Ethernet("Ethernet", Dcp_Ether_Type);
    if (opened.Port || opened.Reason.rfind("Npcap", 0) != 0) GTEST_SKIP() << "Npcap is installed here";
    EXPECT_TRUE(opened.Right_Missing);
    EXPECT_EQ(Raw_Right_Remedy(), TRaw_Right_Remedy::Install_Npcap);
    EXPECT_TRUE(List_Net_Interfaces().empty());

    TLang_Strings texts;
    Load_Default_Strings(texts);
    TFake_Time time;
    TFake_Message_Box box;
    const std::unique_ptr<IRaw_Ethernet> network = Create_Raw_Ethernet();
    EXPECT_FALSE(Open_Search_Port({*network, time, time, box}, texts, "Ethernet"));
    EXPECT_EQ(box.Errors, std::vector<std::string>{"Sending raw network frames was refused: " + opened.Reason +
                                                   "\nInstall Npcap to search the network."});

    TTemp_Dir w;
    for (const std::vector<std::string>& args : {std::vector<std::string>{"assign", "--interface", "Ethernet", "02:00:00:00:00:05", "--name", "conv"},
                                                 std::vector<std::string>{"reset", "--interface", "Ethernet", "02:00:00:00:00:05"}}) {
        const TCli_Run r = Run_Cli(w.Path(), args);
        EXPECT_EQ(r.Exit, 1) << args[0];
        EXPECT_EQ(r.Err, "Sending raw network frames was refused: " + opened.Reason + "\n") << args[0];
    }
}

}  // namespace
