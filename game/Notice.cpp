/*
 * Builds a text panel for a notice sprite once it is set up. The translated text is looked up by
 * the info's message key and put in a label. The label is sized to a fraction of the sprite's
 * scaled size and centred on the sprite's position on the parent layer. The alignment tables turn
 * names into the label's codes and are built once, on first call.
 */
#include "game/Notice.h"

#include "engine/content/GxLabelTTF.h"
#include "engine/scene/GxLayer.h"
#include "game/ProgressStore.h"

namespace oruk::sprites {

const std::map<std::string, int>& notice::verticalAlignments() {
    static const std::map<std::string, int> alignments{{"top", gx::kGxVerticalTextAlignmentTop},
                                                       {"center", gx::kGxVerticalTextAlignmentCenter},
                                                       {"bottom", gx::kGxVerticalTextAlignmentBottom}};
    return alignments;
}

const std::map<std::string, int>& notice::horizontalAlignments() {
    static const std::map<std::string, int> alignments{{"left", gx::kGxTextAlignmentLeft},
                                                       {"center", gx::kGxTextAlignmentCenter},
                                                       {"right", gx::kGxTextAlignmentRight}};
    return alignments;
}

void notice::postInit() {
    const LVNoticeInfo* settings = info();
    gx::GxLayer* parentLayer = layer();
    if (settings == nullptr || parentLayer == nullptr) {
        return;
    }
    const std::string text = oruk::user::sharedUser().noticeText(settings->message);
    const gx::GxSize content = getContentSize();
    // The panel is a child of the parent layer, not of the sprite, so the sprite's scale is
    // applied by hand: content 200 by 100 at scale 1 gives 160 by 80.
    const gx::GxSize size(content.width * kTextAreaFraction * getScaleX(),
                          content.height * kTextAreaFraction * getScaleY());
    const gx::GxPoint half(size.width * 0.5f, size.height * 0.5f);

    gx::GxLayer* panel = gx::GxLayer::create();
    panel->setContentSize(size);
    // Moving the panel's origin back by half its size centres it on the sprite's position; with
    // 160 by 80 the offset is 80 by 40.
    panel->setPosition(getPosition() - half);
    parentLayer->addChild(panel);

    gx::GxLabelTTF* label = gx::GxLabelTTF::create(text.c_str(), settings->fontName.c_str(), settings->fontSize);
    // When the label cannot be made, the empty panel stays on the layer.
    if (label == nullptr) {
        return;
    }
    label->setDimensions(size);
    label->setVerticalAlignment(static_cast<gx::GxVerticalTextAlignment>(verticalAlignments().at("top")));
    label->setHorizontalAlignment(static_cast<gx::GxTextAlignment>(horizontalAlignments().at("center")));
    label->setContentSize(size);
    label->setColor(gx::gxColor3B{255, 255, 255});
    label->setAnchorPoint(gx::GxPoint(0.5f, 0.5f));
    // Anchored at its middle and placed at half the panel's size, the label sits in the panel's
    // centre.
    label->setPosition(half);
    panel->addChild(label, getZOrder());
}

}  // namespace oruk::sprites
