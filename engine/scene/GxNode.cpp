/*
 * Implements the scene-tree node: its transform state, child list, lifecycle and links to the
 * director's scheduler and action manager. Transform setters store their value and mark the cached
 * transform and its inverse dirty. nodeToParentTransform rebuilds the transform on demand, and
 * visit multiplies it onto the GL matrix stack before drawing. Children live in an array made on
 * the first addChild. Adding or reordering only sets a flag, and the next visit sorts by z-order,
 * then by a process-wide arrival counter. onEnter and onExit carry the running state down the tree
 * and resume or pause this node's work.
 */
#include "engine/scene/GxNode.h"

#include "engine/core/GxArray.h"
#include "engine/core/GxLog.h"
#include "engine/gl/GxCamera.h"
#include "engine/gl/GxGLProgram.h"
#include "engine/gl/GxGridBase.h"
#include "engine/gl/mxAffineToGL.h"
#include "engine/gl/mxGLMatrix.h"
#include "engine/input/GxTouch.h"
#include "engine/scene/GxAction.h"
#include "engine/scene/GxActionManager.h"
#include "engine/scene/GxComponentContainer.h"
#include "engine/scene/GxDirector.h"
#include "engine/scene/GxScheduler.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace gx {

namespace {

// Degrees to radians for node rotation and skew (a finer factor than the matrix helpers').
constexpr float kNodeDegreesToRadians = 0.017453292f;
// Children arrays start with room for this many children.
constexpr uint32_t kInitialChildrenCapacity = 4;

// Ties between siblings of equal z-order go to the earlier arrival; the counter runs process-wide.
uint32_t globalOrderOfArrival = 1;

// The index must be below the count; each entry is taken to be a node and cast without a check.
GxNode* childAt(GxArray* children, uint32_t index) { return static_cast<GxNode*>(children->objectAtIndex(index)); }

// A child's place in the drawing order: z-order, then order of arrival.
struct ChildSortKey {
    int32_t zOrder;
    uint32_t orderOfArrival;
    GxObject* child;

    // Strict ordering for the sort: lower z first, and at equal z the lower arrival number. Keys
    // (0, 7) and (0, 3) order as (0, 3) before (0, 7), and (-1, 9) comes before both.
    bool operator<(const ChildSortKey& other) const {
        return zOrder < other.zOrder || (zOrder == other.zOrder && orderOfArrival < other.orderOfArrival);
    }
};

// Searches from both ends at once: children leave mostly as the newest or the oldest ones.
uint32_t indexOfChild(GxArray* children, const GxNode* child) {
    // With five children the probes go to indices 0, 4, 1, 3 and 2, so a child at either end is
    // found in one step. An empty list or an absent child yields GX_INVALID_INDEX.
    GxObject** items = children->begin();
    uint32_t front = 0;
    uint32_t back = children->count();
    while (front < back) {
        if (items[front] == child) {
            return front;
        }
        --back;
        if (items[back] == child) {
            return back;
        }
        ++front;
    }
    return GX_INVALID_INDEX;
}

// Walks by index with the count read afresh each step, so a child that changes the list while
// called does not leave the walk on a stale end.
template <typename Visit>
void forEachChild(GxArray* children, Visit visit) {
    if (children == nullptr) {
        return;
    }
    for (uint32_t index = 0; index < children->count(); ++index) {
        visit(childAt(children, index));
    }
}

}  // namespace

// The director's scheduler and action manager are held with one retain each and released in the
// destructor. The component container is owned and deleted there.
GxNode::GxNode() {
    GxDirector* director = GxDirector::sharedDirector();
    scheduler_ = director->getScheduler();
    scheduler_->retain();
    actionManager_ = director->getActionManager();
    actionManager_->retain();
    componentContainer_ = new GxComponentContainer(this);
}

GxNode::~GxNode() {
    unregisterScriptHandler();
    // Components first: removing them unschedules through the scheduler, which must still be held.
    removeAllComponents();
    delete componentContainer_;
    componentContainer_ = nullptr;
    actionManager_->release();
    scheduler_->release();
    gxReleaseIfHeld(camera_);
    gxReleaseIfHeld(grid_);
    gxReleaseIfHeld(shaderProgram_);
    gxReleaseIfHeld(userObject_);
    // Each child loses its parent before the array is released, so a child still held elsewhere
    // does not point at this node.
    if (children_ != nullptr) {
        for (GxObject* child : *children_) {
            static_cast<GxNode*>(child)->setParent(nullptr);
        }
        children_->release();
    }
}

