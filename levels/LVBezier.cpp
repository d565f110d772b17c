/*
 * Turns a level's bezier description into a shape that draws, takes touches and can have a Box2D
 * body. initWithDictionary reads the texture properties first, because they pick the shader and
 * set the flags that steer curve building and body creation; it then builds the tile triangles,
 * samples the curves into a path and border segments, and only then creates the body, which needs
 * both tiles and path. draw renders the tiles as coloured or textured triangles and the border as
 * GL lines. Touch callbacks hit-test against the body's fixtures and pass an LVTouchInfo to the
 * observers set by the touch registry. The destructor destroys the body and releases the retained
 * texture.
 */
#include "levels/LVBezier.h"

#include "engine/content/GxTexture2D.h"
#include "engine/content/GxTextureCache.h"
#include "engine/core/GxArray.h"
#include "engine/core/GxDictionary.h"
#include "engine/core/GxFileUtils.h"
#include "engine/core/GxGeometryText.h"
#include "engine/core/GxLog.h"
#include "engine/core/GxString.h"
#include "engine/gl/GxGLFunctions.h"
#include "engine/gl/GxGLProgram.h"
#include "engine/gl/GxGLStateCache.h"
#include "engine/gl/GxShaderCache.h"
#include "engine/input/GxTouch.h"
#include "engine/input/GxTouchDispatcher.h"
#include "engine/scene/GxDirector.h"
#include "levels/LVAbstractClass.h"
#include "levels/LVDocumentValues.h"
#include "levels/LVPhysicsLimits.h"
#include "levels/LVPolygon.h"
#include "levels/LVSettings.h"
#include "levels/LVTouchInfo.h"
#include "levels/LevelLoader.h"
#include "platform/linux/Excerpt.h"

#include <box2d/box2d.h>

#include <algorithm>

namespace {

// An ImageFile equal to this text is treated like an empty one: no texture is loaded.
constexpr const char* kNoImage = "No Image";
// Types 0 to this value are cast straight to b2BodyType, covering Box2D's static, kinematic and
// dynamic bodies; any other Type gives no body.
constexpr int kLastBodyType = 2;

// A colour written as a rectangle text {{r,g},{b,a}}.
std::array<float, 4> colourParts(gx::GxDictionary* node, const char* key) {
    // The four parts sit in a rect: origin x and y are red and green, size width and height are
    // blue and alpha.
    const gx::GxRect parts = lvvalues::rect(node, key);
    return {parts.origin.x, parts.origin.y, parts.size.width, parts.size.height};
}

// Cubic Bernstein form: t = 0 gives start, t = 1 gives end, and t = 0.5 weights the four points
// 0.125, 0.375, 0.375, 0.125.
gx::GxPoint curvePoint(const gx::GxPoint& start, const gx::GxPoint& startControl, const gx::GxPoint& endControl,
                       const gx::GxPoint& end, float t) {
    const float u = 1.0f - t;
    return start * (u * u * u) + startControl * (3.0f * t * u * u) + endControl * (3.0f * t * t * u) +
           end * (t * t * t);
}

std::vector<gx::GxPoint> samples(const gx::GxPoint& start, const gx::GxPoint& startControl,
                                 const gx::GxPoint& endControl, const gx::GxPoint& end) {
    std::vector<gx::GxPoint> points;
    // t is accumulated in floats, so it drifts; the bound above 1 keeps the sample near t = 1,
    // which the header counts as the 26th.
    for (float t = 0.0f; t <= LVBezier::kSampleEnd; t += LVBezier::kSampleStep) {
        points.push_back(curvePoint(start, startControl, endControl, end, t));
    }
    return points;
}

bool isPowerOfTwo(std::uint32_t value) {
    // value & (value - 1) clears the lowest set bit, leaving zero only for a single bit: 64 & 63 =
    // 0, but 96 & 95 = 64. Zero is excluded because it would also give 0.
    return value != 0 && (value & (value - 1)) == 0;
}

// An element that is not a string becomes the origin before it is transformed into engine
// coordinates.
gx::GxPoint levelPoint(gx::GxObject* text) {
    auto* string = dynamic_cast<gx::GxString*>(text);
    const gx::GxPoint point = string != nullptr ? gx::GxPointFromString(string->getString().c_str()) : gx::GxPoint();
    return LVSettings::sharedInstance()->transformedPointToGx(point);
}

// Interleaved layout read by the three attribute pointers in drawTiles: position as three floats,
// colour as four normalised bytes, texture coordinates as two floats.
struct TileVertex {
    GLfloat x, y, z;
    GLubyte r, g, b, a;
    GLfloat u, v;
};

}  // namespace

