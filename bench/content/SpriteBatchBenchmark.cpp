// N moving, blended 32 x 32 sprites drawn through a sprite batch node, against the same quads drawn
// with raw GL calls (same program, one buffer upload and one indexed draw per frame), in one run and
// interleaved frame by frame on a 960 x 640 headless context. Reports ms per frame of both and the
// ratio engine / raw. A second pair of runs leaves glibc's malloc trim threshold at its default, to
// show what returning the renderer's per-frame buffers to the kernel costs.

#include "engine/content/GxSprite.h"
#include "engine/content/GxSpriteBatchNode.h"
#include "engine/content/GxTexture2D.h"
#include "engine/content/GxTextureAtlas.h"
#include "engine/content/GxTextureCache.h"
#include "engine/core/GxConfiguration.h"
#include "engine/core/GxImage.h"
#include "engine/gl/GxGLFunctions.h"
#include "engine/gl/GxGLProgram.h"
#include "engine/gl/GxGLStateCache.h"
#include "engine/gl/GxGPUInfoGathering.h"
#include "engine/gl/GxShaderCache.h"
#include "engine/gl/mxGLMatrix.h"
#include "engine/gl/mxMat4.h"
#include "engine/scene/GxDirector.h"
#include "platform/linux/HeadlessGLContext.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cstddef>
#include <vector>

