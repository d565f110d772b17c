/*
 * Moves an invisible camera sprite once per frame. The hero's box pushes a dead-zone box, whose
 * centre becomes the target on each unlocked axis, and the eased position approaches that target
 * minus the screen anchor offset, times the zoom. notify copies the zone settings, and anchor,
 * zoom and speed come from that copy or from fallbacks. The follow action's per-frame isRunning
 * call drives updateCamera, which runs updateAnchor (and through it updateZoom) before
 * updateDeadZone. On destruction the camera leaves the play context's observers and detaches the
 * parallax nodes still following it.
 */
#include "game/GxFollowCharacterCamera.h"

#include "engine/scene/GxDirector.h"
#include "engine/scene/GxLayer.h"
#include "game/Application.h"
#include "game/BodyBox.h"
#include "game/GameSpriteBase.h"
#include "game/GxArrayCreateFunctions.h"
#include "levels/LVCustomInfo.h"
#include "levels/LVParallaxNode.h"
#include "levels/LevelLoader.h"

#include <cfloat>
#include <cmath>

GxFollowCharacterCamera* GxFollowCharacterCamera::create(GameSpriteBase* hero) {
    auto* camera = new GxFollowCharacterCamera();
    if (!camera->initWithCharacter(hero)) {
        delete camera;
        return nullptr;
    }
    camera->autorelease();
    return camera;
}

GxFollowCharacterCamera::GxFollowCharacterCamera() {
    // With no play context the camera never receives zone settings and keeps the fallbacks.
    if (oruk::context* play = oruk::application::sharedContext()) {
        play->cameraObservers.push_back(this);
    }
}

// A run may end inside a stage: the game, and its list of observers with it, can go first.
GxFollowCharacterCamera::~GxFollowCharacterCamera() {
    if (oruk::context* play = oruk::application::sharedContext()) {
        oruk::camera_notification::removeAll(play->cameraObservers, this);
    }
    // Only a node still following this camera is detached, so a node that has been given another
    // sprite keeps it.
    for (gx::GxObject* object : parallaxes_) {
        auto* parallax = static_cast<LVParallaxNode*>(object);
        if (parallax->followedSprite() == this) {
            parallax->followSprite(nullptr, false, false);
        }
    }
}

bool GxFollowCharacterCamera::initWithCharacter(GameSpriteBase* hero) {
    gx::GxNode::init();
    hero_ = hero;
    if (hero_ == nullptr) {
        return false;
    }
    target_ = hero_->getPosition();
    // The view's first goal, in the frame the updates ease in: the parallax nodes start following from
    // where the view will look, rather than jumping by the anchor's offset at the first update.
    const gx::GxSize window = gx::GxDirector::sharedDirector()->getWinSize();
    const gx::GxPoint anchorOffset(window.width / zoom_ * anchor_.x, window.height / zoom_ * anchor_.y);
    // Example: window 480×320, zoom 1, anchor (0.5, 0.5), hero at (1000, 200) gives an offset of
    // (240, 160) and a first eased position of (760, 40).
    easedPosition_ = (target_ - anchorOffset) * zoom_;
    characterBox(deadZone_, kDeadZoneWidthFactor, kDeadZoneHeightFactor);
    LevelLoader* loader = hero_->parentLoader();
    gx::GxArray* parallaxes = loader != nullptr ? loader->allParallaxes() : nullptr;
    // The set drops repeated nodes, so each node is told to follow once; with no loader or no
    // parallax node, init fails.
    for (LVParallaxNode* parallax : GxArrayCreateSetFunctionT<LVParallaxNode>::Execute(parallaxes)) {
        parallax->followSprite(this, true, true);
        parallaxes_.addObject(parallax);
    }
    return parallaxes_.count() != 0;
}

bool GxFollowCharacterCamera::isRunning() const {
    const bool running = hero_ != nullptr && hero_->isRunning();
    if (running) {
        // The follow action's once-per-frame question is the camera's frame.
        auto* self = const_cast<GxFollowCharacterCamera*>(this);
        self->updateCamera();
        // Smoothing comes on after the frame, so a frame that follows new first settings snaps to
        // them and later frames ease.
        self->smoothing_ = true;
    }
    return running;
}

void GxFollowCharacterCamera::notify(LVCameraInfo const* info) {
    // Smoothing turns off whenever settings arrive while none are in effect, so the next frame
    // reaches them at once.
    if (!info_) {
        smoothing_ = false;
    }
    if (info != nullptr) {
        info_ = *info;
    } else {
        info_.reset();
    }
}

gx::GxPoint GxFollowCharacterCamera::easeTowards(const gx::GxPoint& goal, const gx::GxPoint& current, float minimum,
                                                 float rate) {
    const gx::GxPoint rest = goal - current;
    // Example: goal (10, 0), current (0, 0) and rate 0.1 give (1, 0); a remainder shorter than the
    // minimum is covered in one step.
    const float k = std::hypot(rest.x, rest.y) < minimum ? 1.0f : rate;
    return current + rest * k;
}

