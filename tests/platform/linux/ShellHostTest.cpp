/*
 * Tests the Linux host layer. SdlEvents must turn SDL keyboard, text, mouse, finger, window and
 * controller events into input-sink calls, lifecycle notifications and controller state, and
 * GameControllers must post connect and disconnect notifications. HostRunLoop must run port
 * messages on its own thread, the URL opener must pass the address to an external program, the PNG
 * writer must flip bottom-up rows, and HostDevice must read language and model from environment
 * variables. Several tests share process-wide state (the default notification center, the shared
 * controller list, the environment), so they key observers by a local object, remove them, and
 * clear the controller list around use.
 */
#include "platform/linux/GameControllers.h"
#include "platform/linux/HostDevice.h"
#include "platform/linux/HostNotificationCenter.h"
#include "platform/linux/HostNotificationNames.h"
#include "platform/linux/HostRunLoop.h"
#include "platform/linux/PngWriter.h"
#include "platform/linux/SdlEvents.h"
#include "platform/linux/UrlOpener.h"
#include "tests/support/ScratchFolder.h"

#include <SDL.h>
#include <png.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace gx::platform {
namespace {

// Builds a per-test file name from the suite and test names, e.g. leaf "shot.png" in
// PngWriter.BottomUpRowsAreWrittenTopRowFirst gives scratch +
// "PngWriter_BottomUpRowsAreWrittenTopRowFirst_shot.png", so tests never share files; it relies on
// being called from inside a running test.
std::string testPath(const std::string& leaf) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return test_support::scratchFolder() + info->test_suite_name() + "_" + info->name() + "_" + leaf;
}

// Returns the whole file as text; a file that does not exist yet reads as an empty string, which
// the opener test's polling loop treats as not written yet.
std::string readFile(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Records what the event translation hands to the shell.
class RecordingSink : public HostInputSink {
public:
    void touch(TouchPhase phase, std::intptr_t id, float x, float y) override {
        touches.push_back({phase, id, x, y});
    }
    void keyChanged(std::uint32_t keyCode, bool pressed) override { keys.emplace_back(keyCode, pressed); }
    void textInput(const char* utf8) override { texts.emplace_back(utf8); }
    void deleteBackward() override { ++deletions; }

    // Each entry is (phase, id, x, y) in that order; the tests read them with std::get<0> to
    // std::get<3>.
    std::vector<std::tuple<TouchPhase, std::intptr_t, float, float>> touches;
    std::vector<std::pair<std::uint32_t, bool>> keys;
    std::vector<std::string> texts;
    // Counts deleteBackward calls, which the text-input test expects from the backspace key.
    int deletions = 0;
};

// Zero-initialises the event so every field but type, key and repeat is zero; a nonzero repeat
// marks an auto-repeat press.
SDL_Event keyEvent(SDL_Keycode key, bool pressed, int repeat = 0) {
    SDL_Event event{};
    event.type = pressed ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = key;
    event.key.repeat = static_cast<Uint8>(repeat);
    return event;
}

TEST(SdlEvents, KeysFeedTheDesktopKeyCodesAndRepeatsAndOtherKeysAreDropped) {
    RecordingSink sink;
    SdlEvents events(sink);
    // Pairs each SDL key with the key code the sink must receive for it.
    const std::pair<SDL_Keycode, std::uint32_t> table[] = {
        {SDLK_LEFT, 123}, {SDLK_RIGHT, 124}, {SDLK_DOWN, 125}, {SDLK_UP, 126},
        {SDLK_SPACE, 49}, {SDLK_RETURN, 36}, {SDLK_r, 15},     {SDLK_ESCAPE, 53},
    };
    // Each key sends a press, an auto-repeat press and a release; only the press and the release
    // may reach the sink, so the repeat must be dropped.
    for (const auto& [key, keyCode] : table) {
        sink.keys.clear();
        events.handle(keyEvent(key, true));
        events.handle(keyEvent(key, true, 1));
        events.handle(keyEvent(key, false));
        EXPECT_EQ(sink.keys, (std::vector<std::pair<std::uint32_t, bool>>{{keyCode, true}, {keyCode, false}}))
            << "SDL key " << key;
    }
    // SDLK_q is not in the table, so pressing it must produce no key call at all.
    sink.keys.clear();
    events.handle(keyEvent(SDLK_q, true));
    EXPECT_TRUE(sink.keys.empty());
}

TEST(SdlEvents, WhileTheKeyboardIsOpenKeysTypeTextInsteadOfPlaying) {
    RecordingSink sink;
    SdlEvents events(sink);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // snprintf copies the UTF-8 bytes into SDL's fixed-size text buffer, truncating and
    // terminating if needed.
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "\xC3\xA9t\xC3\xA9");
    events.handle(text);
    // Text events are ignored until setTextInputActive(true) is called.
    EXPECT_TRUE(sink.texts.empty());

    // With text input active, space produces no key call, backspace becomes exactly one
    // deleteBackward, and the text event reaches the sink byte for byte.
    events.setTextInputActive(true);
    events.handle(keyEvent(SDLK_SPACE, true));
    events.handle(keyEvent(SDLK_BACKSPACE, true));
    events.handle(text);
    EXPECT_TRUE(sink.keys.empty());
    EXPECT_EQ(sink.deletions, 1);
    EXPECT_EQ(sink.texts, (std::vector<std::string>{"\xC3\xA9t\xC3\xA9"}));
}

