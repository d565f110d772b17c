#pragma once

#include "engine/core/GxAffineTransform.h"
#include "engine/core/GxGeometry.h"
#include "engine/core/GxObject.h"
#include "engine/scene/GxTimer.h"

#include <cstdint>

namespace gx {

class GxAction;
class GxActionManager;
class GxArray;
class GxCamera;
class GxComponent;
class GxComponentContainer;
class GxGLProgram;
class GxGridBase;
class GxScheduler;
class GxTouch;

// Element of the scene tree: position in the parent's space, anchor, size, scale, rotation, skew,
// z-order among siblings, tag, children. The director draws the running scene through `visit`.
// Its per-frame work lives in the shared scheduler and action manager; work created while the node
// is not in the running scene starts paused and is resumed by `onEnter`.
class GxNode : public GxObject {
public:
    // Tag of a node that has none.
    static constexpr int32_t kInvalidTag = -1;

    GxNode();
    ~GxNode() override;

    // A new node after init, autoreleased; null when init fails.
    static GxNode* create();
    virtual bool init();

    virtual void setZOrder(int32_t zOrder);
    // Stores the z-order without telling the parent.
    virtual void setZOrderValue(int32_t zOrder);
    virtual int32_t getZOrder() const;
    // The OpenGL z written into the node's matrix.
    virtual void setVertexZ(float vertexZ);
    virtual float getVertexZ() const;

    virtual void setScaleX(float scaleX);
    virtual float getScaleX() const;
    virtual void setScaleY(float scaleY);
    virtual float getScaleY() const;
    virtual void setScale(float scale);
    // Scale X.
    virtual float getScale() const;
    virtual void setScale(float scaleX, float scaleY);

    // Every other position setter goes through this one, so an override sees each change.
    virtual void setPosition(const GxPoint& position);
    virtual const GxPoint& getPosition() const;
    virtual void setPosition(float x, float y);
    virtual void getPosition(float* x, float* y) const;
    virtual void setPositionX(float x);
    virtual float getPositionX() const;
    virtual void setPositionY(float y);
    virtual float getPositionY() const;

    virtual void setSkewX(float skewX);
    virtual float getSkewX() const;
    virtual void setSkewY(float skewY);
    virtual float getSkewY() const;

    // Normalised: (0, 0) bottom left, (1, 1) top right of the content.
    virtual void setAnchorPoint(const GxPoint& anchorPoint);
    virtual const GxPoint& getAnchorPoint() const;
    virtual const GxPoint& getAnchorPointInPoints() const;
    virtual void setContentSize(const GxSize& contentSize);
    virtual const GxSize& getContentSize() const;

    virtual void setVisible(bool visible);
    virtual bool isVisible() const;

    // Degrees, clockwise; sets both rotations.
    virtual void setRotation(float rotation);
    // Rotation X.
    virtual float getRotation() const;
    virtual void setRotationX(float rotationX);
    virtual float getRotationX() const;
    virtual void setRotationY(float rotationY);
    virtual float getRotationY() const;

    // Breaks ties between siblings of equal z-order.
    virtual void setOrderOfArrival(uint32_t orderOfArrival);
    virtual uint32_t getOrderOfArrival() const;
    virtual void setGLServerState(uint32_t glServerState);
    virtual uint32_t getGLServerState() const;

    // When set, the position names where the node's (0, 0) goes instead of its anchor.
    virtual void ignoreAnchorPointForPosition(bool ignore);
    virtual bool isIgnoreAnchorPointForPosition() const;

    // The child must not be null, must not have a parent and must not be this node or one of its
    // ancestors; such calls are logged and refused.
    virtual void addChild(GxNode* child);
    virtual void addChild(GxNode* child, int32_t zOrder);
    virtual void addChild(GxNode* child, int32_t zOrder, int32_t tag);
    virtual GxNode* getChildByTag(int32_t tag);
    // Null until the first child is added.
    virtual GxArray* getChildren();
    virtual uint32_t getChildrenCount() const;
    virtual void setParent(GxNode* parent);
    virtual GxNode* getParent();
    virtual void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(GxNode* child);
    // Cleanup stops the child's actions and scheduled work.
    virtual void removeChild(GxNode* child, bool cleanup);
    virtual void removeChildByTag(int32_t tag);
    virtual void removeChildByTag(int32_t tag, bool cleanup);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    // The child moves behind every sibling of the same z-order at the next visit.
    virtual void reorderChild(GxNode* child, int32_t zOrder);
    // By z-order, then order of arrival; only after an addition or a reorder.
    virtual void sortAllChildren();

