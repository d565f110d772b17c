#pragma once

#include "game/PadNotification.h"
#include "tests/screens/FrontScreenTest.h"

#include <string>
#include <utility>
#include <vector>

namespace gx {
class GxNode;
}

namespace screens_test {

// Every pad event, in the order the pad observers hear them.
class PadRecorder : public oruk::commons::notification::pad::observer {
public:
    PadRecorder() { oruk::commons::notification::pad::observers().insert(this); }
    ~PadRecorder() override { oruk::commons::notification::pad::observers().erase(this); }
    PadRecorder(const PadRecorder&) = delete;
    PadRecorder& operator=(const PadRecorder&) = delete;

    void handle(oruk::commons::notification::pad::button pressedButton, bool pressed) override {
        heard.emplace_back(static_cast<unsigned>(pressedButton), pressed);
    }

    std::vector<std::pair<unsigned, bool>> heard;
};

// A document of the bundle read with the scene framework's loaders, with the messages of the scene
// (none for an empty name).
gx::GxNode* readBundleDocument(const std::string& fileName, const std::string& sceneName = "");

// A finger on the GL view, in the view's points from the top left, as the platform hands touches
// (the mouse is the finger with id 1).
enum class TouchPhase { began, moved, ended, cancelled };
void touchView(TouchPhase phase, long id, float x, float y);

}  // namespace screens_test