GxNode* GxNode::create() {
    GxNode* node = new GxNode();
    return gxAutoreleaseIfInitialized(node, node->init());
}

bool GxNode::init() { return true; }

// Both flags are set because the inverse is computed from the forward transform, so any change
// makes both caches stale.
void GxNode::markTransformDirty() {
    transformDirty_ = true;
    inverseDirty_ = true;
}

void GxNode::setTransformValue(float& field, float value) {
    field = value;
    markTransformDirty();
}

void GxNode::updateAnchorPointInPoints() {
    // Anchor (0.5, 0.5) on content of 200 by 100 gives (100, 50) in points.
    anchorPointInPoints_ = GxPoint(contentSize_.width * anchorPoint_.x, contentSize_.height * anchorPoint_.y);
    markTransformDirty();
}

void GxNode::setZOrder(int32_t zOrder) {
    setZOrderValue(zOrder);
    if (parent_ != nullptr) {
        // The parent, if any, then gives the child a fresh arrival number and flags its list for
        // sorting.
        parent_->reorderChild(this, zOrder);
    }
}

void GxNode::setZOrderValue(int32_t zOrder) { zOrder_ = zOrder; }
int32_t GxNode::getZOrder() const { return zOrder_; }
void GxNode::setVertexZ(float vertexZ) { vertexZ_ = vertexZ; }
float GxNode::getVertexZ() const { return vertexZ_; }

void GxNode::setScaleX(float scaleX) { setTransformValue(scaleX_, scaleX); }
float GxNode::getScaleX() const { return scaleX_; }

void GxNode::setScaleY(float scaleY) { setTransformValue(scaleY_, scaleY); }
float GxNode::getScaleY() const { return scaleY_; }

void GxNode::setScale(float scale) {
    // One value sets both axes. getScale returns only the X scale, so it does not reflect a later
    // setScaleY.
    scaleX_ = scaleY_ = scale;
    markTransformDirty();
}

float GxNode::getScale() const { return scaleX_; }

void GxNode::setScale(float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    markTransformDirty();
}

void GxNode::setPosition(const GxPoint& position) {
    position_ = position;
    markTransformDirty();
}

const GxPoint& GxNode::getPosition() const { return position_; }
void GxNode::setPosition(float x, float y) { setPosition(GxPoint(x, y)); }

void GxNode::getPosition(float* x, float* y) const {
    *x = position_.x;
    *y = position_.y;
}

void GxNode::setPositionX(float x) { setPosition(GxPoint(x, position_.y)); }
float GxNode::getPositionX() const { return position_.x; }
void GxNode::setPositionY(float y) { setPosition(GxPoint(position_.x, y)); }
float GxNode::getPositionY() const { return position_.y; }

void GxNode::setSkewX(float skewX) { setTransformValue(skewX_, skewX); }
float GxNode::getSkewX() const { return skewX_; }

void GxNode::setSkewY(float skewY) { setTransformValue(skewY_, skewY); }
float GxNode::getSkewY() const { return skewY_; }

void GxNode::setAnchorPoint(const GxPoint& anchorPoint) {
    // An equal anchor returns early and leaves the cached transform valid.
    if (anchorPoint.equals(anchorPoint_)) {
        return;
    }
    anchorPoint_ = anchorPoint;
    updateAnchorPointInPoints();
}

const GxPoint& GxNode::getAnchorPoint() const { return anchorPoint_; }
const GxPoint& GxNode::getAnchorPointInPoints() const { return anchorPointInPoints_; }

void GxNode::setContentSize(const GxSize& contentSize) {
    if (contentSize.equals(contentSize_)) {
        return;
    }
    contentSize_ = contentSize;
    updateAnchorPointInPoints();
}

const GxSize& GxNode::getContentSize() const { return contentSize_; }
void GxNode::setVisible(bool visible) { visible_ = visible; }
bool GxNode::isVisible() const { return visible_; }

void GxNode::setRotation(float rotation) {
    rotationX_ = rotationY_ = rotation;
    markTransformDirty();
}

