#pragma once

#include "engine/content/GxSprite.h"
#include "engine/input/GxTouchDelegate.h"

#include <string>

class b2Body;
class LVAbstractClass;
class LVAnimationNode;
class LVBatch;
class LVParallaxNode;
class LVPathNode;
class LVTouchObserver;
class LevelLoader;
namespace gx {
class GxArray;
class GxDictionary;
}  // namespace gx

// The level sprite: a sprite built from one "LVSprite" node of a level document, with its texture frame,
// its optional body and fixtures, its optional sheet animation and its optional custom info.
class LVSprite : public gx::GxSprite, public gx::GxTargetedTouchDelegate {
public:
    static constexpr const char* kAnimationHasEndedNotification = "LVAnimationHasEndedNotification";
    static constexpr const char* kAnimationHasEndedAllRepetitionsNotification =
        "LVAnimationHasEndedAllRepetitionsNotification";
    static constexpr const char* kAnimationFrameNotification = "LVAnimationFrameNotification";
    // Body types 0 static, 1 kinematic, 2 dynamic; 3 asks for no body.
    static constexpr int kNoBodyType = 3;

    LVSprite() = default;
    ~LVSprite() override;

    // The default creators of the custom sprite registry: null when the sprite cannot be made.
    static LVSprite* spriteWithDictionary(gx::GxDictionary* node);
    static LVSprite* spriteWithDictionary(gx::GxDictionary* node, LVBatch* batch);

    // While the world steps the removal waits in the level settings; otherwise it happens at once.
    virtual void removeSelf();
    virtual bool initWithDictionary(gx::GxDictionary* node, LVBatch* batch);
    virtual bool initWithDictionary(gx::GxDictionary* node);
    // For subclasses; creators call it, and so does the layer or batch that adds the sprite.
    virtual void postInit() {}
    bool gxTouchBegan(gx::GxTouch* touch, void* event) override;
    void gxTouchMoved(gx::GxTouch* touch, void* event) override;
    void gxTouchEnded(gx::GxTouch* touch, void* event) override;
    void gxTouchCancelled(gx::GxTouch* touch, void* event) override;

    void update(float delta) override;
    void onExit() override;

    LVAbstractClass* customClassInfo() const { return customInfo_; }
    b2Body* getBody() const { return body_; }
    gx::GxArray* getFixtures() const { return fixtures_; }
    const std::string& uniqueName() const { return uniqueName_; }
    const std::string& shSceneName() const { return shSceneName_; }
    const std::string& shSheetName() const { return shSheetName_; }
    const std::string& shSpriteName() const { return shSpriteName_; }
    const std::string& imageFile() const { return imageFile_; }
    const gx::GxRect& originalRect() const { return originalRect_; }
    LVAnimationNode* animation() const { return animation_; }
    bool usesPhysics() const { return usesPhysics_; }
    // Whether the sprite's physics are its sheet document's ("HandledByST") rather than its level node's.
    bool physicsFromSheet() const { return physicsFromSheet_; }
    // The scale its level node gives, as written: before the conversion to the window and before a round
    // fixture makes it even.
    const gx::GxPoint& levelScale() const { return levelScale_; }
    // The loader of the main layer above the sprite, however deep in sub-layers and batches it sits.
    LevelLoader* parentLoader();
    bool isAnimationStarted() const { return animationStarted_; }
    bool isTextureSwapInProgress() const { return textureSwapInProgress_; }
    void setTextureSwapInProgress(bool inProgress) { textureSwapInProgress_ = inProgress; }

    void loadPhysicalInformationFromDictionary(gx::GxDictionary* physics);
    void createBodyOfType(int type);
    // Rebuilds every fixture of the body from the stored descriptions.
    void createFixtures();
    // Destroys the body with its fixtures.
    void removeBody();

    // Move the node and, with a body, the body with it.
    void transformPosition(const gx::GxPoint& position);
    void transformRotation(float degrees);

    // Every joint object whose Box2D joint is attached to the body; empty without a body.
    gx::GxArray* jointList() const;

    // Path movement along a bezier of the active main layers.
    void loadPathMovementFromDictionary(gx::GxDictionary* pathProperties);
    void prepareMovementOnPathWithUniqueName(const std::string& name);
    void startPathMovement();
    void cancelPathMovement();
    const std::string& pathUniqueName() const { return pathName_; }
    LVPathNode* pathNode() const { return pathNode_; }
    bool isPathStarted() const { return pathStarted_; }
    void registerPathMovementChangedPointObserver(gx::GxObject* target, gx::SEL_CallFuncO selector);
    void registerPathMovementEndedObserver(gx::GxObject* target, gx::SEL_CallFuncO selector);

