/*
 * Feeds wide and ANSI debug text into one ordered list, which a clear or a platform reset empties;
 * null text adds nothing.
 */
#include <string>
#include <vector>

#include "qvtest/kernel.h"
#include "support/platform_test.h"
#include "win32/debug_output.h"

namespace {

class DebugOutputTest : public PlatformTest {};

}  // namespace

TEST_F(DebugOutputTest, TextsAreCollectedInOrderUntilCleared) {
    OutputDebugStringW(u"first\n");
    // Byte 0x80 is the euro sign in code page 1252, so it arrives as U+20AC.
    OutputDebugStringA("second \x80");
    OutputDebugStringW(nullptr);
    EXPECT_EQ(qvtest::DebugOutput(), (std::vector<std::u16string>{u"first\n", u"second \u20AC"}));
    qvtest::ClearDebugOutput();
    EXPECT_TRUE(qvtest::DebugOutput().empty());
    OutputDebugStringW(u"left over");
    qvtest::ResetPlatform();
    EXPECT_TRUE(qvtest::DebugOutput().empty());
}
