#pragma once

#include "engine/core/GxResourceFailure.h"

#include <string>

// Watches a run for the game's resource files. While it lives, every resource failure the game tells is
// said in one line on standard error; the first one the game cannot go on from ends the run (the shell
// asks `failed` before every frame and exits with its resources status).
class ResourceFailureWatch {
public:
    // The folder the run takes its resources from, named beside a file that no search path holds.
    explicit ResourceFailureWatch(std::string resourceFolder);
    ~ResourceFailureWatch();
    ResourceFailureWatch(const ResourceFailureWatch&) = delete;
    ResourceFailureWatch& operator=(const ResourceFailureWatch&) = delete;

    // A resource the game cannot go on without has failed.
    bool failed() const { return failed_; }

private:
    void onFailure(const gx::ResourceFailure& failure);

    std::string resourceFolder_;
    bool failed_ = false;
};

// The failure's line for the user, without the program's name: "the resource file FILE PROBLEM".
std::string resourceFailureLine(const gx::ResourceFailure& failure, const std::string& resourceFolder);