    // Set by parallax nodes: the one holding this sprite and the one mirroring its movement.
    LVParallaxNode* parallaxParent() const { return parallaxParent_; }
    void setParallaxParent(LVParallaxNode* parallax) { parallaxParent_ = parallax; }
    LVParallaxNode* parallaxFollowing() const { return parallaxFollowing_; }
    void setParallaxFollowing(LVParallaxNode* parallax) { parallaxFollowing_ = parallax; }

    void registerAnimationHasEndedObserver(gx::GxObject* target, gx::SEL_CallFuncO selector);
    void registerAnimationHasEndedAllRepetitionsObserver(gx::GxObject* target, gx::SEL_CallFuncO selector);
    void registerAnimationFrameObserver(gx::GxObject* target, gx::SEL_CallFuncO selector);
    void prepareAnimationNamed(const std::string& animationName, const std::string& documentName);
    void playAnimation();
    void stopAnimation();

    // Touch handling from the touch registry.
    void setTagTouchBeganObserver(LVTouchObserver* observer) { touchBeganObserver_ = observer; }
    void setTagTouchMovedObserver(LVTouchObserver* observer) { touchMovedObserver_ = observer; }
    void setTagTouchEndedObserver(LVTouchObserver* observer) { touchEndedObserver_ = observer; }
    bool swallowsTouches() const { return swallowTouches_; }
    void setSwallowTouches(bool swallow) { swallowTouches_ = swallow; }
    void removeTouchObservers();
    bool isTouchedAtPoint(const gx::GxPoint& point);

private:
    void loadInformationFromDictionary(gx::GxDictionary* node, LVBatch* batch);
    void loadAnimationsInformationFromDictionary(gx::GxDictionary* animations);
    void loadCustomClassInfoFromDictionary(gx::GxDictionary* customClassInfo);
    // The touch point in the space of the ancestor just below the scene's root.
    gx::GxPoint touchPoint(const gx::GxPoint& locationInView);
    void removeAnimationObservers();

    b2Body* body_ = nullptr;  // owned
    bool fixedRotation_ = false;
    float gravityScale_ = 0.0f;
    bool canSleep_ = false;
    bool isBullet_ = false;
    gx::GxPoint linearVelocity_;
    float angularVelocity_ = 0.0f;
    float linearDamping_ = 0.0f;
    float angularDamping_ = 0.0f;
    gx::GxArray* fixtures_ = nullptr;      // owned LVFixture objects
    gx::GxArray* fixtureInfos_ = nullptr;  // retained copy of the descriptions
    std::string uniqueName_;
    std::string shSceneName_;
    std::string shSheetName_;
    std::string shSpriteName_;
    std::string imageFile_;
    gx::GxRect originalRect_;
    LVAnimationNode* animation_ = nullptr;  // owned
    gx::GxObject* animationEndedTarget_ = nullptr;
    gx::GxObject* animationAllRepetitionsTarget_ = nullptr;
    gx::GxObject* animationFrameTarget_ = nullptr;
    LVTouchObserver* touchBeganObserver_ = nullptr;  // owned by the touch registry
    LVTouchObserver* touchMovedObserver_ = nullptr;
    LVTouchObserver* touchEndedObserver_ = nullptr;
    bool swallowTouches_ = false;
    bool usesPhysics_ = false;
    bool physicsFromSheet_ = false;
    gx::GxPoint levelScale_;
    LVAbstractClass* customInfo_ = nullptr;  // owned
    bool textureSwapInProgress_ = false;
    bool animationStarted_ = false;
    bool pathFlipX_ = false;
    bool pathFlipY_ = false;
    bool pathIsCyclic_ = false;
    bool pathMoveDelta_ = false;
    std::string pathName_;
    int pathOrientation_ = 0;
    bool pathOtherEnd_ = false;
    float pathSpeed_ = 0.0f;
    int pathStartPoint_ = 0;
    bool pathStarted_ = false;
    LVPathNode* pathNode_ = nullptr;  // owned
    gx::GxObject* pathChangedPointTarget_ = nullptr;
    gx::GxObject* pathEndedTarget_ = nullptr;
    LVParallaxNode* parallaxParent_ = nullptr;     // not retained; each side clears the other's link
    LVParallaxNode* parallaxFollowing_ = nullptr;  // not retained
};
