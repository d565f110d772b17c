/*
 * Turns a document's recorded timelines into running node actions. Callers fill the manager with
 * sequences, each node's per-sequence property tracks (nodeSequences_: sequence id, then property
 * name) and the values the document wrote (baseValues_: property name); both tables are keyed by
 * node address. runAnimationsForSequenceIdTweenDuration stops what runs, tweens each animated
 * property to its first keyframe, chains getAction segments wrapped by getEaseAction, and returns
 * other recorded properties to their base values. It also schedules sequenceCompleted on the root
 * after the sequence duration plus the tween, and runs the callback and sound channels there as
 * separate delay chains. sequenceCompleted notifies the delegate and the completion target, then
 * starts any chained sequence.
 */
#include "engine/ui/GuiAnimationManager.h"

#include "engine/content/GxSprite.h"
#include "engine/content/GxSpriteFrame.h"
#include "engine/core/GxArray.h"
#include "engine/core/GxDictionary.h"
#include "engine/core/GxInteger.h"
#include "engine/core/GxLog.h"
#include "engine/core/GxString.h"
#include "engine/scene/GxCallFuncN.h"
#include "engine/scene/GxDelayTime.h"
#include "engine/scene/GxEaseBack.h"
#include "engine/scene/GxEaseBounce.h"
#include "engine/scene/GxEaseElastic.h"
#include "engine/scene/GxEaseRate.h"
#include "engine/scene/GxFadeTo.h"
#include "engine/scene/GxHide.h"
#include "engine/scene/GxMoveTo.h"
#include "engine/scene/GxNode.h"
#include "engine/scene/GxRGBAProtocol.h"
#include "engine/scene/GxScaleTo.h"
#include "engine/scene/GxSequence.h"
#include "engine/scene/GxShow.h"
#include "engine/scene/GxSkewTo.h"
#include "engine/scene/GxTintTo.h"
#include "engine/ui/GuiCallbacks.h"
#include "engine/ui/GuiReader.h"
#include "engine/ui/GuiSequence.h"
#include "engine/ui/GuiTimelineActions.h"
#include "engine/ui/GuiValue.h"

#include <set>

