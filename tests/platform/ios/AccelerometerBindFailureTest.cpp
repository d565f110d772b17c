#include "platform/ios/AccelerometerSimulation.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <ctime>

#include <chrono>
#include <thread>

namespace shell::test {
namespace {

// The shared simulation is made once per process, so this case has a program of its own.
TEST(AccelerometerSimulationSetUp, APortThatCannotBeBoundLeavesTheSimulationQuiet) {
    // Another socket already holds the port.
    const int holder = socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(holder, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    ASSERT_EQ(bind(holder, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    ASSERT_EQ(getsockname(holder, reinterpret_cast<sockaddr*>(&address), &length), 0);
    AccelerometerSimulation::setListenAddress("127.0.0.1", ntohs(address.sin_port));

    testing::internal::CaptureStderr();
    AccelerometerSimulation* simulation = AccelerometerSimulation::getAccelerometer();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(simulation->boundPort(), 0);
    EXPECT_NE(log.find("no samples will arrive"), std::string::npos) << log;
    // No receive loop spins on the missing socket: the process stays idle.
    const std::clock_t before = std::clock();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_LT(static_cast<double>(std::clock() - before) / CLOCKS_PER_SEC, 0.1);
    close(holder);
}

}  // namespace
}  // namespace shell::test
