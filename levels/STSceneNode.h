#pragma once

#include "engine/core/GxDictionary.h"
#include "engine/core/GxObject.h"

#include <string>

// One sprite-sheet document (".sheet"), its sheets and animations indexed by name. The index holds the
// document's own dictionaries; the document's root is not kept.
class STSceneNode : public gx::GxObject {
public:
    // A new autoreleased node, or null when the document cannot be read.
    static STSceneNode* create(const std::string& documentName);

    // False when the file is missing, its root is not a dictionary, or it lacks the sheet list or the
    // animation list; the file is then told as a resource failure.
    virtual bool initWithDocument(const std::string& documentName);

    // The sheet dictionary of that "SheetName", or null.
    gx::GxDictionary* sheetNamed(const std::string& sheetName) const;
    // The animation dictionary of that "UniqueName", or null.
    gx::GxDictionary* animationNamed(const std::string& animationName) const;
    // The sprite information dictionary of a sprite of the sheet, or null.
    gx::GxDictionary* infoForSpriteNamed(const std::string& spriteName, const std::string& sheetName) const;
    // The sprite information dictionary in a sheet dictionary's "Sheet_Sprites_Info", or null.
    static gx::GxDictionary* spriteInfoInSheet(gx::GxDictionary* sheet, const std::string& spriteName);

private:
    gx::GxDictionary sheets_;      // "SheetName" → sheet
    gx::GxDictionary animations_;  // "UniqueName" → animation
};
