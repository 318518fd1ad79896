// The texts of the weighted average purchase price.

#include "securities/pamp.h"

#include <gtest/gtest.h>

namespace
{

TEST(AverageText, WrittenWithAPointAndReadWithEitherSeparator)
{
    // 1/3 with six decimals, whatever the language's separator.
    EXPECT_EQ(CNumberText(1.0 / 3.0, 6), "0.333333");
    EXPECT_EQ(CNumberText(10.25, 6), "10.250000");
    // As a French interface once wrote it.
    EXPECT_DOUBLE_EQ(ReadStoredNumber("10,250000"), 10.25);
    EXPECT_DOUBLE_EQ(ReadStoredNumber(" 10.5 "), 10.5);
    EXPECT_DOUBLE_EQ(ReadStoredNumber(""), 0.0);
    EXPECT_DOUBLE_EQ(ReadStoredNumber("abc"), 0.0);
}

} // namespace
