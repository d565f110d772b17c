/*
 * Receives accelerometer samples as UDP text datagrams on a background thread and delivers them,
 * parsed, to one delegate on the thread that first asked for the simulation. getAccelerometer
 * builds the shared instance, which binds the socket, starts the receive thread and observes its
 * notification. Each datagram is posted as a notification carrying its text. When it arrives off
 * the owning thread it is queued under notificationLock, and handleMachMessage drains the queue
 * when the message port wakes that thread's run loop.
 */
#include "platform/ios/AccelerometerSimulation.h"

#include "platform/linux/Excerpt.h"
#include "platform/linux/PlatformLog.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Field 0 plus timestamp, x, y and z; text after the fifth comma is never looked at.
constexpr int kUsedFieldCount = 5;

// Read only by openSocket, so setListenAddress matters only before the shared simulation exists.
std::string listenAddress = AccelerometerSimulation::kDefaultListenAddress;
std::uint16_t listenPort = AccelerometerSimulation::kDefaultPort;
AccelerometerSimulation* sharedSimulation = nullptr;

// Well-formed UTF-8: no stray continuation bytes, overlong forms, surrogates or values past U+10FFFF.
bool isValidUtf8(const std::string& text) {
    std::size_t index = 0;
    while (index < text.size()) {
        const auto lead = static_cast<unsigned char>(text[index]);
        int length = 0;
        std::uint32_t value = 0;
        if (lead < 0x80) {
            ++index;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            value = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            value = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            value = lead & 0x07;
        } else {
            return false;
        }
        if (index + static_cast<std::size_t>(length) > text.size()) {
            return false;
        }
        for (int offset = 1; offset < length; ++offset) {
            const auto next = static_cast<unsigned char>(text[index + static_cast<std::size_t>(offset)]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            value = (value << 6) | (next & 0x3F);
        }
        // The smallest value each length may encode. The bytes 0xC0 0x80 decode to 0, which is
        // below 0x80 for two bytes, so that overlong form is rejected.
        const std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (value < smallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
            return false;
        }
        index += static_cast<std::size_t>(length);
    }
    return true;
}

// The decimal number a field starts with, after optional blanks; 0 when there is none. Decimal
// only and whatever the locale: hexadecimal forms read as their leading 0.
double fieldValue(const std::string& field) {
    const char* start = field.data();
    const char* const end = start + field.size();
    while (start != end && std::isspace(static_cast<unsigned char>(*start)) != 0) {
        ++start;
    }
    // from_chars accepts no leading plus, so one is skipped. It is kept before a minus so that
    // "+-3" fails and reads 0 rather than -3.
    if (start != end && *start == '+' && start + 1 != end && start[1] != '-') {
        ++start;
    }
    double value = 0.0;
    const std::from_chars_result read = std::from_chars(start, end, value, std::chars_format::general);
    // Out-of-range text such as "1e999" sets an error, and "inf" or "nan" parse as non-finite
    // values, so each of these reads 0.
    return read.ec == std::errc() && std::isfinite(value) ? value : 0.0;
}

}  // namespace

