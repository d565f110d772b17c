#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace levels::test {

// A folder of its own under the test's working folder, named after the process so that parallel
// runs never share one; removed with everything in it at the end.
class FixtureDirectory {
public:
    FixtureDirectory() : path_(std::filesystem::absolute("fixtures-" + std::to_string(getpid()) + "-" +
                                                         std::to_string(nextIndex()))) {
        std::filesystem::create_directories(path_);
    }
    ~FixtureDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    FixtureDirectory(const FixtureDirectory&) = delete;
    FixtureDirectory& operator=(const FixtureDirectory&) = delete;

    std::string path() const { return path_.string(); }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    static int nextIndex() {
        static int index = 0;
        return index++;
    }

    std::filesystem::path path_;
};

}  // namespace levels::test