float GxNode::getRotation() const { return rotationX_; }

void GxNode::setRotationX(float rotationX) { setTransformValue(rotationX_, rotationX); }
float GxNode::getRotationX() const { return rotationX_; }

void GxNode::setRotationY(float rotationY) { setTransformValue(rotationY_, rotationY); }
float GxNode::getRotationY() const { return rotationY_; }
void GxNode::setOrderOfArrival(uint32_t orderOfArrival) { orderOfArrival_ = orderOfArrival; }
uint32_t GxNode::getOrderOfArrival() const { return orderOfArrival_; }
void GxNode::setGLServerState(uint32_t glServerState) { glServerState_ = glServerState; }
uint32_t GxNode::getGLServerState() const { return glServerState_; }

void GxNode::ignoreAnchorPointForPosition(bool ignore) {
    if (ignore != ignoreAnchorPointForPosition_) {
        ignoreAnchorPointForPosition_ = ignore;
        markTransformDirty();
    }
}

bool GxNode::isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }

// A null child falls through with z-order 0 and tag 0 to the three-argument form, which logs and
// refuses it.
void GxNode::addChild(GxNode* child) { addChild(child, child != nullptr ? child->zOrder_ : 0); }

void GxNode::addChild(GxNode* child, int32_t zOrder) { addChild(child, zOrder, child != nullptr ? child->tag_ : 0); }

bool GxNode::isSelfOrAncestor(const GxNode* node) const {
    for (const GxNode* ancestor = this; ancestor != nullptr; ancestor = ancestor->parent_) {
        if (ancestor == node) {
            return true;
        }
    }
    return false;
}

