#pragma once

#include <cstddef>
#include <cstdint>

#include "soundbank/File.h"

namespace soundkit {
namespace studio {

// A view of the open bank file for one sample bank: several sample banks read the same file, each
// keeping its own position. Before reading, the file is moved to the view's position whenever the
// file stands anywhere else, so reads through other views in between never shift this one's data.
// Views of one file are used from one thread at a time.
class SampleFileView : public File {
public:
    explicit SampleFileView(File* bankFile) : bankFile_(bankFile) {}

    Result read(void* buffer, std::size_t size, std::size_t* bytesRead) override;
    Result seek(std::uint64_t position) override;
    std::uint64_t tell() const override { return position_; }
    std::uint64_t size() const override { return bankFile_->size(); }

private:
    File* bankFile_;
    std::uint64_t position_ = 0;
};

}  // namespace studio
}  // namespace soundkit