LVBezier* LVBezier::bezierWithDictionary(gx::GxDictionary* node) {
    auto* bezier = new LVBezier();
    // The result is not checked; initWithDictionary returns true on every path.
    bezier->initWithDictionary(node);
    bezier->autorelease();
    return bezier;
}

LVBezier::~LVBezier() {
    // The body is destroyed first, so the world keeps no body whose user data points at this
    // bezier.
    removeBody();
    if (texture_ != nullptr) {
        texture_->release();
    }
    delete customInfo_;
}

bool LVBezier::initWithDictionary(gx::GxDictionary* node) {
    gx::GxDictionary* texture = lvvalues::dictionary(node, "TextureProperties");
    readTextureProperties(texture);
    gx::GxShaderCache* shaders = gx::GxShaderCache::sharedShaderCache();
    // Textured beziers use the position-texture-colour shader and untextured ones the
    // position-colour shader, so the texture must be loaded before this line.
    setShaderProgram(shaders->programForKey(texture_ != nullptr ? gx::kGxShaderPositionTextureColor
                                                                 : gx::kGxShaderPositionColor));
    // A separate program for the border, whose colour comes from a uniform rather than from each
    // vertex.
    uniformColourProgram_ = shaders->programForKey(gx::kGxShaderPositionUColor);
    if (uniformColourProgram_ != nullptr) {
        colourLocation_ = gx::gxGL().GetUniformLocation(uniformColourProgram_->getProgram(), "u_color");
    }
    customInfo_ = newCustomClassInfoFromDictionary(lvvalues::dictionary(node, "CustomClassInfo"));

    gx::GxDictionary* physics = lvvalues::dictionary(node, "PhysicsProperties");
    // Tile vertices come from PhysicsProperties, not TextureProperties, and are read before
    // createBody needs them.
    buildTiles(lvvalues::array(physics, "TileVertices"));
    buildCurves(lvvalues::array(node, "Curves"));
    // Without a world there is no body, but the bezier still draws and keeps its path.
    if (LVSettings::sharedInstance()->getWorld() != nullptr) {
        createBody(physics);
    }
    // Registration uses the tag set while reading the texture properties.
    LevelLoader::registerBezierTouchObservers(this, getTag());
    return true;
}

void LVBezier::readTextureProperties(gx::GxDictionary* texture) {
    drawable_ = lvvalues::truth(texture, "IsDrawable");
    simpleLine_ = lvvalues::truth(texture, "IsSimpleLine");
    path_ = lvvalues::truth(texture, "IsPath");
    // DrawBorder is true when the key is absent; a present key is taken as written.
    drawBorder_ = !lvvalues::has(texture, "DrawBorder") || lvvalues::truth(texture, "DrawBorder");
    uniqueName_ = lvvalues::text(texture, "UniqueName");
    const std::string owner = "LVBezier " + uniqueName_;
    // The tiles give the opacity and the colour to GL as bytes.
    opacity_ = lvlimits::held(lvvalues::number(texture, "Opacity"), 0.0f, 1.0f, 0.0f, owner, "Opacity");
    setTag(lvvalues::integer(texture, "Tag"));
    setZOrderValue(lvvalues::integer(texture, "ZOrder"));
    const std::array<float, 4> colour = colourParts(texture, "Color");
    const std::vector<float> held =
        lvlimits::heldParts({colour.begin(), colour.end()}, 0.0f, 1.0f, 0.0f, owner, "Color");
    std::copy(held.begin(), held.end(), colour_.begin());
    // Only the first three parts are used; the border takes its alpha from opacity_.
    lineColour_ = colourParts(texture, "LineColor");
    lineWidth_ = lvvalues::number(texture, "LineWidth");
    // The window size is taken once, at load; drawTiles measures texture v from its top edge.
    screenSize_ = gx::GxDirector::sharedDirector()->getWinSize();

    const std::string image = lvvalues::text(texture, "ImageFile");
    if (!image.empty() && image != kNoImage) {
        const std::string path = gx::GxFileUtils::sharedFileUtils()->fullPathForFilename(image.c_str());
        texture_ = gx::GxTextureCache::sharedTextureCache()->addImage(path.c_str());
        if (texture_ != nullptr) {
            // Retained so the texture outlives any cache purge until the destructor releases it.
            texture_->retain();
            // Without a texture textureSize_ stays zero, and drawTiles divides by 1 instead.
            textureSize_ = texture_->getContentSize();
        }
    }
}

