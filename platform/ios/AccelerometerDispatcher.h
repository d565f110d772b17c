#pragma once

#include "engine/input/GxAccelerometer.h"
#include "platform/ios/AccelerometerSimulation.h"

#include <memory>

// Stands between the engine's accelerometer and the program's accelerometer simulation: it turns
// every sample into the orientation of the user interface and hands it to the engine's delegate.
class AccelerometerDispatcher : public gx::GxAccelerometerSource, public AccelerometerSimulationDelegate {
public:
    // The shared dispatcher, made on the first call.
    static AccelerometerDispatcher* sharedAccelerometerDispather();

    AccelerometerDispatcher();
    ~AccelerometerDispatcher() override;

    // A null delegate detaches the dispatcher from the accelerometer.
    void addDelegate(gx::GxAccelerometerDelegate* delegate) override;
    void setAccelerometerInterval(float seconds) override;
    void accelerometer(AccelerometerSimulation* accelerometer, UIAccelerationSimulation* acceleration) override;

    gx::GxAccelerometerDelegate* getDelegate() const { return delegate_; }
    const gx::GxAcceleration* getAcceleration() const { return acceleration_.get(); }

private:
    gx::GxAccelerometerDelegate* delegate_ = nullptr;
    // One record, reused for every sample.
    std::unique_ptr<gx::GxAcceleration> acceleration_;
};
