#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace oruk {

// A game event delivered synchronously to a list of observers, first registered first. The
// payload is the event's values, passed to `notify` as they are.
template <typename... Values>
struct notification {
    class observer {
    public:
        virtual ~observer() = default;
        virtual void notify(Values... values) = 0;
    };

    // Not owning: observers add and remove themselves.
    using observer_list = std::vector<observer*>;

    // Walks the live list by index, so an observer that leaves during the call is never reached
    // afterwards and one that joins is reached in the same call.
    static void notifyAll(const observer_list& observers, Values... values) {
        for (std::size_t index = 0; index < observers.size(); ++index) {
            observers[index]->notify(values...);
        }
    }

    // Removes every entry of the observer.
    static void removeAll(observer_list& observers, const observer* leaving) {
        observers.erase(std::remove(observers.begin(), observers.end(), leaving), observers.end());
    }
};

}  // namespace oruk