TEST(SdlEvents, AKeyHeldWhenTheKeyboardOpensIsReleasedWhenLetGo) {
    RecordingSink sink;
    SdlEvents events(sink);
    // Return is pressed before the keyboard opens, so its release must still reach the sink to
    // avoid a key stuck down, while the press after opening is swallowed; the expected result is
    // {36, true} then {36, false}.
    events.handle(keyEvent(SDLK_RETURN, true));
    events.setTextInputActive(true);
    events.handle(keyEvent(SDLK_RETURN, false));
    events.handle(keyEvent(SDLK_RETURN, true));
    EXPECT_EQ(sink.keys, (std::vector<std::pair<std::uint32_t, bool>>{{36, true}, {36, false}}));
}

TEST(SdlEvents, WindowAndApplicationEventsBecomeLifecycleNotifications) {
    RecordingSink sink;
    SdlEvents events(sink);
    std::vector<std::string> posted;
    HostNotificationCenter& center = HostNotificationCenter::defaultCenter();
    // All six observers are keyed by &posted, so the single removeObserver(&posted) at the end
    // removes every one from the shared center.
    for (const char* name : {kApplicationWillResignActiveNotification, kApplicationDidBecomeActiveNotification,
                             kApplicationDidEnterBackgroundNotification, kApplicationWillEnterForegroundNotification,
                             kApplicationWillTerminateNotification, kApplicationDidReceiveMemoryWarningNotification}) {
        center.addObserver(&posted, name, [&posted](const HostNotification& note) { posted.push_back(note.name); });
    }
    const std::pair<Uint8, const char*> windowTable[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, kApplicationWillResignActiveNotification},
        {SDL_WINDOWEVENT_FOCUS_GAINED, kApplicationDidBecomeActiveNotification},
        {SDL_WINDOWEVENT_MINIMIZED, kApplicationDidEnterBackgroundNotification},
        {SDL_WINDOWEVENT_RESTORED, kApplicationWillEnterForegroundNotification},
    };
    // Each window event must post exactly its one notification, and handle returns true to keep
    // the loop running.
    for (const auto& [windowEvent, name] : windowTable) {
        posted.clear();
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = windowEvent;
        EXPECT_TRUE(events.handle(event));
        EXPECT_EQ(posted, (std::vector<std::string>{name}));
    }
    posted.clear();
    SDL_Event lowMemory{};
    lowMemory.type = SDL_APP_LOWMEMORY;
    // Low memory keeps running, while SDL_QUIT posts will-terminate and returns false; posted must
    // list the memory warning first, then termination.
    EXPECT_TRUE(events.handle(lowMemory));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(events.handle(quit));
    EXPECT_EQ(posted, (std::vector<std::string>{kApplicationDidReceiveMemoryWarningNotification,
                                                kApplicationWillTerminateNotification}));
    center.removeObserver(&posted);
}

