/*
 * Reads a description file whole under a size cap, after refusing anything that is not a regular
 * file.
 */
#include "tools/common/InputFile.h"

#include "tools/common/Excerpt.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace tools {

std::string largerThanAnInputMayBe() {
    // The cap is reported in whole mebibytes: 64<<20 shifted right by 20 gives 64.
    return "larger than " + std::to_string(kMaxInputBytes >> 20) + " MiB";
}

bool readInputFile(const std::string& path, std::string* text, std::string* error) {
    // Without O_NONBLOCK opening a pipe would wait for a writer; it is refused below instead.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        *error = pathExcerpt(path) + ": " + std::strerror(errno);
        return false;
    }
    // Once fdopen succeeds the stream owns the descriptor, so fclose alone closes it on every
    // later return.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(::fdopen(descriptor, "rb"), &std::fclose);
    if (!file) {
        *error = pathExcerpt(path) + ": " + std::strerror(errno);
        ::close(descriptor);
        return false;
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        *error = pathExcerpt(path) + ": not a regular file";
        return false;
    }
    text->clear();
    char block[65536];
    std::size_t count = 0;
    while ((count = std::fread(block, 1, sizeof block, file.get())) > 0) {
        // The check comes before the append, so the text never grows past the cap; a file of
        // exactly kMaxInputBytes is accepted.
        if (text->size() + count > kMaxInputBytes) {
            *error = pathExcerpt(path) + ": " + largerThanAnInputMayBe();
            return false;
        }
        text->append(block, count);
    }
    // fread returns zero both at end of file and on an error; ferror tells them apart.
    if (std::ferror(file.get())) {
        *error = pathExcerpt(path) + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace tools
