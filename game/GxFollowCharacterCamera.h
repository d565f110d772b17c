#pragma once

#include "engine/core/GxArray.h"
#include "game/PlayContext.h"
#include "levels/LVCustomInfo.h"
#include "levels/LVSprite.h"

#include <box2d/b2_collision.h>

#include <optional>

class GameSpriteBase;
class LVParallaxNode;

// The invisible sprite that the view follows instead of the hero: its position eases toward the
// centre of a dead-zone box that the hero's box pushes around, anchored on the screen and zoomed as
// the last camera zone the hero touched asks. The parallax nodes of the stage follow it, and it
// applies the zoom to the hero's layer. It is never in the node tree and draws nothing.
class GxFollowCharacterCamera : public LVSprite, public oruk::camera_notification::observer {
public:
    // Below this distance an eased value reaches its goal at once.
    static constexpr float kEasingSnap = 0.001f;
    // The first dead zone: hero widths across, centred, and hero heights up from the hero's feet.
    static constexpr float kDeadZoneWidthFactor = 2.5f;
    static constexpr float kDeadZoneHeightFactor = 3.5f;

    // Null with no hero, or when the hero's stage has no parallax node.
    static GxFollowCharacterCamera* create(GameSpriteBase* hero);

    GxFollowCharacterCamera();
    ~GxFollowCharacterCamera() override;

    bool initWithCharacter(GameSpriteBase* hero);

    // The eased position, which the follow action keeps at the screen's centre.
    const gx::GxPoint& getPosition() const override { return easedPosition_; }
    // The follow action asks once per frame; a running hero moves the camera then.
    bool isRunning() const override;
    // The first settings are reached at once; later ones are eased to. The settings are copied: the
    // zone holding them may leave the stage while they stay in effect.
    void notify(LVCameraInfo const* info) override;

    float zoom() const { return zoom_; }
    const gx::GxPoint& anchor() const { return anchor_; }
    const gx::GxPoint& target() const { return target_; }
    const b2AABB& deadZone() const { return deadZone_; }
    const LVCameraInfo* info() const { return info_ ? &*info_ : nullptr; }

    // current + (goal − current) × k, k = 1 closer than the minimum, else the rate.
    static gx::GxPoint easeTowards(const gx::GxPoint& goal, const gx::GxPoint& current, float minimum, float rate);

private:
    void updateCamera();
    gx::GxPoint updateAnchor();
    void updateZoom();
    gx::GxPoint updateDeadZone();
    void characterBox(b2AABB& box, float sx, float sy) const;
    float ease(float goal, float current, float rate) const;
    float setting(float LVCameraInfo::*key, float fallback) const;
    bool withInfo(bool LVCameraInfo::*key, bool fallback) const;

    std::optional<LVCameraInfo> info_;
    GameSpriteBase* hero_ = nullptr;  // held by its layer
    gx::GxPoint target_;
    float zoom_ = 1.0f;
    gx::GxPoint anchor_{0.5f, 0.5f};
    gx::GxPoint easedPosition_;
    b2AABB deadZone_{};
    bool smoothing_ = true;
    // The parallax nodes following the camera, kept so none is left following it once it goes.
    gx::GxArray parallaxes_;
};
