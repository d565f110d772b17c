/*
 * Plays a sheet animation on one sprite. The constructor reads the settings and frames and
 * remembers the sprite's initial frame; restart and setFrame choose the frame shown. update steps
 * to the next frame once the summed deltas reach the frame's delay times delayPerUnit. At the end
 * of a pass it loops, repeats, or stops on the last frame and may restore the sprite's original
 * frame and batch, posting notifications on the way. setOldBatch and setOldTexture record where
 * the sprite came from; the node retains them until it restores or is destroyed.
 */
#include "levels/LVAnimationNode.h"

#include "engine/content/GxSpriteBatchNode.h"
#include "engine/content/GxSpriteFrame.h"
#include "engine/content/GxTexture2D.h"
#include "engine/core/GxArray.h"
#include "engine/core/GxDictionary.h"
#include "engine/core/GxLog.h"
#include "engine/core/GxNotificationCenter.h"
#include "levels/LVAnimationFrameInfo.h"
#include "levels/LVDocumentValues.h"
#include "levels/LVSettings.h"
#include "levels/LVSprite.h"
#include "platform/linux/Excerpt.h"

LVAnimationNode::LVAnimationNode(gx::GxDictionary* animation, LVSprite* sprite, const std::string& documentName)
    : documentName_(documentName),
      uniqueName_(lvvalues::text(animation, "UniqueName")),
      sheetName_(lvvalues::text(animation, "SheetName")),
      delayPerUnit_(lvvalues::number(animation, "DelayPerUnit")),
      frames_(new gx::GxArray()),
      loop_(lvvalues::truth(animation, "Loop")),
      repetitions_(lvvalues::integer(animation, "Repetitions")),
      restoreOriginalFrame_(lvvalues::truth(animation, "RestoreOriginalFrame")),
      sprite_(sprite),
      initialRect_(sprite->getTextureRect()),
      initialFrame_(sprite->displayFrame()) {
    // Retained so restoreOriginalFrame can still put it back; released in the destructor.
    if (initialFrame_ != nullptr) {
        initialFrame_->retain();
    }
    if (gx::GxArray* frames = lvvalues::array(animation, "Frames")) {
        for (gx::GxObject* element : *frames) {
            // Elements that are not dictionaries make create return null and are skipped, so
            // frameCount can be smaller than the document's list.
            if (LVAnimationFrameInfo* frame = LVAnimationFrameInfo::create(dynamic_cast<gx::GxDictionary*>(element),
                                                                           sprite)) {
                frames_->addObject(frame);
            }
        }
    }
}

LVAnimationNode::~LVAnimationNode() {
    frames_->release();
    if (initialFrame_ != nullptr) {
        initialFrame_->release();
    }
    forgetOldPlace();
}

uint32_t LVAnimationNode::frameCount() const {
    return frames_->count();
}

void LVAnimationNode::restart() {
    currentFrameIndex_ = 0;
    elapsed_ = 0.0f;
    repetitionsDone_ = 0;
    // With no frames, activeFrame_ stays null, and step then logs once and does nothing.
    activeFrame_ = frameCount() > 0 ? static_cast<LVAnimationFrameInfo*>(frames_->objectAtIndex(0)) : nullptr;
    showActiveFrame();
}

void LVAnimationNode::setFrame(int index) {
    // Out-of-range indices are ignored, leaving the shown frame as it was.
    if (index < 0 || static_cast<uint32_t>(index) >= frameCount()) {
        return;
    }
    currentFrameIndex_ = index;
    activeFrame_ = static_cast<LVAnimationFrameInfo*>(frames_->objectAtIndex(static_cast<uint32_t>(index)));
    showActiveFrame();
}

void LVAnimationNode::showActiveFrame() {
    if (activeFrame_ != nullptr && sprite_ != nullptr) {
        sprite_->setDisplayFrame(activeFrame_->spriteFrameForSprite(sprite_));
    }
}

void LVAnimationNode::forgetOldPlace() {
    if (oldBatch_ != nullptr) {
        oldBatch_->release();
        oldBatch_ = nullptr;
    }
    if (oldTexture_ != nullptr) {
        oldTexture_->release();
        oldTexture_ = nullptr;
    }
}

