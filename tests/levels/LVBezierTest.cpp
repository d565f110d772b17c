/*
 * Tests LVBezier nodes built from level JSON. The checks cover how curves are sampled into path
 * points and line vertices, the Box2D body made of one chain along the path plus a polygon for
 * each tile, the cases that get no body, the GL state that drawing leaves behind, the border and
 * image flags, and lookup by name through nested layers. curve and bezier build the node JSON.
 * BezierTest::make builds through the fixture's dictionary and keep, and image writes a PNG into
 * the fixture directory.
 */
#include "levels/LVBezier.h"

#include "engine/content/GxTexture2D.h"
#include "engine/gl/GxGLFunctions.h"
#include "engine/gl/GxShaderCache.h"
#include "levels/LVLayer.h"
#include "platform/linux/PngWriter.h"
#include "tests/levels/LevelLoaderFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using nlohmann::json;

// Shared by expectPoint and the chain vertex checks; the sampled arc uses a looser 1e-3.
constexpr float kTolerance = 1e-4f;

void expectPoint(const gx::GxPoint& point, float x, float y) {
    EXPECT_NEAR(point.x, x, kTolerance);
    EXPECT_NEAR(point.y, y, kTolerance);
}

json curve(json start, json startControl, json endControl, json end) {
    return {{"StartPoint", start}, {"StartControlPoint", startControl}, {"EndControlPoint", endControl},
            {"EndPoint", end}};
}

// A bezier node; level points run downward from the top-left of the 480 × 320 screen.
json bezier(const char* name, json curves, json texture = json::object(), json physics = json::object()) {
    // "UniqueName" is always overwritten. "IsDrawable" and the physics "Type" are added only when
    // missing, so a body of type 0 is the default and any case can override either key.
    texture["UniqueName"] = name;
    texture.emplace("IsDrawable", true);
    physics.emplace("Type", 0);
    return {{"NodeType", "LVBezier"}, {"TextureProperties", texture}, {"Curves", curves},
            {"PhysicsProperties", physics}};
}

class BezierTest : public levels::test::LevelLoaderFixture {
protected:
    LVBezier* make(const json& node) { return keep(LVBezier::bezierWithDictionary(dictionary(node))); }

    // A one-colour square image of the given side lengths.
    std::string image(const char* name, int width, int height) {
        const std::string path = directory.file(name);
        // Four bytes per pixel, every one set to 200, so the image has a single colour.
        std::vector<std::uint8_t> pixels(static_cast<size_t>(width * height) * 4, 200);
        EXPECT_TRUE(gx::platform::writePngFromBottomUpRows(path, width, height, pixels));
        return path;
    }
};

TEST_F(BezierTest, CurvesAreSampledIntoPathPointsAndBorderSegments) {
    LVBezier* arc = make(bezier("arc", json::array({curve({0, 320}, {0, 220}, {100, 220}, {100, 320})})));
    const std::vector<gx::GxPoint>& points = arc->pathPoints();
    // The curve is sampled at t steps of 0.04, which gives 25 segments and 26 points including
    // both ends. Level y is flipped into node y as 320 minus y, so (0,320) becomes (0,0).
    ASSERT_EQ(points.size(), 26u);
    expectPoint(points.front(), 0, 0);
    expectPoint(points.back(), 100, 0);
    // In node coordinates the arc runs (0,0), (0,100), (100,100), (100,0).
    for (size_t index = 0; index + 1 < points.size(); ++index) {
        // The loop stops before the last point. x is the cubic with x controls 0, 0, 100, 100, and
        // y, whose controls are 0, 100, 100, 0, reduces to 300t(1−t). At t = 0.5 that gives (50,
        // 75).
        const float t = 0.04f * static_cast<float>(index);
        SCOPED_TRACE(t);
        EXPECT_NEAR(points[index].x, 100 * (3 * t * t * (1 - t) + t * t * t), 1e-3f);
        EXPECT_NEAR(points[index].y, 300 * t * (1 - t), 1e-3f);
    }
    // 25 segments with two vertices each.
    EXPECT_EQ(arc->lineVertices().size(), 50u);

    const json lines = json::array({curve({0, 0}, {0, 0}, {0, 0}, {10, 0}), curve({10, 0}, {0, 0}, {0, 0}, {20, 10})});
    LVBezier* simple = make(bezier("simple", lines, {{"IsSimpleLine", true}}));
    // With "IsSimpleLine", only the curves' end points are kept and the shared point appears once,
    // giving 3 points. (20,10) becomes (20,310) after the flip, and the two segments give 4
    // vertices.
    ASSERT_EQ(simple->pathPoints().size(), 3u);
    expectPoint(simple->pathPoints()[2], 20, 310);
    EXPECT_EQ(simple->lineVertices().size(), 4u);

    LVBezier* hidden = make(bezier("hidden", lines, {{"IsSimpleLine", true}, {"IsDrawable", false}}));
    // "IsDrawable" false keeps the path but builds no line vertices.
    EXPECT_EQ(hidden->pathPoints().size(), 3u);
    EXPECT_TRUE(hidden->lineVertices().empty());
}