namespace {

// The headless context's size and the projection's extents. spritePosition keeps every centre 16
// pixels inside them.
constexpr int kWidth = 960;
constexpr int kHeight = 640;
// Matches the 32 x 32 texture, so the raw quads come out the same size as the sprites.
constexpr float kSpriteSide = 32.0f;
// glibc's default trim threshold, and the raised one the program sets at start-up.
constexpr int kDefaultTrimThreshold = 128 * 1024;
constexpr int kRaisedTrimThreshold = 512 * 1024 * 1024;

// Engine side (texture, batch node, sprites) and raw-GL side (quads, indices, buffers) of one run,
// both drawn from the same positions. Scene holds no reference of its own on the sprites:
// buildScene releases its own after addChild, so the pointers stay valid only while the batch
// keeps them.
struct Scene {
    gx::GxTexture2D* texture = nullptr;
    gx::GxSpriteBatchNode* batch = nullptr;
    std::vector<gx::GxSprite*> sprites;
    std::vector<gx::gxV3F_C4B_T2F_Quad> rawQuads;
    std::vector<GLushort> rawIndices;
    // [0] is the vertex buffer, refilled every raw frame; [1] is the index buffer, filled once in
    // buildScene.
    GLuint rawBuffers[2] = {0, 0};
};

// Every pixel has the same colour with alpha 160 of 255, so blending does real work on every
// fragment. The texture goes into the shared cache under a fixed key, which destroyScene purges.
gx::GxTexture2D* halfTransparentTexture() {
    std::vector<std::uint8_t> pixels(32 * 32 * 4);
    for (std::size_t index = 0; index < pixels.size(); index += 4) {
        pixels[index] = 200;
        pixels[index + 1] = 120;
        pixels[index + 2] = 40;
        pixels[index + 3] = 160;
    }
    auto* image = new gx::GxImage();
    image->initWithRawData(pixels.data(), 32, 32, 8);
    gx::GxTexture2D* texture = gx::GxTextureCache::sharedTextureCache()->addUIImage(image, "bench_sprite");
    image->release();
    return texture;
}

// For example, index 1 at frame 0 gives x = 37 % 928 + 16 = 53 and y = 53 % 608 + 16 = 69. Centres
// stay within x 16..943 and y 16..623, so a 32-pixel quad stays on screen. Each new frame moves
// every sprite one pixel diagonally, wrapping at the edges.
gx::GxPoint spritePosition(int index, int frame) {
    return gx::GxPoint(static_cast<float>((index * 37 + frame) % (kWidth - 32) + 16),
                       static_cast<float>((index * 53 + frame) % (kHeight - 32) + 16));
}

// Maps pixel coordinates onto the 960 x 640 target with the origin at bottom left. The model-view
// matrix is left as identity, so the raw quads' pixel vertices are used as they are.
void setProjection() {
    gx::mxMat4 orthographic;
    gx::mxMat4OrthographicProjection(&orthographic, 0, kWidth, 0, kHeight, -1024, 1024);
    gx::mxGLMatrixMode(gx::kMxGLProjection);
    gx::mxGLLoadIdentity();
    gx::mxGLMultMatrix(&orthographic);
    gx::mxGLMatrixMode(gx::kMxGLModelView);
    gx::mxGLLoadIdentity();
}

Scene buildScene(int count) {
    Scene scene;
    scene.texture = halfTransparentTexture();
    scene.batch = gx::GxSpriteBatchNode::create(scene.texture, static_cast<std::uint32_t>(count));
    // Balances the release in destroyScene.
    scene.batch->retain();
    for (int index = 0; index < count; ++index) {
        auto* sprite = new gx::GxSprite();
        sprite->initWithTexture(scene.texture);
        sprite->setPosition(spritePosition(index, 0));
        scene.batch->addChild(sprite);
        scene.sprites.push_back(sprite);
        sprite->release();
    }
    // Sized once here; rawFrame overwrites each quad in place.
    scene.rawQuads.resize(static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index) {
        // Six indices per quad, for triangles (0,1,2) and (3,2,1) over rawFrame's vertex order;
        // e.g. index 2 gives 8,9,10,11,10,9. GLushort limits this to 16384 quads; 10000 sprites
        // reach index 39999.
        const auto first = static_cast<GLushort>(index * 4);
        scene.rawIndices.insert(scene.rawIndices.end(), {first, static_cast<GLushort>(first + 1),
                                                         static_cast<GLushort>(first + 2), static_cast<GLushort>(first + 3),
                                                         static_cast<GLushort>(first + 2), static_cast<GLushort>(first + 1)});
    }
    // Only the index buffer gets its data here, as static data. Unbinding it afterwards leaves no
    // element buffer bound when the batch node draws.
    glGenBuffers(2, scene.rawBuffers);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, scene.rawBuffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(scene.rawIndices.size() * sizeof(GLushort)),
                 scene.rawIndices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    return scene;
}

// Must run while the GL context still exists, since it deletes buffers. Purging the cache drops
// the "bench_sprite" texture, so the next run, on a new context, makes its own.
void destroyScene(Scene& scene) {
    scene.batch->release();
    glDeleteBuffers(2, scene.rawBuffers);
    gx::GxTextureCache::purgeSharedTextureCache();
}

// One engine frame: move every sprite, then the batch node recomputes and draws its quads.
void engineFrame(Scene& scene, int frame) {
    glClear(GL_COLOR_BUFFER_BIT);
    for (std::size_t index = 0; index < scene.sprites.size(); ++index) {
        scene.sprites[index]->setPosition(spritePosition(static_cast<int>(index), frame));
    }
    scene.batch->visit();
    // glFinish waits until the GPU has finished drawing, so the timing covers the whole frame and
    // not just the submission of commands.
    glFinish();
}

// The same quads by hand: positions written, one upload, one indexed draw.
void rawFrame(Scene& scene, int frame) {
    glClear(GL_COLOR_BUFFER_BIT);
    const float half = kSpriteSide / 2;
    for (std::size_t index = 0; index < scene.rawQuads.size(); ++index) {
        const gx::GxPoint centre = spritePosition(static_cast<int>(index), frame);
        const float left = centre.x - half;
        const float right = centre.x + half;
        const float bottom = centre.y - half;
        const float top = centre.y + half;
        const gx::gxColor4B white = {255, 255, 255, 255};
        // Vertices in the order top-left, bottom-left, top-right, bottom-right, with texture v = 0
        // at the top.
        scene.rawQuads[index] = {{{left, top, 0}, white, {0, 0}},
                                 {{left, bottom, 0}, white, {0, 1}},
                                 {{right, top, 0}, white, {1, 0}},
                                 {{right, bottom, 0}, white, {1, 1}}};
    }
    gx::GxGLProgram* program = gx::GxShaderCache::sharedShaderCache()->programForKey(gx::kGxShaderPositionTextureColor);
    program->use();
    program->setUniformsForBuiltins();
    // Uses the engine's state-cache helpers, so engine and raw frames share one view of the bound
    // GL state.
    gx::gxGLBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gx::gxGLBindTexture2D(scene.texture->getName());
    gx::gxGLEnableVertexAttribs(gx::kGxVertexAttribFlagPosColorTex);
    const auto size = static_cast<GLsizeiptr>(scene.rawQuads.size() * sizeof(gx::gxV3F_C4B_T2F_Quad));
    glBindBuffer(GL_ARRAY_BUFFER, scene.rawBuffers[0]);
    // Re-specifying the whole buffer each frame is the one upload per frame.
    glBufferData(GL_ARRAY_BUFFER, size, scene.rawQuads.data(), GL_DYNAMIC_DRAW);
    constexpr GLsizei stride = sizeof(gx::gxV3F_C4B_T2F);
    // Each attribute pointer records the array buffer bound at the time of the call, so these
    // calls must come after binding rawBuffers[0]; the offsets are byte offsets into that buffer.
    glVertexAttribPointer(gx::kGxVertexAttribPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(gx::gxV3F_C4B_T2F, vertices)));
    glVertexAttribPointer(gx::kGxVertexAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(gx::gxV3F_C4B_T2F, colors)));
    glVertexAttribPointer(gx::kGxVertexAttribTexCoords, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(gx::gxV3F_C4B_T2F, texCoords)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, scene.rawBuffers[1]);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(scene.rawIndices.size()), GL_UNSIGNED_SHORT, nullptr);
    // Both buffers are unbound so the engine's next frame does not draw from them.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glFinish();
}

