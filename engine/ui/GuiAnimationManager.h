#pragma once

#include "engine/core/GxGeometry.h"
#include "engine/core/GxObject.h"
#include "engine/scene/GxCallFunc.h"

#include <string>
#include <vector>

namespace gx {
class GxAction;
class GxActionInterval;
class GxArray;
class GxDictionary;
class GxNode;
}  // namespace gx

namespace gx::extension {

class GuiKeyframe;
class GuiSequence;
class GuiSequenceProperty;

// Told when a sequence of a document has run to its end.
class GuiAnimationManagerDelegate {
public:
    virtual ~GuiAnimationManagerDelegate() = default;
    virtual void completedAnimationSequenceNamed(const char* name) = 0;
};

// Plays the timelines of one document: keeps its sequences, each node's keyframed properties and
// the values the document wrote for them, and runs a sequence as one action chain per property
// plus the sequence's callback and sound channels. After a read it is the document root's user
// object.
class GuiAnimationManager : public GxObject {
public:
    GuiAnimationManager();
    ~GuiAnimationManager() override;
    virtual bool init();

    GxNode* getRootNode() const { return rootNode_; }
    void setRootNode(GxNode* rootNode) { rootNode_ = rootNode; }
    GxArray* getSequences() const { return sequences_; }
    int getAutoPlaySequenceId() const { return autoPlaySequenceId_; }
    void setAutoPlaySequenceId(int sequenceId) { autoPlaySequenceId_ = sequenceId; }
    const GxSize& getRootContainerSize() const { return rootContainerSize_; }
    void setRootContainerSize(const GxSize& size) { rootContainerSize_ = size; }
    GxObject* getOwner() const { return owner_; }
    void setOwner(GxObject* owner) { owner_ = owner; }
    bool isJSControlled() const { return jsControlled_; }
    void setJSControlled(bool controlled) { jsControlled_ = controlled; }

    const std::string& getDocumentControllerName() const { return documentControllerName_; }
    void setDocumentControllerName(const std::string& name) { documentControllerName_ = name; }
    void addDocumentOutletName(const std::string& name);
    void addDocumentOutletNode(GxNode* node);
    void addDocumentCallbackName(const std::string& name);
    void addDocumentCallbackNode(GxNode* node);
    void addDocumentCallbackControlEvents(int controlEvents);
    GxArray* getDocumentOutletNames() const { return documentOutletNames_; }
    // The listed nodes belong to the document, whose root keeps this manager: they are not
    // retained here, or the root and its manager would hold each other.
    const std::vector<GxNode*>& getDocumentOutletNodes() const { return documentOutletNodes_; }
    GxArray* getDocumentCallbackNames() const { return documentCallbackNames_; }
    const std::vector<GxNode*>& getDocumentCallbackNodes() const { return documentCallbackNodes_; }
    GxArray* getDocumentCallbackControlEvents() const { return documentCallbackControlEvents_; }
    GxArray* getKeyframeCallbacks() const { return keyframeCallbacks_; }

    // Records the node's timelines: sequence id → property name → property.
    void addNode(GxNode* node, GxDictionary* sequences);
    void setBaseValue(GxObject* value, GxNode* node, const std::string& propertyName);
    GxObject* getBaseValue(GxNode* node, const std::string& propertyName) const;
    // Hands everything recorded for one node to another (a nested document's root replacing its
    // placeholder).
    void moveAnimationsFromNode(GxNode* fromNode, GxNode* toNode);

    // Stops what the document's nodes run and starts the sequence, reaching its first frames in
    // tweenDuration seconds. A sequence id the document does not hold runs nothing.
    void runAnimationsForSequenceIdTweenDuration(int sequenceId, float tweenDuration);
    void sequenceCompleted();
    // The delegate's object is retained while it is set.
    void setDelegate(GuiAnimationManagerDelegate* delegate);
    GuiAnimationManagerDelegate* getDelegate() const { return delegate_; }
    // Called on the target after each completed sequence (the target is retained).
    void setAnimationCompletedCallback(GxObject* target, SEL_CallFunc callback);
    // Empty while nothing runs.
    std::string getRunningSequenceName() const;
    const std::string& getLastCompletedSequenceName() const { return lastCompletedSequenceName_; }

    // The node's content size, or the document root's container size for no node.
    GxSize getContainerSize(GxNode* node) const;
    GuiSequence* getSequence(int sequenceId) const;

    void setFirstFrame(GxNode* node, GuiSequenceProperty* property, float tweenDuration);
    void runAction(GxNode* node, GuiSequenceProperty* property, float tweenDuration);
    GxActionInterval* getAction(GuiKeyframe* keyframe0, GuiKeyframe* keyframe1, const std::string& propertyName,
                                GxNode* node);
    GxActionInterval* getEaseAction(GxActionInterval* action, int easingType, float easingOption);
    void setAnimatedProperty(const std::string& propertyName, GxNode* node, GxObject* value, float tweenDuration);
    GxAction* actionForCallbackChannel(GuiSequenceProperty* channel);
    GxAction* actionForSoundChannel(GuiSequenceProperty* channel);

private:
    // The position or scale type stored as the third element of the node's base value.
    int baseValueType(GxNode* node, const std::string& propertyName) const;

    GxArray* sequences_ = nullptr;
    GxDictionary* nodeSequences_ = nullptr;
    GxDictionary* baseValues_ = nullptr;
    int autoPlaySequenceId_ = -1;
    GxNode* rootNode_ = nullptr;
    GxSize rootContainerSize_;
    GuiAnimationManagerDelegate* delegate_ = nullptr;
    GuiSequence* runningSequence_ = nullptr;
    GxArray* documentOutletNames_ = nullptr;
    std::vector<GxNode*> documentOutletNodes_;
    GxArray* documentCallbackNames_ = nullptr;
    std::vector<GxNode*> documentCallbackNodes_;
    GxArray* documentCallbackControlEvents_ = nullptr;
    GxArray* keyframeCallbacks_ = nullptr;
    GxDictionary* keyframeCallFuncs_ = nullptr;
    std::string documentControllerName_;
    std::string lastCompletedSequenceName_;
    SEL_CallFunc completionCallback_ = nullptr;
    GxObject* completionTarget_ = nullptr;
    bool jsControlled_ = false;
    GxObject* owner_ = nullptr;
};

}  // namespace gx::extension
