/*
 * Checks that GxLog writes to stdout with a "Gx: " prefix and a trailing newline, and that it cuts
 * a longer formatted message to 16383 characters.
 */
#include "engine/core/GxLog.h"

#include <gtest/gtest.h>

#include <string>

TEST(GxLog, PrefixesMessageAndEndsLine) {
    testing::internal::CaptureStdout();
    gx::GxLog("value %d", 42);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Gx: value 42\n");
}

TEST(GxLog, CutsLongMessagesAt16383Characters) {
    const std::string longMessage(20000, 'x');
    testing::internal::CaptureStdout();
    gx::GxLog("%s", longMessage.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Gx: " + std::string(16383, 'x') + "\n");
}
