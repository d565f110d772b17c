/*
 * Tests the application layer: how locale names and environment settings map to a language, and
 * how the device kind set by the platform maps to a target platform. It also covers the single
 * shared application instance, how the frame driver turns an animation interval into display
 * refreshes, and the manual clock used to drive frames in tests.
 */
#include "engine/core/GxDevice.h"
#include "engine/scene/GxApplication.h"
#include "engine/scene/GxDirectorCaller.h"
#include "engine/scene/GxTime.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace gx {
namespace {

TEST(GxApplication, LanguageIsJudgedByTheLanguageCodeAlone) {
    struct Case {
        const char* locale;
        GxLanguageType expected;
    };
    // Only the code before the separator counts, so "pt_BR.UTF-8" and "de_DE@euro" give Portuguese
    // and German, while a code the engine does not list, such as "sv", falls back to English.
    const Case cases[] = {
        {"pt_BR.UTF-8", kGxLanguagePortuguese}, {"zh-Hans", kGxLanguageChinese},
        {"sv_SE", kGxLanguageEnglish},           {"fr", kGxLanguageFrench},
        {"de_DE@euro", kGxLanguageGerman},       {"ja_JP.UTF-8", kGxLanguageJapanese},
        {"hu", kGxLanguageHungarian},            {"ar_EG", kGxLanguageArabic},
        {"C", kGxLanguageEnglish},               {"", kGxLanguageEnglish},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GxApplication::languageFromLocaleName(c.locale), c.expected) << c.locale;
    }
}

// A minimal application whose launch reports failure, used where only base-class behaviour is
// tested.
class LocaleApplication : public GxApplication {
public:
    bool applicationDidFinishLaunching() override { return false; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

TEST(GxApplication, CurrentLanguageIsTheUsersFirstPreference) {
    LocaleApplication application;
    // LANGUAGE holds a colon-separated preference list, and its first entry, Korean, wins.
    setenv("LANGUAGE", "ko_KR:en_US", 1);
    EXPECT_EQ(application.getCurrentLanguage(), kGxLanguageKorean);
    unsetenv("LANGUAGE");
    // With LANGUAGE gone and LC_ALL set but empty, LC_MESSAGES decides the language.
    setenv("LC_ALL", "", 1);
    setenv("LC_MESSAGES", "nl_NL.UTF-8", 1);
    EXPECT_EQ(application.getCurrentLanguage(), kGxLanguageDutch);
}

TEST(GxApplication, TargetPlatformFollowsTheDeviceKindThePlatformTold) {
    struct Case {
        int idiom;
        int platformCode;  // 4 phone, 5 tablet
    };
    // Any kind the engine does not know counts as a phone.
    const Case cases[] = {{kGxDeviceIdiomPhone, 4}, {kGxDeviceIdiomTablet, 5}, {2, 4}, {-1, 4}};
    LocaleApplication application;
    EXPECT_EQ(application.getTargetPlatform(), kGxTargetPhone);  // before the platform says anything
    for (const Case& c : cases) {
        GxDevice::setScreenTraits(1.0f, c.idiom);
        EXPECT_EQ(static_cast<int>(application.getTargetPlatform()), c.platformCode) << c.idiom;
    }
    // Restores the phone kind so that later tests see the default.
    GxDevice::setScreenTraits(1.0f, kGxDeviceIdiomPhone);
}

TEST(GxApplication, OnlyOneInstanceIsShared) {
    EXPECT_EQ(GxApplication::sharedApplication(), nullptr);
    {
        LocaleApplication application;
        EXPECT_EQ(GxApplication::sharedApplication(), &application);
        // A failed launch does not start the frame driver.
        GxDirectorCaller::destroy();
        // The launch fails, so run returns 0 and leaves the freshly created caller unscheduled.
        EXPECT_EQ(application.run(), 0);
        EXPECT_FALSE(GxDirectorCaller::sharedDirectorCaller()->isScheduled());
    }
    EXPECT_EQ(GxApplication::sharedApplication(), nullptr);
}

TEST(GxDirectorCaller, FrameIntervalCountsDisplayRefreshes) {
    struct Case {
        double seconds;
        int interval;
        int64_t framePeriodMicroseconds;
    };
    // Intervals count 60 Hz refreshes, so 0.25 s is 15 of them. A request shorter than one refresh
    // gives 0, yet the period stays at one refresh of 16667 microseconds.
    const Case cases[] = {
        {1.0 / 60, 1, 16667}, {1.0 / 30, 2, 33333}, {0.25, 15, 250000}, {1.0 / 120, 0, 16667},
    };
    GxDirectorCaller* caller = GxDirectorCaller::sharedDirectorCaller();
    for (const Case& c : cases) {
        caller->setAnimationInterval(c.seconds);
        EXPECT_EQ(caller->getInterval(), c.interval) << c.seconds;
        EXPECT_EQ(caller->framePeriodMicroseconds(), c.framePeriodMicroseconds) << c.seconds;
        EXPECT_TRUE(caller->isScheduled());
    }
    GxDirectorCaller::destroy();
}

TEST(GxTime, ManualClockMovesOnlyWhenTold) {
    GxTime::useManualClock(gxTimeRecord{5, 999999});
    // Advancing 2 microseconds from 999999 carries into the seconds, giving 6 s and 1 microsecond.
    GxTime::advanceManualClock(2);
    gxTimeRecord now;
    EXPECT_EQ(GxTime::gettimeofdayGx(&now, nullptr), 0);
    EXPECT_EQ(now.seconds, 6);
    EXPECT_EQ(now.microseconds, 1);
    EXPECT_EQ(GxTime::gettimeofdayGx(nullptr, nullptr), 0);

    GxTime::useWallClock();
    GxTime::gettimeofdayGx(&now, nullptr);
    EXPECT_GT(now.seconds, 1000000000);
}

}  // namespace
}  // namespace gx
