/*
 * Screen density for the program: the platform layer stores the scale and device kind, and getDPI
 * derives dots per inch from them once and caches the result.
 */
#include "engine/core/GxDevice.h"

namespace gx {

namespace {

constexpr int kTabletDotsPerInch = 132;
constexpr int kPhoneDotsPerInch = 163;
constexpr int kOtherDotsPerInch = 160;

float screenScale = 1.0f;
int deviceIdiom = kGxDeviceIdiomPhone;
// Negative means not yet worked out; once set it is never cleared, so setScreenTraits after the
// first getDPI does not change what getDPI returns.
int cachedDotsPerInch = -1;

}  // namespace

int GxDevice::dpiFor(float scale, int idiom) {
    int dotsPerInch = kOtherDotsPerInch;
    if (idiom == kGxDeviceIdiomTablet) {
        dotsPerInch = kTabletDotsPerInch;
    } else if (idiom == kGxDeviceIdiomPhone) {
        dotsPerInch = kPhoneDotsPerInch;
    }
    // Scale times the kind's base density, truncated: a phone at scale 2 gives 2 × 163 = 326, an
    // unknown kind at 1.5 gives 240.
    return static_cast<int>(scale * static_cast<float>(dotsPerInch));
}

void GxDevice::setScreenTraits(float scale, int idiom) {
    screenScale = scale;
    deviceIdiom = idiom;
}

int GxDevice::getIdiom() {
    return deviceIdiom;
}

int GxDevice::getDPI() {
    if (cachedDotsPerInch < 0) {
        cachedDotsPerInch = dpiFor(screenScale, deviceIdiom);
    }
    return cachedDotsPerInch;
}

}  // namespace gx
