// Every name the game's code asks for is in the built bundle, and each file loads at every resolution
// class with its frames at their size.
#include "engine/content/GxSpriteFrame.h"
#include "engine/content/GxSpriteFrameCache.h"
#include "engine/content/GxTexture2D.h"
#include "engine/content/GxTextureCache.h"
#include "engine/core/GxArray.h"
#include "engine/core/GxDictionary.h"
#include "engine/core/GxFileUtils.h"
#include "engine/core/GxGeometryText.h"
#include "engine/core/GxString.h"
#include "tests/tools/artkit/BundleExpectations.h"
#include "tests/tools/artkit/ResolutionWindow.h"

#include <gtest/gtest.h>

#include <set>

namespace artkit::test {

// A function-local static is built on first use, so tables registered from other files' static
// initializers find it ready, whatever order those initializers run in.
std::vector<BundleExpectation>& bundleExpectations() {
    static std::vector<BundleExpectation> expectations;
    return expectations;
}

// Each expectation is moved into the shared list; returning true lets a caller use the call to
// initialize a namespace-scope const bool.
bool expectInBundle(std::vector<BundleExpectation> expectations) {
    for (BundleExpectation& expectation : expectations) {
        bundleExpectations().push_back(std::move(expectation));
    }
    return true;
}

namespace {

// A null dictionary gives an empty string, so a missing sheet or section produces names that match
// no expectation.
std::string text(gx::GxDictionary* dictionary, const char* key) {
    return dictionary != nullptr ? dictionary->valueForKey(key)->getString() : "";
}

// Gives null when the dictionary is null or the value is not a dictionary, so chained lookups
// carry the null along.
gx::GxDictionary* child(gx::GxDictionary* dictionary, const char* key) {
    return dictionary != nullptr ? dynamic_cast<gx::GxDictionary*>(dictionary->objectForKey(key)) : nullptr;
}

class BuiltBundle : public ::testing::TestWithParam<ResolutionClass> {
protected:
    // Every check after this reads files as the resolution class under test sees them.
    void SetUp() override { ASSERT_TRUE(window.open(GX_BUNDLE_DIR, GetParam())); }

    void checkFrameList(const BundleExpectation& expectation) {
        gx::GxSpriteFrameCache* cache = gx::GxSpriteFrameCache::sharedSpriteFrameCache();
        cache->addSpriteFramesWithFile(expectation.file.c_str());
        for (const ExpectedFrame& expected : expectation.frames) {
            gx::GxSpriteFrame* frame = cache->spriteFrameByName(expected.name.c_str());
            ASSERT_NE(frame, nullptr) << expected.name;
            // A width of 0 means any size. Otherwise the point size must match and the pixel width
            // must be points times scale, e.g. 20 points at scale 2 gives 40 pixels.
            if (expected.width != 0) {
                EXPECT_FLOAT_EQ(frame->getRect().size.width, expected.width) << expected.name;
                EXPECT_FLOAT_EQ(frame->getRect().size.height, expected.height) << expected.name;
                EXPECT_FLOAT_EQ(frame->getRectInPixels().size.width, expected.width * GetParam().scale) << expected.name;
            }
        }
    }

    void checkImage(const BundleExpectation& expectation) {
        gx::GxTexture2D* texture = gx::GxTextureCache::sharedTextureCache()->addImage(expectation.file.c_str());
        ASSERT_NE(texture, nullptr);
        // The image's pixel size must be its 1× point size times the class scale, e.g. 480×320 at
        // scale 2 needs 960×640.
        EXPECT_EQ(texture->getPixelsWide(), static_cast<unsigned>(expectation.width * GetParam().scale));
        EXPECT_EQ(texture->getPixelsHigh(), static_cast<unsigned>(expectation.height * GetParam().scale));
    }

