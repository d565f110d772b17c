#pragma once

#include "engine/content/GxMenuItem.h"
#include "engine/scene/GxCallFuncN.h"
#include "engine/ui/GxInvocation.h"

namespace gx {
class GxNode;
class GxObject;
}

namespace gx::extension {

class GuiValue;
class GxNodeLoader;

// Binds a document's named nodes and custom properties; document roots and owners implement it.
class GuiMemberVariableAssigner {
public:
    virtual ~GuiMemberVariableAssigner() = default;
    // True when the name was taken.
    virtual bool onAssignGuiMemberVariable(GxObject* target, const char* memberVariableName, GxNode* node) = 0;
    virtual bool onAssignGuiCustomProperty(GxObject* target, const char* propertyName, GuiValue* value) = 0;
};

// Turns the selector names of a document's menu items, callback keyframes and controls into member
// functions of the target; null when the name is not known.
class GuiSelectorResolver {
public:
    virtual ~GuiSelectorResolver() = default;
    virtual SEL_MenuHandler onResolveGuiGxMenuItemSelector(GxObject* target, const char* selectorName) = 0;
    virtual SEL_CallFuncN onResolveGuiGxCallFuncSelector(GxObject* target, const char* selectorName) = 0;
    virtual SEL_GxControlHandler onResolveGuiGxControlSelector(GxObject* target, const char* selectorName) = 0;
};

// Told when a node's whole subtree has been read.
class GxNodeLoaderListener {
public:
    virtual ~GxNodeLoaderListener() = default;
    virtual void onNodeLoaded(GxNode* node, GxNodeLoader* nodeLoader) = 0;
};

}  // namespace gx::extension
