#include <gtest/gtest.h>

#include <string>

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