double millisecondsOf(void (*frameFunction)(Scene&, int), Scene& scene, int frame) {
    const auto start = std::chrono::steady_clock::now();
    frameFunction(scene, frame);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_SpriteBatch(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const bool raisedTrimThreshold = state.range(1) != 0;
    // Set before the context and scene exist, so their allocations happen under the chosen
    // threshold.
    mallopt(M_TRIM_THRESHOLD, raisedTrimThreshold ? kRaisedTrimThreshold : kDefaultTrimThreshold);
    gx::platform::HeadlessGLContext context;
    if (!context.create(kWidth, kHeight)) {
        state.SkipWithError("no GL context");
        return;
    }
    // A new context starts with GL's default state, so any cached state left from an earlier run
    // is dropped. GPU info is gathered once the context is current and before the scene is built.
    gx::gxGLInvalidateStateCache();
    gx::GxDirector::sharedDirector();
    gx::gatherGPUInfo(gx::GxConfiguration::sharedConfiguration());
    setProjection();
    Scene scene = buildScene(count);
    double engineTotal = 0.0;
    double rawTotal = 0.0;
    int frame = 0;
    for (auto _ : state) {
        // Alternating which goes first keeps either from always meeting a warm cache.
        if (frame % 2 == 0) {
            engineTotal += millisecondsOf(engineFrame, scene, frame);
            rawTotal += millisecondsOf(rawFrame, scene, frame);
        } else {
            rawTotal += millisecondsOf(rawFrame, scene, frame);
            engineTotal += millisecondsOf(engineFrame, scene, frame);
        }
        ++frame;
    }
    // Averages per frame; each iteration timed one frame of each kind.
    state.counters["engine_ms"] = engineTotal / frame;
    state.counters["raw_gl_ms"] = rawTotal / frame;
    state.counters["ratio"] = engineTotal / rawTotal;
    destroyScene(scene);
    // Shader programs and cached state belong to this context, so they are cleared before the next
    // argument set creates a new one.
    gx::GxShaderCache::purgeSharedShaderCache();
    gx::gxGLInvalidateStateCache();
}
// The first three rows scale the sprite count with the raised threshold. The last row repeats
// 10000 sprites at glibc's default threshold, for direct comparison with the row before it.
BENCHMARK(BM_SpriteBatch)
    ->ArgNames({"sprites", "raised_trim"})
    ->Args({1000, 1})
    ->Args({5000, 1})
    ->Args({10000, 1})
    ->Args({10000, 0})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
