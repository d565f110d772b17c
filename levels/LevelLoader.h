#pragma once

#include "engine/core/GxDictionary.h"
#include "engine/core/GxGeometry.h"
#include "engine/core/GxObject.h"

#include <functional>
#include <string>
#include <vector>

class b2World;
struct b2FixtureDef;
class LVBezier;
class LVJoint;
class LVLayer;
class LVSprite;
namespace gx {
class GxArray;
class GxLayer;
class GxNode;
}  // namespace gx

// The short-lived descriptions the loader makes for its own nodes.
class LVDictionary : public gx::GxDictionary {};

// Reads one level document and builds it under the game's level node and in the game's world: layers
// with their sprites and bodies, joints, parallax nodes, path movements and the physic boundaries.
// Releasing the loader takes all of it down again.
class LevelLoader : public gx::GxObject {
public:
    // Documents written by the level editor carry this author and "CreatedWith" "LevelEditor".
    static constexpr const char* kEditorAuthor = "noxvale team";
    static constexpr const char* kEditorName = "LevelEditor";

    // An empty loader; loadLevelDictionary gives it a document.
    LevelLoader();
    // Reads the level file found by the file lookup; isLoaded tells whether that worked.
    explicit LevelLoader(const std::string& levelFile);
    ~LevelLoader() override;

    bool loadLevelFile(const std::string& levelFile);
    // False, with a log line, for a null document or one without a required key; nothing is kept then.
    bool loadLevelDictionary(gx::GxDictionary* document);
    bool isLoaded() const { return nodeInfos_ != nullptr; }
    // What was wrong with the document the last load refused, to follow its name in a message; empty
    // after a load that worked.
    const std::string& loadProblem() const { return loadProblem_; }

    // False when no document is loaded.
    bool addObjectsToWorld(b2World* world, gx::GxLayer* levelNode);
    void createGravity(b2World* world);
    void createPhysicBoundaries(b2World* world);
    void createPhysicBoundariesInWorld(b2World* world, const gx::GxPoint& ratio, const gx::GxPoint& offset);
    bool hasPhysicBoundaries() const;
    static void setFixtureDefPropertiesFromDictionary(gx::GxDictionary* properties, b2FixtureDef* definition);

    LVSprite* spriteWithUniqueName(const std::string& name) const;
    gx::GxArray* spritesWithTag(int tag) const;
    LVJoint* jointWithUniqueName(const std::string& name) const;
    void removeJoint(LVJoint* joint);
    gx::GxArray* allParallaxes() const;
    b2World* getWorld() const { return world_; }
    LVLayer* mainLayer() const { return mainLayer_; }
    gx::GxNode* boundaryNodeNamed(const std::string& name) const;

    const gx::GxPoint& safeFrame() const { return safeFrame_; }
    const gx::GxRect& gameWorld() const { return gameWorld_; }
    const gx::GxPoint& gravity() const { return gravity_; }

    // Called with the fraction of addObjectsToWorld done after each of its steps.
    void setLoadingProgressObserver(std::function<void(float)> observer) { progressObserver_ = std::move(observer); }

    static void setPaused(bool paused);
    static gx::GxPoint pointsToMeters(const gx::GxPoint& points);
    static gx::GxPoint metersToPoints(float x, float y);

    // A sprite or bezier of a tag with a began observer takes the tag's observers and becomes a touch target.
    static void registerSpriteTouchObservers(LVSprite* sprite, int tag);
    static void registerBezierTouchObservers(LVBezier* bezier, int tag);
    static void unregisterBezierTouchDelegate(LVBezier* bezier);

private:
    void releaseDocument();
    void reportProgress(float fraction);
    void createMainLayer();
    void createAllJoints();
    void createParallaxes();
    void parallaxNodeFromDictionary(gx::GxDictionary* element, gx::GxLayer* levelNode);
    void createPathMovements();
    void removeBuiltObjects();

    gx::GxArray* nodeInfos_ = nullptr;
    gx::GxArray* jointInfos_ = nullptr;
    gx::GxArray* parallaxInfos_ = nullptr;
    gx::GxDictionary* worldBoundsInfo_ = nullptr;
    LVLayer* mainLayer_ = nullptr;  // kept by its parent
    // Every top-level layer built, the main one last; their parent keeps them.
    std::vector<LVLayer*> topLayers_;
    gx::GxDictionary joints_;
    gx::GxDictionary parallaxes_;
    gx::GxDictionary boundaryNodes_;
    gx::GxPoint safeFrame_;
    gx::GxRect gameWorld_;
    gx::GxPoint gravity_;
    gx::GxLayer* levelNode_ = nullptr;  // not retained
    b2World* world_ = nullptr;          // owned by the game
    std::function<void(float)> progressObserver_;
    std::string loadProblem_;
};
