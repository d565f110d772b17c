/*
 * Makes NXLabelTTF nodes for the document. While each label's font property is read, the loader
 * hands the label its messages and gives the engine loader the game's font instead of the one the
 * document names.
 */
#include "screens/NXLabelTTFLoader.h"

#include "screens/NXLabelTTF.h"

namespace noxvale {

NXLabelTTFLoader* NXLabelTTFLoader::loader(gx::GxDictionary* messages) {
    auto* made = new NXLabelTTFLoader();
    made->messages_ = messages;
    made->autorelease();
    return made;
}

gx::GxNode* NXLabelTTFLoader::createGxNode(gx::GxNode*, gx::extension::GuiReader*) {
    return NXLabelTTF::create();
}

void NXLabelTTFLoader::onHandlePropTypeFontTTF(gx::GxNode* node, gx::GxNode* parent, const char* propertyName,
                                               const char*, gx::extension::GuiReader* reader) {
    // A node of another class is not given messages but still gets the game's font.
    if (auto* label = dynamic_cast<NXLabelTTF*>(node)) {
        label->setMessages(messages_);
    }
    gx::extension::GxLabelTTFLoader::onHandlePropTypeFontTTF(node, parent, propertyName, NXLabelTTF::kFontName,
                                                             reader);
}

}  // namespace noxvale
