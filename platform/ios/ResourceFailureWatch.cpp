/*
 * Installs, for the watch's lifetime, a handler that prints each resource failure it receives as
 * one line on standard error, and latches the first failure that is not recoverable.
 * resourceFailureLine adds the resource folder only for a file path that does not start with '/'.
 */
#include "platform/ios/ResourceFailureWatch.h"

#include "platform/linux/Excerpt.h"

#include <cstdio>
#include <utility>

ResourceFailureWatch::ResourceFailureWatch(std::string resourceFolder) : resourceFolder_(std::move(resourceFolder)) {
    gx::setResourceFailureHandler([this](const gx::ResourceFailure& failure) { onFailure(failure); });
}

ResourceFailureWatch::~ResourceFailureWatch() {
    // The handler captures this object, so it is cleared before the object goes away.
    gx::setResourceFailureHandler(nullptr);
}

void ResourceFailureWatch::onFailure(const gx::ResourceFailure& failure) {
    // Once the run is ending, what else fails follows from the first failure.
    if (failed_) {
        return;
    }
    // A recoverable failure leaves failed_ false, so failures after it are still printed.
    failed_ = !failure.recoverable;
    std::fprintf(stderr, "oruk: %s\n", resourceFailureLine(failure, resourceFolder_).c_str());
}

std::string resourceFailureLine(const gx::ResourceFailure& failure, const std::string& resourceFolder) {
    // An empty path counts as not starting with '/', so it also gets the folder named.
    const bool found = !failure.file.empty() && failure.file.front() == '/';
    return "the resource file " + gx::platform::pathExcerpt(failure.file) +
           (found ? "" : " in the resource folder " + gx::platform::pathExcerpt(resourceFolder)) + " " +
           failure.problem;
}
