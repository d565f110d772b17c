/*
 * Exercises the quad particle system on a headless director. It covers loading plist definitions
 * in gravity and radius modes, with a texture named by file or given inline, and definitions that
 * fail to load. It also covers the fixed order of random draws at birth, the capacity cap,
 * duration and emission timing, position types, quad corner geometry, drawing with auto-removal,
 * and writing into a batch node's atlas. The fixture gives each test its own scratch folder
 * holding a white 2 × 2 PNG and reseeds `rand`, so pinned values repeat. Parameterised suites
 * derive from the fixture and read their case tables through `GetParam`. Expected numbers are
 * either traced by hand or recomputed with `factorOf` from the same `rand` sequence.
 */
#include "engine/content/GxParticleBatchNode.h"
#include "engine/content/GxParticleRandom.h"
#include "engine/content/GxParticleSystemQuad.h"
#include "engine/content/GxTexture2D.h"
#include "engine/content/GxTextureAtlas.h"
#include "engine/content/GxTextureCache.h"
#include "engine/core/GxFileUtils.h"
#include "tests/CaseNames.h"
#include "tests/engine/content/ParticleFixtures.h"
#include "tests/engine/gl/GLCallCounter.h"
#include "tests/engine/scene/HeadlessDirectorFixture.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

namespace gx::test {
namespace {

using gx::testing::Bytes;
using gx::testing::ParticleDefinition;
using Pixel = platform::HeadlessGLContext::Pixel;

// `kNear` is the tolerance for results that pass through several float steps. `kSeed` goes to
// `srand` in `SetUp` and again before every replayed draw sequence.
constexpr float kNear = 1e-4f;
constexpr unsigned int kSeed = 7;

// The factor a `rand` draw stands for: 2 × (draw / 2^31) − 1, kept to the 24 bits a float holds.
float factorOf(int draw)
{
    // Casting to unsigned makes the shift logical, and dropping 7 of the 31 bits of a non-negative
    // draw leaves 24. Dividing by 2^24 gives a value in [0, 1), so the result lies in [−1, 1). For
    // example, draw 0 gives −1 and draw 2^30 gives 2^23 / 2^24 = 0.5, hence 0.
    return 2.0f * (static_cast<float>(static_cast<unsigned int>(draw) >> 7) / 16777216.0f) - 1.0f;
}

// Each colour encodes to different PNG bytes, so the tests can tell which file or inline image a
// texture came from.
Bytes pngOf(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return gx::testing::encodePng(gx::testing::solidPicture(2, 2, red, green, blue, 255), true);
}

// The headless director (480 × 320 points, one pixel each) with a folder of definitions and images.
class ParticleSystemTest : public HeadlessDirectorFixture {
protected:
    // The 2D projection makes one design point one pixel, so quad vertices and sampled pixels
    // share coordinates.
    void SetUp() override
    {
        HeadlessDirectorFixture::SetUp();
        director->setProjection(kGxDirectorProjection2D);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        // Parameterised test names contain '/', which would otherwise split the name into nested
        // folders.
        std::replace(name.begin(), name.end(), '/', '_');
        // The process id keeps test processes running at the same time from sharing a folder.
        folder = test_support::scratchFolder() + "gx_particles_" + std::to_string(getpid()) + "_" + name + "/";
        // Clears anything left behind by an earlier run that stopped before `TearDown`.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // `dot.png` is the file named by the fixture definitions and used as the texture for the
        // drawing tests.
        write("dot.png", pngOf(255, 255, 255));
        // Reseeding here makes the first emission of every test draw the same factors, which the
        // pinned numbers depend on.
        std::srand(kSeed);
    }

    void TearDown() override
    {
        // The director is torn down before the folder is deleted.
        HeadlessDirectorFixture::TearDown();
        std::filesystem::remove_all(folder);
    }

public:
    // Creates missing parent folders, so names such as "Particles/b.png" work, and returns the
    // full path.
    std::string write(const std::string& name, const Bytes& bytes)
    {
        const std::string path = folder + name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        gx::testing::writeFile(path, bytes);
        return path;
    }

    std::string writeDefinition(const std::string& name, const ParticleDefinition& definition)
    {
        const std::string text = gx::testing::particleDefinitionText(definition);
        return write(name, Bytes(text.begin(), text.end()));
    }

    // Returns whatever `create` returns for the written file, null included; callers assert on it.
    GxParticleSystemQuad* load(const std::string& name, const ParticleDefinition& definition)
    {
        return GxParticleSystemQuad::create(writeDefinition(name, definition).c_str());
    }

