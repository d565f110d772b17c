#pragma once

namespace gx {

// One accelerometer sample in the orientation of the user interface.
struct GxAcceleration {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double timestamp = 0.0;
};

// Receiver of accelerometer samples (a layer that enables the accelerometer).
class GxAccelerometerDelegate {
public:
    virtual ~GxAccelerometerDelegate() = default;
    virtual void didAccelerate(GxAcceleration* acceleration) = 0;
};

}  // namespace gx
