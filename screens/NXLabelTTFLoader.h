#pragma once

#include "engine/ui/GxClassLoaders.h"

namespace gx {
class GxDictionary;
}

namespace noxvale {

// Reads a document's labels as the game's localised labels: each gets its scene's messages and
// the game's font, whatever font the document names.
class NXLabelTTFLoader : public gx::extension::GxLabelTTFLoader {
public:
    static NXLabelTTFLoader* loader(gx::GxDictionary* messages = nullptr);

    virtual gx::GxDictionary* getMessages() { return messages_; }

protected:
    gx::GxNode* createGxNode(gx::GxNode* parent, gx::extension::GuiReader* reader) override;
    void onHandlePropTypeFontTTF(gx::GxNode* node, gx::GxNode* parent, const char* propertyName, const char* fontName,
                                 gx::extension::GuiReader* reader) override;

private:
    gx::GxDictionary* messages_ = nullptr;  // not retained: owned by the cached scenes dictionary
};

}  // namespace noxvale
