// Writes the starting inputs of the file-format fuzz targets: seed_writer_files SEEDS_FOLDER
#include "engine/core/GxArray.h"
#include "engine/core/GxDictionary.h"
#include "engine/core/GxPropertyList.h"
#include "engine/core/GxString.h"

#include <zip.h>
#include <zlib.h>

#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Writes the bytes as they are in binary mode, replacing any existing file. Failures are not
// reported, which is why this main always returns 0 once the argument count is right.
void writeSeed(const std::string& path, const void* bytes, size_t size) {
    std::ofstream(path, std::ios::binary).write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
}

// Compresses the text in one deflate call. A windowBits of 15 gives a zlib wrapper, and 15 + 16
// gives a gzip wrapper. The buffer is deflateBound plus 32 bytes of slack so that a single
// Z_FINISH call can finish the stream, and it is then cut to total_out.
Bytes deflateBytes(const std::string& text, int windowBits) {
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    Bytes out(deflateBound(&stream, text.size()) + 32);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// Builds a small dictionary (a name string plus an array of three sprite dictionaries) and encodes
// that same dictionary in both XML and binary property-list form.
void writePlistSeeds(const std::string& folder) {
    auto* level = new gx::GxDictionary();
    level->setObject(gx::GxString::create("hero"), "name");
    auto* sprites = new gx::GxArray();
    for (int index = 0; index < 3; ++index) {
        auto* sprite = new gx::GxDictionary();
        sprite->setObject(gx::GxString::create("{{1,2},{3,4}}"), "frame");
        // The tag is the loop index as text, 0 to 2, so the three sprites are not identical.
        sprite->setObject(gx::GxString::create(std::to_string(index)), "tag");
        sprites->addObject(sprite);
        sprite->release();
    }
    level->setObject(sprites, "sprites");
    sprites->release();
    // The file name follows the format: XML goes to level.xml and binary to level.bplist.
    for (const auto format : {gx::GxPropertyList::Format::Xml, gx::GxPropertyList::Format::Binary}) {
        std::string encoded;
        gx::GxPropertyList::encodeDictionary(level, format, encoded);
        writeSeed(folder + (format == gx::GxPropertyList::Format::Xml ? "/level.xml" : "/level.bplist"),
                  encoded.data(), encoded.size());
    }
    level->release();
    // Written by hand because the level dictionary holds only strings and containers. This array
    // has one each of integer, real, boolean, date, data and string elements.
    const std::string typed = "<plist version=\"1.0\"><array><integer>-5</integer><real>0.5</real><true/>"
                              "<date>2020-01-02T03:04:05Z</date><data>AAEC</data><string>s</string></array></plist>";
    writeSeed(folder + "/typed.xml", typed.data(), typed.size());
}

// Packs the same text in each form: raw zlib, gzip, a container with a header, base64 text and a
// zip archive.
void writeInflateSeeds(const std::string& folder) {
    const std::string text = "a texture, a texture, a particle image in base64 and gzip";
    const Bytes zlibStream = deflateBytes(text, 15);
    const Bytes gzipStream = deflateBytes(text, 15 + 16);
    writeSeed(folder + "/zlib", zlibStream.data(), zlibStream.size());
    writeSeed(folder + "/gzip", gzipStream.data(), gzipStream.size());

    // A 16-byte header beginning with 'G','X','Z','!' comes before the zlib stream. Its last byte
    // is set to text.size(), which fits in one byte because the text is shorter than 256
    // characters.
    Bytes container = {'G', 'X', 'Z', '!', 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, static_cast<unsigned char>(text.size())};
    container.insert(container.end(), zlibStream.begin(), zlibStream.end());
    writeSeed(folder + "/gxz", container.data(), container.size());

    // Two base64 lines separated by a newline, each ending in padding, so the decoder must cross a
    // line break and a second padded group.
    const std::string base64 = "SGVyZSBpcyBzb21lIHRleHQ=\nTQ==";
    writeSeed(folder + "/base64", base64.data(), base64.size());

    // A zip archive made with minizip, holding one deflated entry named "entry" that contains the
    // text.
    const std::string zipPath = folder + "/zip";
    zipFile archive = zipOpen(zipPath.c_str(), APPEND_STATUS_CREATE);
    zip_fileinfo info{};
    zipOpenNewFileInZip(archive, "entry", &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION);
    zipWriteInFileInZip(archive, text.data(), static_cast<unsigned>(text.size()));
    zipCloseFileInZip(archive);
    zipClose(archive, nullptr);
}

}  // namespace

// Exits with 2, printing nothing, unless exactly one argument is given. The results of mkdir are
// ignored, so folders that already exist do no harm.
int main(int argc, char** argv) {
    if (argc != 2) {
        return 2;
    }
    const std::string seeds = argv[1];
    mkdir(seeds.c_str(), 0755);
    mkdir((seeds + "/fuzz_plist").c_str(), 0755);
    mkdir((seeds + "/fuzz_inflate").c_str(), 0755);
    writePlistSeeds(seeds + "/fuzz_plist");
    writeInflateSeeds(seeds + "/fuzz_inflate");
    return 0;
}