void LVBezier::buildCurves(gx::GxArray* curves) {
    if (curves == nullptr) {
        return;
    }
    LVSettings* settings = LVSettings::sharedInstance();
    // Box2D holds the line, and sprites on the path carry their bodies along it.
    auto withinReach = [settings](const gx::GxPoint& point) {
        return lvlimits::isWithinReach(b2Vec2(point.x / settings->pointsPerMeter, point.y / settings->pointsPerMeter));
    };
    // lastEnd holds the end of the last accepted curve; it closes the path only when any curve was
    // accepted.
    gx::GxPoint lastEnd;
    bool any = false;
    for (gx::GxObject* element : *curves) {
        auto* curve = dynamic_cast<gx::GxDictionary*>(element);
        const gx::GxPoint start = settings->transformedPointToGx(lvvalues::point(curve, "StartPoint"));
        const gx::GxPoint startControl = settings->transformedPointToGx(lvvalues::point(curve, "StartControlPoint"));
        const gx::GxPoint endControl = settings->transformedPointToGx(lvvalues::point(curve, "EndControlPoint"));
        const gx::GxPoint end = settings->transformedPointToGx(lvvalues::point(curve, "EndPoint"));
        // A curve is dropped whole if any of its four points is out of reach; the path then runs
        // straight from the previous accepted curve to the next one.
        if (!withinReach(start) || !withinReach(startControl) || !withinReach(endControl) || !withinReach(end)) {
            gx::GxLog("LVBezier: %s leaves out a curve with a point beyond Box2D's reach.",
                      gx::platform::excerpt(uniqueName_).c_str());
            continue;
        }
        lastEnd = end;
        any = true;
        // A simple line takes only each curve's start into the path, ignoring the controls, and
        // one border segment from start to end per curve.
        if (simpleLine_) {
            pathPoints_.push_back(start);
            if (drawable_) {
                lineVertices_.push_back(start);
                lineVertices_.push_back(end);
            }
            continue;
        }
        const std::vector<gx::GxPoint> curvePoints = samples(start, startControl, endControl, end);
        // The last sample is the next curve's first point; only the final end point closes the path.
        pathPoints_.insert(pathPoints_.end(), curvePoints.begin(), curvePoints.end() - 1);
        if (drawable_) {
            // Each segment is pushed as its own pair, as GL_LINES needs, so every inner sample
            // appears twice.
            for (size_t index = 1; index < curvePoints.size(); ++index) {
                lineVertices_.push_back(curvePoints[index - 1]);
                lineVertices_.push_back(curvePoints[index]);
            }
        }
    }
    if (any) {
        // With two sampled curves the path holds 25 + 25 points plus this end, 51 in all.
        pathPoints_.push_back(lastEnd);
    }
}

void LVBezier::buildTiles(gx::GxArray* tileVertices) {
    if (tileVertices == nullptr) {
        return;
    }
    // An element that is not an array still adds an empty tile, which drawTiles skips.
    for (gx::GxObject* element : *tileVertices) {
        auto* points = dynamic_cast<gx::GxArray*>(element);
        std::vector<gx::GxPoint> tile;
        if (points != nullptr) {
            for (gx::GxObject* point : *points) {
                tile.push_back(levelPoint(point));
            }
        }
        tiles_.push_back(std::move(tile));
    }
}

