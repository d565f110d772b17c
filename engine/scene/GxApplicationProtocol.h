#pragma once

namespace gx {

// The user's language as the game chooses its texts by it.
enum GxLanguageType {
    kGxLanguageEnglish = 0,
    kGxLanguageChinese = 1,
    kGxLanguageFrench = 2,
    kGxLanguageItalian = 3,
    kGxLanguageGerman = 4,
    kGxLanguageSpanish = 5,
    kGxLanguageDutch = 6,
    kGxLanguageRussian = 7,
    kGxLanguageKorean = 8,
    kGxLanguageJapanese = 9,
    kGxLanguageHungarian = 10,
    kGxLanguagePortuguese = 11,
    kGxLanguageArabic = 12,
};

// The device kind the game adapts its layout to.
enum GxTargetPlatform {
    kGxTargetPhone = 4,
    kGxTargetTablet = 5,
};

// What the engine asks of the game's application object.
class GxApplicationProtocol {
public:
    virtual ~GxApplicationProtocol() = default;

    // Sets up the director and runs the first scene; true when the engine may start.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    virtual void setAnimationInterval(double seconds) = 0;
    virtual GxLanguageType getCurrentLanguage() = 0;
    virtual GxTargetPlatform getTargetPlatform() = 0;
};

}  // namespace gx