std::optional<UIAccelerationSimulation> parseAccelerationDatagram(const std::string& text) {
    if (!isValidUtf8(text)) {
        return std::nullopt;
    }
    std::vector<std::string> fields;
    std::size_t start = 0;
    // Stops after five fields. "id,1.5,0.1,0.2,0.9,extra" yields the first five and ignores
    // "extra", while "id,1.5,0.1" yields three and is refused.
    while (fields.size() < kUsedFieldCount) {
        const std::size_t comma = text.find(',', start);
        fields.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    if (fields.size() < kUsedFieldCount) {
        return std::nullopt;
    }
    UIAccelerationSimulation sample;
    // Field 1 is the timestamp and goes first, matching the parameter order of initWithTimestamp.
    sample.initWithTimestamp(fieldValue(fields[1]), fieldValue(fields[2]), fieldValue(fields[3]),
                             fieldValue(fields[4]));
    return sample;
}

void AccelerometerSimulation::setListenAddress(const std::string& address, std::uint16_t port) {
    listenAddress = address;
    listenPort = port;
}

AccelerometerSimulation* AccelerometerSimulation::getAccelerometer() {
    if (sharedSimulation == nullptr) {
        // The calling thread becomes the delivery thread, through setUpThreadingSupport inside
        // initialize.
        sharedSimulation = new AccelerometerSimulation();
        sharedSimulation->initialize();
    }
    return sharedSimulation;
}

// The message port's callback drains the queue on the thread whose run loop the port is added to.
AccelerometerSimulation::AccelerometerSimulation() : notificationPort([this] { handleMachMessage(); }) {}

void AccelerometerSimulation::initialize() {
    if (openSocket()) {
        // Without a socket no receive thread starts, but delivery is still set up, so the object
        // works the same apart from never getting samples.
        thread = std::thread([this] { threadLoop(); });
    }
    setUpThreadingSupport();
    // Registered after setUpThreadingSupport, so processNotification runs only once the queue and
    // the owning thread id exist.
    gx::platform::HostNotificationCenter::defaultCenter().addObserver(
        this, kThreadAccelNotification,
        [this](const gx::platform::HostNotification& notification) { processNotification(notification); });
}

bool AccelerometerSimulation::openSocket() {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(listenPort);
    if (inet_pton(AF_INET, listenAddress.c_str(), &address.sin_addr) != 1) {
        gx::platform::platformLog("gx: accelerometer simulation: '%s' is no IPv4 address; no samples will arrive",
                                  gx::platform::excerpt(listenAddress).c_str());
        return false;
    }
    udpSocket = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (udpSocket < 0) {
        gx::platform::platformLog("gx: accelerometer simulation: no socket (%s); no samples will arrive",
                                  std::strerror(errno));
        return false;
    }
    if (bind(udpSocket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        gx::platform::platformLog("gx: accelerometer simulation: cannot listen on %s:%u (%s); no samples will arrive",
                                  listenAddress.c_str(), listenPort, std::strerror(errno));
        close(udpSocket);
        udpSocket = -1;
        return false;
    }
    sockaddr_in bound{};
    socklen_t boundLength = sizeof bound;
    // With port 0 the kernel picks a free port and this reads the one it chose; if binding failed
    // earlier, boundPort_ stays 0.
    if (getsockname(udpSocket, reinterpret_cast<sockaddr*>(&bound), &boundLength) == 0) {
        boundPort_ = ntohs(bound.sin_port);
    }
    return true;
}

void AccelerometerSimulation::threadLoop() {
    char buffer[kReceiveBufferSize];
    while (true) {
        // One byte is kept for the terminator.
        const ssize_t received = recv(udpSocket, buffer, sizeof buffer - 1, 0);
        if (received < 0) {
            // An interrupted call retries; any other error ends the receive thread for good.
            if (errno == EINTR) {
                continue;
            }
            gx::platform::platformLog("gx: accelerometer simulation: receiving stopped (%s)", std::strerror(errno));
            return;
        }
        if (received == 0) {
            // An empty datagram carries nothing to parse.
            continue;
        }
        buffer[received] = '\0';
        // std::string stops at the first NUL, so bytes after an embedded zero are dropped. A
        // datagram longer than 1023 bytes arrives cut short by recv.
        gx::platform::HostNotificationCenter::defaultCenter().post(
            gx::platform::HostNotification{kThreadAccelNotification, std::string(buffer), {}});
    }
}

void AccelerometerSimulation::setUpThreadingSupport() {
    // A second call keeps the first thread id and queue.
    if (notifications) {
        return;
    }
    notifications.emplace();
    notificationThread = std::this_thread::get_id();
    gx::platform::HostRunLoop::main().addPort(&notificationPort);
}

void AccelerometerSimulation::processNotification(const gx::platform::HostNotification& notification) {
    // Off the owning thread the notification is only queued and the port is signalled. The lock is
    // released before send so the draining side can take it.
    if (std::this_thread::get_id() != notificationThread) {
        {
            std::lock_guard<std::mutex> lock(notificationLock);
            notifications->push_back(notification);
        }
        notificationPort.send();
        return;
    }
    const auto* text = std::any_cast<std::string>(&notification.object);
    if (text == nullptr) {
        return;
    }
    const std::optional<UIAccelerationSimulation> sample = parseAccelerationDatagram(*text);
    if (!sample) {
        return;
    }
    // Copied into the member accObject, so the delegate gets a pointer that stays valid but is
    // overwritten by the next sample.
    accObject.initWithTimestamp(sample->timestamp(), sample->x(), sample->y(), sample->z());
    // With no delegate the sample is parsed and stored, then dropped.
    if (accelDelegate != nullptr) {
        accelDelegate->accelerometer(this, &accObject);
    }
}

void AccelerometerSimulation::handleMachMessage() {
    std::unique_lock<std::mutex> lock(notificationLock);
    while (!notifications->empty()) {
        // The entry is moved out before popping, and the lock is released during processing so the
        // receive thread can keep queueing. Emptiness is rechecked under the lock, so entries
        // added meanwhile are drained in the same call.
        const gx::platform::HostNotification notification = std::move(notifications->front());
        notifications->pop_front();
        lock.unlock();
        processNotification(notification);
        lock.lock();
    }
}
