#pragma once

#include "game/NXApplicationContext.h"
#include "platform/linux/PlatformDirectories.h"
#include "tools/levelkit/HeadlessLevelWindow.h"

#include <gtest/gtest.h>

#include <string>

namespace artkit::test {

// One resolution class of the game: the folder its art comes from and the content scale.
struct ResolutionClass {
    const char* name;
    int resolution;
    float scale;
};
inline const ResolutionClass kResolutionClasses[] = {{"sd", 1, 1.0f}, {"hd", 2, 2.0f}, {"ipadhd", 3, 4.0f}};

inline std::string resolutionName(const ::testing::TestParamInfo<ResolutionClass>& info) {
    return info.param.name;
}

// A 480 × 320 window at the class's content scale over a bundle folder, with the game's application
// context choosing the class's search paths, as the running game does. Everything goes back on close.
class ResolutionWindow {
public:
    bool open(const std::string& bundle, const ResolutionClass& resolutionClass) {
        gx::platform::setResourceRoot(bundle);
        if (!window_.open(gx::GxSize(480, 320), resolutionClass.scale)) {
            return false;
        }
        context_ = new noxvale::NXApplicationContext();
        context_->setResolution(resolutionClass.resolution);
        return true;
    }
    ~ResolutionWindow() {
        if (context_ != nullptr) {
            context_->release();
        }
        window_.close();
        gx::platform::setResourceRoot("");
    }

private:
    levelkit::HeadlessLevelWindow window_;
    noxvale::NXApplicationContext* context_ = nullptr;
};

}  // namespace artkit::test
