#pragma once

#include <stdexcept>
#include <string>

namespace artkit {

// A source the art cannot be built from. The message is one line naming the file and the problem.
class ArtError : public std::runtime_error {
public:
    ArtError(const std::string& file, const std::string& problem);
    // A message that names its file already, "FILE: problem", as the tools' shared readers and writers
    // give it.
    explicit ArtError(const std::string& message);
};

}  // namespace artkit
