/*
 * Extends the world fixture with a level node and a sample level description. Its helpers write a
 * description to a plist file in the fixture folder, then load it, or build it with LevelLoader.
 * build adds the objects, gravity and boundaries to the world, then pops the autorelease pool so
 * that only retained objects survive. releaseLoader releases any loader and drains the pool, and
 * TearDown runs it before the base teardown so the level is gone before the world is.
 */
#pragma once

#include "engine/core/GxPoolManager.h"
#include "engine/scene/GxLayer.h"
#include "levels/LevelLoader.h"
#include "tests/levels/LevelWorldFixture.h"
#include "tools/levelkit/LevelWriter.h"

#include <nlohmann/json.hpp>

#include <string>

namespace levels::test {

using nlohmann::json;

// A physics description with one 32 × 32 shape at the body's centre and density 1, shared by every
// sprite of the sample level.
inline json dynamicBox() {
    return {{"Type", 2},
            {"GravityScale", 1},
            {"LinearVelocity", {0, 0}},
            {"ST_ComplexShapes",
             json::array({{{"LVShapePositionOffset", {0, 0}}, {"LVWidth", 32}, {"LVHeight", 32}, {"Density", 1}}})}};
}

class LevelLoaderFixture : public LevelWorldFixture {
protected:
    void SetUp() override {
        LevelWorldFixture::SetUp();
        // The level node is kept so it survives the pool pops that build and releaseLoader
        // perform.
        levelNode = keep(gx::GxLayer::create());
    }

    void TearDown() override {
        releaseLoader();
        LevelWorldFixture::TearDown();
    }

    // Two crates and a ball at the top, a spike in a sub-layer, and boundaries around twice the screen.
    json levelDescription() const {
        // Tag 7 is shared by crateA, crateB and spike, and the spike sits in the sub-layer "deep".
        // The world rectangle is 960 wide, twice the 480 safe frame.
        json crateA = spriteNode("crateA", "crate", {{"Position", {100, 50}}, {"Tag", 7}}, dynamicBox());
        json crateB = spriteNode("crateB", "crate", {{"Position", {200, 50}}, {"Tag", 7}}, dynamicBox());
        json ball = spriteNode("ball", "ball", {{"Position", {300, 50}}, {"Tag", 3}}, dynamicBox());
        json spike = spriteNode("spike", "spike", {{"Position", {20, 300}}, {"Tag", 7}}, dynamicBox());
        json subLayer = {{"NodeType", "LVLayer"}, {"UniqueName", "deep"}, {"Children", json::array({spike})}};
        return {{"ScenePreference",
                 {{"SafeFrame", {480, 320}}, {"BackgroundColor", {0.5, 0.25, 1, 0}}, {"Device", 0}}},
                {"WBInfo",
                 {{"WBRect", {0, 0, 960, 320}},
                  {"TagLeft", 11},
                  {"TagRight", 12},
                  {"TagTop", 13},
                  {"TagBottom", 14},
                  {"Friction", 0.25},
                  {"Category", 2}}},
                {"Gravity", {0, -9}},
                {"NODES_INFO",
                 json::array({{{"NodeType", "LVLayer"},
                               {"UniqueName", "main"},
                               {"ZOrder", 4},
                               {"Children", json::array({crateA, crateB, ball, subLayer})}}})}};
    }

    // A write failure is reported through EXPECT, so the path is still returned and the load that
    // follows fails on its own.
    std::string writeLevel(const json& description, const char* name = "level.plist") {
        std::string error;
        const std::string path = directory.file(name);
        EXPECT_TRUE(levelkit::writeLevelDocument(description, {}, path, &error)) << error;
        return path;
    }

    // Any previous loader is released first, so at most one loader exists at a time.
    LevelLoader* load(const json& description) {
        releaseLoader();
        loader = new LevelLoader(writeLevel(description));
        return loader;
    }

    LevelLoader* build(const json& description) {
        load(description);
        EXPECT_TRUE(loader->addObjectsToWorld(world.get(), levelNode));
        loader->createGravity(world.get());
        loader->createPhysicBoundaries(world.get());
        // The frame ends: only what the level keeps stays alive.
        gx::GxPoolManager::sharedPoolManager()->pop();
        return loader;
    }

    // The pool is popped even when there is no loader, to drain objects autoreleased since the
    // last pop.
    void releaseLoader() {
        if (loader != nullptr) {
            loader->release();
            loader = nullptr;
        }
        gx::GxPoolManager::sharedPoolManager()->pop();
    }

    gx::GxLayer* levelNode = nullptr;
    LevelLoader* loader = nullptr;
};

}  // namespace levels::test