void LVBezier::createBody(gx::GxDictionary* physics) {
    const int type = lvvalues::integer(physics, "Type");
    // Paths get no body, since sprites only follow them; fewer than two path points also give no
    // body, even when there are tiles.
    if (path_ || pathPoints_.size() < 2 || type < 0 || type > kLastBodyType) {
        return;
    }
    const float pointsPerMeter = LVSettings::sharedInstance()->pointsPerMeter;
    b2BodyDef definition;
    definition.type = static_cast<b2BodyType>(type);
    // The user data lets code holding the body reach this bezier.
    definition.userData.pointer = reinterpret_cast<uintptr_t>(this);
    definition.gravityScale = 1.0f;
    body_ = LVSettings::sharedInstance()->getWorld()->CreateBody(&definition);

    b2FixtureDef fixture;
    LevelLoader::setFixtureDefPropertiesFromDictionary(physics, &fixture);
    lvlimits::holdMaterial(&fixture, "LVBezier " + uniqueName_);
    for (const std::vector<gx::GxPoint>& tile : tiles_) {
        std::vector<b2Vec2> vertices;
        // Each tile's points go in reverse order, converted from points to metres by
        // pointsPerMeter.
        for (auto point = tile.rbegin(); point != tile.rend(); ++point) {
            vertices.emplace_back(point->x / pointsPerMeter, point->y / pointsPerMeter);
        }
        if (!lvpolygon::isBuildable(vertices)) {
            gx::GxLog("LVBezier: %s skips a tile without area or beyond Box2D's reach.",
                      gx::platform::excerpt(uniqueName_).c_str());
            continue;
        }
        b2PolygonShape polygon;
        polygon.Set(vertices.data(), static_cast<int32>(vertices.size()));
        // Only dynamic bodies check inertia; static and kinematic bodies keep every buildable
        // tile.
        if (type == b2_dynamicBody && !lvlimits::keepsItsInertia(polygon)) {
            gx::GxLog("LVBezier: %s skips a tile too small for its distance from its body.",
                      gx::platform::excerpt(uniqueName_).c_str());
            continue;
        }
        // One fixture definition serves every shape; Box2D copies the shape in CreateFixture, so
        // the local polygon may go out of scope afterwards.
        fixture.shape = &polygon;
        body_->CreateFixture(&fixture);
    }

    // Box2D refuses chains with points closer than its slop; such repeats add nothing to the shape.
    std::vector<b2Vec2> chain;
    for (const gx::GxPoint& point : pathPoints_) {
        const b2Vec2 vertex(point.x / pointsPerMeter, point.y / pointsPerMeter);
        // Squared distances avoid a square root: with a slop of 0.005 m, a point is kept only if
        // it lies more than 0.000025 m² away.
        if (chain.empty() || b2DistanceSquared(chain.back(), vertex) > b2_linearSlop * b2_linearSlop) {
            chain.push_back(vertex);
        }
    }
    // Fewer than two distinct points give no chain, leaving the body with tile fixtures only, or
    // none.
    if (chain.size() >= 2) {
        b2ChainShape shape;
        // The chain's ghost vertices are its own end points, so it has no neighbour beyond either
        // end.
        shape.CreateChain(chain.data(), static_cast<int32>(chain.size()), chain.front(), chain.back());
        fixture.shape = &shape;
        body_->CreateFixture(&fixture);
    }
}

void LVBezier::removeBody() {
    if (body_ != nullptr) {
        // The world comes from the body itself; clearing body_ turns later calls and the
        // destructor's call into no-ops.
        body_->GetWorld()->DestroyBody(body_);
        body_ = nullptr;
    }
}

void LVBezier::setZOrder(int zOrder) {
    setZOrderValue(zOrder);
    // A detached bezier only stores the value; an attached one is reordered at once so drawing
    // follows it.
    if (gx::GxNode* parent = getParent()) {
        parent->reorderChild(this, zOrder);
    }
}

