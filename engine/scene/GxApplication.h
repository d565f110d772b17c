#pragma once

#include "engine/scene/GxApplicationProtocol.h"

#include <string>

namespace gx {

// Base of the game's application object: the one shared application, which starts the frame driver
// and answers the user's language and the device kind.
class GxApplication : public GxApplicationProtocol {
public:
    GxApplication();
    ~GxApplication() override;

    static GxApplication* sharedApplication();

    // Lets the game set up its first scene, then starts the frame driver. Always 0.
    int run();

    void setAnimationInterval(double seconds) override;
    GxLanguageType getCurrentLanguage() override;
    GxTargetPlatform getTargetPlatform() override;

    // The language number of a locale name such as "pt_BR.UTF-8" or "zh-Hans": only its language
    // code counts; unknown codes are English.
    static GxLanguageType languageFromLocaleName(const std::string& localeName);
};

}  // namespace gx
