/*
 * Fills a BundleCatalog from bundle files chosen by their extension. Sheet documents are parsed as
 * property lists into PackedSheet lists and animation name sets, and PNG files contribute the
 * width and height read from their header. Entries are keyed by file name alone, without the
 * directory. Failures of every kind (unreadable file, wrong extension, wrong content) surface as
 * std::invalid_argument carrying an excerpt of the path, and hasImage then tells whether a name is
 * a plain image or the image of any catalogued sheet.
 */
#include "tools/levelkit/BundleCatalog.h"

#include "engine/core/GxArray.h"
#include "engine/core/GxDictionary.h"
#include "engine/core/GxGeometryText.h"
#include "engine/core/GxPropertyList.h"
#include "engine/core/GxString.h"
#include "tools/common/Excerpt.h"
#include "tools/common/InputFile.h"

#include <filesystem>
#include <iterator>
#include <stdexcept>

namespace levelkit {

namespace {

// Signature (8 bytes), chunk length (4), chunk type (4), width (4) and height (4): 24 bytes must
// be present before the size can be read.
constexpr std::size_t kPngHeaderSize = 24;
constexpr unsigned char kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::string readFile(const std::string& path) {
    std::string bytes;
    std::string error;
    if (!tools::readInputFile(path, &bytes, &error)) {
        throw std::invalid_argument(error);
    }
    return bytes;
}

// Yields an empty string for a null dictionary, so lookups can be chained through children that
// may be absent or of another type.
std::string textOf(gx::GxDictionary* dictionary, const char* key) {
    return dictionary != nullptr ? dictionary->valueForKey(key)->getString() : std::string();
}

template <typename Container>
Container* childOf(gx::GxDictionary* dictionary, const char* key) {
    // Null when the dictionary is null or the stored value is not a Container, so a wrong type
    // reads as missing.
    return dictionary != nullptr ? dynamic_cast<Container*>(dictionary->objectForKey(key)) : nullptr;
}

PackedSheet sheetOf(gx::GxDictionary* sheetInfo) {
    PackedSheet sheet;
    sheet.name = textOf(sheetInfo, "SheetName");
    sheet.image = textOf(sheetInfo, "SheetImage");
    if (auto* sprites = childOf<gx::GxDictionary>(sheetInfo, "Sheet_Sprites_Info")) {
        // Each entry of Sheet_Sprites_Info is one sprite: its key is the sprite's name, and the
        // Frame text of its TextureProperties gives place and size.
        for (gx::GxDictElement* element = sprites->getFirstElement(); element != nullptr; element = element->getNext()) {
            auto* texture = childOf<gx::GxDictionary>(dynamic_cast<gx::GxDictionary*>(element->getObject()),
                                                      "TextureProperties");
            const gx::GxRect frame = gx::GxRectFromString(textOf(texture, "Frame").c_str());
            PackedSprite sprite;
            sprite.name = element->getStrKeyString();
            // The casts truncate frame values to whole points, e.g. an origin x of 12.7 becomes
            // 12.
            sprite.x = static_cast<int>(frame.origin.x);
            sprite.y = static_cast<int>(frame.origin.y);
            sprite.width = static_cast<int>(frame.size.width);
            sprite.height = static_cast<int>(frame.size.height);
            sheet.sprites.push_back(sprite);
        }
    }
    return sheet;
}

void addSheetDocument(BundleCatalog& catalog, const std::filesystem::path& path) {
    const std::string bytes = readFile(path.string());
    gx::GxDictionary* document = gx::GxPropertyList::createDictionaryWithData(bytes.data(), bytes.size());
    auto* sheets = childOf<gx::GxArray>(document, "SHEETS_INFO");
    auto* animations = childOf<gx::GxArray>(document, "ST_ANIMATIONS_LIST");
    // Both lists are required; the dictionary is released before throwing so a refused file does
    // not keep it alive.
    if (sheets == nullptr || animations == nullptr) {
        if (document != nullptr) {
            document->release();
        }
        throw std::invalid_argument(tools::pathExcerpt(path.string()) + ": not a sheet document");
    }
    const std::string name = path.filename().string();
    // operator[] creates the entry on first use; a second file of the same name appends its sheets
    // after the first's, and lookups that search from the back then prefer the later ones.
    std::vector<PackedSheet>& packed = catalog.sheets[name];
    for (gx::GxObject* sheet : *sheets) {
        packed.push_back(sheetOf(dynamic_cast<gx::GxDictionary*>(sheet)));
    }
    // Duplicate animation names collapse into one entry of the set.
    std::set<std::string>& animationNames = catalog.animations[name];
    for (gx::GxObject* animation : *animations) {
        animationNames.insert(textOf(dynamic_cast<gx::GxDictionary*>(animation), "UniqueName"));
    }
    document->release();
}

int bigEndian32(const std::string& bytes, std::size_t at) {
    int value = 0;
    // Most significant byte first: bytes 00 00 01 E0 give 480.
    for (std::size_t index = at; index < at + 4; ++index) {
        value = (value << 8) | static_cast<unsigned char>(bytes[index]);
    }
    return value;
}

void addImage(BundleCatalog& catalog, const std::filesystem::path& path) {
    const std::string bytes = readFile(path.string());
    // The size test comes first, so comparing the eight signature bytes never reads past the end
    // of a short file.
    if (bytes.size() < kPngHeaderSize ||
        !std::equal(std::begin(kPngSignature), std::end(kPngSignature), bytes.begin(),
                    [](unsigned char expected, char actual) { return expected == static_cast<unsigned char>(actual); })) {
        throw std::invalid_argument(tools::pathExcerpt(path.string()) + ": not a PNG image");
    }
    // The header chunk's width and height follow the signature, the chunk length and its type.
    catalog.images[path.filename().string()] = {bigEndian32(bytes, 16), bigEndian32(bytes, 20)};
}

}  // namespace

// Plain images are checked first; otherwise every sheet of every document is scanned for a
// matching image file name.
bool BundleCatalog::hasImage(const std::string& name) const {
    if (images.count(name) != 0) {
        return true;
    }
    for (const auto& [document, documentSheets] : sheets) {
        for (const PackedSheet& sheet : documentSheets) {
            if (sheet.image == name) {
                return true;
            }
        }
    }
    return false;
}

void addBundleFile(BundleCatalog& catalog, const std::string& path) {
    const std::filesystem::path file(path);
    // The extension must match exactly, so ".PNG" or ".Sheet" is refused.
    if (file.extension() == ".sheet") {
        addSheetDocument(catalog, file);
    } else if (file.extension() == ".png") {
        addImage(catalog, file);
    } else {
        throw std::invalid_argument(tools::pathExcerpt(path) +
                                    ": neither a sheet document (.sheet) nor an image (.png)");
    }
}

}  // namespace levelkit