void LVBezier::removeSelf() {
    // Box2D forbids destroying a body while the world steps, so removal waits in the settings; a
    // bezier without a body is removed at once.
    if (body_ != nullptr && body_->GetWorld()->IsLocked()) {
        LVSettings::sharedInstance()->markObjectForRemoval(this);
        return;
    }
    removeFromParentAndCleanup(true);
}

void LVBezier::onExit() {
    // Unregistered before the base onExit, so the dispatcher stops calling a bezier that is
    // leaving the scene.
    LevelLoader::unregisterBezierTouchDelegate(this);
    gx::GxNode::onExit();
}

void LVBezier::setTouchObservers(LVTouchObserver* began, LVTouchObserver* moved, LVTouchObserver* ended,
                                 bool swallow) {
    // The observers are stored as given; this class neither retains nor frees them.
    touchBeganObserver_ = began;
    touchMovedObserver_ = moved;
    touchEndedObserver_ = ended;
    swallowTouches_ = swallow;
}

void LVBezier::draw() {
    // A non-drawable bezier draws neither tiles nor border, though it may still have a body.
    if (!drawable_) {
        return;
    }
    drawTiles();
    if (drawBorder_) {
        drawBorder();
    }
    // Counts one draw per bezier, though tiles and border make two GL draws.
    ++gx::gxDrawCount;
}

void LVBezier::drawTiles() {
    gx::GxGLProgram* program = getShaderProgram();
    if (program == nullptr || tiles_.empty()) {
        return;
    }
    // Truncates rather than rounds: 1.0 gives 255, 0.5 gives 127.
    const auto byte = [](float part) { return static_cast<GLubyte>(part * 255.0f); };
    // A side of 1 stands in when there is no texture, so the division never meets zero; the
    // coordinates then go unused.
    const float width = textureSize_.width > 0.0f ? textureSize_.width : 1.0f;
    const float height = textureSize_.height > 0.0f ? textureSize_.height : 1.0f;
    std::vector<TileVertex> vertices;
    for (const std::vector<gx::GxPoint>& tile : tiles_) {
        // Each tile is drawn as one triangle from its first three points; points after the third
        // are not drawn.
        if (tile.size() < 3) {
            continue;
        }
        for (size_t index = 0; index < 3; ++index) {
            const gx::GxPoint& point = tile[index];
            // u is x over texture width and v is measured down from the screen's top: screen
            // height 320, y 64 and texture height 128 give v = 2.0, a second repeat.
            vertices.push_back({point.x, point.y, 0.0f, byte(colour_[0]), byte(colour_[1]), byte(colour_[2]),
                                byte(opacity_), point.x / width, (screenSize_.height - point.y) / height});
        }
    }
    if (vertices.empty()) {
        return;
    }
    program->use();
    program->setUniformsForBuiltins();
    unsigned int attributes = gx::kGxVertexAttribFlagPosition | gx::kGxVertexAttribFlagColor;
    if (texture_ != nullptr) {
        // The texture and its wrap mode are set again on every draw.
        gx::gxGLBindTexture2D(texture_->getName());
        // GL ES 2 repeats only textures whose sides are powers of two; any other would draw black.
        const bool repeats = isPowerOfTwo(texture_->getPixelsWide()) && isPowerOfTwo(texture_->getPixelsHigh());
        const GLint wrap = repeats ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        gx::gxGL().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        gx::gxGL().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        attributes |= gx::kGxVertexAttribFlagTexCoords;
    }
    gx::gxGLEnableVertexAttribs(attributes);
    gx::gxGLBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const auto stride = static_cast<GLsizei>(sizeof(TileVertex));
    // Client-side arrays: the pointers reach into the local vector, which stays alive until
    // DrawArrays below.
    gx::gxGL().VertexAttribPointer(gx::kGxVertexAttribPosition, 3, GL_FLOAT, GL_FALSE, stride, &vertices[0].x);
    gx::gxGL().VertexAttribPointer(gx::kGxVertexAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, &vertices[0].r);
    if (texture_ != nullptr) {
        gx::gxGL().VertexAttribPointer(gx::kGxVertexAttribTexCoords, 2, GL_FLOAT, GL_FALSE, stride, &vertices[0].u);
    }
    // Three vertices per drawn tile.
    gx::gxGL().DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
}

