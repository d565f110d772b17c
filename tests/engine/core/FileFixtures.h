#pragma once

#include <string>
#include <utility>
#include <vector>

// Small writers for the fixtures the file tests build for themselves.
namespace gx::testing {

using Bytes = std::vector<unsigned char>;

// An empty folder unique to this test process (removed and made again).
std::string freshDirectory(const std::string& name);

void writeFile(const std::string& path, const Bytes& bytes);
void writeFile(const std::string& path, const std::string& text);
Bytes readFile(const std::string& path);
bool fileExists(const std::string& path);

Bytes bytesOf(const std::string& text);
// Repetitive but not trivially periodic data that compresses well.
Bytes patternedBytes(std::size_t size);

// zlib stream (with its zlib header) and gzip stream of the bytes.
Bytes zlibCompress(const Bytes& data);
Bytes gzipCompress(const Bytes& data);

// A zip archive holding the entries (name, contents), written with the archive library.
void writeZipArchive(const std::string& path, const std::vector<std::pair<std::string, Bytes>>& entries,
                     bool compressed = true);

}  // namespace gx::testing