    // Tests compare the system's texture pointer with this cache entry to learn which key the
    // texture was loaded under.
    GxTexture2D* cached(const std::string& key)
    {
        return GxTextureCache::sharedTextureCache()->textureForKey(key.c_str());
    }

    std::string folder;
};

TEST_F(ParticleSystemTest, GravityDefinitionWithTextureFileEmitsPinnedParticle)
{
    GxParticleSystemQuad* system = load("fountain.plist", gx::testing::gravityDefinition());
    ASSERT_NE(system, nullptr);
    // The system keeps the full path it was created from.
    EXPECT_EQ(system->getPlistFile(), folder + "fountain.plist");
    EXPECT_EQ(system->getTotalParticles(), 4u);
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 4.0f);
    // The source position moves the node; the birth area stays centred on it.
    EXPECT_FLOAT_EQ(system->getPosition().x, 100.0f);
    EXPECT_FLOAT_EQ(system->getPosition().y, 50.0f);
    EXPECT_FLOAT_EQ(system->getSourcePosition().x, 0.0f);
    EXPECT_TRUE(system->isBlendAdditive());
    EXPECT_FALSE(system->getOpacityModifyRGB());
    ASSERT_NE(system->getTexture(), nullptr);
    // The same pointer as the cache entry under the full path shows that `dot.png` was resolved
    // beside the definition.
    EXPECT_EQ(system->getTexture(), cached(folder + "dot.png"));

    // One emission period is 0.25 s: 0.26 s owes one particle, which then lives its first 0.26 s.
    system->update(0.26f);
    // The next free slot is 1 after one birth.
    ASSERT_EQ(system->getParticleCount(), 1u);
    EXPECT_EQ(system->getParticleIdx(), 1u);
    const gxParticle& particle = system->getParticles()[0];
    // Life is 1 s, so 1 − 0.26 = 0.74 remains.
    EXPECT_NEAR(particle.timeToLive, 0.74f, kNear);
    // Born at the emitter, it has no radial direction yet: no radial or tangential push.
    EXPECT_NEAR(particle.dir.x, 0.0f, kNear);
    EXPECT_NEAR(particle.dir.y, 17.4f, kNear);  // 20 − 10 × 0.26
    // The position advances by the updated velocity: 17.4 × 0.26 = 4.524.
    EXPECT_NEAR(particle.pos.y, 4.524f, kNear);
    EXPECT_NEAR(particle.size, 6.96f, kNear);  // 8 − 4 × 0.26

