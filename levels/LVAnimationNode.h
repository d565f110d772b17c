#pragma once

#include "engine/core/GxGeometry.h"
#include "engine/core/GxObject.h"

#include <string>

class LVAnimationFrameInfo;
class LVSprite;
namespace gx {
class GxArray;
class GxDictionary;
class GxSpriteBatchNode;
class GxSpriteFrame;
class GxTexture2D;
}  // namespace gx

// A sheet animation playing on one level sprite: one frame at a time, advanced by the sprite's update,
// repeated or looped, telling the game through notifications whose object is the sprite.
class LVAnimationNode : public gx::GxObject {
public:
    // Created paused, without an active frame until restarted.
    LVAnimationNode(gx::GxDictionary* animation, LVSprite* sprite, const std::string& documentName);
    ~LVAnimationNode() override;

    void update(float delta) override;
    // Frame 0, no time spent, no pass done.
    void restart();
    void play() { paused_ = false; }
    void pause() { paused_ = true; }
    // Ignored for an index outside the frames.
    void setFrame(int index);
    // Where the sprite was drawn before the animation moved it; both are kept until the node goes.
    void setOldBatch(gx::GxSpriteBatchNode* batch);
    void setOldTexture(gx::GxTexture2D* texture);
    // When asked to restore: the sprite goes back to its old batch and texture and shows its first look.
    void restoreOriginalFrame();
    // The sprite is going away; the node must not reach it any more.
    void detachSprite() { sprite_ = nullptr; }

    const std::string& documentName() const { return documentName_; }
    const std::string& uniqueName() const { return uniqueName_; }
    const std::string& sheetName() const { return sheetName_; }
    float delayPerUnit() const { return delayPerUnit_; }
    void setDelayPerUnit(float delay) { delayPerUnit_ = delay; }
    bool loops() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    int repetitions() const { return repetitions_; }
    void setRepetitions(int repetitions) { repetitions_ = repetitions; }
    int repetitionsDone() const { return repetitionsDone_; }
    bool restoresOriginalFrame() const { return restoreOriginalFrame_; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool isPaused() const { return paused_; }
    int currentFrameIndex() const { return currentFrameIndex_; }
    uint32_t frameCount() const;
    LVAnimationFrameInfo* activeFrame() const { return activeFrame_; }
    gx::GxSpriteBatchNode* oldBatch() const { return oldBatch_; }

private:
    void showActiveFrame();
    // The step itself; the node and its sprite are held alive around it by update.
    void step(float delta);
    void forgetOldPlace();

    std::string documentName_;
    std::string uniqueName_;
    std::string sheetName_;
    float delayPerUnit_ = 0.0f;
    gx::GxArray* frames_ = nullptr;  // retained
    bool loop_ = false;
    int repetitions_ = 0;
    int repetitionsDone_ = 0;
    bool restoreOriginalFrame_ = false;
    LVSprite* sprite_ = nullptr;  // owns the node
    int currentFrameIndex_ = 0;
    float elapsed_ = 0.0f;
    LVAnimationFrameInfo* activeFrame_ = nullptr;
    bool paused_ = true;
    bool reportedMissingFrame_ = false;
    gx::GxSpriteBatchNode* oldBatch_ = nullptr;  // retained, so that a restore never reaches a freed batch
    gx::GxTexture2D* oldTexture_ = nullptr;      // retained
    gx::GxRect initialRect_;
    gx::GxSpriteFrame* initialFrame_ = nullptr;  // retained
};
