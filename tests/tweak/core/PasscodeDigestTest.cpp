/*
 * Pins the digest to fixed values; the second shows that leading zeros count.
 */
#include "tweak/core/PasscodeDigest.h"

#include <gtest/gtest.h>

TEST(PasscodeDigest, IsTheLowercaseHexSha256OfTheDigits) {
    EXPECT_EQ(passcodeDigest("1234"), "03ac674216f3e15c761ee1a5e255f067953623c8b388b4459e13f978d7c846f4");
    EXPECT_EQ(passcodeDigest("0000"), "9af15b336e6a9619928537df30b2e6a2376569fcf9d7e773eccede65606529a0");
}
