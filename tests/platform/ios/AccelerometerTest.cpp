/*
 * Tests the accelerometer simulation, which receives comma-separated samples as UDP datagrams. The
 * parser is tested alone first, then the whole path from a loopback socket through the simulation
 * and the shared dispatcher to a GxAccelerometer delegate. Samples reach the delegate only while
 * the host's main run loop runs, so the loopback tests pump that loop until the expected count
 * arrives or a time limit passes.
 */
#include "engine/input/GxAccelerometer.h"
#include "platform/ios/AccelerometerDispatcher.h"
#include "platform/ios/AccelerometerSimulation.h"
#include "platform/linux/HostDevice.h"
#include "platform/linux/HostRunLoop.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace shell::test {
namespace {

using gx::platform::HostRunLoop;

TEST(AccelerationDatagram, FieldsOneToFourAreTimestampAndAxes) {
    struct Case {
        std::string text;
        bool delivered;
        double timestamp, x, y, z;
    };
    // Field 0 is ignored and fields after the fifth are dropped. Only a plain decimal number is
    // read, so 0x10, 0x1p3, inf, nan, +-3, an empty field and the out-of-range 1e999 all read as
    // 0. Leading blanks are skipped, and text after the number, as in 4xyz, is ignored. Fewer than
    // five fields, an empty datagram, or bytes that are not well-formed UTF-8 refuse the whole
    // datagram, while a well-formed two-byte character in field 0 is accepted.
    const Case cases[] = {
        {"0,12.5,0.1,-0.2,0.98", true, 12.5, 0.1, -0.2, 0.98},
        {"a,1,2,3,4,5,6", true, 1, 2, 3, 4},
        {"x,t,1,2,3", true, 0, 1, 2, 3},
        {"0,  7.5, 1e-2,-3,4xyz", true, 7.5, 0.01, -3, 4},
        {"0,1,2,3,", true, 1, 2, 3, 0},
        {"0,1,1e999,3,4", true, 1, 0, 3, 4},
        {"0,0x10,0x1p3,+2.5,.5", true, 0, 0, 2.5, 0.5},
        {"0,inf,nan,+-3,\t-1.5", true, 0, 0, 0, -1.5},
        {"0,1,2,3", false, 0, 0, 0, 0},
        {"", false, 0, 0, 0, 0},
        {"0,1,2,3,\xC3", false, 0, 0, 0, 0},
        {"\xFF,1,2,3,4", false, 0, 0, 0, 0},
        {"\xC0\xAF,1,2,3,4", false, 0, 0, 0, 0},
        {"\xC3\xA9,1,2,3,4", true, 1, 2, 3, 4},
    };
    for (const Case& testCase : cases) {
        const auto sample = parseAccelerationDatagram(testCase.text);
        ASSERT_EQ(sample.has_value(), testCase.delivered) << testCase.text;
        if (sample) {
            EXPECT_DOUBLE_EQ(sample->timestamp(), testCase.timestamp) << testCase.text;
            EXPECT_DOUBLE_EQ(sample->x(), testCase.x) << testCase.text;
            EXPECT_DOUBLE_EQ(sample->y(), testCase.y) << testCase.text;
            EXPECT_DOUBLE_EQ(sample->z(), testCase.z) << testCase.text;
        }
    }
}

// The engine's side: a layer that enabled the accelerometer.
class AccelerationRecorder : public gx::GxAccelerometerDelegate {
public:
    void didAccelerate(gx::GxAcceleration* acceleration) override { samples.push_back(*acceleration); }
    std::vector<gx::GxAcceleration> samples;
};

class AccelerometerLoopbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With landscape right the tests below expect the device x to become -y and y to become x:
        // x 0.1, y -0.2 arrive as x 0.2, y 0.1.
        gx::platform::currentDevice().statusBarOrientation = gx::platform::kOrientationLandscapeRight;
        // Any free port on the loopback address, so tests never collide.
        AccelerometerSimulation::setListenAddress(AccelerometerSimulation::kDefaultListenAddress, 0);
        // The engine's accelerometer is fed by the shared dispatcher; setDelegate attaches that
        // dispatcher to the simulation or detaches it, as ANullDelegateDetachesTheDispatcher
        // shows.
        gx::GxAccelerometerSource::setSharedSource(AccelerometerDispatcher::sharedAccelerometerDispather());
        sender = socket(AF_INET, SOCK_DGRAM, 0);
        ASSERT_GE(sender, 0);
    }

    void TearDown() override {
        close(sender);
        // Detaches before recorder, a fixture member, is destroyed.
        accelerometer.setDelegate(nullptr);
    }

    void send(const std::string& text) {
        sockaddr_in target{};
        target.sin_family = AF_INET;
        // The simulation reports the port it actually bound, because the fixture asked for port 0.
        target.sin_port = htons(AccelerometerSimulation::getAccelerometer()->boundPort());
        inet_pton(AF_INET, "127.0.0.1", &target.sin_addr);
        ASSERT_EQ(sendto(sender, text.data(), text.size(), 0, reinterpret_cast<const sockaddr*>(&target), sizeof target),
                  static_cast<ssize_t>(text.size()));
    }

    bool waitForSamples(std::size_t count) {
        // Runs the main loop, where delivery happens, until count samples have arrived or 10
        // seconds have passed; returns false on timeout.
        return HostRunLoop::main().runUntil([&] { return recorder.samples.size() >= count; }, std::chrono::seconds(10));
    }

    gx::GxAccelerometer accelerometer;
    AccelerationRecorder recorder;
    int sender = -1;
};

