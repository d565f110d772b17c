#pragma once

#include <mutex>
#include <unordered_set>

#include "soundbank/Result.h"

namespace soundkit {

// A call through a handle whose object the kit has freed. The kit's results have no code of their
// own for it: it is an invalid argument, as for a bank that was unloaded.
constexpr Result kResultInvalidHandle = kResultInvalidArgument;

// The game holds the kit's objects by plain pointer and may call through one after the kit has
// freed it (a released instance that played out, anything after the system's release). Objects of
// each kind are listed here from construction to destruction, and every call first asks whether
// its own address is listed, without touching the object. A freed address that a new object of
// the same kind reuses makes an old handle reach that object: harmless, never freed memory.
template <typename Object>
class LiveHandles {
public:
    static void add(const Object* object) {
        std::lock_guard<std::mutex> lock(state().mutex);
        state().objects.insert(object);
    }
    static void remove(const Object* object) {
        std::lock_guard<std::mutex> lock(state().mutex);
        state().objects.erase(object);
    }
    static bool contains(const Object* object) {
        std::lock_guard<std::mutex> lock(state().mutex);
        return state().objects.count(object) != 0;
    }
    // How many objects of the kind exist now.
    static std::size_t count() {
        std::lock_guard<std::mutex> lock(state().mutex);
        return state().objects.size();
    }

private:
    struct State {
        std::mutex mutex;
        std::unordered_set<const Object*> objects;
    };
    // Kept for the whole process: objects still held by the kit's systems are freed at exit,
    // after function-local statics made later than those systems are gone.
    static State& state() {
        static State* const kept = new State;
        return *kept;
    }
};

}  // namespace soundkit
