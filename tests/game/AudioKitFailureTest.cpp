#include "game/AudioKitFailure.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// A sound failure the game cannot play on from ends the process with its status and one line: never
// an abort, which would leave a core and no status a script can read.
TEST(AudioKitFailure, AFailedCallEndsTheProcessWithItsStatusAndOneLine) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* name;
        std::function<void()> failure;
        int status;
        const char* line;
    };
    const Case cases[] = {
        {"kit call", [] { noxvale::requireKitSuccess(soundkit::kResultMalformedData, "studio::System::update"); },
         noxvale::kExitStatusSoundKit, "^oruk: sound kit: studio::System::update failed with result 13\n$"},
        {"bank load",
         [] { noxvale::requireBankLoaded(soundkit::kResultFileEnded, "loading the bank \"Master Bank.bank\""); },
         noxvale::kExitStatusSoundBank,
         "^oruk: sound kit: loading the bank \"Master Bank.bank\" failed with result 16\n$"},
        {"bank missing", [] { noxvale::stopForBank("the bank \"Master Bank.bank\" is not among the resources"); },
         noxvale::kExitStatusSoundBank, "^oruk: sound kit: the bank \"Master Bank.bank\" is not among the resources\n$"},
    };
    for (const Case& c : cases) {
        EXPECT_EXIT(c.failure(), ::testing::ExitedWithCode(c.status), c.line) << c.name;
    }
}

}  // namespace