TEST_F(AccelerometerLoopbackTest, ADatagramReachesTheDelegateOnTheMainThreadTurnedToTheInterface) {
    accelerometer.setDelegate(&recorder);
    ASSERT_NE(AccelerometerSimulation::getAccelerometer()->boundPort(), 0);

    send("0,12.5,0.1,-0.2,0.98");
    send("0,1,2");  // too few fields: dropped
    send("0,13,1,0,0");
    ASSERT_TRUE(waitForSamples(2));
    // Exactly two: the three-field datagram was dropped rather than delivered as zeros.
    ASSERT_EQ(recorder.samples.size(), 2u);
    EXPECT_DOUBLE_EQ(recorder.samples[0].timestamp, 12.5);
    EXPECT_DOUBLE_EQ(recorder.samples[0].x, 0.2);
    EXPECT_DOUBLE_EQ(recorder.samples[0].y, 0.1);
    EXPECT_DOUBLE_EQ(recorder.samples[0].z, 0.98);
    EXPECT_DOUBLE_EQ(recorder.samples[1].x, 0.0);
    EXPECT_DOUBLE_EQ(recorder.samples[1].y, 1.0);
}

TEST_F(AccelerometerLoopbackTest, LongDatagramsAreCutTo1023Bytes) {
    accelerometer.setDelegate(&recorder);
    // 1015 plus 8 is 1023 bytes. The second datagram is 1024 bytes, so its final 4 is cut, which
    // leaves an empty z field that reads as 0 while the datagram still has five fields.
    const std::string fits = std::string(1015, 'a') + ",1,2,3,4";
    const std::string oneTooLong = std::string(1016, 'a') + ",1,2,3,4";
    send(fits);
    send(oneTooLong);
    ASSERT_TRUE(waitForSamples(2));
    EXPECT_DOUBLE_EQ(recorder.samples[0].z, 4.0);
    EXPECT_DOUBLE_EQ(recorder.samples[1].z, 0.0) << "the last byte, the 4, was cut off";
}

TEST_F(AccelerometerLoopbackTest, ANullDelegateDetachesTheDispatcher) {
    accelerometer.setDelegate(&recorder);
    EXPECT_EQ(AccelerometerSimulation::getAccelerometer()->delegate(),
              AccelerometerDispatcher::sharedAccelerometerDispather());
    accelerometer.setDelegate(nullptr);
    EXPECT_EQ(AccelerometerSimulation::getAccelerometer()->delegate(), nullptr);
    send("0,1,2,3,4");
    // Wait for the datagram to be handed over and dropped, then check nothing arrived.
    HostRunLoop::main().runUntil([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_TRUE(recorder.samples.empty());
}

}  // namespace
}  // namespace shell::test