void LVAnimationNode::setOldBatch(gx::GxSpriteBatchNode* batch) {
    // The batch and its texture are both retained before forgetOldPlace releases the previous
    // ones, so passing the batch already held does not free it in between.
    if (batch != nullptr) {
        batch->retain();
    }
    gx::GxTexture2D* texture = batch != nullptr ? batch->getTexture() : nullptr;
    if (texture != nullptr) {
        texture->retain();
    }
    forgetOldPlace();
    oldBatch_ = batch;
    oldTexture_ = texture;
}

void LVAnimationNode::setOldTexture(gx::GxTexture2D* texture) {
    if (texture != nullptr) {
        texture->retain();
    }
    forgetOldPlace();
    oldTexture_ = texture;
}

void LVAnimationNode::restoreOriginalFrame() {
    if (!restoreOriginalFrame_ || sprite_ == nullptr) {
        return;
    }
    LVSprite* sprite = sprite_;
    sprite->setTextureSwapInProgress(true);
    if (oldBatch_ != nullptr) {
        // Held across the move: between the two parents nothing else may own the sprite.
        sprite->retain();
        sprite->removeFromParentAndCleanup(false);
        sprite->setTexture(oldTexture_);
        oldBatch_->addChild(sprite, sprite->getZOrder());
        sprite->release();
        // Back home: holding the batch now would make a ring of owners (batch, sprite, node).
        forgetOldPlace();
    }
    if (initialFrame_ != nullptr) {
        sprite->setDisplayFrame(initialFrame_);
    }
    sprite->setTextureSwapInProgress(false);
}

void LVAnimationNode::update(float delta) {
    // An observer of the notifications may stop the animation or let the sprite go; both stay alive
    // until the step is over, and the step ends as soon as the node has lost its sprite.
    retain();
    LVSprite* sprite = sprite_;
    if (sprite != nullptr) {
        sprite->retain();
    }
    step(delta);
    if (sprite != nullptr) {
        sprite->release();
    }
    release();
}

void LVAnimationNode::step(float delta) {
    if (activeFrame_ == nullptr) {
        if (!reportedMissingFrame_) {
            gx::GxLog("ERROR: No active frame found in animation %s on sprite %s",
                      gx::platform::excerpt(uniqueName_).c_str(),
                      gx::platform::excerpt(sprite_ != nullptr ? sprite_->uniqueName() : "").c_str());
            reportedMissingFrame_ = true;
        }
        return;
    }
    // A paused node or a global pause also stops elapsed_, so the frame resumes with its time so
    // far.
    if (paused_ || LVSettings::sharedInstance()->paused || sprite_ == nullptr) {
        return;
    }
    elapsed_ += delta;
    // A frame delay of 2 with delayPerUnit 0.1 holds the frame until the summed deltas reach 0.2;
    // whatever exceeds that is dropped when elapsed_ resets.
    if (elapsed_ < activeFrame_->delay() * delayPerUnit_) {
        return;
    }
    ++currentFrameIndex_;
    elapsed_ = 0.0f;

    const int count = static_cast<int>(frameCount());
    if (currentFrameIndex_ < count) {
        setFrame(currentFrameIndex_);
    } else {
        bool ended = false;
        // With repetitions 3 and no loop, the first two pass ends raise repetitionsDone_ to 1 and
        // 2 and start again, and the third stops. loop_ skips the increment, and repetitions of 0
        // or 1 give a single pass.
        if (loop_ || ++repetitionsDone_ < repetitions_) {
            setFrame(0);
        } else {
            ended = true;
            paused_ = true;
            setFrame(count - 1);
            restoreOriginalFrame();
        }
        gx::GxNotificationCenter* centre = gx::GxNotificationCenter::sharedNotificationCenter();
        // Posted at every pass end; sprite_ is checked again afterwards because an observer may
        // have made the node lose it.
        centre->postNotification(LVSprite::kAnimationHasEndedNotification, sprite_);
        if (sprite_ == nullptr) {
            return;
        }
        if (ended) {
            centre->postNotification(LVSprite::kAnimationHasEndedAllRepetitionsNotification, sprite_);
            return;
        }
    }
    // After a pass end this reads the notifications of frame 0; a finished animation has returned
    // above and posts none.
    gx::GxDictionary* notifications = activeFrame_->notifications();
    if (notifications != nullptr && notifications->count() > 0) {
        gx::GxNotificationCenter::sharedNotificationCenter()->postNotification(LVSprite::kAnimationFrameNotification,
                                                                               sprite_);
    }
}