    virtual GxGridBase* getGrid();
    virtual void setGrid(GxGridBase* grid);
    virtual int32_t getTag() const;
    virtual void setTag(int32_t tag);
    virtual void* getUserData();
    virtual void setUserData(void* userData);
    virtual GxObject* getUserObject();
    virtual void setUserObject(GxObject* userObject);
    // The program drawing nodes draw with; retained.
    virtual GxGLProgram* getShaderProgram();
    virtual void setShaderProgram(GxGLProgram* shaderProgram);
    // Created on first request.
    virtual GxCamera* getCamera();
    // Part of the running scene.
    virtual bool isRunning() const;
    virtual void registerScriptHandler(int handler);
    virtual void unregisterScriptHandler();

    // Joined the running scene: running first, then the children, then this node's work resumes.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    virtual void onExitTransitionDidStart();
    // Stops this node's actions and scheduled work, then the children's.
    virtual void cleanup();
    // Empty here: drawing nodes override it.
    virtual void draw();
    // Draws children with negative z, then this node, then the rest, under this node's transform.
    virtual void visit();

    // A null manager or scheduler is logged and refused: the node keeps the one it has.
    virtual void setActionManager(GxActionManager* actionManager);
    virtual GxActionManager* getActionManager();
    virtual void setScheduler(GxScheduler* scheduler);
    virtual GxScheduler* getScheduler();

    virtual void updateTransform();
    virtual GxAffineTransform nodeToParentTransform();
    virtual GxAffineTransform parentToNodeTransform();
    virtual GxAffineTransform nodeToWorldTransform();
    virtual GxAffineTransform worldToNodeTransform();

    virtual bool addComponent(GxComponent* component);
    virtual bool removeComponent(const char* name);
    virtual bool removeComponent(GxComponent* component);
    virtual void removeAllComponents();

    // Ticks the components when there are any.
    void update(float delta) override;

    // Multiplies this node's transform onto the model-view matrix.
    void transform();
    // The transforms of every ancestor, root first.
    void transformAncestors();
    GxPoint convertToNodeSpace(const GxPoint& worldPoint);
    GxPoint convertToWorldSpace(const GxPoint& nodePoint);
    // The touch's location in the scene's coordinates, in this node's space.
    GxPoint convertTouchToNodeSpace(GxTouch* touch);
    // The content rectangle in the parent's space.
    GxRect boundingBox();

    // Runs on this node's action manager, paused while the node is not running. Returns the action.
    GxAction* runAction(GxAction* action);
    void stopAllActions();
    void stopAction(GxAction* action);
    GxAction* getActionByTag(int32_t tag);

    void scheduleUpdate();
    void scheduleUpdateWithPriority(int32_t priority);
    void unscheduleUpdate();
    // Every frame, forever.
    void schedule(SEL_SCHEDULE selector);
    void schedule(SEL_SCHEDULE selector, float interval);
    void unschedule(SEL_SCHEDULE selector);
    // Timers and the per-frame update.
    void unscheduleAllSelectors();

protected:
    void markTransformDirty();

    float rotationX_ = 0.0f;
    float rotationY_ = 0.0f;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float vertexZ_ = 0.0f;
    GxPoint position_;
    float skewX_ = 0.0f;
    float skewY_ = 0.0f;
    GxPoint anchorPointInPoints_;
    GxPoint anchorPoint_;
    GxSize contentSize_;
    GxAffineTransform transform_ = GxAffineTransformIdentity;
    GxAffineTransform inverse_ = GxAffineTransformIdentity;
    GxCamera* camera_ = nullptr;
    GxGridBase* grid_ = nullptr;
    int32_t zOrder_ = 0;
    GxArray* children_ = nullptr;
    GxNode* parent_ = nullptr;
    int32_t tag_ = kInvalidTag;
    void* userData_ = nullptr;
    GxObject* userObject_ = nullptr;
    GxGLProgram* shaderProgram_ = nullptr;
    uint32_t glServerState_ = 0;
    uint32_t orderOfArrival_ = 0;
    GxScheduler* scheduler_ = nullptr;
    GxActionManager* actionManager_ = nullptr;
    bool running_ = false;
    bool transformDirty_ = true;
    bool inverseDirty_ = true;
    bool visible_ = true;
    bool ignoreAnchorPointForPosition_ = false;
    bool reorderChildDirty_ = false;
    int scriptHandler_ = 0;
    int updateScriptHandler_ = 0;
    int scriptType_ = 0;
    GxComponentContainer* componentContainer_ = nullptr;

private:
    // Stores one transform component and marks the transform for recomputing.
    void setTransformValue(float& field, float value);
    // Follows a change of anchor point or content size.
    void updateAnchorPointInPoints();
    // Drawing order among siblings: z-order, then order of arrival.
    static bool drawsBefore(const GxObject* first, const GxObject* second);
    bool isSelfOrAncestor(const GxNode* node) const;
    void detachChildAt(uint32_t index, bool cleanup);
    // Takes the child off stage (when this node runs) and away from this node, leaving the list as it is.
    void unparentChild(GxNode* child, bool cleanup);
};

}  // namespace gx
