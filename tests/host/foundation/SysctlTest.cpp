/*
 * Exercises host::sysctlbyname against values that the tests set through Sysctl::setValue. It
 * follows the system call's two-step use, first asking for the size and then for the bytes, and
 * its way of failing with -1 and errno.
 */
#include "host/foundation/Sysctl.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <string>
#include <vector>

TEST(Sysctl, AnswersTheDeviceModelBySizeThenValue) {
    Sysctl::setValue("hw.machine", "iPad5,3");

    size_t size = 0;
    ASSERT_EQ(host::sysctlbyname("hw.machine", nullptr, &size, nullptr, 0), 0);
    // Seven characters and the closing NUL. The buffer below is filled with x, so the string
    // comparison also proves that the NUL was copied.
    EXPECT_EQ(size, 8u);
    std::vector<char> buffer(size, 'x');
    ASSERT_EQ(host::sysctlbyname("hw.machine", buffer.data(), &size, nullptr, 0), 0);
    EXPECT_STREQ(buffer.data(), "iPad5,3");
    EXPECT_EQ(size, 8u);

    Sysctl::setValue("hw.machine", "iPad4,7");
    EXPECT_EQ(Sysctl::value("hw.machine"), "iPad4,7");
}

TEST(Sysctl, FailsAsTheKernelDoes) {
    Sysctl::setValue("hw.machine", "iPad5,3");
    struct Case {
        const char* name;
        size_t bufferSize;
        bool withBuffer;
        bool withLength;
        bool setting;
        int error;
    };
    // The value needs 8 bytes, so a length of 7 is one too short. The real buffer is 64 bytes in
    // all rows; bufferSize is just the length claimed.
    const Case cases[] = {
        {"hw.model", 64, true, true, false, ENOENT},  {"", 64, true, true, false, ENOENT},
        {nullptr, 64, true, true, false, EINVAL},     {"hw.machine", 7, true, true, false, ENOMEM},
        {"hw.machine", 0, true, true, false, ENOMEM}, {"hw.machine", 64, true, false, false, EINVAL},
        {"hw.machine", 64, true, true, true, EPERM},
    };
    for (const auto& c : cases) {
        std::string buffer(64, 'x');
        size_t length = c.bufferSize;
        char replacement[] = "iPhone7,2";
        errno = 0;
        int result = host::sysctlbyname(c.name, c.withBuffer ? buffer.data() : nullptr,
                                        c.withLength ? &length : nullptr, c.setting ? replacement : nullptr,
                                        c.setting ? sizeof replacement : 0);
        EXPECT_EQ(result, -1) << (c.name ? c.name : "null");
        EXPECT_EQ(errno, c.error) << (c.name ? c.name : "null");
        EXPECT_EQ(buffer, std::string(64, 'x')) << "nothing copied";
    }
    // The row that passed a new value was refused with EPERM and changed nothing.
    EXPECT_EQ(Sysctl::value("hw.machine"), "iPad5,3");
}

TEST(Sysctl, UnsetNamesAreUnknownEvenWhenTheHostHasThem) {
    // Holds only if no value has been set before in this process, or it was cleared since: the
    // tests above set this same name.
    EXPECT_EQ(Sysctl::value("hw.machine"), std::nullopt);
    size_t size = 0;
    errno = 0;
    EXPECT_EQ(host::sysctlbyname("hw.machine", nullptr, &size, nullptr, 0), -1);
    EXPECT_EQ(errno, ENOENT);
}
