/*
 * Keeps a mutex-guarded list of observer, name and handler registrations, and calls the matching
 * handlers when a name is posted. Adding and removing edit the list under the lock. Posting copies
 * the matching handlers under the lock and calls them after releasing it, so a handler removed
 * during a post can still be called once by that post.
 */
#include "platform/linux/HostNotificationCenter.h"

#include <algorithm>

namespace gx::platform {

HostNotificationCenter& HostNotificationCenter::defaultCenter() {
    // Never destroyed: threads that outlive main() may still post while the process exits.
    static HostNotificationCenter* center = new HostNotificationCenter();
    return *center;
}

// A linear search keeps each observer and name pair unique. A repeat replaces the handler in
// place, so its turn in posting order stays that of the first registration.
void HostNotificationCenter::addObserver(const void* observer, const std::string& name, Handler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (Registration& registration : registrations_) {
        if (registration.observer == observer && registration.name == name) {
            registration.handler = std::move(handler);
            return;
        }
    }
    registrations_.push_back({observer, name, std::move(handler)});
}

void HostNotificationCenter::removeObserver(const void* observer, const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    registrations_.erase(std::remove_if(registrations_.begin(), registrations_.end(),
                                        [&](const Registration& registration) {
                                            return registration.observer == observer && registration.name == name;
                                        }),
                         registrations_.end());
}

// Drops every registration of this observer, whatever its name.
void HostNotificationCenter::removeObserver(const void* observer) {
    std::lock_guard<std::mutex> lock(mutex_);
    registrations_.erase(std::remove_if(registrations_.begin(), registrations_.end(),
                                        [&](const Registration& registration) { return registration.observer == observer; }),
                         registrations_.end());
}

void HostNotificationCenter::post(const HostNotification& notification) {
    // Handlers run outside the lock, on a copy, so they may register, unregister or post again.
    std::vector<Handler> handlers;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const Registration& registration : registrations_) {
            if (registration.name == notification.name) {
                handlers.push_back(registration.handler);
            }
        }
    }
    for (const Handler& handler : handlers) {
        handler(notification);
    }
}

// The object and user information stay empty std::any values.
void HostNotificationCenter::post(const std::string& name) {
    post(HostNotification{name, {}, {}});
}

// Counts registrations, so each distinct observer of the name counts once.
std::size_t HostNotificationCenter::observerCount(const std::string& name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<std::size_t>(std::count_if(registrations_.begin(), registrations_.end(),
                                                  [&](const Registration& registration) { return registration.name == name; }));
}

}  // namespace gx::platform