    const gxV3F_C4B_T2F_Quad& quad = system->getQuads()[0];
    // (1, 0.5, 0.25, 1) faded for 0.26 s towards clear, truncated to bytes.
    EXPECT_EQ(quad.tl.colors.r, 188);
    EXPECT_EQ(quad.tl.colors.g, 94);
    EXPECT_EQ(quad.tl.colors.b, 47);
    EXPECT_EQ(quad.tl.colors.a, 188);
    // Half the size is 3.48, so the corners are x = 0 ± 3.48, top y = 4.524 + 3.48 = 8.004 and
    // bottom y = 4.524 − 3.48 = 1.044.
    EXPECT_NEAR(quad.tl.vertices.x, -3.48f, kNear);
    EXPECT_NEAR(quad.tl.vertices.y, 8.004f, kNear);
    EXPECT_NEAR(quad.br.vertices.x, 3.48f, kNear);
    EXPECT_NEAR(quad.br.vertices.y, 1.044f, kNear);
    EXPECT_FLOAT_EQ(quad.br.texCoords.u, 1.0f);
    EXPECT_FLOAT_EQ(quad.br.texCoords.v, 1.0f);
}

TEST_F(ParticleSystemTest, RadiusDefinitionWithInlineImageEmitsPinnedParticle)
{
    ParticleDefinition definition = gx::testing::radiusDefinition();
    // Without a file name the inline image is the only texture source.
    definition.erase("textureFileName");
    definition["textureImageData"] = gx::testing::inlineImageText(pngOf(255, 0, 0));
    GxParticleSystemQuad* system = load("swirl.plist", definition);
    ASSERT_NE(system, nullptr);
    ASSERT_NE(system->getTexture(), nullptr);
    // A width of 2 shows that the inline PNG was decoded, not just accepted.
    EXPECT_EQ(system->getTexture()->getPixelsWide(), 2u);
    EXPECT_EQ(system->getEmitterMode(), kGxParticleModeRadius);
    EXPECT_FLOAT_EQ(system->getStartRadius(), 10.0f);
    EXPECT_FLOAT_EQ(system->getEndRadius(), 30.0f);
    EXPECT_FLOAT_EQ(system->getEndRadiusVar(), 0.0f);

    system->update(0.26f);
    ASSERT_EQ(system->getParticleCount(), 1u);
    const gxParticle& particle = system->getParticles()[0];
    // The radius grows from 10 towards 30 over a life of 1 s: 10 + 20 × 0.26 = 15.2.
    EXPECT_NEAR(particle.radius, 15.2f, kNear);
    EXPECT_NEAR(particle.angle, 0.408407f, kNear);
    // The position is −(cos angle, sin angle) × radius: 15.2 × cos 0.408407 ≈ 13.950 and 15.2 ×
    // sin 0.408407 ≈ 6.037, both negated.
    EXPECT_NEAR(particle.pos.x, -13.94987f, kNear);
    EXPECT_NEAR(particle.pos.y, -6.036648f, kNear);
}

// The random factors come from `rand`, seeded by `srand`, in the order the birth of a particle draws them.
struct DrawOrderCase {
    // `name` becomes the test name suffix.
    const char* name;
    // `mode` selects the gravity or the radius branch of the draws.
    int mode;
    // `endSize` is either a real size or the sentinel `kGxParticleStartSizeEqualToEndSize`, which
    // skips the end-size draw.
    float endSize;
};

class ParticleDrawOrderTest : public ParticleSystemTest, public ::testing::WithParamInterface<DrawOrderCase> {};

// Every variance is non-zero and distinct, so a swapped, skipped or extra draw changes at least
// one checked field. The expectations replay `rand` from the same seed in the order birth must
// consume it.
TEST_P(ParticleDrawOrderTest, BirthDrawsInTheFixedOrder)
{
    const DrawOrderCase& testCase = GetParam();
    GxParticleSystemQuad* system = GxParticleSystemQuad::create();
    ASSERT_NE(system, nullptr);
    system->setEmitterMode(testCase.mode);
    system->setPositionType(kGxPositionTypeGrouped);
    system->setLife(2.0f);
    system->setLifeVar(0.5f);
    system->setSourcePosition(GxPoint(3.0f, 4.0f));
    system->setPosVar(GxPoint(5.0f, 6.0f));
    system->setStartColor({0.5f, 0.5f, 0.5f, 0.5f});
    system->setStartColorVar({0.1f, 0.2f, 0.3f, 0.4f});
    system->setEndColor({0.4f, 0.4f, 0.4f, 0.4f});
    system->setEndColorVar({0.05f, 0.15f, 0.25f, 0.35f});
    system->setStartSize(20.0f);
    system->setStartSizeVar(7.0f);
    system->setEndSize(testCase.endSize);
    system->setEndSizeVar(9.0f);
    system->setStartSpin(30.0f);
    system->setStartSpinVar(11.0f);
    system->setEndSpin(60.0f);
    system->setEndSpinVar(13.0f);
    system->setAngle(45.0f);
    system->setAngleVar(15.0f);
    system->setSpeed(50.0f);
    system->setSpeedVar(17.0f);
    system->setRadialAccel(5.0f);
    system->setRadialAccelVar(2.0f);
    system->setTangentialAccel(-5.0f);
    system->setTangentialAccelVar(3.0f);
    system->setStartRadius(40.0f);
    system->setStartRadiusVar(19.0f);
    system->setEndRadius(80.0f);
    system->setEndRadiusVar(23.0f);
    system->setRotatePerSecond(90.0f);
    system->setRotatePerSecondVar(29.0f);

    // Seeding before `addParticle` and again before the replay makes both see the same draw
    // sequence.
    std::srand(kSeed);
    ASSERT_TRUE(system->addParticle());
    const gxParticle& particle = system->getParticles()[0];

    std::srand(kSeed);
    // Each call consumes exactly one `rand` draw, so the order of the `next` calls below is the
    // order being tested.
    const auto next = [](float value, float variance) { return value + variance * factorOf(std::rand()); };
    // The clamp keeps the expected life non-negative; with 2 ± 0.5 it cannot fall below 1.5.
    const float life = std::max(0.0f, next(2.0f, 0.5f));
    EXPECT_FLOAT_EQ(particle.timeToLive, life);
    const float x = next(3.0f, 5.0f);
    EXPECT_FLOAT_EQ(particle.pos.x, x);
    EXPECT_FLOAT_EQ(particle.pos.y, next(4.0f, 6.0f));
    // Braced initialisers evaluate left to right, so the r, g, b, a draws happen in that order.
    const gxColor4F start = {next(0.5f, 0.1f), next(0.5f, 0.2f), next(0.5f, 0.3f), next(0.5f, 0.4f)};
    const gxColor4F end = {next(0.4f, 0.05f), next(0.4f, 0.15f), next(0.4f, 0.25f), next(0.4f, 0.35f)};
    EXPECT_FLOAT_EQ(particle.color.r, start.r);
    EXPECT_FLOAT_EQ(particle.color.a, start.a);
    // Colour deltas are per second: (end − start) / life.
    EXPECT_FLOAT_EQ(particle.deltaColor.g, (end.g - start.g) / life);
    EXPECT_FLOAT_EQ(particle.deltaColor.a, (end.a - start.a) / life);
    const float startSize = next(20.0f, 7.0f);
    EXPECT_FLOAT_EQ(particle.size, startSize);
    // With the sentinel no end-size draw is made, so every later draw shifts one place earlier in
    // the sequence.
    if (testCase.endSize == kGxParticleStartSizeEqualToEndSize) {
        EXPECT_EQ(particle.deltaSize, 0.0f);
    } else {
        EXPECT_FLOAT_EQ(particle.deltaSize, (next(testCase.endSize, 9.0f) - startSize) / life);
    }
    const float startSpin = next(30.0f, 11.0f);
    const float endSpin = next(60.0f, 13.0f);
    EXPECT_FLOAT_EQ(particle.rotation, startSpin);
    EXPECT_FLOAT_EQ(particle.deltaRotation, (endSpin - startSpin) / life);
    // The direction is drawn before the mode split and is shared by both branches; 0.017453292 ≈ π
    // / 180 turns degrees into radians.
    const float direction = next(45.0f, 15.0f) * 0.017453292f;
    if (testCase.mode == kGxParticleModeGravity) {
        // In gravity mode, speed, radial acceleration and tangential acceleration follow the
        // direction in that order.
        const float speed = next(50.0f, 17.0f);
        EXPECT_FLOAT_EQ(particle.dir.x, std::cos(direction) * speed);
        EXPECT_FLOAT_EQ(particle.dir.y, std::sin(direction) * speed);
        EXPECT_FLOAT_EQ(particle.radialAccel, next(5.0f, 2.0f));
        EXPECT_FLOAT_EQ(particle.tangentialAccel, next(-5.0f, 3.0f));
    } else {
        // In radius mode, start radius, end radius and rotation per second follow instead, and the
        // direction is kept as the starting angle.
        const float startRadius = next(40.0f, 19.0f);
        EXPECT_FLOAT_EQ(particle.radius, startRadius);
        EXPECT_FLOAT_EQ(particle.deltaRadius, (next(80.0f, 23.0f) - startRadius) / life);
        EXPECT_FLOAT_EQ(particle.angle, direction);
        EXPECT_FLOAT_EQ(particle.angularSpeed, next(90.0f, 29.0f) * 0.017453292f);
    }
}

// The keptSize case reruns gravity mode with the sentinel end size to check the shifted sequence.
INSTANTIATE_TEST_SUITE_P(Modes, ParticleDrawOrderTest,
                         ::testing::Values(DrawOrderCase{"gravity", kGxParticleModeGravity, 10.0f},
                                           DrawOrderCase{"radius", kGxParticleModeRadius, 10.0f},
                                           DrawOrderCase{"keptSize", kGxParticleModeGravity,
                                                         kGxParticleStartSizeEqualToEndSize}),
                         [](const ::testing::TestParamInfo<DrawOrderCase>& info) { return info.param.name; });

// Exact equality means `nextFactor` must scale each successive `rand` draw bit for bit as
// `factorOf` does.
TEST(ParticleRandomTest, SrandSeedsTheFactors)
{
    std::srand(kSeed);
    const int first = std::rand();
    const int second = std::rand();
    std::srand(kSeed);
    EXPECT_EQ(GxParticleRandom::nextFactor(), factorOf(first));
    EXPECT_EQ(GxParticleRandom::nextFactor(), factorOf(second));
}

// A texture name is looked for beside the definition: only its file part counts unless it already
// lies in the definition's folder.
class ParticleTextureNameTest : public ParticleSystemTest, public ::testing::WithParamInterface<const char*> {};

// Three b.png files in three folders, each a different colour, give three different cache keys.
// Any name resolved other than to "Particles/b.png" beside the definition would therefore yield a
// different texture pointer.
TEST_P(ParticleTextureNameTest, TextureIsTakenFromTheDefinitionsFolder)
{
    write("Particles/b.png", pngOf(255, 255, 255));
    write("a/b.png", pngOf(0, 255, 0));
    write("b.png", pngOf(0, 0, 255));
    // The search path lets the relative "Particles/x.plist" resolve, and `getPlistFile` then
    // reports the full path.
    GxFileUtils::sharedFileUtils()->addSearchPath(folder.c_str());
    ParticleDefinition definition = gx::testing::gravityDefinition();
    definition["textureFileName"] = GetParam();
    writeDefinition("Particles/x.plist", definition);

    GxParticleSystemQuad* system = GxParticleSystemQuad::create("Particles/x.plist");
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getPlistFile(), folder + "Particles/x.plist");
    ASSERT_NE(system->getTexture(), nullptr);
    // The cache key is the relative name, not the full path used when loading by full path.
    EXPECT_EQ(system->getTexture(), cached("Particles/b.png"));
}

