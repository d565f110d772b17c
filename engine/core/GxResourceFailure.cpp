#include "engine/core/GxResourceFailure.h"

#include <utility>

namespace gx {

namespace {

ResourceFailureHandler& installedHandler() {
    static ResourceFailureHandler handler;
    return handler;
}

}  // namespace

void setResourceFailureHandler(ResourceFailureHandler handler) {
    installedHandler() = std::move(handler);
}

void reportResourceFailure(const ResourceFailure& failure) {
    // A copy: the handler may install another while it runs.
    const ResourceFailureHandler handler = installedHandler();
    if (handler) {
        handler(failure);
    }
}

}  // namespace gx
