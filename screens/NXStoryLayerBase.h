/*
 * Declares the story screen's document members and the one pure virtual action a subclass gives
 * for the button. The members are a button and text blocks, held as pointers that stay null until
 * onAssignGuiMemberVariable binds them.
 */
#pragma once

#include "engine/scene/GxLayer.h"
#include "engine/ui/GxClassLoaders.h"
#include "screens/NXNode.h"

namespace noxvale {

// A forward declaration suffices because the labels are only held and returned as pointers.
class NXLabelTTF;

// The members of the story screen's document: its one button and its text blocks, numbered 01 and
// 03 to 10.
class NXStoryLayerBase : public NXNode<gx::GxLayer, gx::extension::GxLayerLoader> {
public:
    // Returns createPressButtonAction's result for button_ and null for any other sender.
    gx::GxAction* createPressActionForButton(gx::extension::GxControlButton* sender,
                                             unsigned int controlEvent) override;
    virtual gx::extension::GxControlButton* getButton() { return button_; }
    virtual NXLabelTTF* getLabel01() { return label01_; }
    virtual NXLabelTTF* getLabel03() { return label03_; }
    virtual NXLabelTTF* getLabel04() { return label04_; }
    virtual NXLabelTTF* getLabel05() { return label05_; }
    virtual NXLabelTTF* getLabel06() { return label06_; }
    virtual NXLabelTTF* getLabel07() { return label07_; }
    virtual NXLabelTTF* getLabel08() { return label08_; }
    virtual NXLabelTTF* getLabel09() { return label09_; }
    virtual NXLabelTTF* getLabel10() { return label10_; }
    bool onAssignGuiMemberVariable(gx::GxObject* target, const char* memberVariableName, gx::GxNode* node) override;
    void onNodeLoaded(gx::GxNode*, gx::extension::GxNodeLoader*) override {}
    // The subclass's action for the button. createPressActionForButton passes the control event on
    // unchanged.
    virtual gx::GxAction* createPressButtonAction(unsigned int controlEvent) = 0;

private:
    // Null until bound, and getButton returns it as it is.
    gx::extension::GxControlButton* button_ = nullptr;
    NXLabelTTF* label01_ = nullptr;
    NXLabelTTF* label03_ = nullptr;
    NXLabelTTF* label04_ = nullptr;
    NXLabelTTF* label05_ = nullptr;
    NXLabelTTF* label06_ = nullptr;
    NXLabelTTF* label07_ = nullptr;
    NXLabelTTF* label08_ = nullptr;
    NXLabelTTF* label09_ = nullptr;
    NXLabelTTF* label10_ = nullptr;
};

}  // namespace noxvale