void GxNode::addChild(GxNode* child, int32_t zOrder, int32_t tag) {
    // A second parent would leave the child in two trees, released twice.
    if (child == nullptr || child->parent_ != nullptr) {
        GxLog("GxNode::addChild: the child is null or already has a parent");
        return;
    }
    // A cycle would make every visit recurse without end and keep its nodes alive forever.
    if (isSelfOrAncestor(child)) {
        GxLog("GxNode::addChild: the child is this node or one of its ancestors");
        return;
    }
    if (children_ == nullptr) {
        children_ = new GxArray(kInitialChildrenCapacity);
    }
    // Only a flag is set here: the array keeps insertion order until sortAllChildren runs in the
    // next visit.
    reorderChildDirty_ = true;
    children_->addObject(child);
    // The z-order is stored without setZOrder, so no reorder path runs. The arrival number, taken
    // last, makes this child the latest among siblings of equal z-order.
    child->setZOrderValue(zOrder);
    child->setTag(tag);
    child->setParent(this);
    child->setOrderOfArrival(globalOrderOfArrival++);
    // When this node is already running, the child and its whole subtree enter at once, after the
    // child has its parent.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

GxNode* GxNode::getChildByTag(int32_t tag) {
    if (children_ == nullptr) {
        return nullptr;
    }
    // Linear search in array order. With duplicate tags, the first child in the current order
    // wins, and that order can change after a sort.
    for (GxObject* object : *children_) {
        GxNode* child = static_cast<GxNode*>(object);
        if (child->tag_ == tag) {
            return child;
        }
    }
    return nullptr;
}

GxArray* GxNode::getChildren() { return children_; }
uint32_t GxNode::getChildrenCount() const { return children_ != nullptr ? children_->count() : 0; }
void GxNode::setParent(GxNode* parent) { parent_ = parent; }
GxNode* GxNode::getParent() { return parent_; }
void GxNode::removeFromParent() { removeFromParentAndCleanup(true); }

void GxNode::removeFromParentAndCleanup(bool cleanup) {
    if (parent_ != nullptr) {
        parent_->removeChild(this, cleanup);
    }
}

void GxNode::removeChild(GxNode* child) { removeChild(child, true); }

void GxNode::removeChild(GxNode* child, bool cleanup) {
    if (children_ == nullptr || child == nullptr) {
        return;
    }
    const uint32_t index = indexOfChild(children_, child);
    if (index != GX_INVALID_INDEX) {
        detachChildAt(index, cleanup);
    }
}

void GxNode::detachChildAt(uint32_t index, bool cleanup) {
    // The child leaves the stage and loses its parent while it is still in the array, so its exit
    // callbacks can still see and change the sibling list.
    GxNode* child = childAt(children_, index);
    unparentChild(child, cleanup);
    // The child's exit and cleanup may have changed the list; look again only then.
    if (index >= children_->count() || children_->objectAtIndex(index) != child) {
        index = children_->indexOfObject(child);
        if (index == GX_INVALID_INDEX) {
            return;
        }
    }
    children_->removeObjectAtIndex(index);
}

void GxNode::unparentChild(GxNode* child, bool cleanup) {
    // Transition start comes before exit, and cleanup follows. The parent is cleared last, so both
    // callbacks still see it.
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    child->setParent(nullptr);
}

void GxNode::removeChildByTag(int32_t tag) { removeChildByTag(tag, true); }

void GxNode::removeChildByTag(int32_t tag, bool cleanup) {
    // Through the virtual removal, so that a subclass's bookkeeping sees removals by tag too.
    if (GxNode* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    }
}

void GxNode::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void GxNode::removeAllChildrenWithCleanup(bool cleanup) {
    if (children_ == nullptr || children_->count() == 0) {
        return;
    }
    // Every child is unparented first, and the array is emptied once at the end instead of
    // shifting it on each removal.
    forEachChild(children_, [this, cleanup](GxNode* child) { unparentChild(child, cleanup); });
    children_->removeAllObjects();
}

void GxNode::reorderChild(GxNode* child, int32_t zOrder) {
    if (child == nullptr) {
        return;
    }
    // Nothing moves now: the new arrival number and z-order take effect when visit calls
    // sortAllChildren.
    reorderChildDirty_ = true;
    child->setOrderOfArrival(globalOrderOfArrival++);
    child->setZOrderValue(zOrder);
}

bool GxNode::drawsBefore(const GxObject* first, const GxObject* second) {
    const auto* a = static_cast<const GxNode*>(first);
    const auto* b = static_cast<const GxNode*>(second);
    return a->zOrder_ < b->zOrder_ || (a->zOrder_ == b->zOrder_ && a->orderOfArrival_ < b->orderOfArrival_);
}

void GxNode::sortAllChildren() {
    if (!reorderChildDirty_ || children_ == nullptr) {
        return;
    }
    GxObject** first = children_->begin();
    GxObject** last = children_->end();
    // Points at the first child that breaks the order. For z-orders [0, 0, 2, -1, 1] it points at
    // the -1; the keys [-1, 1] are sorted and then merged with [0, 0, 2] into [-1, 0, 0, 1, 2].
    GxObject** unsorted = std::is_sorted_until(first, last, drawsBefore);
    if (unsorted != last) {
        // Sorted as compact keys, so a long list does not reach into every child once per pass.
        std::vector<ChildSortKey> keys;
        keys.reserve(static_cast<size_t>(last - first));
        for (GxObject** item = first; item != last; ++item) {
            const auto* child = static_cast<const GxNode*>(*item);
            keys.push_back({child->zOrder_, child->orderOfArrival_, *item});
        }
        // Children added or reordered since the last sort mostly sit behind a sorted front: only that
        // rest is sorted, then merged in. Both steps are stable, so equal keys keep their array order.
        const auto sortedEnd = keys.begin() + (unsorted - first);
        std::stable_sort(sortedEnd, keys.end());
        std::inplace_merge(keys.begin(), sortedEnd, keys.end());
        // The nodes are written back over the same array slots, so the count stays the same and
        // only the order changes.
        for (const ChildSortKey& key : keys) {
            *first++ = key.child;
        }
    }
    // The flag is cleared even when the list was already in order, so the check does not repeat
    // until the next addition or reorder.
    reorderChildDirty_ = false;
}

GxGridBase* GxNode::getGrid() { return grid_; }
void GxNode::setGrid(GxGridBase* grid) { gxReplaceRetained(grid_, grid); }
int32_t GxNode::getTag() const { return tag_; }
void GxNode::setTag(int32_t tag) { tag_ = tag; }
void* GxNode::getUserData() { return userData_; }
void GxNode::setUserData(void* userData) { userData_ = userData; }
GxObject* GxNode::getUserObject() { return userObject_; }
void GxNode::setUserObject(GxObject* userObject) { gxReplaceRetained(userObject_, userObject); }
GxGLProgram* GxNode::getShaderProgram() { return shaderProgram_; }
void GxNode::setShaderProgram(GxGLProgram* shaderProgram) { gxReplaceRetained(shaderProgram_, shaderProgram); }

// The camera is made lazily and held until the destructor releases it. Once it exists, transform
// applies it on every visit.
GxCamera* GxNode::getCamera() {
    if (camera_ == nullptr) {
        camera_ = new GxCamera();
    }
    return camera_;
}

bool GxNode::isRunning() const { return running_; }

// No script engine exists: the handler ids are kept and dropped, nothing more.
void GxNode::registerScriptHandler(int handler) {
    unregisterScriptHandler();
    scriptHandler_ = handler;
}

void GxNode::unregisterScriptHandler() { scriptHandler_ = 0; }

// running_ is set before the children enter, and children that are already running are skipped.
// Actions and scheduled work created off stage were added paused, and they resume only after the
// whole subtree has entered.
void GxNode::onEnter() {
    running_ = true;
    forEachChild(children_, [](GxNode* child) {
        if (!child->isRunning()) {
            child->onEnter();
        }
    });
    scheduler_->resumeTarget(this);
    actionManager_->resumeTarget(this);
}

void GxNode::onEnterTransitionDidFinish() {
    forEachChild(children_, [](GxNode* child) { child->onEnterTransitionDidFinish(); });
}

void GxNode::onExitTransitionDidStart() {
    forEachChild(children_, [](GxNode* child) { child->onExitTransitionDidStart(); });
}

// This reverses onEnter: this node's work pauses first, then it stops running, then its children
// exit.
void GxNode::onExit() {
    scheduler_->pauseTarget(this);
    actionManager_->pauseTarget(this);
    running_ = false;
    forEachChild(children_, [](GxNode* child) { child->onExit(); });
}

// Unlike onExit, this removes the actions and scheduled selectors instead of pausing them, so a
// later onEnter has nothing to resume.
void GxNode::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    forEachChild(children_, [](GxNode* child) { child->cleanup(); });
}

