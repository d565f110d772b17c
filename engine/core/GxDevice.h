#pragma once

namespace gx {

enum GxDeviceIdiom : int {
    kGxDeviceIdiomPhone = 0,
    kGxDeviceIdiomTablet = 1,
};

// Facts about the screen the program runs on.
class GxDevice {
public:
    // Dots per inch of the main screen; worked out on the first call and kept.
    static int getDPI();
    // The platform layer tells the screen scale and device kind before the first getDPI.
    static void setScreenTraits(float scale, int idiom);
    // The device kind the platform layer told; a phone until it says otherwise.
    static int getIdiom();
    static int dpiFor(float scale, int idiom);
};

}  // namespace gx