TEST(SdlEvents, TheLeftMouseButtonIsOneFingerAndTouchMiceAreIgnored) {
    RecordingSink sink;
    SdlEvents events(sink);
    // A motion with no button held is not a touch.
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    events.handle(motion);
    EXPECT_TRUE(sink.touches.empty()) << "a move without a pressed button is no touch";

    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    events.handle(down);
    events.handle(motion);
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    events.handle(up);
    // SDL_TOUCH_MOUSEID marks SDL's mouse emulation of a touch; it must be ignored so a finger is
    // not reported a second time as the mouse.
    SDL_Event synthetic = down;
    synthetic.button.which = SDL_TOUCH_MOUSEID;
    events.handle(synthetic);

    // Down, motion and up give began, moved and ended; the synthetic press adds nothing, and began
    // and ended share one touch id.
    ASSERT_EQ(sink.touches.size(), 3u);
    EXPECT_EQ(std::get<0>(sink.touches[0]), TouchPhase::began);
    EXPECT_EQ(std::get<0>(sink.touches[1]), TouchPhase::moved);
    EXPECT_EQ(std::get<0>(sink.touches[2]), TouchPhase::ended);
    EXPECT_EQ(std::get<1>(sink.touches[0]), std::get<1>(sink.touches[2]));
}

TEST(SdlEvents, FingersOfTouchDevicesAreTouchesWithTheirOwnIds) {
    RecordingSink sink;
    SdlEvents events(sink);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    // The finger coordinates, x 0.25 and y 0.75, must reach the sink unchanged.
    finger.tfinger.fingerId = 5;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.75f;
    events.handle(finger);
    finger.type = SDL_FINGERMOTION;
    events.handle(finger);
    finger.type = SDL_FINGERUP;
    events.handle(finger);
    SDL_Event mouse{};
    mouse.type = SDL_MOUSEBUTTONDOWN;
    mouse.button.button = SDL_BUTTON_LEFT;
    events.handle(mouse);

    ASSERT_EQ(sink.touches.size(), 4u);
    EXPECT_EQ(std::get<0>(sink.touches[0]), TouchPhase::began);
    EXPECT_EQ(std::get<0>(sink.touches[1]), TouchPhase::moved);
    EXPECT_EQ(std::get<0>(sink.touches[2]), TouchPhase::ended);
    EXPECT_FLOAT_EQ(std::get<2>(sink.touches[0]), 0.25f);
    EXPECT_FLOAT_EQ(std::get<3>(sink.touches[0]), 0.75f);
    // The mouse touch started afterwards must get an id different from finger 5's.
    EXPECT_NE(std::get<1>(sink.touches[0]), std::get<1>(sink.touches[3])) << "a finger is never the mouse";
}

TEST(SdlEvents, ControllerButtonsSetTheElementsOfTheConnectedController) {
    RecordingSink sink;
    SdlEvents events(sink);
    // Clearing first removes controllers left by other tests; connect(7) registers the id that
    // cbutton.which names below.
    GameControllers::shared().clear();
    GameController* controller = GameControllers::shared().connect(7);
    std::vector<std::pair<GamepadElement, bool>> changes;
    // Only buttonA has a handler, so the left shoulder press is checked through isPressed rather
    // than through changes.
    controller->setValueChangedHandler(GamepadElement::buttonA, [&](GamepadElement element, float, bool pressed) {
        changes.emplace_back(element, pressed);
    });
    SDL_Event button{};
    button.type = SDL_CONTROLLERBUTTONDOWN;
    button.cbutton.which = 7;
    button.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    events.handle(button);
    button.cbutton.button = SDL_CONTROLLER_BUTTON_LEFTSHOULDER;
    events.handle(button);
    button.cbutton.which = 8;  // no such controller
    events.handle(button);

    // The press for id 8 must change nothing, so only the buttonA press is recorded.
    EXPECT_EQ(changes, (std::vector<std::pair<GamepadElement, bool>>{{GamepadElement::buttonA, true}}));
    EXPECT_TRUE(controller->isPressed(GamepadElement::leftShoulder));
    GameControllers::shared().clear();
}

