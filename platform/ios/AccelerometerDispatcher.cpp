/*
 * Forwards samples from the shared accelerometer simulation to one engine delegate, turning x and
 * y to the interface orientation first. addDelegate registers the dispatcher with the simulation,
 * which is created on first use. The simulation then calls accelerometer for each sample. That
 * call rewrites the single owned record and passes its pointer on.
 */
#include "platform/ios/AccelerometerDispatcher.h"

#include "platform/linux/HostDevice.h"

namespace {

AccelerometerDispatcher* sharedDispatcher = nullptr;

}  // namespace

AccelerometerDispatcher* AccelerometerDispatcher::sharedAccelerometerDispather() {
    if (sharedDispatcher == nullptr) {
        sharedDispatcher = new AccelerometerDispatcher();
    }
    return sharedDispatcher;
}

AccelerometerDispatcher::AccelerometerDispatcher() : acceleration_(std::make_unique<gx::GxAcceleration>()) {}

AccelerometerDispatcher::~AccelerometerDispatcher() {
    // Clears the shared pointer only when it refers to this object, so destroying a separately
    // built dispatcher leaves the shared one in place.
    if (sharedDispatcher == this) {
        sharedDispatcher = nullptr;
    }
    delegate_ = nullptr;
}

void AccelerometerDispatcher::addDelegate(gx::GxAccelerometerDelegate* newDelegate) {
    delegate_ = newDelegate;
    // The dispatcher is attached only while a delegate exists, so a null delegate stops samples at
    // the simulation.
    AccelerometerSimulation::getAccelerometer()->setDelegate(newDelegate != nullptr ? this : nullptr);
}

void AccelerometerDispatcher::setAccelerometerInterval(float seconds) {
    AccelerometerSimulation::getAccelerometer()->setUpdateInterval(static_cast<double>(seconds));
}

void AccelerometerDispatcher::accelerometer(AccelerometerSimulation*, UIAccelerationSimulation* sample) {
    if (delegate_ == nullptr) {
        return;
    }
    acceleration_->x = sample->x();
    acceleration_->y = sample->y();
    acceleration_->z = sample->z();
    acceleration_->timestamp = sample->timestamp();

    const double x = acceleration_->x;
    const double y = acceleration_->y;
    // Portrait and unknown orientations pass through unchanged, and z and the timestamp are never
    // turned. For example, x = 0.2, y = 0.5 becomes x = -0.5, y = 0.2 in landscape right and x =
    // 0.5, y = -0.2 in landscape left.
    switch (gx::platform::currentDevice().statusBarOrientation) {
    case gx::platform::kOrientationPortraitUpsideDown:
        acceleration_->x = -y;
        acceleration_->y = -x;
        break;
    case gx::platform::kOrientationLandscapeRight:
        acceleration_->x = -y;
        acceleration_->y = x;
        break;
    case gx::platform::kOrientationLandscapeLeft:
        acceleration_->x = y;
        acceleration_->y = -x;
        break;
    default:
        break;
    }
    delegate_->didAccelerate(acceleration_.get());
}
