#pragma once

#include "engine/core/GxDictionary.h"

#include <string>

class STSceneNode;

// The process-wide cache of sprite-sheet documents: each is read once and kept for the rest of the
// process. Level loading asks for the same sprite many times in a row, so the last successful sprite
// lookup and the last successful animation lookup are answered again without a search.
class STDocumentLoader {
public:
    static STDocumentLoader* sharedInstance();

    virtual ~STDocumentLoader() = default;

    // The cached node of the document, read on first use; null (and nothing cached) when it cannot be read.
    STSceneNode* sceneNodeForDocument(const std::string& documentName);
    gx::GxDictionary* dictionaryForSpriteNamed(const std::string& spriteName, const std::string& sheetName,
                                               const std::string& documentName);
    gx::GxDictionary* dictionaryForAnimationNamed(const std::string& animationName, const std::string& documentName);

private:
    STDocumentLoader() = default;

    gx::GxDictionary documents_;  // document name → STSceneNode

    // Not retained: the cached scene node keeps them alive.
    struct SpriteLookup {
        std::string spriteName;
        std::string sheetName;
        std::string documentName;
        gx::GxDictionary* info = nullptr;
    } lastSprite_;
    struct AnimationLookup {
        std::string animationName;
        std::string documentName;
        gx::GxDictionary* info = nullptr;
    } lastAnimation_;
};
