#include "platform/ios/AccelerometerSimulation.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>

namespace shell::test {
namespace {

std::set<pid_t> processThreads() {
    std::set<pid_t> threads;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
        threads.insert(static_cast<pid_t>(std::stol(entry.path().filename().string())));
    }
    return threads;
}

// The time the threads have run on a processor, from the scheduler's count for each; a thread that
// has ended counts nothing.
double cpuSeconds(const std::set<pid_t>& threads) {
    double seconds = 0.0;
    for (pid_t thread : threads) {
        std::ifstream statistics("/proc/self/task/" + std::to_string(thread) + "/schedstat");
        unsigned long long nanoseconds = 0;
        if (statistics >> nanoseconds) {
            seconds += static_cast<double>(nanoseconds) / 1e9;
        }
    }
    return seconds;
}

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

    const std::set<pid_t> before = processThreads();
    testing::internal::CaptureStderr();
    AccelerometerSimulation* simulation = AccelerometerSimulation::getAccelerometer();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(simulation->boundPort(), 0);
    EXPECT_NE(log.find("no samples will arrive"), std::string::npos) << log;

    // No receive loop spins on the missing socket: whatever threads the simulation started stay idle.
    // Only theirs count, not those of the rest of the process, which may be as busy as this one.
    std::set<pid_t> started;
    for (pid_t thread : processThreads()) {
        if (before.count(thread) == 0) {
            started.insert(thread);
        }
    }
    std::atomic<bool> busy{true};
    std::atomic<pid_t> otherThread{0};
    std::thread otherWork([&] {
        otherThread = gettid();
        while (busy.load(std::memory_order_relaxed)) {
        }
    });
    while (otherThread == 0) {
        std::this_thread::yield();
    }
    const double startedBefore = cpuSeconds(started);
    const double otherBefore = cpuSeconds({otherThread});
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_LT(cpuSeconds(started) - startedBefore, 0.1);
    // The count sees a thread that works.
    EXPECT_GT(cpuSeconds({otherThread}) - otherBefore, 0.0);
    busy = false;
    otherWork.join();
    close(holder);
}

}  // namespace
}  // namespace shell::test
