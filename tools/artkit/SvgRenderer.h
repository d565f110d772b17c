#pragma once

#include "tools/artkit/Picture.h"

#include <string>

// The renderer's handle, as its own header names it.
typedef struct _RsvgHandle RsvgHandle;

namespace artkit {

// The size an SVG source is drawn for, in points at 1×: its width and height in px, whole numbers,
// equal to its viewBox size when it has one.
struct DesignSize {
    int width = 0;
    int height = 0;
};

// One parsed SVG source, ready to be drawn at any scale. Throws ArtError naming the file when it is
// not a readable SVG or its size breaks the rules above.
class SvgSource {
public:
    explicit SvgSource(const std::string& path);
    ~SvgSource();
    SvgSource(const SvgSource&) = delete;
    SvgSource& operator=(const SvgSource&) = delete;

    const std::string& path() const { return path_; }
    DesignSize size() const { return size_; }
    // The drawing at scale × its design size, on a transparent ground.
    Picture render(int scale) const;

private:
    std::string path_;
    DesignSize size_;
    RsvgHandle* handle_ = nullptr;
};

}  // namespace artkit
