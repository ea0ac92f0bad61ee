// Secrets in memory: wiped where they lie, and the process kept out of core dumps.
#include "mail/core/secret.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sys/prctl.h>

using namespace tarvo;

TEST(Secret, WipedBytesAreZero) {
    char bytes[] = "password";
    WipeBytes(bytes, sizeof bytes - 1);
    EXPECT_TRUE(std::all_of(bytes, bytes + sizeof bytes, [](char c) { return c == 0; }));

    std::string text(64, 'p'); // beyond the string's own small buffer
    const char* where = text.data();
    WipeText(text);
    EXPECT_EQ(text, "");
    EXPECT_EQ(text.data(), where) << "wiped in place, not moved elsewhere";
    EXPECT_EQ(where[0], '\0');
}

TEST(Secret, HoldingASecretKeepsTheProcessOutOfDumps) {
    ASSERT_EQ(::prctl(PR_SET_DUMPABLE, 1, 0, 0, 0), 0);
    TSecretText empty;
    empty = std::string();
    EXPECT_EQ(::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0), 1) << "nothing secret held yet";
    TSecretText password(std::string("hunter2"));
    EXPECT_EQ(password.Text(), "hunter2");
    EXPECT_EQ(::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0), 0);
    password = std::string("another");
    EXPECT_EQ(password.Text(), "another");
}