void LVBezier::drawBorder() {
    if (uniformColourProgram_ == nullptr || lineVertices_.empty()) {
        return;
    }
    // 1 is kept if the query writes nothing.
    GLfloat previousWidth = 1.0f;
    gx::gxGL().GetFloatv(GL_LINE_WIDTH, &previousWidth);
    gx::gxGL().LineWidth(lineWidth_);
    uniformColourProgram_->use();
    uniformColourProgram_->setUniformsForBuiltins();
    // Red, green and blue come from the line colour and alpha from opacity_.
    uniformColourProgram_->setUniformLocationWith4f(colourLocation_, lineColour_[0], lineColour_[1], lineColour_[2],
                                                    opacity_);
    gx::gxGLEnableVertexAttribs(gx::kGxVertexAttribFlagPosition);
    // Each GxPoint is read as two floats, with its own size as the stride.
    gx::gxGL().VertexAttribPointer(gx::kGxVertexAttribPosition, 2, GL_FLOAT, GL_FALSE, sizeof(gx::GxPoint),
                                   lineVertices_.data());
    // The count is the number of vertices, twice the number of segments.
    gx::gxGL().DrawArrays(GL_LINES, 0, static_cast<GLsizei>(lineVertices_.size()));
    // Whatever draws next expects the width it set, not this border's.
    gx::gxGL().LineWidth(previousWidth);
}

bool LVBezier::isTouchedAtPoint(const gx::GxPoint& point) const {
    // Without a body nothing is hit, so a bezier with no body never reports a touch.
    if (body_ == nullptr) {
        return false;
    }
    const float pointsPerMeter = LVSettings::sharedInstance()->pointsPerMeter;
    const b2Vec2 metres(point.x / pointsPerMeter, point.y / pointsPerMeter);
    // Any fixture counts, but Box2D chains have no area and never pass TestPoint, so in effect
    // only tile polygons are hit.
    for (const b2Fixture* fixture = body_->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
        if (fixture->TestPoint(metres)) {
            return true;
        }
    }
    return false;
}

gx::GxPoint LVBezier::touchLocation(const gx::GxPoint& locationInView) const {
    return gx::GxDirector::sharedDirector()->convertToGL(locationInView);
}

bool LVBezier::gxTouchBegan(gx::GxTouch* touch, void* event) {
    if (touchBeganObserver_ == nullptr) {
        return false;
    }
    const gx::GxPoint location = touchLocation(touch->getLocationInView());
    if (!isTouchedAtPoint(location)) {
        return false;
    }
    // The info holds the location relative to the bezier, the location itself and a zero movement.
    LVTouchInfo* info = LVTouchInfo::create(location - getPosition(), location, gx::GxPoint(), event, touch, nullptr);
    info->bezier = this;
    touchBeganObserver_->call(info);
    // The answer is the swallow setting, so a hit bezier that does not swallow still returns
    // false.
    return swallowTouches_;
}

void LVBezier::gxTouchMoved(gx::GxTouch* touch, void* event) {
    tellMovement(touchMovedObserver_, touch, event);
}

void LVBezier::gxTouchEnded(gx::GxTouch* touch, void* event) {
    tellMovement(touchEndedObserver_, touch, event);
}

void LVBezier::tellMovement(LVTouchObserver* observer, gx::GxTouch* touch, void* event) {
    if (observer == nullptr) {
        return;
    }
    const gx::GxPoint location = touchLocation(touch->getLocationInView());
    const gx::GxPoint previous = touchLocation(touch->getPreviousLocationInView());
    // The movement is the current location minus the previous one, both in GL coordinates.
    LVTouchInfo* info = LVTouchInfo::create(location - getPosition(), location, location - previous, event, touch,
                                            nullptr);
    info->bezier = this;
    observer->call(info);
}
