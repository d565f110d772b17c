#include "soundbank/BankFileReader.h"

#include <new>

#include "soundbank/BankChunkIds.h"
#include "soundbank/DiskFile.h"
#include "soundbank/MemoryFile.h"
#include "soundbank/ProjectReader.h"
#include "soundbank/RiffStream.h"

namespace soundkit {
namespace studio {

namespace {

Result foldFormResult(Result result) {
    switch (result) {
        case kResultOk:
        case kResultWrongFormat:
        case kResultInternal:
        case kResultOutOfMemory:
            return result;
        default:
            return kResultMalformedData;
    }
}

Result foldProjectResult(Result result) {
    switch (result) {
        case kResultOk:
        case kResultInternal:
        case kResultOutOfMemory:
        case kResultPluginMissing:
        case kResultAlreadyLoaded:
            return result;
        default:
            return kResultMalformedData;
    }
}

}  // namespace

Result openFile(const BankModel& model, std::unique_ptr<File>* file) {
    const BankSource& source = model.source;
    switch (source.mode) {
        case BankSourceMode::FilePath: {
            std::unique_ptr<DiskFile> disk;
            const Result result = DiskFile::open(source.path, &disk);
            if (result == kResultOk) {
                *file = std::move(disk);
            }
            return result;
        }
        case BankSourceMode::MemoryCopy:
        case BankSourceMode::MemoryInPlace: {
            const std::uint8_t* bytes =
                source.mode == BankSourceMode::MemoryCopy ? source.copiedBytes.data() : source.buffer;
            file->reset(new (std::nothrow) MemoryFile(bytes, source.length));
            return *file ? kResultOk : kResultOutOfMemory;
        }
    }
    return kResultInternal;
}

Result readBank(BankModel& model) {
    std::unique_ptr<File> file;
    Result result = openFile(model, &file);
    if (result != kResultOk) {
        return result;
    }
    RiffStream stream(file.get());
    result = foldFormResult(stream.openForm(chunks::kFormType));
    if (result == kResultOk) {
        const FormatVersion& version = stream.formatVersion();
        if (version.format < kOldestFormatVersion || version.compatible > kNewestCompatibleVersion) {
            result = kResultUnsupportedVersion;
        }
    }
    if (result == kResultOk) {
        result = foldProjectResult(readProject(model, stream));
    }
    if (result == kResultOk) {
        stream.reset();
    }
    return result;
}

}  // namespace studio
}  // namespace soundkit