float GxFollowCharacterCamera::ease(float goal, float current, float rate) const {
    // Example: rate 0.25, goal 2 and current 1 give 1.25; unsmoothed, the goal itself is returned.
    const float k = !smoothing_ || std::fabs(goal - current) < kEasingSnap ? 1.0f : rate;
    const float eased = current + (goal - current) * k;
    // Zone settings come from the level document: a step they would make not a number is not taken.
    return std::isfinite(eased) ? eased : current;
}

float GxFollowCharacterCamera::setting(float LVCameraInfo::*key, float fallback) const {
    return info_ ? (*info_).*key : fallback;
}

bool GxFollowCharacterCamera::withInfo(bool LVCameraInfo::*key, bool fallback) const {
    return info_ ? (*info_).*key : fallback;
}

void GxFollowCharacterCamera::updateCamera() {
    const gx::GxPoint anchorOffset = updateAnchor();
    const gx::GxPoint centre = updateDeadZone();
    // A locked axis keeps its last target, so the view stops following the hero along it while
    // those settings hold.
    if (!withInfo(&LVCameraInfo::lockX, false)) {
        target_.x = centre.x;
    }
    if (!withInfo(&LVCameraInfo::lockY, false)) {
        target_.y = centre.y;
    }
    const gx::GxPoint goal = (target_ - anchorOffset) * zoom_;
    // The speed is the fraction of the remaining distance covered per frame; unsmoothed, the goal
    // is reached in one frame.
    const float rate = smoothing_ ? setting(&LVCameraInfo::speed, 1.0f) : 1.0f;
    const gx::GxPoint eased = easeTowards(goal, easedPosition_, kEasingSnap, rate);
    // The stage is placed at this point every frame: a NaN here would stay for the rest of the stage.
    if (std::isfinite(eased.x) && std::isfinite(eased.y)) {
        easedPosition_ = eased;
    }
}

gx::GxPoint GxFollowCharacterCamera::updateAnchor() {
    const gx::GxSize window = gx::GxDirector::sharedDirector()->getWinSize();
    updateZoom();
    gx::GxLayer* layer = hero_->layer();
    const float scaleX = layer != nullptr ? layer->getScaleX() : zoom_;
    const float scaleY = layer != nullptr ? layer->getScaleY() : zoom_;
    anchor_.x = ease(setting(&LVCameraInfo::centerX, 0.5f), anchor_.x, setting(&LVCameraInfo::speedCenterX, 1.0f));
    anchor_.y = ease(setting(&LVCameraInfo::centerY, 0.5f), anchor_.y, setting(&LVCameraInfo::speedCenterY, 1.0f));
    // Example: window width 480, layer scale 2 and anchor x 0.5 give an x offset of 120.
    return gx::GxPoint(window.width / scaleX * anchor_.x, window.height / scaleY * anchor_.y);
}

void GxFollowCharacterCamera::updateZoom() {
    // The view is divided by the zoom: a zone without a positive scale keeps the current one.
    const float scale = setting(&LVCameraInfo::scale, 1.0f);
    // A result that is not positive is dropped, so zoom_ stays positive for the divisions in
    // updateAnchor.
    const float eased = ease(scale > 0.0f ? scale : zoom_, zoom_, setting(&LVCameraInfo::speedScale, 1.0f));
    if (eased > 0.0f) {
        zoom_ = eased;
    }
    if (gx::GxLayer* layer = hero_->layer()) {
        layer->setScale(zoom_);
    }
}

gx::GxPoint GxFollowCharacterCamera::updateDeadZone() {
    b2AABB box;
    characterBox(box, 1.0f, 1.0f);
    const auto shift = [this](float dx, float dy) {
        deadZone_.lowerBound += b2Vec2(dx, dy);
        deadZone_.upperBound += b2Vec2(dx, dy);
    };
    // Example: a zone spanning x 0 to 10 and a hero box spanning 11 to 12 shift the zone right by
    // about 2; a hero inside the zone moves nothing.
    float d = box.lowerBound.x - deadZone_.lowerBound.x - FLT_EPSILON;
    if (d < 0.0f) {
        shift(d, 0.0f);
    }
    d = box.lowerBound.y - deadZone_.lowerBound.y - FLT_EPSILON;
    if (d < 0.0f) {
        shift(0.0f, d);
    }
    d = box.upperBound.x - deadZone_.upperBound.x - FLT_EPSILON;
    if (d > 0.0f) {
        shift(d, 0.0f);
    }
    d = box.upperBound.y - deadZone_.upperBound.y - FLT_EPSILON;
    if (d > 0.0f) {
        shift(0.0f, d);
    }
    const b2Vec2 centre = deadZone_.GetCenter();
    return LevelLoader::metersToPoints(centre.x, centre.y);
}

void GxFollowCharacterCamera::characterBox(b2AABB& box, float sx, float sy) const {
    box = oruk::emptyBox();
    oruk::spriteBox(box, hero_);
    oruk::aabbScale(box, sx, sy);
}
