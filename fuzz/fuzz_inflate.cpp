// Every reader of compressed or encoded bytes on the same input: the memory inflater, the GXZ container
// (plain and, through a scrambled copy, protected), the gzip file reader, zip entries and base64.
#include "engine/core/GxBase64.h"
#include "engine/core/GxFileUtils.h"
#include "engine/core/ZipUtils.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

// The file readers take paths: the input is served from an in-memory file.
const std::string& inputPath(const uint8_t* data, size_t size) {
    static const int descriptor = memfd_create("fuzz_inflate", 0);
    static const std::string path = "/proc/self/fd/" + std::to_string(descriptor);
    if (ftruncate(descriptor, 0) != 0 || (size > 0 && pwrite(descriptor, data, size, 0) != static_cast<ssize_t>(size))) {
        __builtin_trap();
    }
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    unsigned char* out = nullptr;
    gx::ZipUtils::gxInflateMemoryWithHint(data, static_cast<unsigned>(size), &out, 1024);
    delete[] out;

    std::vector<unsigned char> container(data, data + size);
    gx::ZipUtils::gxInflateGXZData(container.data(), container.size(), &out);
    delete[] out;
    if (size >= 4) {
        std::memcpy(container.data(), "GxZp", 4);
        gx::ZipUtils::gxInflateGXZData(container.data(), container.size(), &out);
        delete[] out;
    }

    // The first read is sized from the input rather than the reader's 512 KiB, so a run costs what its
    // input does and the reader's growth path is taken often.
    const std::string& path = inputPath(data, size);
    gx::ZipUtils::gxInflateGZipFile(path.c_str(), &out, static_cast<unsigned>(std::min<size_t>(size * 4 + 64, 1u << 20)));
    delete[] out;
    unsigned long entrySize = 0;
    delete[] gx::GxFileUtils::sharedFileUtils()->getFileDataFromZip(path.c_str(), "entry", &entrySize);

    gx::base64Decode(data, static_cast<unsigned>(size), &out);
    delete[] out;
    return 0;
}
