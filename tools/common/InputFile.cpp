#include "tools/common/InputFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace tools {

bool readInputFile(const std::string& path, std::string* text, std::string* error) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        *error = path + ": " + std::strerror(errno);
        return false;
    }
    text->clear();
    char block[65536];
    std::size_t count = 0;
    while ((count = std::fread(block, 1, sizeof block, file.get())) > 0) {
        if (text->size() + count > kMaxInputBytes) {
            *error = path + ": larger than " + std::to_string(kMaxInputBytes >> 20) + " MiB";
            return false;
        }
        text->append(block, count);
    }
    if (std::ferror(file.get())) {
        *error = path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace tools
