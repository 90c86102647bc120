// The decision which image a region runs after a write: how far the write came against what the
// device's Identity shows.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include "Ethernet_Update/Region_Image.h"

namespace {

const TImage_Summary File{3584, 0x1234ABCD};
const TImage_Summary Other{3584, 0x0BADF00D};

// An Identity whose configuration region is valid or not and shows summary (none: tells no sizes).
std::optional<TDevice_Packet> Identity_Showing(std::optional<TImage_Summary> summary, bool valid = true)
{
    TDevice_Packet p;
    p.Op = TDevice_Op::Identity;
    p.Valid_Images = valid ? Valid_Configuration : 0;
    if (summary) p.Images = {{0, 0}, *summary};
    return p;
}

}  // namespace

TEST(Region_Image, TheWritesProgressAndTheIdentityDecideTogether)
{
    using P = TWrite_Progress;
    using I = TRegion_Image;
    struct Case {
        TWrite_Progress progress;
        std::optional<TDevice_Packet> identity;
        TRegion_Image expected;
    } cases[] = {
        // No answer: nothing can be told.
        {P::Acknowledged, std::nullopt, I::Not_Known},
        {P::None, std::nullopt, I::Not_Known},
        // An invalid region is empty, however far the write came.
        {P::Partial, Identity_Showing(Other, false), I::Empty},
        {P::Acknowledged, Identity_Showing(File, false), I::Empty},
        // The last window never went out: the file cannot be there, even when the device shows its bytes.
        {P::None, Identity_Showing(File), I::Previous},
        {P::Partial, Identity_Showing(File), I::Previous},
        {P::Partial, Identity_Showing(std::nullopt), I::Previous},
        // Every block went out, the last unconfirmed: only the size and CRC tell.
        {P::All_Sent, Identity_Showing(File), I::New},
        {P::All_Sent, Identity_Showing(Other), I::Previous},
        {P::All_Sent, Identity_Showing(std::nullopt), I::Not_Known},
        // The last block confirmed: the file, unless the Identity shows another image.
        {P::Acknowledged, Identity_Showing(File), I::New},
        {P::Acknowledged, Identity_Showing(std::nullopt), I::New},
        {P::Acknowledged, Identity_Showing(Other), I::Previous},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Region_After(c.progress, c.identity, 1, Valid_Configuration, File), c.expected)
            << static_cast<int>(c.progress) << " " << (c.identity ? c.identity->Images.size() : 99);
}
