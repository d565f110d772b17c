/*
 * An event description handle enters the live-handle set on construction and leaves it on
 * destruction. Each public call first checks that the handle is live, then checks its output
 * pointer. Instance creation and counting go to the shared Playback. The layer and parameter lists
 * are planned once, lazily, on first request, and then cached.
 */
#include "soundkit/EventDescription.h"

#include <cstring>

#include "soundkit/LiveHandles.h"
#include "soundkit/Playback.h"

namespace soundkit {
namespace studio {

EventDescription::EventDescription(Playback& playback, std::shared_ptr<const Event> event)
    : playback_(playback), event_(std::move(event)) {
    LiveHandles<EventDescription>::add(this);
}

EventDescription::~EventDescription() { LiveHandles<EventDescription>::remove(this); }

Result EventDescription::createInstance(EventInstance** instance) {
    if (!LiveHandles<EventDescription>::contains(this)) {
        return kResultInvalidHandle;
    }
    if (instance == nullptr) {
        return kResultInvalidArgument;
    }
    return playback_.createInstance(*this, instance);
}

bool EventDescription::positional() const {
    for (const NamedValue& value : event_->namedValues) {
        // The event is positional as soon as any named value with the positional name is non-zero;
        // the search stops at that first match.
        if (value.name == kPositionalValueName && value.value != 0) {
            return true;
        }
    }
    return false;
}

Result EventDescription::is3D(bool* is3D) const {
    if (!LiveHandles<EventDescription>::contains(this)) {
        return kResultInvalidHandle;
    }
    if (is3D == nullptr) {
        return kResultInvalidArgument;
    }
    *is3D = positional();
    return kResultOk;
}

Result EventDescription::getID(Guid* id) const {
    if (!LiveHandles<EventDescription>::contains(this)) {
        return kResultInvalidHandle;
    }
    if (id == nullptr) {
        return kResultInvalidArgument;
    }
    *id = event_->id;
    return kResultOk;
}

Result EventDescription::getInstanceCount(int* count) const {
    if (!LiveHandles<EventDescription>::contains(this)) {
        return kResultInvalidHandle;
    }
    if (count == nullptr) {
        return kResultInvalidArgument;
    }
    *count = playback_.instanceCount(*this);
    return kResultOk;
}

// The returned reference stays valid while this description lives, since later calls do not plan
// again.
const std::vector<EventLayer>& EventDescription::layers() {
    plan();
    return layers_;
}

const std::vector<std::shared_ptr<const Parameter>>& EventDescription::parameters() {
    plan();
    return parameters_;
}

void EventDescription::plan() {
    // planned_ is set before the planning calls, so repeated calls return the cached lists even
    // when those lists came back empty.
    if (planned_) {
        return;
    }
    planned_ = true;
    layers_ = playback_.planLayers(*event_);
    parameters_ = playback_.eventParameters(*event_);
}

}  // namespace studio
}  // namespace soundkit
