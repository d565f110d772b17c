#pragma once

#include "engine/input/GxAccelerometerDelegate.h"

namespace gx {

// The platform's accelerometer dispatcher as the engine reaches it. The platform layer installs
// its one dispatcher at start-up; header-only, so the platform implements it without linking the
// engine.
class GxAccelerometerSource {
public:
    virtual ~GxAccelerometerSource() = default;

    static GxAccelerometerSource* sharedSource() { return sharedInstance(); }
    static void setSharedSource(GxAccelerometerSource* source) { sharedInstance() = source; }

    // A null delegate detaches the dispatcher from the platform's accelerometer.
    virtual void addDelegate(GxAccelerometerDelegate* delegate) = 0;
    virtual void setAccelerometerInterval(float seconds) = 0;

private:
    static GxAccelerometerSource*& sharedInstance() {
        static GxAccelerometerSource* instance = nullptr;
        return instance;
    }
};

// The engine's front end of the accelerometer: the director owns one, layers hand it their delegate.
// Without a platform dispatcher (tests without a shell) both calls do nothing.
class GxAccelerometer {
public:
    void setDelegate(GxAccelerometerDelegate* delegate) {
        if (GxAccelerometerSource* source = GxAccelerometerSource::sharedSource()) {
            source->addDelegate(delegate);
        }
    }
    void setAccelerometerInterval(float seconds) {
        if (GxAccelerometerSource* source = GxAccelerometerSource::sharedSource()) {
            source->setAccelerometerInterval(seconds);
        }
    }
};

}  // namespace gx
