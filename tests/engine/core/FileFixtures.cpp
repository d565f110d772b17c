#include "tests/engine/core/FileFixtures.h"

#include <gtest/gtest.h>
#include <zip.h>
#include <zlib.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace gx::testing {

std::string freshDirectory(const std::string& name) {
    const std::string path = ::testing::TempDir() + "gx_core_" + name + "_" + std::to_string(getpid());
    EXPECT_EQ(std::system(("rm -rf '" + path + "' && mkdir -p '" + path + "'").c_str()), 0);
    return path;
}

void writeFile(const std::string& path, const Bytes& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(file.good()) << path;
}

void writeFile(const std::string& path, const std::string& text) {
    writeFile(path, bytesOf(text));
}

Bytes readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool fileExists(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0;
}

Bytes bytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

Bytes patternedBytes(std::size_t size) {
    Bytes bytes(size);
    uint32_t state = 12345;
    for (std::size_t index = 0; index < size; ++index) {
        state = state * 1103515245u + 12345u;
        bytes[index] = static_cast<unsigned char>((index / 7) % 251) ^ static_cast<unsigned char>((state >> 24) & 3);
    }
    return bytes;
}

namespace {

Bytes deflateWithWindowBits(const Bytes& data, int windowBits) {
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY), Z_OK);
    Bytes out(deflateBound(&stream, data.size()) + 32);
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

}  // namespace

Bytes zlibCompress(const Bytes& data) {
    return deflateWithWindowBits(data, 15);
}

Bytes gzipCompress(const Bytes& data) {
    return deflateWithWindowBits(data, 15 + 16);
}

void writeZipArchive(const std::string& path, const std::vector<std::pair<std::string, Bytes>>& entries,
                     bool compressed) {
    zipFile archive = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(archive, nullptr);
    for (const auto& [name, contents] : entries) {
        zip_fileinfo info{};
        ASSERT_EQ(zipOpenNewFileInZip(archive, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                      compressed ? Z_DEFLATED : 0, Z_DEFAULT_COMPRESSION),
                  ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(archive, contents.data(), static_cast<unsigned>(contents.size())), ZIP_OK);
        ASSERT_EQ(zipCloseFileInZip(archive), ZIP_OK);
    }
    ASSERT_EQ(zipClose(archive, nullptr), ZIP_OK);
}

}  // namespace gx::testing
