#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "soundbank/BankFileReader.h"
#include "soundbank/BankModel.h"
#include "soundbank/ChunkHeader.h"
#include "soundbank/MemoryFile.h"
#include "soundbank/ProjectReader.h"
#include "soundbank/PropertyList.h"
#include "soundbank/Result.h"
#include "soundbank/RiffStream.h"
#include "tools/bankwriter/BankWriter.h"
#include "tools/bankwriter/ChunkWriter.h"

namespace soundbank_test {

using soundkit::Guid;
using soundkit::Result;
namespace studio = soundkit::studio;

// A distinct non-zero GUID per number.
inline Guid makeGuid(std::uint32_t number) {
    Guid guid;
    guid.data1 = number;
    guid.data2 = 0x1234;
    guid.data3 = 0x5678;
    guid.data4 = {0x9a, 0xbc, 0xde, 0xf0, 1, 2, 3, static_cast<std::uint8_t>(number)};
    return guid;
}

// Reads a whole bank from bytes in memory.
inline Result readBankBytes(const std::vector<std::uint8_t>& bytes, studio::BankModel& bank) {
    soundkit::MemoryFile file(bytes.data(), bytes.size());
    studio::RiffStream stream(&file);
    return studio::readBankForm(bank, stream);
}

// Offset of the format version word in banks the writer makes: "RIFF" head (12), "FMT " head (8).
constexpr std::size_t kFormatVersionOffset = 20;

// Rewrites the format version of written bytes, so that a bank written by the rules of one
// version is read by those of another.
inline void patchFormatVersion(std::vector<std::uint8_t>& bytes, std::uint32_t version) {
    for (int i = 0; i < 4; ++i) {
        bytes[kFormatVersionOffset + i] = static_cast<std::uint8_t>(version >> (8 * i));
    }
}

// A stream standing inside a LIST "TEST" of a "FEV " form at the given version, holding what
// `writeContent` wrote: the place where a list reader calls an object reader.
class ObjectStream {
public:
    static constexpr studio::ChunkId kTestList = studio::chunkId("TEST");

    ObjectStream(std::uint32_t version, const std::function<void(bankwriter::ChunkWriter&)>& writeContent) {
        bankwriter::ChunkWriter writer;
        writer.beginRiff(studio::chunkId("FEV "));
        writer.beginChunk(studio::chunkId("FMT "));
        writer.writeUInt32(version);
        writer.writeUInt32(version);
        writer.endChunk();
        writer.beginList(kTestList);
        writeContent(writer);
        writer.endChunk();
        writer.endChunk();
        bytes_ = writer.bytes();
        file_ = std::make_unique<soundkit::MemoryFile>(bytes_.data(), bytes_.size());
        stream_ = std::make_unique<studio::RiffStream>(file_.get());
        openResult_ = stream_->openForm(studio::chunkId("FEV "));
        if (openResult_ == soundkit::kResultOk) {
            openResult_ = stream_->findChunk(studio::ChunkKind::List, kTestList, &list_);
        }
    }

    studio::RiffStream& stream() { return *stream_; }
    Result openResult() const { return openResult_; }
    const studio::ChunkHeader& list() const { return list_; }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
    std::unique_ptr<soundkit::MemoryFile> file_;
    std::unique_ptr<studio::RiffStream> stream_;
    studio::ChunkHeader list_;
    Result openResult_ = soundkit::kResultOk;
};

// A stream over a single plain chunk "DATA" holding raw bytes, with the chunk open: for value
// primitives.
class ValueStream {
public:
    static constexpr studio::ChunkId kDataChunk = studio::chunkId("DATA");

    explicit ValueStream(const std::function<void(bankwriter::ChunkWriter&)>& writeValues, std::uint32_t version = 80)
        : objects_(version, [&](bankwriter::ChunkWriter& writer) {
              writer.beginChunk(kDataChunk);
              writeValues(writer);
              writer.endChunk();
          }) {
        openResult_ = objects_.openResult();
        if (openResult_ == soundkit::kResultOk) {
            openResult_ = objects_.stream().findChunk(studio::ChunkKind::Plain, kDataChunk, &data_);
        }
    }

    studio::RiffStream& stream() { return objects_.stream(); }
    Result openResult() const { return openResult_; }
    const studio::ChunkHeader& data() const { return data_; }

private:
    ObjectStream objects_;
    studio::ChunkHeader data_;
    Result openResult_ = soundkit::kResultOk;
};

}  // namespace soundbank_test
