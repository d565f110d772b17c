#pragma once

// A running scene on the headless director, pictures made from raw pixels, and fingers driven
// through the GL view as the platform would.

#include "engine/content/GxLabelAtlas.h"
#include "engine/content/GxTexture2D.h"
#include "engine/content/GxTextureCache.h"
#include "engine/core/GxImage.h"
#include "engine/gl/GxGLFunctions.h"
#include "tests/engine/scene/HeadlessDirectorFixture.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace gx::test {

class UISceneFixture : public HeadlessDirectorFixture {
protected:
    void SetUp() override {
        HeadlessDirectorFixture::SetUp();
        director->setProjection(kGxDirectorProjection2D);
        scene = GxScene::create();
        director->runWithScene(scene);
        tick();
    }

    // The GL view's touches are the process's: a finger this test left down would still be down in
    // the next test.
    void TearDown() override {
        while (!fingersDown_.empty()) {
            cancel(0, 0, *fingersDown_.begin());
        }
        HeadlessDirectorFixture::TearDown();
    }

    // A texture of the given size whose pixels come from the colour function of (x, y), row 0 on top.
    template <typename Colour>
    GxTexture2D* picture(const std::string& key, int width, int height, Colour colour) {
        std::vector<std::uint8_t> pixels;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const gxColor4B c = colour(x, y);
                pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
            }
        }
        auto* image = new GxImage();
        EXPECT_TRUE(image->initWithRawData(pixels.data(), width, height, 8));
        GxTexture2D* texture = GxTextureCache::sharedTextureCache()->addUIImage(image, key.c_str());
        image->release();
        return texture;
    }

    // A label of 10 × 10 point characters over a blank character map, serving as a button title.
    GxLabelAtlas* label(const char* text) {
        GxTexture2D* map = picture("characters", 40, 10, [](int, int) { return gxColor4B{255, 255, 255, 255}; });
        auto* atlas = new GxLabelAtlas();
        EXPECT_TRUE(atlas->initWithString(text, map, 10, 10, 'a'));
        atlas->autorelease();
        return atlas;
    }

    // Fingers in view points: origin top left, so y = 320 − the scene's y.
    void touch(void (GxEGLViewProtocol::*phase)(int, intptr_t[], float[], float[]), int id, float x, float sceneY) {
        intptr_t ids[] = {id};
        float xs[] = {x};
        float ys[] = {static_cast<float>(kHeight) - sceneY};
        (view->*phase)(1, ids, xs, ys);
        if (phase == &GxEGLViewProtocol::handleTouchesBegin) {
            fingersDown_.insert(id);
        } else if (phase != &GxEGLViewProtocol::handleTouchesMove) {
            fingersDown_.erase(id);
        }
    }
    void down(float x, float y, int id = 0) { touch(&GxEGLViewProtocol::handleTouchesBegin, id, x, y); }
    void move(float x, float y, int id = 0) { touch(&GxEGLViewProtocol::handleTouchesMove, id, x, y); }
    void up(float x, float y, int id = 0) { touch(&GxEGLViewProtocol::handleTouchesEnd, id, x, y); }
    void cancel(float x, float y, int id = 0) { touch(&GxEGLViewProtocol::handleTouchesCancel, id, x, y); }

    void ticks(int count) {
        for (int i = 0; i < count; ++i) {
            tick();
        }
    }

    GxScene* scene = nullptr;

private:
    std::set<int> fingersDown_;
};

}  // namespace gx::test
