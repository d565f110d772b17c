#pragma once

#include "platform/linux/HostNotificationCenter.h"
#include "platform/linux/HostRunLoop.h"

#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

// One simulated accelerometer sample, where the platform's acceleration value is expected.
class UIAccelerationSimulation {
public:
    void initWithTimestamp(double timestamp, double x, double y, double z) {
        timestamp_ = timestamp;
        x_ = x;
        y_ = y;
        z_ = z;
    }
    double timestamp() const { return timestamp_; }
    double x() const { return x_; }
    double y() const { return y_; }
    double z() const { return z_; }

private:
    double timestamp_ = 0.0;
    double x_ = 0.0;
    double y_ = 0.0;
    double z_ = 0.0;
};

class AccelerometerSimulation;

// Receiver of simulated samples.
class AccelerometerSimulationDelegate {
public:
    virtual ~AccelerometerSimulationDelegate() = default;
    virtual void accelerometer(AccelerometerSimulation* accelerometer, UIAccelerationSimulation* acceleration) = 0;
};

// Reads a datagram's text: comma-separated fields, field 0 unused, then timestamp, x, y and z. A
// field that does not start with a number reads as 0. Nothing when the text is not UTF-8 or has
// fewer than five fields.
std::optional<UIAccelerationSimulation> parseAccelerationDatagram(const std::string& text);

// The program's accelerometer: samples arrive as text datagrams on a UDP port and are delivered to
// the delegate on the thread that created the simulation (the main thread, through its run loop).
class AccelerometerSimulation {
public:
    // The port the samples arrive on.
    static constexpr std::uint16_t kDefaultPort = 10552;
    // Only this machine may send samples unless the address is widened (to "0.0.0.0", for instance).
    static constexpr const char* kDefaultListenAddress = "127.0.0.1";
    static constexpr int kReceiveBufferSize = 1024;
    static constexpr const char* kThreadAccelNotification = "ThreadAccelNotification";

    // Where the socket listens; read once, when the shared simulation is made. Port 0 takes any free
    // port (tests).
    static void setListenAddress(const std::string& address, std::uint16_t port);

    // The shared simulation, made on the first call on the calling thread; it lives for the process.
    static AccelerometerSimulation* getAccelerometer();

    void setDelegate(AccelerometerSimulationDelegate* delegate) { accelDelegate = delegate; }
    AccelerometerSimulationDelegate* delegate() const { return accelDelegate; }
    // The simulation takes samples at the pace of the datagrams.
    void setUpdateInterval(double) {}

    // The port the socket is bound to; 0 when it could not be bound.
    std::uint16_t boundPort() const { return boundPort_; }

    void processNotification(const gx::platform::HostNotification& notification);
    void handleMachMessage();

private:
    AccelerometerSimulation();
    void initialize();
    bool openSocket();
    void threadLoop();
    void setUpThreadingSupport();

    int udpSocket = -1;
    std::thread thread;
    AccelerometerSimulationDelegate* accelDelegate = nullptr;
    UIAccelerationSimulation accObject;
    std::optional<std::deque<gx::platform::HostNotification>> notifications;
    std::thread::id notificationThread;
    std::mutex notificationLock;
    gx::platform::MessagePort notificationPort;
    std::uint16_t boundPort_ = 0;
};