INSTANTIATE_TEST_SUITE_P(Names, ParticleTextureNameTest,
                         ::testing::Values("a/b.png", "b.png", "Particles/b.png", "/elsewhere/b.png"),
                         [](const auto& info) { return case_names::readable(info.param); });

// Definitions that must not load, and ones that load without a texture.
struct LoadCase {
    const char* name;
    std::function<void(ParticleDefinition&)> change;
    bool loads;
};

class ParticleLoadTest : public ParticleSystemTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(ParticleLoadTest, LoadsOnlyWhatItCanUse)
{
    // The texture file is made missing, so only an inline image in the definition could supply a
    // texture.
    ParticleDefinition definition = gx::testing::gravityDefinition();
    definition["textureFileName"] = "missing.png";
    GetParam().change(definition);
    GxParticleSystemQuad* system = load("case.plist", definition);
    EXPECT_EQ(system != nullptr, GetParam().loads);
    if (system != nullptr) {
        EXPECT_EQ(system->getTexture(), nullptr);
        // Without a texture the system steps but draws nothing.
        system->update(0.3f);
        EXPECT_EQ(system->getParticleCount(), 1u);
        gx::testing::GLCallCounter calls;
        system->draw();
        // Counting starts after `calls` is constructed, so only calls made by `draw` are seen.
        EXPECT_EQ(calls.count("DrawElements"), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Definitions, ParticleLoadTest,
    ::testing::Values(
        LoadCase{"unknownEmitterType", [](ParticleDefinition& d) { d["emitterType"] = "2"; }, false},
        LoadCase{"inlineImageNotBase64", [](ParticleDefinition& d) { d["textureImageData"] = "!!!!"; }, false},
        LoadCase{"inlineImageNotCompressed", [](ParticleDefinition& d) { d["textureImageData"] = "aGVsbG8gd29ybGQ="; },
                 false},
        LoadCase{"inlineImageNotAnImage",
                 [](ParticleDefinition& d) { d["textureImageData"] = gx::testing::inlineImageText({1, 2, 3, 4, 5}); },
                 false},
        LoadCase{"missingFileWithoutInlineImage", [](ParticleDefinition&) {}, true}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return info.param.name; });

TEST_F(ParticleSystemTest, UnreadableDefinitionGivesNull)
{
    // A definition that does not exist and one that is truncated both give null instead of an
    // empty system.
    EXPECT_EQ(GxParticleSystemQuad::create((folder + "absent.plist").c_str()), nullptr);
    write("broken.plist", {'<', 'p', 'l'});
    EXPECT_EQ(GxParticleSystemQuad::create((folder + "broken.plist").c_str()), nullptr);
}

TEST_F(ParticleSystemTest, InlineImagesWithoutFileNameStayApart)
{
    ParticleDefinition red = gx::testing::gravityDefinition();
    red.erase("textureFileName");
    red["textureImageData"] = gx::testing::inlineImageText(pngOf(255, 0, 0));
    ParticleDefinition blue = red;
    blue["textureImageData"] = gx::testing::inlineImageText(pngOf(0, 0, 255));
    GxParticleSystemQuad* first = load("red.plist", red);
    GxParticleSystemQuad* second = load("blue.plist", blue);
    GxParticleSystemQuad* again = load("red.plist", red);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(again, nullptr);
    // Two definitions without a file name must not share a cache entry even though both lack a
    // name.
    EXPECT_NE(first->getTexture(), second->getTexture());
    // One definition's image is still loaded once.
    EXPECT_EQ(first->getTexture(), again->getTexture());
}

// 16-bit indices address 16384 quads: a larger capacity would draw wrapped-around quads.
struct CapacityCase {
    // `make` builds a system by one of the two ways of asking for more particles than the cap.
    const char* name;
    std::function<GxParticleSystemQuad*(ParticleSystemTest&)> make;
};

class ParticleCapacityTest : public ParticleSystemTest, public ::testing::WithParamInterface<CapacityCase> {};

TEST_P(ParticleCapacityTest, CapacityStopsAtWhatIndicesAddress)
{
    GxParticleSystemQuad* system = GetParam().make(*this);
    ASSERT_NE(system, nullptr);
    // 16384 quads × 4 vertices = 65536, every value a 16-bit index can name, so 20000 and 70000
    // are both cut to 16384.
    EXPECT_EQ(system->getTotalParticles(), 16384u);
    ASSERT_EQ(system->getQuads().size(), 16384u);
    ASSERT_EQ(system->getIndices().size(), 6u * 16384u);
    // The last quad's vertices start at 4 × 16383 = 65532; its final index is 65533 and its
    // highest is 65535.
    EXPECT_EQ(system->getIndices().back(), 65533);
    EXPECT_EQ(*std::max_element(system->getIndices().begin(), system->getIndices().end()), 65535);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, ParticleCapacityTest,
    ::testing::Values(CapacityCase{"definition",
                                   [](ParticleSystemTest& test) {
                                       ParticleDefinition definition = gx::testing::gravityDefinition();
                                       definition["maxParticles"] = "20000";
                                       return test.load("many.plist", definition);
                                   }},
                      CapacityCase{"setTotalParticles",
                                   [](ParticleSystemTest&) {
                                       GxParticleSystemQuad* system = GxParticleSystemQuad::create();
                                       system->setTotalParticles(70000);
                                       return system;
                                   }}),
    [](const ::testing::TestParamInfo<CapacityCase>& info) { return info.param.name; });

TEST_F(ParticleSystemTest, DurationStopsEmissionAndFullSystemOwesNothing)
{
    GxParticleSystemQuad* system = GxParticleSystemQuad::create();
    ASSERT_NE(system, nullptr);
    system->setTotalParticles(2);
    system->setEmissionRate(10.0f);
    system->setLife(0.3f);
    system->setDuration(0.5f);
    // 0.25 s at 10 per second owes 2.5 particles; capacity stops it at 2.
    system->update(0.25f);
    EXPECT_EQ(system->getParticleCount(), 2u);
    // Full: the counter stands still, and the particles die.
    system->update(0.1f);
    // Both particles have already lived the 0.25 s step, so 0.05 s remains and a 0.1 s step ends
    // both.
    EXPECT_EQ(system->getParticleCount(), 0u);
    // So no burst follows their deaths.
    system->update(0.02f);
    // 0.02 × 10 = 0.2 owes less than one particle, so a count of zero shows that nothing was
    // banked while the system was full.
    EXPECT_EQ(system->getParticleCount(), 0u);
    EXPECT_TRUE(system->isActive());
    // Past 0.5 s of emission the emitter stops, its clock held at the duration.
    system->update(0.2f);
    EXPECT_FALSE(system->isActive());
    // Exact equality holds because the clock is set to the duration itself, not stepped past it.
    EXPECT_EQ(system->getElapsed(), 0.5f);
    system->update(1.0f);
    EXPECT_EQ(system->getElapsed(), 0.5f);
    EXPECT_EQ(system->getParticleCount(), 0u);

    // Growing loses nothing but the live particles and restarts the emitter; shrinking only counts.
    system->setTotalParticles(200);
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(system->getQuads().size(), 200u);
    system->setTotalParticles(3);
    EXPECT_EQ(system->getTotalParticles(), 3u);
    EXPECT_EQ(system->getQuads().size(), 200u);
}

// Where particles born before the emitter (and its parent) moved are drawn, in the emitter's space.
struct PositionTypeCase {
    const char* name;
    int positionType;
    // The expected quad centre x in the emitter's space after the emitter and its parent each move
    // 20 to the right.
    float drawnX;
};

class ParticlePositionTypeTest : public ParticleSystemTest, public ::testing::WithParamInterface<PositionTypeCase> {};

// The parent starts at x 10 and the emitter at 100. The particle is born, then the emitter moves
// to 120 and the parent to 30. Free gives −40 because both 20-point moves are undone; relative
// gives −20; grouped gives 0.
TEST_P(ParticlePositionTypeTest, MovedEmitterPlacesItsParticles)
{
    GxNode* parent = GxNode::create();
    parent->setPosition(GxPoint(10.0f, 0.0f));
    GxParticleSystemQuad* system = GxParticleSystemQuad::create();
    ASSERT_NE(system, nullptr);
    parent->addChild(system);
    system->setPosition(GxPoint(100.0f, 50.0f));
    system->setPositionType(GetParam().positionType);
    system->setLife(1.0f);
    system->setStartSize(2.0f);
    system->setEndSize(kGxParticleStartSizeEqualToEndSize);
    ASSERT_TRUE(system->addParticle());

    system->setPosition(GxPoint(120.0f, 50.0f));
    parent->setPosition(GxPoint(30.0f, 0.0f));
    // The update rewrites the quad from the particle's position under the chosen position type.
    system->update(0.01f);
    const gxV3F_C4B_T2F_Quad& quad = system->getQuads()[0];
    EXPECT_NEAR((quad.tl.vertices.x + quad.br.vertices.x) / 2.0f, GetParam().drawnX, kNear);
    // Nothing moved vertically, so every type centres the quad at y 0.
    EXPECT_NEAR((quad.tl.vertices.y + quad.br.vertices.y) / 2.0f, 0.0f, kNear);
}

INSTANTIATE_TEST_SUITE_P(Types, ParticlePositionTypeTest,
                         ::testing::Values(
                             // Stays where it was born in the world: both moves are taken back.
                             PositionTypeCase{"free", kGxPositionTypeFree, -40.0f},
                             // Keeps its place relative to the parent: only the emitter's own move is.
                             PositionTypeCase{"relative", kGxPositionTypeRelative, -20.0f},
                             PositionTypeCase{"grouped", kGxPositionTypeGrouped, 0.0f}),
                         [](const ::testing::TestParamInfo<PositionTypeCase>& info) { return info.param.name; });

struct CornerCase {
    // Rotation is in degrees; the corners are those expected for a size-4 particle at (10, 20).
    float rotation;
    GxPoint topLeft, bottomLeft, topRight, bottomRight;
};

class ParticleQuadCornerTest : public ParticleSystemTest, public ::testing::WithParamInterface<CornerCase> {};

// Half of size 4 is 2, so the corners lie at 10 ± 2 and 20 ± 2. At 90 degrees the top-left corner
// takes the top-right place (12, 22), a clockwise quarter turn; at 180 degrees each corner lands
// diagonally opposite.
TEST_P(ParticleQuadCornerTest, SquareTurnsClockwiseByItsRotation)
{
    GxParticleSystemQuad* system = GxParticleSystemQuad::create();
    ASSERT_NE(system, nullptr);
    // A value-initialised particle, so only size, rotation and colour affect the quad.
    gxParticle particle{};
    particle.size = 4.0f;
    particle.rotation = GetParam().rotation;
    particle.color = {1.0f, 1.0f, 1.0f, 1.0f};
    // Writes quad 0 directly, without emission or an update step.
    system->updateQuadWithParticle(&particle, GxPoint(10.0f, 20.0f));
    const gxV3F_C4B_T2F_Quad& quad = system->getQuads()[0];
    const auto expectAt = [](const gxV3F_C4B_T2F& corner, const GxPoint& expected) {
        EXPECT_NEAR(corner.vertices.x, expected.x, kNear);
        EXPECT_NEAR(corner.vertices.y, expected.y, kNear);
    };
    expectAt(quad.tl, GetParam().topLeft);
    expectAt(quad.bl, GetParam().bottomLeft);
    expectAt(quad.tr, GetParam().topRight);
    expectAt(quad.br, GetParam().bottomRight);
}

INSTANTIATE_TEST_SUITE_P(Rotations, ParticleQuadCornerTest,
                         ::testing::Values(CornerCase{0.0f, {8, 22}, {8, 18}, {12, 22}, {12, 18}},
                                           CornerCase{90.0f, {12, 22}, {8, 22}, {12, 18}, {8, 18}},
                                           CornerCase{180.0f, {12, 18}, {12, 22}, {8, 18}, {8, 22}}),
                         [](const auto& info) {
                             // Gives the case names Degrees0, Degrees90 and Degrees180.
                             return "Degrees" + std::to_string(static_cast<int>(info.param.rotation));
                         });

TEST_F(ParticleSystemTest, ParticlesDrawInOneCallAndTheFinishedSystemLeaves)
{
    GxScene* scene = GxScene::create();
    director->runWithScene(scene);
    // One tick so the scene is running before the system joins it.
    tick();

    GxParticleSystemQuad* system = GxParticleSystemQuad::create();
    ASSERT_NE(system, nullptr);
    system->setTexture(GxTextureCache::sharedTextureCache()->addImage((folder + "dot.png").c_str()));
    system->setTotalParticles(20);
    // At 240 per second for 0.05 s, with a life of 0.1 s, several particles are alive together,
    // yet all finish within a few frames.
    system->setEmissionRate(240.0f);
    system->setLife(0.1f);
    system->setDuration(0.05f);
    system->setStartSize(20.0f);
    system->setEndSize(kGxParticleStartSizeEqualToEndSize);
    system->setStartColor({1.0f, 0.0f, 0.0f, 1.0f});
    system->setEndColor({1.0f, 0.0f, 0.0f, 1.0f});
    // Size 20 at the screen centre covers x 230 to 250, so the pixel at x 200 lies outside every
    // particle.
    system->setPosition(GxPoint(240.0f, 160.0f));
    system->setAutoRemoveOnFinish(true);
    scene->addChild(system);
    // The extra reference keeps the system valid after it removes itself, so its parent and
    // running state can still be checked.
    system->retain();

    tick();
    ASSERT_GT(system->getParticleCount(), 1u);
    {
        gx::testing::GLCallCounter calls;
        // Resetting the counter makes it count this frame only.
        gxDrawCount = 0;
        tick();
        // All the live particles go out in a single indexed draw.
        EXPECT_EQ(calls.count("DrawElements"), 1);
        EXPECT_EQ(gxDrawCount, 1u);
    }
    EXPECT_GT(system->getParticleCount(), 1u);
    const Pixel centre = surface.context().pixelAt(240, 160);
    EXPECT_GT(centre[0], 240);
    EXPECT_LT(centre[1] + centre[2], 16);
    const Pixel outside = surface.context().pixelAt(200, 160);
    EXPECT_EQ(outside[0] + outside[1] + outside[2], 0);

    // The 30-frame bound makes a system that never finishes fail the check below rather than loop.
    for (int frame = 0; frame < 30 && system->getParent() != nullptr; ++frame) {
        tick();
    }
    EXPECT_EQ(system->getParent(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_FALSE(system->isRunning());
    // Balances the `retain` above.
    system->release();
}

TEST_F(ParticleSystemTest, BatchedParticlesWriteIntoTheAtlasAndCollapseWhenTheyDie)
{
    auto* atlas = new GxTextureAtlas();
    // The atlas holds 8 quads, room for this system's 4 starting at index 2.
    ASSERT_TRUE(atlas->initWithTexture(GxTextureCache::sharedTextureCache()->addImage((folder + "dot.png").c_str()), 8));
    auto* batch = new GxParticleBatchNode();
    batch->setTextureAtlas(atlas);
    atlas->release();

    auto* system = new GxParticleSystemQuad();
    ASSERT_TRUE(system->initWithTotalParticles(4));
    // The atlas index is set before the batch node, so the system's run of quads starts at atlas
    // quad 2.
    system->setAtlasIndex(2);
    system->setBatchNode(batch);
    // Under a batch node the system keeps no quads of its own; it writes into the atlas.
    EXPECT_TRUE(system->getQuads().empty());
    system->setPositionType(kGxPositionTypeGrouped);
    system->setLife(0.1f);
    system->setStartSize(6.0f);
    system->setEndSize(kGxParticleStartSizeEqualToEndSize);
    system->setPosition(GxPoint(30.0f, 40.0f));
    ASSERT_TRUE(system->addParticle());
    system->update(0.05f);
    // Drawn at the node's position in the batch: this system's run starts at atlas quad 2.
    const gxV3F_C4B_T2F_Quad& quad = atlas->getQuads()[2];
    // With grouped positions the quad is drawn around the node position: 30 − 3 = 27 and 40 + 3 =
    // 43.
    EXPECT_FLOAT_EQ(quad.tl.vertices.x, 27.0f);
    EXPECT_FLOAT_EQ(quad.tl.vertices.y, 43.0f);
    // 0.05 + 0.1 s passes the 0.1 s life, so the particle dies and its atlas quad is zeroed.
    system->update(0.1f);
    EXPECT_EQ(system->getParticleCount(), 0u);
    for (const gxV3F_C4B_T2F* corner : {&quad.tl, &quad.bl, &quad.tr, &quad.br}) {
        EXPECT_EQ(corner->vertices.x, 0.0f);
        EXPECT_EQ(corner->vertices.y, 0.0f);
    }
    system->unscheduleUpdate();
    system->release();
    batch->release();
}

}  // namespace
}  // namespace gx::test
