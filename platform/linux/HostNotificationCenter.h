#pragma once

#include <any>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace gx::platform {

// A notification of the host: its name, an optional object and optional extra information.
struct HostNotification {
    std::string name;
    std::any object;
    std::any userInfo;
};

// The host's default notification centre, apart from the engine's own: the shell's lifecycle,
// keyboard, controller and accelerometer messages travel through it. Posting is allowed from any
// thread; the handlers run on the posting thread, in order of registration.
class HostNotificationCenter {
public:
    using Handler = std::function<void(const HostNotification&)>;

    static HostNotificationCenter& defaultCenter();

    // An observer is any address that identifies the registration; one observer may register a
    // name once (a second registration of the same pair replaces the handler).
    void addObserver(const void* observer, const std::string& name, Handler handler);
    void removeObserver(const void* observer, const std::string& name);
    void removeObserver(const void* observer);
    void post(const HostNotification& notification);
    void post(const std::string& name);
    std::size_t observerCount(const std::string& name) const;

private:
    struct Registration {
        const void* observer;
        std::string name;
        Handler handler;
    };

    mutable std::mutex mutex_;
    std::vector<Registration> registrations_;
};

}  // namespace gx::platform