TEST_F(BezierTest, BodyIsAChainAlongThePathAndAPolygonPerTile) {
    // The middle curve has no length: its start repeats the point before it.
    const json lines = json::array({curve({0, 320}, {}, {}, {64, 320}), curve({64, 320}, {}, {}, {64, 320}),
                                    curve({64, 320}, {}, {}, {128, 256})});
    const json tiles = json::array({json::array({"{0,320}", "{64,320}", "{0,256}"}),
                                    json::array({"{0,0}", "{1,0}"})});
    // In node coordinates the path is (0,0), (64,0), (64,0), (128,64). After the repeat is
    // dropped, the chain holds three vertices, and 64 points become 2.0 in the world. Of the
    // tiles, the triangle becomes a polygon and the two-point one is skipped. Every fixture takes
    // "Friction" and "Category" from the physics properties.
    LVBezier* ground = make(bezier("ground", lines, {{"IsSimpleLine", true}},
                                   {{"Type", 0}, {"Friction", 0.5}, {"TileVertices", tiles}, {"Category", 4}}));
    b2Body* body = ground->getBody();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(reinterpret_cast<LVBezier*>(body->GetUserData().pointer), ground);
    int chains = 0;
    int polygons = 0;
    for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
        EXPECT_FLOAT_EQ(fixture->GetFriction(), 0.5f);
        EXPECT_EQ(fixture->GetFilterData().categoryBits, 4);
        if (fixture->GetType() == b2Shape::e_chain) {
            ++chains;
            const auto* chain = static_cast<const b2ChainShape*>(fixture->GetShape());
            ASSERT_EQ(chain->m_count, 3) << "the repeated point is dropped";
            EXPECT_NEAR(chain->m_vertices[1].x, 2.0f, kTolerance);
            EXPECT_NEAR(chain->m_vertices[2].y, 2.0f, kTolerance);
        } else if (fixture->GetType() == b2Shape::e_polygon) {
            ++polygons;
            EXPECT_EQ(static_cast<const b2PolygonShape*>(fixture->GetShape())->m_count, 3);
        }
    }
    EXPECT_EQ(chains, 1);
    EXPECT_EQ(polygons, 1) << "a two-point tile has no area";
    EXPECT_TRUE(ground->isTouchedAtPoint(gx::GxPoint(10, 10)));
    EXPECT_FALSE(ground->isTouchedAtPoint(gx::GxPoint(200, 200)));
}

TEST_F(BezierTest, NoBodyForPathsShortCurvesAndUnknownTypes) {
    const json lines = json::array({curve({0, 0}, {}, {}, {10, 0})});
    // Neither a path, nor a node with no curves, nor a type of 3 or -1 gets a body. The world's
    // body count proves that none was made and left unattached.
    const json nodes[] = {bezier("path", lines, {{"IsSimpleLine", true}, {"IsPath", true}}),
                          bezier("empty", json::array(), {{"IsSimpleLine", true}}),
                          bezier("typeThree", lines, {{"IsSimpleLine", true}}, {{"Type", 3}}),
                          bezier("negative", lines, {{"IsSimpleLine", true}}, {{"Type", -1}})};
    for (const json& node : nodes) {
        SCOPED_TRACE(node.dump());
        EXPECT_EQ(make(node)->getBody(), nullptr);
    }
    EXPECT_EQ(world->GetBodyCount(), 0);
}

