/*
 * Draws the base system's particles as textured quads, one per particle slot. Without a batch node
 * the quads live in this object's own arrays, which initWithTotalParticles, setTotalParticles and
 * setBatchNode fill and back with a vertex buffer, an index buffer and a vertex array. With a
 * batch node they live in the batch node's texture atlas, from atlasIndex_ on. Each update,
 * updateQuadWithParticle writes one quad per live particle, postStep uploads the own quads, and
 * draw issues triangles for particleIdx_ quads. Changing the capacity or the batch node rebuilds
 * whichever storage is then in use.
 */
#include "engine/content/GxParticleSystemQuad.h"

#include "engine/content/GxParticleBatchNode.h"
#include "engine/content/GxQuadBuffers.h"
#include "engine/content/GxTexture2D.h"
#include "engine/content/GxTextureAtlas.h"
#include "engine/gl/GxGLFunctions.h"
#include "engine/gl/GxGLProgram.h"
#include "engine/gl/GxGLStateCache.h"
#include "engine/gl/GxShaderCache.h"
#include "engine/scene/GxDirector.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <new>

namespace gx {

namespace {

constexpr std::uint32_t kVerticesPerQuad = 4;
constexpr float kDegreesToRadians = 0.017453292f;

// A colour channel in 0..1 as a byte, truncated; channels that drifted outside the range (or are not
// numbers) are held to it rather than wrapped.
GLubyte channelByte(float channel)
{
    // The negated test also catches NaN, because every comparison with NaN is false; 0.5 becomes
    // 127.5 and truncates to 127, and 1.2 becomes 306 and is held at 255.
    const float scaled = channel * 255.0f;
    if (!(scaled > 0.0f)) {
        return 0;
    }
    return scaled >= 255.0f ? 255 : static_cast<GLubyte>(scaled);
}

}  // namespace

GxParticleSystemQuad::~GxParticleSystemQuad()
{
    deleteBuffers();
}

GxParticleSystemQuad* GxParticleSystemQuad::create(const char* plistFile)
{
    auto* system = new GxParticleSystemQuad();
    // The reference from new goes to autorelease on success; on failure release drops it.
    if (system->initWithFile(plistFile)) {
        system->autorelease();
        return system;
    }
    // The scheduler holds a system whose initialisation got as far as scheduling it.
    system->unscheduleUpdate();
    system->release();
    return nullptr;
}

GxParticleSystemQuad* GxParticleSystemQuad::create()
{
    auto* system = new GxParticleSystemQuad();
    if (system->init()) {
        system->autorelease();
        return system;
    }
    system->unscheduleUpdate();
    system->release();
    return nullptr;
}

bool GxParticleSystemQuad::initWithTotalParticles(std::uint32_t numberOfParticles)
{
    // The vertex arrays are part of how this system draws; without them it cannot.
    if (gxGL().GenVertexArraysOES == nullptr) {
        return false;
    }
    // allocMemory, initIndices and setupVBOandVAO all size their work from totalParticles_, so
    // they follow the base init and run in this order: the indices need the arrays, and the
    // buffers need the filled indices.
    if (!GxParticleSystem::initWithTotalParticles(std::min(numberOfParticles, kMaxParticles))) {
        return false;
    }
    if (!allocMemory()) {
        return false;
    }
    initIndices();
    setupVBOandVAO();
    setShaderProgram(GxShaderCache::sharedShaderCache()->programForKey(kGxShaderPositionTextureColor));
    return true;
}

bool GxParticleSystemQuad::allocMemory()
{
    try {
        // Each particle gets one zeroed quad and kGxIndicesPerQuad index entries, so 150 particles
        // give 150 quads; on failure both arrays are emptied together so neither keeps a stale
        // size.
        quads_.assign(totalParticles_, gxV3F_C4B_T2F_Quad{});
        indices_.assign(static_cast<std::size_t>(totalParticles_) * kGxIndicesPerQuad, 0);
    } catch (const std::bad_alloc&) {
        quads_ = {};
        indices_ = {};
        return false;
    }
    return true;
}

void GxParticleSystemQuad::initIndices()
{
    // Clamping to the indices actually held keeps an emptied or short indices_ from being written
    // past its end.
    const std::uint32_t quadCount = std::min<std::size_t>(totalParticles_, indices_.size() / kGxIndicesPerQuad);
    for (std::uint32_t quad = 0; quad < quadCount; ++quad) {
        // Quad 3 gets first = 12 and the indices 12, 13, 14, 15, 14, 13; the particle cap keeps
        // first within 16 bits.
        const auto first = static_cast<std::uint16_t>(quad * kVerticesPerQuad);
        std::uint16_t* indices = &indices_[static_cast<std::size_t>(quad) * kGxIndicesPerQuad];
        // Triangles (top-left, bottom-left, top-right) and (bottom-right, top-right, bottom-left).
        indices[0] = first;
        indices[1] = static_cast<std::uint16_t>(first + 1);
        indices[2] = static_cast<std::uint16_t>(first + 2);
        indices[3] = static_cast<std::uint16_t>(first + 3);
        indices[4] = static_cast<std::uint16_t>(first + 2);
        indices[5] = static_cast<std::uint16_t>(first + 1);
    }
}

void GxParticleSystemQuad::deleteBuffers()
{
    // The two names are made together, so they are freed together; zeroing them makes a second
    // call, as from the destructor, do nothing.
    if (buffersVBO_[0] != 0 || buffersVBO_[1] != 0) {
        gxGL().DeleteBuffers(2, buffersVBO_);
        buffersVBO_[0] = buffersVBO_[1] = 0;
    }
    if (VAOname_ != 0) {
        gxGL().DeleteVertexArraysOES(1, &VAOname_);
        VAOname_ = 0;
        // The cached vertex-array binding is reset so it does not keep naming the deleted array.
        gxGLBindVAO(0);
    }
}

void GxParticleSystemQuad::setupVBOandVAO()
{
    // Old names are freed first, so rebuilding after a capacity change does not leak them.
    deleteBuffers();
    gxGLBindVAO(0);
    gxCreateQuadVertexArray(VAOname_, buffersVBO_, totalParticles_, quads_.data(), indices_.data(), 2);
}

gxV3F_C4B_T2F_Quad* GxParticleSystemQuad::quadsInUse()
{
    if (batchNode_ == nullptr) {
        return quads_.data();
    }
    GxTextureAtlas* atlas = batchNode_->getTextureAtlas();
    // Capacity is checked against atlasIndex_ before subtracting, so the unsigned difference
    // cannot wrap; capacity 100, atlasIndex_ 60 and 50 particles leave 40 slots, and the result is
    // null.
    if (atlas == nullptr || atlas->getCapacity() < atlasIndex_ || atlas->getCapacity() - atlasIndex_ < totalParticles_) {
        return nullptr;
    }
    return atlas->getQuads() + atlasIndex_;
}

void GxParticleSystemQuad::initTexCoordsWithRect(const GxRect& pointRect)
{
    // The rect is given in points and scaled to pixels; with a texture it is divided by the
    // texture's pixel size, so scale 2 and a 32-point rect on a 64-pixel texture give right = 1.
    const float scale = GxDirector::sharedDirector()->getContentScaleFactor();
    const GxRect rect(pointRect.origin.x * scale, pointRect.origin.y * scale, pointRect.size.width * scale,
                      pointRect.size.height * scale);
    float wide = pointRect.size.width;
    float high = pointRect.size.height;
    if (texture_ != nullptr) {
        wide = static_cast<float>(texture_->getPixelsWide());
        high = static_cast<float>(texture_->getPixelsHigh());
    }
    const float left = rect.origin.x / wide;
    const float right = left + rect.size.width / wide;
    // The picture's rows run top-down in the texture.
    const float upper = rect.origin.y / high;
    const float lower = upper + rect.size.height / high;

    // Coordinates are written to every slot up to the capacity, not just the live ones, so
    // later-born particles need no texture setup.
    gxV3F_C4B_T2F_Quad* quads = quadsInUse();
    if (quads == nullptr) {
        return;
    }
    for (std::uint32_t index = 0; index < totalParticles_; ++index) {
        gxV3F_C4B_T2F_Quad& quad = quads[index];
        quad.tl.texCoords = {left, upper};
        quad.tr.texCoords = {right, upper};
        quad.bl.texCoords = {left, lower};
        quad.br.texCoords = {right, lower};
    }
}

void GxParticleSystemQuad::setTextureWithRect(GxTexture2D* texture, const GxRect& rect)
{
    if (texture == nullptr) {
        GxParticleSystem::setTexture(nullptr);
        return;
    }
    // A texture with the same GL name is not set again, but its coordinates are still recomputed
    // from the rect.
    if (texture_ == nullptr || texture->getName() != texture_->getName()) {
        GxParticleSystem::setTexture(texture);
    }
    initTexCoordsWithRect(rect);
}

void GxParticleSystemQuad::setTexture(GxTexture2D* texture)
{
    if (texture == nullptr) {
        // A null texture clears the base texture and leaves the coordinates alone.
        setTextureWithRect(nullptr, GxRectZero);
        return;
    }
    const GxSize size = texture->getContentSize();
    setTextureWithRect(texture, GxRect(0, 0, size.width, size.height));
}

void GxParticleSystemQuad::updateQuadWithParticle(gxParticle* particle, const GxPoint& newPosition)
{
    gxV3F_C4B_T2F_Quad* quad = nullptr;
    if (batchNode_ != nullptr) {
        GxTextureAtlas* atlas = batchNode_->getTextureAtlas();
        // The sum is taken in 64 bits so it cannot wrap before the capacity check.
        const std::uint64_t index = static_cast<std::uint64_t>(atlasIndex_) + particle->atlasIndex;
        if (atlas == nullptr || index >= atlas->getCapacity()) {
            return;
        }
        quad = atlas->getQuads() + index;
    } else {
        // Without a batch node the quad slot is particleIdx_, so live quads are packed from slot 0
        // in update order.
        if (particleIdx_ >= quads_.size()) {
            return;
        }
        quad = &quads_[particleIdx_];
    }

    const gxColor4F& colour = particle->color;
    // With opacityModifyRGB the colour is premultiplied: (1, 0.5, 0, 0.5) becomes bytes 127, 63,
    // 0, 127.
    const gxColor4B bytes =
        opacityModifyRGB_
            ? gxColor4B{channelByte(colour.r * colour.a), channelByte(colour.g * colour.a),
                        channelByte(colour.b * colour.a), channelByte(colour.a)}
            : gxColor4B{channelByte(colour.r), channelByte(colour.g), channelByte(colour.b), channelByte(colour.a)};
    quad->tl.colors = quad->bl.colors = quad->tr.colors = quad->br.colors = bytes;

    const float half = particle->size / 2.0f;
    const float x = newPosition.x;
    const float y = newPosition.y;
    // Unrotated particles skip the trigonometry; size 10 at (100, 50) gives tl (95, 55) and br
    // (105, 45).
    if (particle->rotation == 0.0f) {
        quad->tl.vertices.x = x - half;
        quad->tl.vertices.y = y + half;
        quad->bl.vertices.x = x - half;
        quad->bl.vertices.y = y - half;
        quad->tr.vertices.x = x + half;
        quad->tr.vertices.y = y + half;
        quad->br.vertices.x = x + half;
        quad->br.vertices.y = y - half;
        return;
    }
    // Clockwise on screen.
    const float radians = -particle->rotation * kDegreesToRadians;
    const float cr = std::cos(radians);
    const float sr = std::sin(radians);
    // Each corner offset is rotated, then moved to the particle's position; at rotation 90 cr is 0
    // and sr is -1, so the tr offset (half, half) lands at (x + half, y - half).
    const auto place = [=](gxV3F_C4B_T2F& corner, float px, float py) {
        corner.vertices.x = px * cr - py * sr + x;
        corner.vertices.y = px * sr + py * cr + y;
    };
    place(quad->bl, -half, -half);
    place(quad->br, half, -half);
    place(quad->tr, half, half);
    place(quad->tl, -half, half);
}

void GxParticleSystemQuad::postStep()
{
    // Nothing is uploaded without a buffer, or when quads_ is shorter than the capacity, as after
    // the quads have moved into a batch atlas.
    if (buffersVBO_[0] == 0 || quads_.size() < totalParticles_) {
        return;
    }
    // The whole capacity goes up in one call; quads past the live ones are not drawn.
    gxGL().BindBuffer(GL_ARRAY_BUFFER, buffersVBO_[0]);
    gxGL().BufferSubData(GL_ARRAY_BUFFER, 0, gxQuadBufferBytes(totalParticles_), quads_.data());
    gxGL().BindBuffer(GL_ARRAY_BUFFER, 0);
}

void GxParticleSystemQuad::draw()
{
    GxGLProgram* program = getShaderProgram();
    // A batched system is drawn by its batch node.
    if (texture_ == nullptr || batchNode_ != nullptr || program == nullptr || VAOname_ == 0) {
        return;
    }
    gxGLEnable(getGLServerState());
    program->use();
    program->setUniformsForBuiltins();
    gxGLBindTexture2D(texture_->getName());
    gxGLBlendFunc(blendFunc_.src, blendFunc_.dst);
    gxGLBindVAO(VAOname_);
    // particleIdx_ holds the number of quads the last update wrote, so only those are drawn.
    gxGL().DrawElements(GL_TRIANGLES, static_cast<GLsizei>(particleIdx_ * kGxIndicesPerQuad), GL_UNSIGNED_SHORT,
                        gxBufferOffset(0));
    ++gxDrawCount;
}

void GxParticleSystemQuad::setTotalParticles(std::uint32_t totalParticles)
{
    // 16-bit indices reach no further.
    totalParticles = std::min(totalParticles, kMaxParticles);
    // The storage only grows; a smaller count just lowers totalParticles_ and keeps the blocks.
    if (totalParticles > allocatedParticles_) {
        const std::size_t indexCount = static_cast<std::size_t>(totalParticles) * kGxIndicesPerQuad;
        // A block that could not grow leaves the old capacity in force; the ones that grew are kept.
        try {
            particles_.resize(totalParticles);
            quads_.resize(totalParticles);
            indices_.resize(indexCount);
        } catch (const std::bad_alloc&) {
            // On failure totalParticles_ and the buffers stay as they were, and the system is not
            // reset.
            return;
        }
        // resize keeps the old contents, so every record, quad and index is zeroed before being
        // rebuilt for the new count.
        std::fill(particles_.begin(), particles_.end(), gxParticle{});
        std::fill(quads_.begin(), quads_.end(), gxV3F_C4B_T2F_Quad{});
        std::fill(indices_.begin(), indices_.end(), 0);
        allocatedParticles_ = totalParticles_ = totalParticles;
        if (batchNode_ != nullptr) {
            numberParticlesForBatch();
        }
        initIndices();
        setupVBOandVAO();
    } else {
        totalParticles_ = totalParticles;
    }
    // Both branches restart emission, so no particle from the old count survives.
    resetSystem();
}

void GxParticleSystemQuad::setBatchNode(GxParticleBatchNode* batchNode)
{
    // Setting the same node again changes nothing.
    if (batchNode_ == batchNode) {
        return;
    }
    GxParticleBatchNode* oldBatchNode = batchNode_;
    // The base stores the new node first, so quadsInUse and setTexture below already see it.
    GxParticleSystem::setBatchNode(batchNode);
    if (batchNode == nullptr) {
        // Drawing itself again.
        allocMemory();
        initIndices();
        // oldBatchNode cannot be null here, because the new node is null and differs from it; with
        // batchNode_ now null, setTexture writes the texture coordinates into the newly allocated
        // own quads.
        setTexture(oldBatchNode->getTexture());
        setupVBOandVAO();
    } else if (oldBatchNode == nullptr) {
        // The quads move into the batch's atlas; this system's own buffers go.
        if (gxV3F_C4B_T2F_Quad* atlasQuads = quadsInUse()) {
            std::copy(quads_.begin(), quads_.begin() + std::min<std::size_t>(totalParticles_, quads_.size()),
                      atlasQuads);
        }
        quads_ = {};
        indices_ = {};
        deleteBuffers();
    }
}

}  // namespace gx
