/*
 * Reads a sprite-sheet document through the file utilities and indexes its sheet and animation
 * lists by name. After that, each lookup is a single dictionary fetch. create wraps
 * initWithDocument: it releases the node on failure and autoreleases it on success. Sprite
 * information is reached in two steps: first the sheet by name, then the sprite by name in that
 * sheet's "Sheet_Sprites_Info".
 */
#include "levels/STSceneNode.h"

#include "engine/core/GxArray.h"
#include "engine/core/GxFileUtils.h"
#include "engine/core/GxResourceFailure.h"
#include "engine/core/GxString.h"

namespace {

// Null both when the key is absent and when its value is not a dictionary.
gx::GxDictionary* dictionaryForKey(gx::GxDictionary* owner, const std::string& key) {
    return dynamic_cast<gx::GxDictionary*>(owner->objectForKey(key));
}

// Each dictionary of the list under its name; a later entry of the same name replaces an earlier one.
void indexByName(gx::GxArray* list, const char* nameKey, gx::GxDictionary& index) {
    // List elements that are not dictionaries are skipped.
    for (gx::GxObject* element : *list) {
        if (auto* entry = dynamic_cast<gx::GxDictionary*>(element)) {
            index.setObject(entry, entry->valueForKey(nameKey)->getString());
        }
    }
}

}  // namespace

STSceneNode* STSceneNode::create(const std::string& documentName) {
    auto* node = new STSceneNode();
    // A node that fails to initialise is released here, so callers only ever see a working node or
    // null.
    if (!node->initWithDocument(documentName)) {
        node->release();
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool STSceneNode::initWithDocument(const std::string& documentName) {
    gx::GxFileUtils* files = gx::GxFileUtils::sharedFileUtils();
    // The same resolved path is both read and named in any failure report.
    const std::string fullPath = files->fullPathForFilename(documentName.c_str());
    gx::GxDictionary* document = gx::GxDictionary::createWithContentsOfFile(fullPath.c_str());
    if (document == nullptr) {
        // An empty problem means the file data itself raised no complaint, so the failure is put
        // down to the contents not parsing as a property list.
        const std::string problem = files->fileDataProblem(fullPath.c_str());
        gx::reportResourceFailure(
            {fullPath, problem.empty() ? "is not a property list (truncated or damaged)" : problem});
        return false;
    }
    auto* sheets = dynamic_cast<gx::GxArray*>(document->objectForKey("SHEETS_INFO"));
    auto* animations = dynamic_cast<gx::GxArray*>(document->objectForKey("ST_ANIMATIONS_LIST"));
    // Both lists are required; if either is absent, the whole document is refused.
    if (sheets == nullptr || animations == nullptr) {
        gx::reportResourceFailure({fullPath, "is not a sprite-sheet document: it lacks its sheet or animation list"});
        return false;
    }
    // Indexing runs only after both checks pass, so a refused document leaves both indexes empty.
    indexByName(sheets, "SheetName", sheets_);
    indexByName(animations, "UniqueName", animations_);
    return true;
}

gx::GxDictionary* STSceneNode::sheetNamed(const std::string& sheetName) const {
    return dynamic_cast<gx::GxDictionary*>(sheets_.objectForKey(sheetName));
}

gx::GxDictionary* STSceneNode::animationNamed(const std::string& animationName) const {
    return dynamic_cast<gx::GxDictionary*>(animations_.objectForKey(animationName));
}

gx::GxDictionary* STSceneNode::infoForSpriteNamed(const std::string& spriteName, const std::string& sheetName) const {
    gx::GxDictionary* sheet = sheetNamed(sheetName);
    return sheet != nullptr ? spriteInfoInSheet(sheet, spriteName) : nullptr;
}

gx::GxDictionary* STSceneNode::spriteInfoInSheet(gx::GxDictionary* sheet, const std::string& spriteName) {
    gx::GxDictionary* sprites = dictionaryForKey(sheet, "Sheet_Sprites_Info");
    return sprites != nullptr ? dictionaryForKey(sprites, spriteName) : nullptr;
}