void GxNode::draw() {}

// An invisible node skips its whole subtree. The matrix push and pop keep this node's transform
// from reaching its siblings.
void GxNode::visit() {
    if (!visible_) {
        return;
    }
    mxGLPushMatrix();
    if (grid_ != nullptr && grid_->isActive()) {
        grid_->beforeDraw();
    }
    transform();

    if (children_ != nullptr && children_->count() > 0) {
        sortAllChildren();
        uint32_t index = 0;
        // After sorting, children with negative z-order form the front of the list. With z-orders
        // [-2, -1, 0, 3], the first two are visited, then draw runs, then 0 and 3; a z-order of
        // exactly 0 draws after this node.
        for (; index < children_->count(); ++index) {
            GxNode* child = childAt(children_, index);
            if (child->zOrder_ >= 0) {
                break;
            }
            child->visit();
        }
        draw();
        for (; index < children_->count(); ++index) {
            childAt(children_, index)->visit();
        }
    } else {
        draw();
    }
    // Only children added or reordered since this visit carry arrival numbers into the next sort.
    orderOfArrival_ = 0;

    // Asked again: drawing may have switched the grid off or taken it away.
    if (grid_ != nullptr && grid_->isActive()) {
        grid_->afterDraw(this);
    }
    mxGLPopMatrix();
}

// The cached affine transform becomes a 4x4 GL matrix and is multiplied onto the current matrix,
// so children inherit it through the stack.
void GxNode::transform() {
    const GxAffineTransform nodeTransform = nodeToParentTransform();
    mxMat4 matrix;
    CGAffineToGL(&nodeTransform, matrix.mat);
    // Index 14 is the z translation of the column-major matrix, so vertexZ shifts the node along
    // z.
    matrix.mat[14] = vertexZ_;
    mxGLMultMatrix(&matrix);

    // The camera applies only when no grid is active, and it pivots on the anchor: translate to
    // the anchor, locate, then translate back.
    if (camera_ != nullptr && !(grid_ != nullptr && grid_->isActive())) {
        const bool translate = anchorPointInPoints_.x != 0.0f || anchorPointInPoints_.y != 0.0f;
        if (translate) {
            mxGLTranslatef(anchorPointInPoints_.x, anchorPointInPoints_.y, 0.0f);
        }
        camera_->locate();
        if (translate) {
            mxGLTranslatef(-anchorPointInPoints_.x, -anchorPointInPoints_.y, 0.0f);
        }
    }
}

