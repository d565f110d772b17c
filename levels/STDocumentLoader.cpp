/*
 * Serves sprite and animation information dictionaries out of sprite-sheet documents. Each
 * document is read into an STSceneNode by sceneNodeForDocument and kept in documents_ under its
 * name. Both lookups first compare their arguments with the last successful lookup of their kind
 * and return its dictionary without a search. Otherwise they fetch the node, search it, log a miss
 * and remember only a hit.
 */
#include "levels/STDocumentLoader.h"

#include "engine/core/GxLog.h"
#include "levels/STSceneNode.h"
#include "platform/linux/Excerpt.h"

// Created on the first call and never deleted, so every caller shares one cache for the whole
// process.
STDocumentLoader* STDocumentLoader::sharedInstance() {
    static STDocumentLoader* instance = new STDocumentLoader();
    return instance;
}

STSceneNode* STDocumentLoader::sceneNodeForDocument(const std::string& documentName) {
    // A document already read is answered from documents_ without touching the file again.
    if (auto* cached = dynamic_cast<STSceneNode*>(documents_.objectForKey(documentName))) {
        return cached;
    }
    STSceneNode* node = STSceneNode::create(documentName);
    if (node != nullptr) {
        // Only a node that read successfully is stored, so a document that failed is read again on
        // the next request.
        documents_.setObject(node, documentName);
    }
    return node;
}

gx::GxDictionary* STDocumentLoader::dictionaryForSpriteNamed(const std::string& spriteName,
                                                             const std::string& sheetName,
                                                             const std::string& documentName) {
    // The shortcut needs all three names equal. For example, asking for the same sprite, sheet and
    // document twice in a row answers the second call from lastSprite_, but any other sprite
    // request in between replaces it.
    if (lastSprite_.info != nullptr && spriteName == lastSprite_.spriteName && sheetName == lastSprite_.sheetName &&
        documentName == lastSprite_.documentName) {
        return lastSprite_.info;
    }
    STSceneNode* node = sceneNodeForDocument(documentName);
    if (node == nullptr) {
        return nullptr;
    }
    gx::GxDictionary* info = nullptr;
    // A missing sheet and a missing sprite get their own log lines, and the combined line below is
    // logged after either one, so a miss gives two lines.
    if (gx::GxDictionary* sheet = node->sheetNamed(sheetName)) {
        info = STSceneNode::spriteInfoInSheet(sheet, spriteName);
        if (info == nullptr) {
            gx::GxLog("Info for sprite named %s could not be found in sheet named %s",
                      gx::platform::excerpt(spriteName).c_str(), gx::platform::excerpt(sheetName).c_str());
        }
    } else {
        gx::GxLog("Could not find sheet named %s", gx::platform::excerpt(sheetName).c_str());
    }
    if (info == nullptr) {
        gx::GxLog("Could not find info for sprite named %s in sheet name %s in document name %s",
                  gx::platform::excerpt(spriteName).c_str(), gx::platform::excerpt(sheetName).c_str(),
                  gx::platform::pathExcerpt(documentName).c_str());
        return nullptr;
    }
    // Only a hit replaces the remembered lookup; a miss leaves the previous one in place.
    lastSprite_ = {spriteName, sheetName, documentName, info};
    return info;
}

gx::GxDictionary* STDocumentLoader::dictionaryForAnimationNamed(const std::string& animationName,
                                                                const std::string& documentName) {
    if (lastAnimation_.info != nullptr && animationName == lastAnimation_.animationName &&
        documentName == lastAnimation_.documentName) {
        return lastAnimation_.info;
    }
    STSceneNode* node = sceneNodeForDocument(documentName);
    if (node == nullptr) {
        return nullptr;
    }
    gx::GxDictionary* info = node->animationNamed(animationName);
    if (info == nullptr) {
        gx::GxLog("Could not find info for animation named %s in document name %s",
                  gx::platform::excerpt(animationName).c_str(), gx::platform::pathExcerpt(documentName).c_str());
        return nullptr;
    }
    // As with sprites, a failed animation search leaves lastAnimation_ unchanged.
    lastAnimation_ = {animationName, documentName, info};
    return info;
}