TEST(GameControllers, ConnectAndDisconnectPostOnceWithTheControllerAsObject) {
    GameControllers& list = GameControllers::shared();
    list.clear();
    std::vector<std::pair<std::string, int>> posted;
    HostNotificationCenter& center = HostNotificationCenter::defaultCenter();
    // The notification object must hold a shared_ptr<GameController>; any_cast throws otherwise
    // and fails the test. Recording the d-pad state shows that the disconnect notification carries
    // the same controller with its state.
    auto record = [&posted](const HostNotification& note) {
        auto controller = std::any_cast<std::shared_ptr<GameController>>(note.object);
        posted.emplace_back(note.name, controller->isPressed(GamepadElement::directionPadUp) ? 1 : 0);
    };
    center.addObserver(&posted, kControllerDidConnectNotification, record);
    center.addObserver(&posted, kControllerDidDisconnectNotification, record);

    // A second connect(3) returns the same controller without posting again, and a second
    // disconnect(3) posts nothing, so exactly one connect (up 0) and one disconnect (up 1) are
    // expected.
    GameController* controller = list.connect(3);
    EXPECT_EQ(list.connect(3), controller);
    controller->setElementValue(GamepadElement::directionPadUp, 1.0f);
    list.disconnect(3);
    list.disconnect(3);

    EXPECT_EQ(posted, (std::vector<std::pair<std::string, int>>{{kControllerDidConnectNotification, 0},
                                                                {kControllerDidDisconnectNotification, 1}}));
    EXPECT_TRUE(list.controllers().empty());
    center.removeObserver(&posted);
}

TEST(HostRunLoop, AMessageFromAnotherThreadRunsItsHandlerOnTheRunLoopsThread) {
    HostRunLoop runLoop;
    std::thread::id handlerThread;
    int runs = 0;
    // The handler records which thread ran it and how often.
    MessagePort port([&] {
        handlerThread = std::this_thread::get_id();
        ++runs;
    });
    runLoop.addPort(&port);
    // The sender calls send on another thread; runUntil pumps the loop on this thread until runs >
    // 0 or 5 seconds pass, returning false on timeout.
    std::thread sender([&port] { port.send(); });
    EXPECT_TRUE(runLoop.runUntil([&] { return runs > 0; }, std::chrono::seconds(5)));
    sender.join();
    EXPECT_EQ(handlerThread, std::this_thread::get_id());
    // runPending returns how many handlers ran; 0 shows the single message was not delivered
    // twice.
    EXPECT_EQ(runLoop.runPending(), 0) << "one message runs the handler once";
    runLoop.removePort(&port);
}

TEST(UrlOpener, TheAddressReachesTheOpenerAsOneUntouchedArgument) {
    const std::string script = testPath("opener.sh");
    const std::string record = testPath("arguments.txt");
    {
        // The script writes the argument count and the first argument to a temporary file and
        // renames it, so the poll never reads a half-written record.
        std::ofstream file(script);
        file << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << record << ".tmp'\nmv '" << record << ".tmp' '"
             << record << "'\n";
    }
    // 0700 makes the script executable by its owner so it can be started as the opener.
    ASSERT_EQ(chmod(script.c_str(), 0700), 0);
    // The address holds a space, a semicolon, $(...), & and quotes; the expected record "1\n" +
    // url shows it arrived as one unchanged argument, not split or expanded by a shell.
    const std::string url = "https://example.invalid/a b;$(touch /tmp/never)&x='1'";
    ASSERT_TRUE(startUrlOpener(script.c_str(), url));
    std::string written;
    // The opener runs asynchronously, so the record is polled up to 500 times at 10 ms, about 5
    // seconds in all.
    for (int attempt = 0; attempt < 500 && written.empty(); ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        written = readFile(record);
    }
    EXPECT_EQ(written, "1\n" + url + "\n");
}

TEST(UrlOpener, RefusesOptionsAndEmptyAddressesAndReportsAMissingOpener) {
    // An empty address and one beginning with "-" are refused, a program that cannot be found
    // returns false, and the true program with a valid address returns true.
    EXPECT_FALSE(startUrlOpener("true", ""));
    EXPECT_FALSE(startUrlOpener("true", "--help"));
    EXPECT_FALSE(startUrlOpener("no-such-opener-program-here", "https://example.invalid/"));
    EXPECT_TRUE(startUrlOpener("true", "https://example.invalid/"));
}