// The recursion reaches the root before applying, so the root's transform is multiplied first and
// the parent's last. This node's own transform is not applied.
void GxNode::transformAncestors() {
    if (parent_ != nullptr) {
        parent_->transformAncestors();
        parent_->transform();
    }
}

// An identical manager returns early, so running actions survive. Otherwise the actions registered
// with the old manager are stopped before the switch, so none keep running there against this
// node.
void GxNode::setActionManager(GxActionManager* actionManager) {
    if (actionManager == nullptr) {
        GxLog("GxNode::setActionManager: refused a null action manager; the node keeps its own");
        return;
    }
    if (actionManager == actionManager_) {
        return;
    }
    stopAllActions();
    gxReplaceRetained(actionManager_, actionManager);
}

GxActionManager* GxNode::getActionManager() { return actionManager_; }

// Likewise, every selector and the update are unscheduled from the old scheduler before it is
// released, and the same scheduler returns early.
void GxNode::setScheduler(GxScheduler* scheduler) {
    if (scheduler == nullptr) {
        GxLog("GxNode::setScheduler: refused a null scheduler; the node keeps its own");
        return;
    }
    if (scheduler == scheduler_) {
        return;
    }
    unscheduleAllSelectors();
    gxReplaceRetained(scheduler_, scheduler);
}

GxScheduler* GxNode::getScheduler() { return scheduler_; }

void GxNode::updateTransform() {
    forEachChild(children_, [](GxNode* child) { child->updateTransform(); });
}

// Rotations are negated because they run clockwise. Rotation Y drives the x-axis column and
// rotation X the y-axis column, so unequal values shear the node.
GxAffineTransform GxNode::nodeToParentTransform() {
    if (!transformDirty_) {
        return transform_;
    }
    float x = position_.x;
    float y = position_.y;
    // Adding the anchor here cancels the anchor offset subtracted below, so the position places
    // the node's (0, 0).
    if (ignoreAnchorPointForPosition_) {
        x += anchorPointInPoints_.x;
        y += anchorPointInPoints_.y;
    }

    float cx = 1.0f, sx = 0.0f, cy = 1.0f, sy = 0.0f;
    if (rotationX_ != 0.0f || rotationY_ != 0.0f) {
        const float radiansX = -rotationX_ * kNodeDegreesToRadians;
        const float radiansY = -rotationY_ * kNodeDegreesToRadians;
        cx = std::cos(radiansX);
        sx = std::sin(radiansX);
        cy = std::cos(radiansY);
        sy = std::sin(radiansY);
    }

    const bool needsSkew = skewX_ != 0.0f || skewY_ != 0.0f;
    const bool hasAnchor = !anchorPointInPoints_.equals(GxPointZero);
    const float ax = anchorPointInPoints_.x;
    const float ay = anchorPointInPoints_.y;
    // Folding the anchor into the translation saves a matrix product when there is no skew.
    if (!needsSkew && hasAnchor) {
        // The anchor offset, rotated and scaled, is subtracted from the position. For position
        // (100, 50), anchor in points (20, 10), scale 1 and no rotation: x = 100 - 20 = 80 and y =
        // 50 - 10 = 40, so the anchor lands on (100, 50).
        x += cy * -ax * scaleX_ + sx * ay * scaleY_;
        y += sy * -ax * scaleX_ + cx * -ay * scaleY_;
    }

    // Columns (a, b) and (c, d) are the scaled, rotated x and y axes, and (x, y) is the
    // translation.
    transform_ = GxAffineTransformMake(cy * scaleX_, sy * scaleX_, -sx * scaleY_, cx * scaleY_, x, y);

    if (needsSkew) {
        // Skew angles become tangents in the off-diagonal terms. The skew is concatenated in front
        // of the node transform, and the anchor is then applied as a translation on the local side
        // instead of in the folded form above.
        const GxAffineTransform skew = GxAffineTransformMake(1.0f, std::tan(skewY_ * kNodeDegreesToRadians),
                                                             std::tan(skewX_ * kNodeDegreesToRadians), 1.0f,
                                                             0.0f, 0.0f);
        transform_ = GxAffineTransformConcat(skew, transform_);
        if (hasAnchor) {
            transform_ = GxAffineTransformTranslate(transform_, -ax, -ay);
        }
    }
    transformDirty_ = false;
    return transform_;
}