    // The sheets' images at this resolution hold every sprite's frame, given in points.
    void checkSheetDocument(const BundleExpectation& expectation) {
        const std::string path = gx::GxFileUtils::sharedFileUtils()->fullPathForFilename(expectation.file.c_str());
        gx::GxDictionary* document = gx::GxDictionary::createWithContentsOfFileThreadSafe(path.c_str());
        ASSERT_NE(document, nullptr);
        std::set<std::pair<std::string, std::string>> sprites;
        for (gx::GxObject* item : *dynamic_cast<gx::GxArray*>(document->objectForKey("SHEETS_INFO"))) {
            auto* sheet = dynamic_cast<gx::GxDictionary*>(item);
            gx::GxTexture2D* texture =
                gx::GxTextureCache::sharedTextureCache()->addImage(text(sheet, "SheetImage").c_str());
            ASSERT_NE(texture, nullptr) << text(sheet, "SheetImage");
            gx::GxDictionary* infos = child(sheet, "Sheet_Sprites_Info");
            for (gx::GxDictElement* element = infos->getFirstElement(); element; element = element->getNext()) {
                // Sprite names are kept with the name of their sheet, so the same sprite name in
                // two sheets stays two separate entries.
                sprites.insert({text(sheet, "SheetName"), element->getStrKeyString()});
                const gx::GxRect frame = gx::GxRectFromString(
                    text(child(dynamic_cast<gx::GxDictionary*>(element->getObject()), "TextureProperties"), "Frame")
                        .c_str());
                // The frame's far edge in points times the scale must lie inside the image, e.g. x
                // 10 plus width 20 at scale 4 needs at least 120 pixels.
                EXPECT_LE((frame.origin.x + frame.size.width) * GetParam().scale, texture->getPixelsWide());
                EXPECT_LE((frame.origin.y + frame.size.height) * GetParam().scale, texture->getPixelsHigh());
            }
        }
        for (const auto& sprite : expectation.sprites) {
            EXPECT_EQ(sprites.count(sprite), 1u) << sprite.first << " " << sprite.second;
        }
        std::set<std::string> animations;
        for (gx::GxObject* item : *dynamic_cast<gx::GxArray*>(document->objectForKey("ST_ANIMATIONS_LIST"))) {
            auto* animation = dynamic_cast<gx::GxDictionary*>(item);
            animations.insert(text(animation, "UniqueName"));
            for (gx::GxObject* frame : *dynamic_cast<gx::GxArray*>(animation->objectForKey("Frames"))) {
                // An animation frame must name a sprite of the animation's own sheet; a sprite
                // with that name in another sheet does not count.
                EXPECT_EQ(sprites.count({text(animation, "SheetName"),
                                         text(dynamic_cast<gx::GxDictionary*>(frame), "spriteframe")}),
                          1u)
                    << text(animation, "UniqueName");
            }
        }
        for (const std::string& name : expectation.animations) {
            EXPECT_EQ(animations.count(name), 1u) << name;
        }
        // The document is released here because it was made by a create call.
        document->release();
    }

    ResolutionWindow window;
};

TEST_P(BuiltBundle, HoldsEveryNameTheGameAsksForAtItsSize) {
    // The test fails when nothing is registered, so a build that links no tables cannot pass with
    // nothing checked.
    ASSERT_FALSE(bundleExpectations().empty());
    for (const BundleExpectation& expectation : bundleExpectations()) {
        // Each failure inside the loop carries the name of the file whose expectation it was
        // checking.
        SCOPED_TRACE(expectation.file);
        switch (expectation.kind) {
        case BundleExpectation::Kind::FrameList:
            checkFrameList(expectation);
            break;
        case BundleExpectation::Kind::Image:
            checkImage(expectation);
            break;
        case BundleExpectation::Kind::SheetDocument:
            checkSheetDocument(expectation);
            break;
        }
    }
}

// One run for each resolution class, each named by resolutionName.
INSTANTIATE_TEST_SUITE_P(ResolutionClasses, BuiltBundle, ::testing::ValuesIn(kResolutionClasses), resolutionName);

}  // namespace

}  // namespace artkit::test