TEST_F(BezierTest, DrawingKeepsTheLineWidthAndWrapsOnlyPowerOfTwoTextures) {
    const json tiles = json::array({json::array({"{0,320}", "{64,320}", "{0,256}"})});
    const json lines = json::array({curve({0, 0}, {}, {}, {10, 0})});
    const struct {
        const char* file;
        int width;
        int height;
        GLint wrap;
    } images[] = {{"square.png", 16, 16, GL_REPEAT}, {"odd.png", 12, 10, GL_CLAMP_TO_EDGE}};
    for (const auto& picture : images) {
        SCOPED_TRACE(picture.file);
        LVBezier* tiled = make(bezier("tiled", lines,
                                      {{"IsSimpleLine", true}, {"LineWidth", 5}, {"Opacity", 1},
                                       {"ImageFile", image(picture.file, picture.width, picture.height)}},
                                      {{"TileVertices", tiles}}));
        ASSERT_NE(tiled->texture(), nullptr);
        // The line width is set to 1 before drawing. Reading 1 afterwards shows that draw restores
        // the width it changed for "LineWidth" 5.
        gx::gxGL().LineWidth(1.0f);
        tiled->draw();
        GLfloat width = 0.0f;
        glGetFloatv(GL_LINE_WIDTH, &width);
        EXPECT_FLOAT_EQ(width, 1.0f);
        glBindTexture(GL_TEXTURE_2D, tiled->texture()->getName());
        GLint wrap = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
        // The 16×16 texture is wrapped with GL_REPEAT, while the 12×10 one gets GL_CLAMP_TO_EDGE.
        EXPECT_EQ(wrap, picture.wrap);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

TEST_F(BezierTest, DocumentFlagsForBorderAndImage) {
    const json lines = json::array({curve({0, 0}, {}, {}, {10, 0})});
    const struct {
        json texture;
        bool border;
    } cases[] = {{json::object(), true}, {{{"DrawBorder", false}}, false}, {{{"DrawBorder", true}}, true}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.texture.dump());
        // "DrawBorder" is true when the key is absent.
        EXPECT_EQ(make(bezier("b", lines, entry.texture))->drawsBorder(), entry.border);
    }
    // "No Image" and the empty name both mean no texture, and then the node draws with the
    // position-colour shader.
    for (const char* file : {"No Image", ""}) {
        LVBezier* plain = make(bezier("plain", lines, {{"ImageFile", file}}));
        EXPECT_EQ(plain->texture(), nullptr);
        EXPECT_EQ(plain->getShaderProgram(),
                  gx::GxShaderCache::sharedShaderCache()->programForKey(gx::kGxShaderPositionColor));
    }
}

TEST_F(BezierTest, LayersBuildBeziersAndFindThemByName) {
    const json lines = json::array({curve({0, 0}, {}, {}, {10, 0})});
    json level = {{"NODES_INFO",
                   json::array({{{"NodeType", "LVLayer"},
                                 {"Children", json::array({bezier("top", lines),
                                                           {{"NodeType", "LVLayer"},
                                                            {"Children", json::array({bezier("deep", lines)})}}})}}})}};
    // Each bezier has the default type 0 and so gets a body, which gives two in the world. "deep"
    // is found through the nested layer, and releasing the loader destroys both bodies.
    build(level);
    ASSERT_NE(loader->mainLayer()->bezierWithUniqueName("top"), nullptr);
    ASSERT_NE(loader->mainLayer()->bezierWithUniqueName("deep"), nullptr);
    EXPECT_EQ(loader->mainLayer()->bezierWithUniqueName("none"), nullptr);
    EXPECT_EQ(world->GetBodyCount(), 2);
    releaseLoader();
    EXPECT_EQ(world->GetBodyCount(), 0);
}

}  // namespace
