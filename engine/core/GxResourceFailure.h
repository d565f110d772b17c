#pragma once

#include <functional>
#include <string>

namespace gx {

// A file the game asked a loader for and could not use. The loaders answer null or false as ever; they
// also tell it here, once, so that the program can decide whether its run can go on without the file.
struct ResourceFailure {
    // The full path, or the name as asked when no search path holds it.
    std::string file;
    // What is wrong with it, to follow the file's name: "is missing", "is truncated or damaged", ...
    std::string problem;
    // The game goes on without the file (the problem says what it does instead).
    bool recoverable = false;
};

using ResourceFailureHandler = std::function<void(const ResourceFailure&)>;

// The program's handler; without one (the default) a failure is only the loader's own result.
void setResourceFailureHandler(ResourceFailureHandler handler);
void reportResourceFailure(const ResourceFailure& failure);

}  // namespace gx