GxAffineTransform GxNode::parentToNodeTransform() {
    // The inverse is cached separately and recomputed only after a change, from the forward
    // transform, which may itself be rebuilt first.
    if (inverseDirty_) {
        inverse_ = GxAffineTransformInvert(nodeToParentTransform());
        inverseDirty_ = false;
    }
    return inverse_;
}

GxAffineTransform GxNode::nodeToWorldTransform() {
    // The result starts with this node's transform and appends each ancestor's up to the root.
    // Nothing is cached, so each call costs one product per ancestor.
    GxAffineTransform result = nodeToParentTransform();
    for (GxNode* ancestor = parent_; ancestor != nullptr; ancestor = ancestor->getParent()) {
        result = GxAffineTransformConcat(result, ancestor->nodeToParentTransform());
    }
    return result;
}

GxAffineTransform GxNode::worldToNodeTransform() { return GxAffineTransformInvert(nodeToWorldTransform()); }

GxPoint GxNode::convertToNodeSpace(const GxPoint& worldPoint) {
    return GxPointApplyAffineTransform(worldPoint, worldToNodeTransform());
}

GxPoint GxNode::convertToWorldSpace(const GxPoint& nodePoint) {
    return GxPointApplyAffineTransform(nodePoint, nodeToWorldTransform());
}

GxPoint GxNode::convertTouchToNodeSpace(GxTouch* touch) {
    // The touch location is taken as world coordinates and mapped through the inverted world
    // transform.
    return GxPointApplyAffineTransform(touch->getLocation(), worldToNodeTransform());
}

GxRect GxNode::boundingBox() {
    // The rectangle from (0, 0) to the content size goes through the node-to-parent transform, so
    // position, anchor, scale and rotation count but ancestors do not.
    const GxRect content(0.0f, 0.0f, contentSize_.width, contentSize_.height);
    return GxRectApplyAffineTransform(content, nodeToParentTransform());
}

bool GxNode::addComponent(GxComponent* component) { return componentContainer_->add(component); }
bool GxNode::removeComponent(const char* name) { return componentContainer_->remove(name); }
bool GxNode::removeComponent(GxComponent* component) { return componentContainer_->remove(component); }
void GxNode::removeAllComponents() { componentContainer_->removeAll(); }

void GxNode::update(float delta) {
    // An empty container is skipped, so a node that scheduled its update without components does
    // no work here.
    if (!componentContainer_->isEmpty()) {
        componentContainer_->visit(delta);
    }
}

GxAction* GxNode::runAction(GxAction* action) {
    // A node off stage queues the action paused, so the action starts only after onEnter resumes
    // the target.
    actionManager_->addAction(action, this, !running_);
    return action;
}

void GxNode::stopAllActions() { actionManager_->removeAllActionsFromTarget(this); }
void GxNode::stopAction(GxAction* action) { actionManager_->removeAction(action); }
GxAction* GxNode::getActionByTag(int32_t tag) { return actionManager_->getActionByTag(tag, this); }

void GxNode::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void GxNode::scheduleUpdateWithPriority(int32_t priority) {
    // Paused on registration when the node is not running, for the same reason as actions.
    scheduler_->scheduleUpdateForTarget(this, priority, !running_);
}

void GxNode::unscheduleUpdate() { scheduler_->unscheduleUpdateForTarget(this); }

void GxNode::schedule(SEL_SCHEDULE selector) { schedule(selector, 0.0f); }

void GxNode::schedule(SEL_SCHEDULE selector, float interval) {
    // An interval of 0 runs every frame; the delay is zero, and the selector is paused on
    // registration while the node is off stage.
    scheduler_->scheduleSelector(selector, this, interval, kGxRepeatForever, 0.0f, !running_);
}

void GxNode::unschedule(SEL_SCHEDULE selector) {
    if (selector == nullptr) {
        return;
    }
    scheduler_->unscheduleSelector(selector, this);
}

void GxNode::unscheduleAllSelectors() { scheduler_->unscheduleAllForTarget(this); }

}  // namespace gx
