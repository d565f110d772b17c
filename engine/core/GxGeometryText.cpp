/*
 * Parses the brace text forms of points, sizes and rectangles. splitWithForm checks one "{a,b}"
 * group and cuts it at commas. The point and size parsers read both pieces as numbers. The
 * rectangle parser first splits its outer group into a point group and a size group, then passes
 * each through splitWithForm. Any failure gives the zero value.
 */
#include "engine/core/GxGeometryText.h"

#include <cstdlib>

namespace gx {

namespace {

constexpr size_t kPairPieces = 2;

// atof reads a leading number and ignores what follows, and text with no number reads as 0:
// "{a,3}" gives (0, 3) and "{1px,2}" gives (1, 2).
float readNumber(const std::string& piece) {
    return static_cast<float>(std::atof(piece.c_str()));
}

}  // namespace

bool splitWithForm(const char* text, std::vector<std::string>& pieces) {
    pieces.clear();
    if (text == nullptr || text[0] == '\0') {
        return false;
    }
    const std::string form(text);
    // Only the first '{' and the first '}' count, and anything outside them is ignored, so
    // "x{1,2}y" parses as {1,2}.
    const size_t open = form.find('{');
    const size_t close = form.find('}');
    if (open == std::string::npos || close == std::string::npos || close < open) {
        return false;
    }
    const std::string inner = form.substr(open + 1, close - open - 1);
    // A nested brace between the first '{' and '}' means the text is not a single pair.
    if (inner.empty() || inner.find_first_of("{}") != std::string::npos) {
        return false;
    }
    size_t start = 0;
    while (true) {
        const size_t comma = inner.find(',', start);
        pieces.push_back(inner.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    // Exactly two non-empty pieces are needed: "{1,2,3}" has three and "{1,}" has an empty second
    // piece, so both fail.
    if (pieces.size() != kPairPieces || pieces[0].empty() || pieces[1].empty()) {
        pieces.clear();
        return false;
    }
    return true;
}

GxPoint GxPointFromString(const char* text) {
    std::vector<std::string> pieces;
    if (!splitWithForm(text, pieces)) {
        return GxPointZero;
    }
    return GxPoint(readNumber(pieces[0]), readNumber(pieces[1]));
}

GxSize GxSizeFromString(const char* text) {
    std::vector<std::string> pieces;
    if (!splitWithForm(text, pieces)) {
        return GxSizeZero;
    }
    return GxSize(readNumber(pieces[0]), readNumber(pieces[1]));
}

GxRect GxRectFromString(const char* text) {
    if (text == nullptr) {
        return GxRectZero;
    }
    const std::string form(text);
    const size_t open = form.find('{');
    size_t close = form.find('}');
    // The rectangle's closing brace is the third '}' found, because in "{{1,2},{3,4}}" the first
    // two close the inner groups. The loop moves forward at most twice and stops early when no
    // brace is left.
    for (int further = 0; further < 2 && close != std::string::npos; ++further) {
        close = form.find('}', close + 1);
    }
    if (open == std::string::npos || close == std::string::npos || close < open) {
        return GxRectZero;
    }
    const std::string content = form.substr(open + 1, close - open - 1);
    const size_t pointEnd = content.find('}');
    if (pointEnd == std::string::npos) {
        return GxRectZero;
    }
    // The first comma after the point's '}' separates the two groups: "{1,2},{3,4}" splits into
    // "{1,2}" and "{3,4}".
    const size_t separator = content.find(',', pointEnd);
    if (separator == std::string::npos) {
        return GxRectZero;
    }
    std::vector<std::string> pointPieces;
    std::vector<std::string> sizePieces;
    if (!splitWithForm(content.substr(0, separator).c_str(), pointPieces) ||
        !splitWithForm(content.substr(separator + 1).c_str(), sizePieces)) {
        return GxRectZero;
    }
    return GxRect(readNumber(pointPieces[0]), readNumber(pointPieces[1]), readNumber(sizePieces[0]),
                  readNumber(sizePieces[1]));
}

}  // namespace gx