namespace gx::extension {

namespace {

// Keyframe easing types of documents.
enum EasingType {
    // These are the values stored as a keyframe's easing type and are matched one by one in
    // getEaseAction; anything outside 0 to 13 is logged there and left linear.
    kEasingInstant = 0,
    kEasingLinear = 1,
    kEasingIn = 2,
    kEasingOut = 3,
    kEasingInOut = 4,
    kEasingElasticIn = 5,
    kEasingElasticOut = 6,
    kEasingElasticInOut = 7,
    kEasingBounceIn = 8,
    kEasingBounceOut = 9,
    kEasingBounceInOut = 10,
    kEasingBackIn = 11,
    kEasingBackOut = 12,
    kEasingBackInOut = 13,
};

// Callback keyframe target types.
constexpr int kTargetDocumentRoot = 1;
// Read from the second text of a callback keyframe; any other value resolves to no target.
constexpr int kTargetOwner = 2;

// Node addresses serve as the integer keys of nodeSequences_ and baseValues_, and
// runAnimationsForSequenceIdTweenDuration casts each key back into the node pointer it came from.
intptr_t nodeKey(const GxNode* node) { return reinterpret_cast<intptr_t>(node); }

GxArray* newArray() { return new GxArray(); }

// The (x, y) of a keyframe or base value array; false for a value of another kind.
bool pairOf(GxObject* value, float* x, float* y) {
    auto* array = dynamic_cast<GxArray*>(value);
    // Extra elements, such as the type stored third in a base value, are ignored.
    if (array == nullptr || array->count() < 2) {
        return false;
    }
    auto* first = dynamic_cast<GuiValue*>(array->objectAtIndex(0));
    auto* second = dynamic_cast<GuiValue*>(array->objectAtIndex(1));
    if (first == nullptr || second == nullptr) {
        return false;
    }
    *x = first->getFloatValue();
    *y = second->getFloatValue();
    return true;
}

// The text at an index of a channel keyframe's text array, empty when absent.
std::string channelText(GxObject* value, uint32_t index) {
    auto* array = dynamic_cast<GxArray*>(value);
    if (array == nullptr || index >= array->count()) {
        return std::string();
    }
    auto* text = dynamic_cast<GxString*>(array->objectAtIndex(index));
    return text != nullptr ? text->getString() : std::string();
}

// One action running the list in order; null for an empty list.
GxAction* sequenceOrNull(GxArray* actions) {
    return actions->count() == 0 ? nullptr : GxSequence::create(actions);
}

// A channel's keyframes as one sequence: the waits between their times, each followed by the
// keyframe's action when it has one (a wait still counts when it has none).
template <typename KeyframeAction>
GxAction* channelSequence(GuiSequenceProperty* channel, KeyframeAction keyframeAction) {
    GxArray* actions = GxArray::create();
    // Keyframe times count from the sequence start, so each wait is the gap to the previous
    // keyframe; keyframes at 0, 1.0 and 2.5 give action, wait 1.0, action, wait 1.5, action.
    float previousTime = 0.0f;
    for (GxObject* object : *channel->getKeyframes()) {
        auto* keyframe = static_cast<GuiKeyframe*>(object);
        const float wait = keyframe->getTime() - previousTime;
        if (wait > 0.0f) {
            actions->addObject(GxDelayTime::create(wait));
        }
        // Updated even when the keyframe yields no action, so the next wait still counts from this
        // keyframe's time.
        previousTime = keyframe->getTime();
        if (GxAction* action = keyframeAction(keyframe)) {
            actions->addObject(action);
        }
    }
    return sequenceOrNull(actions);
}

}  // namespace

// Every container exists from construction on, so the other methods use them without null checks.
GuiAnimationManager::GuiAnimationManager() { init(); }

GuiAnimationManager::~GuiAnimationManager() {
    // Only the containers made with new in init, the delegate and the completion target are
    // released; the root, owner and listed nodes are never retained by this class.
    gxReleaseIfHeld(nodeSequences_);
    gxReleaseIfHeld(baseValues_);
    gxReleaseIfHeld(sequences_);
    rootNode_ = nullptr;
    // Releases the delegate's object through the same path that retained it.
    setDelegate(nullptr);
    gxReleaseIfHeld(documentOutletNames_);
    gxReleaseIfHeld(documentCallbackNames_);
    gxReleaseIfHeld(documentCallbackControlEvents_);
    gxReleaseIfHeld(keyframeCallbacks_);
    gxReleaseIfHeld(keyframeCallFuncs_);
    gxReleaseIfHeld(completionTarget_);
}

bool GuiAnimationManager::init() {
    // Members are made with new so the manager owns them until its destructor, unlike the
    // temporary containers built with create elsewhere.
    sequences_ = newArray();
    nodeSequences_ = new GxDictionary();
    baseValues_ = new GxDictionary();
    documentOutletNames_ = newArray();
    documentCallbackNames_ = newArray();
    documentCallbackControlEvents_ = newArray();
    keyframeCallbacks_ = newArray();
    keyframeCallFuncs_ = new GxDictionary();
    completionCallback_ = nullptr;
    completionTarget_ = nullptr;
    return true;
}

void GuiAnimationManager::addDocumentOutletName(const std::string& name) {
    documentOutletNames_->addObject(GxString::create(name));
}

void GuiAnimationManager::addDocumentOutletNode(GxNode* node) { documentOutletNodes_.push_back(node); }

void GuiAnimationManager::addDocumentCallbackName(const std::string& name) {
    documentCallbackNames_->addObject(GxString::create(name));
}

void GuiAnimationManager::addDocumentCallbackNode(GxNode* node) { documentCallbackNodes_.push_back(node); }

void GuiAnimationManager::addDocumentCallbackControlEvents(int controlEvents) {
    documentCallbackControlEvents_->addObject(GxInteger::create(controlEvents));
}

void GuiAnimationManager::addNode(GxNode* node, GxDictionary* sequences) {
    nodeSequences_->setObject(sequences, nodeKey(node));
}

void GuiAnimationManager::setBaseValue(GxObject* value, GxNode* node, const std::string& propertyName) {
    // Base values are grouped per node as a dictionary of property name to value, created with the
    // first value stored for that node.
    auto* values = static_cast<GxDictionary*>(baseValues_->objectForKey(nodeKey(node)));
    if (values == nullptr) {
        values = GxDictionary::create();
        baseValues_->setObject(values, nodeKey(node));
    }
    values->setObject(value, propertyName);
}

GxObject* GuiAnimationManager::getBaseValue(GxNode* node, const std::string& propertyName) const {
    auto* values = static_cast<GxDictionary*>(baseValues_->objectForKey(nodeKey(node)));
    return values != nullptr ? values->objectForKey(propertyName) : nullptr;
}

void GuiAnimationManager::moveAnimationsFromNode(GxNode* fromNode, GxNode* toNode) {
    // Both per-node tables are rekeyed; the entry is stored under the new key before the old key
    // is removed, so it stays in the dictionary across the move, and a table without an entry for
    // the node is skipped.
    for (GxDictionary* dictionary : {baseValues_, nodeSequences_}) {
        if (GxObject* entry = dictionary->objectForKey(nodeKey(fromNode))) {
            dictionary->setObject(entry, nodeKey(toNode));
            dictionary->removeObjectForKey(nodeKey(fromNode));
        }
    }
}

GxSize GuiAnimationManager::getContainerSize(GxNode* node) const {
    return node != nullptr ? node->getContentSize() : rootContainerSize_;
}

GuiSequence* GuiAnimationManager::getSequence(int sequenceId) const {
    // Linear search; with duplicate ids the first in list order wins.
    for (GxObject* object : *sequences_) {
        auto* sequence = static_cast<GuiSequence*>(object);
        if (sequence->getSequenceId() == sequenceId) {
            return sequence;
        }
    }
    return nullptr;
}

std::string GuiAnimationManager::getRunningSequenceName() const {
    return runningSequence_ != nullptr ? runningSequence_->getName() : std::string();
}

void GuiAnimationManager::runAnimationsForSequenceIdTweenDuration(int sequenceId, float tweenDuration) {
    GuiSequence* sequence = getSequence(sequenceId);
    if (sequence == nullptr || rootNode_ == nullptr) {
        // Nothing to time the completion by: the nodes keep what they run.
        return;
    }
    // Stopping the root first cancels the completion timer and channel chains of a sequence still
    // running, so its sequenceCompleted does not fire.
    rootNode_->stopAllActions();
    for (GxDictElement* element = nodeSequences_->getFirstElement(); element != nullptr;
         element = element->getNext()) {
        // The key is the address nodeKey stored.
        auto* node = reinterpret_cast<GxNode*>(element->getIntKey());
        node->stopAllActions();
        // Names animated by this sequence, so the reset pass below skips them.
        std::set<std::string> animated;
        auto* sequences = static_cast<GxDictionary*>(element->getObject());
        // A node without this sequence id still has its actions stopped and its base values
        // restored.
        if (auto* properties = dynamic_cast<GxDictionary*>(sequences->objectForKey(intptr_t{sequenceId}))) {
            for (GxDictElement* entry = properties->getFirstElement(); entry != nullptr; entry = entry->getNext()) {
                auto* property = static_cast<GuiSequenceProperty*>(entry->getObject());
                animated.insert(property->getName());
                // setFirstFrame tweens toward the first keyframe over tweenDuration while
                // runAction's chain waits that long plus the first keyframe's time, so the two
                // never run at once.
                setFirstFrame(node, property, tweenDuration);
                runAction(node, property, tweenDuration);
            }
        }
        // Properties that only other sequences animate go back to what the document wrote.
        if (auto* values = static_cast<GxDictionary*>(baseValues_->objectForKey(element->getIntKey()))) {
            for (GxDictElement* entry = values->getFirstElement(); entry != nullptr; entry = entry->getNext()) {
                const std::string name = entry->getStrKeyString();
                if (animated.count(name) == 0 && entry->getObject() != nullptr) {
                    setAnimatedProperty(name, node, entry->getObject(), tweenDuration);
                }
            }
        }
    }
    // Completion is timed on the root: a 2.0 s sequence started with a 0.5 s tween calls
    // sequenceCompleted after 2.5 s.
    rootNode_->runAction(GxSequence::createWithTwoActions(
        GxDelayTime::create(sequence->getDuration() + tweenDuration),
        GxCallFunc::create(this, static_cast<SEL_CallFunc>(&GuiAnimationManager::sequenceCompleted))));
    // The channels count keyframe times from zero, without the tween offset the property chains
    // get.
    if (sequence->getCallbackChannel() != nullptr) {
        if (GxAction* callbacks = actionForCallbackChannel(sequence->getCallbackChannel())) {
            rootNode_->runAction(callbacks);
        }
    }
    if (sequence->getSoundChannel() != nullptr) {
        if (GxAction* sounds = actionForSoundChannel(sequence->getSoundChannel())) {
            rootNode_->runAction(sounds);
        }
    }
    // Set only once everything is scheduled; the early return above leaves the previous value in
    // place.
    runningSequence_ = sequence;
}

void GuiAnimationManager::setFirstFrame(GxNode* node, GuiSequenceProperty* property, float tweenDuration) {
    GxArray* keyframes = property->getKeyframes();
    // With no keyframes the node's base value for that property is used instead.
    GxObject* value = keyframes->count() > 0 ? static_cast<GuiKeyframe*>(keyframes->objectAtIndex(0))->getValue()
                                             : getBaseValue(node, property->getName());
    setAnimatedProperty(property->getName(), node, value, tweenDuration);
}

void GuiAnimationManager::runAction(GxNode* node, GuiSequenceProperty* property, float tweenDuration) {
    GxArray* keyframes = property->getKeyframes();
    // A single keyframe is fully applied by setFirstFrame, so there is nothing to chain.
    if (keyframes->count() < 2) {
        return;
    }
    GxArray* actions = GxArray::create();
    // Example: a first keyframe at 0.5 s with a 0.25 s tween waits 0.75 s before the first
    // segment.
    const float firstWait = static_cast<GuiKeyframe*>(keyframes->objectAtIndex(0))->getTime() + tweenDuration;
    if (firstWait > 0.0f) {
        actions->addObject(GxDelayTime::create(firstWait));
    }
    // One segment per adjacent pair, eased by the earlier keyframe's easing; keyframes at 0.5, 1.5
    // and 2.0 give segments of 1.0 s and 0.5 s toward the second and third values.
    for (uint32_t index = 0; index + 1 < keyframes->count(); ++index) {
        auto* from = static_cast<GuiKeyframe*>(keyframes->objectAtIndex(index));
        auto* to = static_cast<GuiKeyframe*>(keyframes->objectAtIndex(index + 1));
        // A segment getAction cannot build is left out of the chain.
        if (GxActionInterval* action = getAction(from, to, property->getName(), node)) {
            actions->addObject(getEaseAction(action, from->getEasingType(), from->getEasingOpt()));
        }
    }
    if (GxAction* chain = sequenceOrNull(actions)) {
        node->runAction(chain);
    }
}

int GuiAnimationManager::baseValueType(GxNode* node, const std::string& propertyName) const {
    auto* array = dynamic_cast<GxArray*>(getBaseValue(node, propertyName));
    // Returns 0 for a missing base value, one with fewer than three elements, or a third element
    // that is not a GuiValue.
    if (array == nullptr || array->count() < 3) {
        return 0;
    }
    auto* type = dynamic_cast<GuiValue*>(array->objectAtIndex(2));
    return type != nullptr ? type->getIntValue() : 0;
}

GxActionInterval* GuiAnimationManager::getAction(GuiKeyframe* keyframe0, GuiKeyframe* keyframe1,
                                                 const std::string& propertyName, GxNode* node) {
    // With no first keyframe the duration is the second keyframe's own time, which is how
    // setAnimatedProperty tweens from the node's current state over tweenDuration.
    const float duration = keyframe1->getTime() - (keyframe0 != nullptr ? keyframe0->getTime() : 0.0f);
    GxObject* value = keyframe1->getValue();
    auto* number = dynamic_cast<GuiValue*>(value);
    float x = 0;
    float y = 0;
    // Checks run in order, each needing both the property name and a value of the matching kind; a
    // mismatch falls through to the log and a null result.
    if (number != nullptr && propertyName == "rotationX") {
        return GuiRotateXTo::create(duration, number->getFloatValue());
    }
    if (number != nullptr && propertyName == "rotationY") {
        return GuiRotateYTo::create(duration, number->getFloatValue());
    }
    if (number != nullptr && propertyName == "rotation") {
        return GuiRotateTo::create(duration, number->getFloatValue());
    }
    if (number != nullptr && propertyName == "opacity") {
        return GxFadeTo::create(duration, number->getByteValue());
    }
    if (auto* colour = dynamic_cast<gxColor3BWapper*>(value); colour != nullptr && propertyName == "color") {
        return GxTintTo::create(duration, colour->getColor().r, colour->getColor().g, colour->getColor().b);
    }
    if (number != nullptr && propertyName == "visible") {
        // Visibility flips at the end of the segment, after a delay of its full duration, with
        // nothing interpolated.
        GxFiniteTimeAction* change = number->getBoolValue() ? static_cast<GxFiniteTimeAction*>(GxShow::create())
                                                            : static_cast<GxFiniteTimeAction*>(GxHide::create());
        return GxSequence::createWithTwoActions(GxDelayTime::create(duration), change);
    }
    if (propertyName == "displayFrame") {
        return GxSequence::createWithTwoActions(GxDelayTime::create(duration),
                                                GuiSetSpriteFrame::create(dynamic_cast<GxSpriteFrame*>(value)));
    }
    if (pairOf(value, &x, &y) && propertyName == "position") {
        // Keyframe positions are converted like the document's own: with the base value's position
        // type and the parent's content size, or the root container size when the node has no
        // parent.
        const GxPoint position = getAbsolutePosition(GxPoint(x, y), baseValueType(node, propertyName),
                                                     getContainerSize(node->getParent()));
        return GxMoveTo::create(duration, position);
    }
    if (pairOf(value, &x, &y) && propertyName == "scale") {
        // Only scales whose base value carries this type are multiplied, e.g. 1.5 at a resolution
        // scale of 2 becomes 3.
        if (baseValueType(node, propertyName) == kGuiScaleMultipliedByResolution) {
            x *= GuiReader::getResolutionScale();
            y *= GuiReader::getResolutionScale();
        }
        return GxScaleTo::create(duration, x, y);
    }
    if (pairOf(value, &x, &y) && propertyName == "skew") {
        return GxSkewTo::create(duration, x, y);
    }
    GxLog("GuiReader: Failed to create animation for property: %s", propertyName.c_str());
    return nullptr;
}

GxActionInterval* GuiAnimationManager::getEaseAction(GxActionInterval* action, int easingType, float easingOption) {
    // Visibility and frame switches happen at the end of their segment under every easing.
    if (dynamic_cast<GxSequence*>(action) != nullptr) {
        return action;
    }
    switch (easingType) {
        case kEasingInstant:
            return GuiEaseInstant::create(action);
        case kEasingLinear:
            return action;
        case kEasingIn:
            return GxEaseIn::create(action, easingOption);
        case kEasingOut:
            return GxEaseOut::create(action, easingOption);
        case kEasingInOut:
            return GxEaseInOut::create(action, easingOption);
        case kEasingElasticIn:
            return GxEaseElasticIn::create(action, easingOption);
        case kEasingElasticOut:
            return GxEaseElasticOut::create(action, easingOption);
        case kEasingElasticInOut:
            return GxEaseElasticInOut::create(action, easingOption);
        case kEasingBounceIn:
            return GxEaseBounceIn::create(action);
        case kEasingBounceOut:
            return GxEaseBounceOut::create(action);
        case kEasingBounceInOut:
            return GxEaseBounceInOut::create(action);
        case kEasingBackIn:
            return GxEaseBackIn::create(action);
        case kEasingBackOut:
            return GxEaseBackOut::create(action);
        case kEasingBackInOut:
            return GxEaseBackInOut::create(action);
        // Unknown types are logged and the action runs linear.
        default:
            GxLog("GuiReader: Unkown easing type %d", easingType);
            return action;
    }
}

void GuiAnimationManager::setAnimatedProperty(const std::string& propertyName, GxNode* node, GxObject* value,
                                              float tweenDuration) {
    // A positive tween becomes a one-keyframe linear action from the node's current state, built
    // by getAction with no starting keyframe, so its duration equals tweenDuration.
    if (tweenDuration > 0.0f) {
        GuiKeyframe* keyframe = GuiKeyframe::create();
        keyframe->setValue(value);
        keyframe->setTime(tweenDuration);
        keyframe->setEasingType(kEasingLinear);
        if (GxActionInterval* action = getAction(nullptr, keyframe, propertyName, node)) {
            node->runAction(action);
        }
        return;
    }
    // From here on values are applied at once; a value of the wrong kind, or a node lacking the
    // needed interface, changes nothing.
    auto* number = dynamic_cast<GuiValue*>(value);
    auto* coloured = dynamic_cast<GxRGBAProtocol*>(node);
    float x = 0;
    float y = 0;
    if (propertyName == "position") {
        if (pairOf(value, &x, &y)) {
            node->setPosition(getAbsolutePosition(GxPoint(x, y), baseValueType(node, propertyName),
                                                  getContainerSize(node->getParent())));
        }
    } else if (propertyName == "scale") {
        if (pairOf(value, &x, &y)) {
            // Unlike the tweened path, an immediate scale goes through setRelativeScale with the
            // base value's type.
            setRelativeScale(node, x, y, baseValueType(node, propertyName), propertyName.c_str());
        }
    } else if (propertyName == "skew") {
        if (pairOf(value, &x, &y)) {
            node->setSkewX(x);
            node->setSkewY(y);
        }
    } else if (propertyName == "rotation" || propertyName == "rotationX" || propertyName == "rotationY") {
        if (number != nullptr) {
            const float angle = number->getFloatValue();
            if (propertyName == "rotation") {
                node->setRotation(angle);
            } else if (propertyName == "rotationX") {
                node->setRotationX(angle);
            } else {
                node->setRotationY(angle);
            }
        }
    } else if (propertyName == "opacity") {
        if (coloured != nullptr && number != nullptr) {
            coloured->setOpacity(number->getByteValue());
        }
    } else if (propertyName == "displayFrame") {
        auto* sprite = dynamic_cast<GxSprite*>(node);
        auto* frame = dynamic_cast<GxSpriteFrame*>(value);
        if (sprite != nullptr && frame != nullptr) {
            sprite->setDisplayFrame(frame);
        }
    } else if (propertyName == "color") {
        auto* colour = dynamic_cast<gxColor3BWapper*>(value);
        if (coloured != nullptr && colour != nullptr) {
            coloured->setColor(colour->getColor());
        }
    } else if (propertyName == "visible") {
        if (number != nullptr) {
            node->setVisible(number->getBoolValue());
        }
    } else {
        GxLog("unsupported property name is %s", propertyName.c_str());
    }
}

GxAction* GuiAnimationManager::actionForCallbackChannel(GuiSequenceProperty* channel) {
    // Each keyframe's value is a text array: the selector name first, the target type second as
    // text parsed to an integer.
    return channelSequence(channel, [this](GuiKeyframe* keyframe) -> GxAction* {
        const std::string selectorName = channelText(keyframe->getValue(), 0);
        const int targetType = GxString(channelText(keyframe->getValue(), 1)).intValue();
        if (jsControlled_) {
            // Script-controlled documents name their callbacks; nothing fills the call table.
            const std::string key = std::to_string(targetType) + ":" + selectorName;
            auto* callFunc = dynamic_cast<GxAction*>(keyframeCallFuncs_->objectForKey(key));
            // A copy of the stored action is returned, so the table's own instance is never placed
            // in a running chain.
            return callFunc != nullptr ? static_cast<GxAction*>(callFunc->copy()->autorelease()) : nullptr;
        }
        // Type 1 targets the document root and type 2 the owner; any other type, or a target that
        // does not implement GuiSelectorResolver, gives no action for this keyframe, though its
        // wait still counts.
        GxObject* target = targetType == kTargetDocumentRoot ? static_cast<GxObject*>(rootNode_)
                           : targetType == kTargetOwner      ? owner_
                                                             : nullptr;
        auto* resolver = dynamic_cast<GuiSelectorResolver*>(target);
        if (resolver == nullptr || selectorName.empty()) {
            return nullptr;
        }
        // A selector the target does not resolve also yields no action.
        SEL_CallFuncN handler = resolver->onResolveGuiGxCallFuncSelector(target, selectorName.c_str());
        return handler != nullptr ? GxCallFuncN::create(target, handler) : nullptr;
    });
}

GxAction* GuiAnimationManager::actionForSoundChannel(GuiSequenceProperty* channel) {
    return channelSequence(channel, [](GuiKeyframe* keyframe) -> GxAction* {
        GxObject* value = keyframe->getValue();
        // Text 0 is passed as the file; texts 1 to 3 are parsed as floats and passed in that
        // order.
        return GuiSoundEffect::create(channelText(value, 0), GxString(channelText(value, 1)).floatValue(),
                                      GxString(channelText(value, 2)).floatValue(),
                                      GxString(channelText(value, 3)).floatValue());
    });
}

void GuiAnimationManager::sequenceCompleted() {
    // Returns early when no sequence is running.
    if (runningSequence_ == nullptr) {
        return;
    }
    // Name and chained id are copied before the running sequence is cleared and the callbacks run,
    // since a callback may start another sequence.
    const std::string name = runningSequence_->getName();
    const int nextSequenceId = runningSequence_->getChainedSequenceId();
    // Cleared first, so getRunningSequenceName is already empty inside the delegate and completion
    // callback.
    runningSequence_ = nullptr;
    lastCompletedSequenceName_ = name;
    if (delegate_ != nullptr) {
        delegate_->completedAnimationSequenceNamed(name.c_str());
    }
    if (completionTarget_ != nullptr && completionCallback_ != nullptr) {
        (completionTarget_->*completionCallback_)();
    }
    // A chained sequence starts right away, with no tween to its first frames.
    if (nextSequenceId != GuiSequence::kNoSequence) {
        runAnimationsForSequenceIdTweenDuration(nextSequenceId, 0.0f);
    }
}

void GuiAnimationManager::setDelegate(GuiAnimationManagerDelegate* delegate) {
    // The new delegate is retained before the old one is released, so setting the same delegate
    // again never drops its last reference; a delegate that is not a GxObject is stored without a
    // retain.
    if (auto* object = dynamic_cast<GxObject*>(delegate)) {
        object->retain();
    }
    gxReleaseIfHeld(dynamic_cast<GxObject*>(delegate_));
    delegate_ = delegate;
}

void GuiAnimationManager::setAnimationCompletedCallback(GxObject* target, SEL_CallFunc callback) {
    // The new target is held in place of the previous one; the callback runs only while both
    // target and callback are set.
    gxReplaceRetained(completionTarget_, target);
    completionCallback_ = callback;
}

}  // namespace gx::extension