TEST(PngWriter, BottomUpRowsAreWrittenTopRowFirst) {
    const std::string path = testPath("shot.png");
    // Two rows as GL reads them: the bottom row (red) first, then the top row (blue).
    const std::vector<std::uint8_t> pixels = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    // Width 2, height 2, 4 RGBA bytes per pixel, so pixels holds exactly 16 bytes.
    ASSERT_TRUE(writePngFromBottomUpRows(path, 2, 2, pixels));

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_NE(png_image_begin_read_from_file(&image, path.c_str()), 0);
    image.format = PNG_FORMAT_RGBA;
    // Read back as RGBA, read[2] is the blue byte of the first top-row pixel and read[8] (row 1 ×
    // 2 pixels × 4 bytes) is the red byte of the first pixel in the second row.
    std::vector<std::uint8_t> read(PNG_IMAGE_SIZE(image));
    ASSERT_NE(png_image_finish_read(&image, nullptr, read.data(), 0, nullptr), 0);
    EXPECT_EQ(image.width, 2u);
    EXPECT_EQ(read[2], 255) << "top row is blue";
    EXPECT_EQ(read[8], 255) << "bottom row is red";

    // 3 bytes are fewer than the 16 a 2×2 RGBA image needs, so the write fails; a path inside a
    // folder that does not exist also fails.
    EXPECT_FALSE(writePngFromBottomUpRows(path, 2, 2, std::vector<std::uint8_t>(3)));
    EXPECT_FALSE(writePngFromBottomUpRows(testPath("missing-folder") + "/shot.png", 2, 2, pixels));
}

TEST(HostDevice, LocaleNamesBecomeLanguageCodes) {
    // The underscore becomes a hyphen, the encoding after '.' and the modifier after '@' are
    // dropped, and a code already in hyphen form stays as it is.
    const std::pair<const char*, const char*> table[] = {
        {"pt_BR.UTF-8", "pt-BR"}, {"zh-Hans", "zh-Hans"}, {"sv", "sv"}, {"de_DE@euro", "de-DE"}};
    for (const auto& [locale, code] : table) {
        EXPECT_EQ(languageCodeFromLocaleName(locale), code);
    }
}

TEST(HostDevice, PreferredLanguagesComeFromLanguageThenTheLocale) {
    struct Case {
        const char* language;
        const char* lang;
        std::vector<std::string> expected;
    };
    // LANGUAGE is a colon list with empty entries skipped and takes precedence over LANG; without
    // it, LANG is used; an empty LANGUAGE with LANG "C" falls back to "en".
    const Case cases[] = {
        {"fr_FR:de::pt_BR.UTF-8", "en_GB.UTF-8", {"fr-FR", "de", "pt-BR"}},
        {nullptr, "ja_JP.UTF-8", {"ja-JP"}},
        {"", "C", {"en"}},
    };
    for (const Case& testCase : cases) {
        // LC_ALL and LC_MESSAGES are unset so that only LANGUAGE and LANG decide the result.
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        if (testCase.language != nullptr) {
            setenv("LANGUAGE", testCase.language, 1);
        } else {
            unsetenv("LANGUAGE");
        }
        setenv("LANG", testCase.lang, 1);
        EXPECT_EQ(detectHostDevice().preferredLanguages, testCase.expected) << testCase.lang;
    }
    EXPECT_FALSE(detectHostDevice().systemVersion.empty());
    EXPECT_TRUE(detectHostDevice().modelName.empty()) << "a desktop has no device model";
}

// An empty setting counts the same as an unset one, giving an empty model name.
TEST(HostDevice, ModelNameComesFromTheSettingAndIsEmptyWithout) {
    unsetenv(kDeviceModelSetting);
    EXPECT_EQ(detectHostDevice().modelName, "");
    setenv(kDeviceModelSetting, "iPad2,5", 1);
    EXPECT_EQ(detectHostDevice().modelName, "iPad2,5");
    setenv(kDeviceModelSetting, "", 1);
    EXPECT_EQ(detectHostDevice().modelName, "") << "an empty setting is no device";
    unsetenv(kDeviceModelSetting);
}

}  // namespace
}  // namespace gx::platform
