// Tests of the result type: a value or a failure, and what each gives.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>

#include "platform/Result.h"

TEST(Result, ValueMeansSuccess)
{
    const TResult<std::string> got = std::string("bytes");
    ASSERT_TRUE(got);
    EXPECT_TRUE(got.ok());
    EXPECT_EQ(got.value(), "bytes");
    EXPECT_EQ(got->size(), 5u);
}

TEST(Result, FailureCarriesItsMessage)
{
    const TResult<std::string> got = Failure("no such file");
    EXPECT_FALSE(got);
    EXPECT_EQ(got.error(), "no such file");
    const TResult<> done = Failure("");
    EXPECT_FALSE(done) << "an empty message is still a failure";
    EXPECT_TRUE(TResult<>());
}

// A failure may carry more than its message.
TEST(Result, FailureOfItsOwnType)
{
    struct TRefused {
        std::string Reason;
        bool Cancelled = false;
    };
    const TResult<void, TRefused> got = TFailure<TRefused>{{"cancelled", true}};
    ASSERT_FALSE(got);
    EXPECT_TRUE(got.error().Cancelled);
    EXPECT_EQ(got.error().Reason, "cancelled");
    EXPECT_TRUE((TResult<int, TRefused>(7)));
}

// Asking a success for its failure is a fault of the caller that always shows, never a read of nothing.
TEST(Result, ErrorOfASuccessThrows)
{
    EXPECT_THROW((void)TResult<>().error(), std::bad_optional_access);
    EXPECT_THROW((void)TResult<std::string>(std::string("x")).error(), std::bad_variant_access);
}
