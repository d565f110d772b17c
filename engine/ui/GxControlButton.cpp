/*
 * Implements a push button whose look changes with its control state. Four dictionaries keyed by
 * state hold a title string, a boxed title colour, a title label node and a nine-slice background;
 * each lookup falls back to the normal state's entry. Every label and background stored for any
 * state is a child of the button, and needsLayout shows only the pair for the current state, sizes
 * the background and sets the button's content size to cover both. The touch handlers move the
 * state through setHighlighted, which relayouts and starts a short zoom, and report each step as a
 * control event.
 */
#include "engine/ui/GxControlButton.h"

#include "engine/content/GxLabelBMFont.h"
#include "engine/content/GxLabelProtocol.h"
#include "engine/content/GxLabelTTF.h"
#include "engine/core/GxDictionary.h"
#include "engine/core/GxString.h"
#include "engine/scene/GxScaleTo.h"
#include "engine/ui/GxColor3bObject.h"
#include "engine/ui/GxControlUtils.h"
#include "engine/ui/GxScale9Sprite.h"

namespace gx::extension {
namespace {

// Fallback title colour when no table or entry gives one, and the initial tint set during init.
constexpr gxColor3B kWhite = {255, 255, 255};
constexpr const char* kDefaultFontName = "Helvetica";
constexpr float kDefaultFontSize = 12;
constexpr const char* kBackgroundFontName = "Arial";
constexpr float kBackgroundFontSize = 30;

// Turns a null title into empty text, so labels can be built from a missing title.
const char* textOf(GxString* title) { return title != nullptr ? title->getCString() : ""; }

// Every value of a dictionary.
template <typename Visit>
void forEachValue(GxDictionary* table, Visit visit) {
    // A missing table is treated as one with no values.
    if (table == nullptr) {
        return;
    }
    for (GxDictElement* element = table->getFirstElement(); element != nullptr; element = element->getNext()) {
        visit(element->getObject());
    }
}

}  // namespace

GxControlButton::GxControlButton() = default;

// Releases the current title, the current label and background, and the four per-state tables held
// by this button.
GxControlButton::~GxControlButton() {
    gxReleaseIfHeld(currentTitle_);
    gxReleaseIfHeld(titleLabel_);
    gxReleaseIfHeld(titleDispatchTable_);
    gxReleaseIfHeld(titleColorDispatchTable_);
    gxReleaseIfHeld(titleLabelDispatchTable_);
    gxReleaseIfHeld(backgroundSpriteDispatchTable_);
    gxReleaseIfHeld(backgroundSprite_);
}

GxControlButton* GxControlButton::create() {
    auto* button = new GxControlButton();
    // Whether init succeeded decides between an autoreleased button and the null result.
    return gxAutoreleaseIfInitialized(button, button->init());
}

GxControlButton* GxControlButton::create(GxString* title, const char* fontName, float fontSize) {
    auto* button = new GxControlButton();
    return gxAutoreleaseIfInitialized(button, button->initWithTitleAndFontNameAndFontSize(title, fontName, fontSize));
}

GxControlButton* GxControlButton::create(GxScale9Sprite* backgroundSprite) {
    auto* button = new GxControlButton();
    return gxAutoreleaseIfInitialized(button, button->initWithBackgroundSprite(backgroundSprite));
}

bool GxControlButton::init() {
    return initWithLabelAndBackgroundSprite(GxLabelTTF::create("", kDefaultFontName, kDefaultFontSize),
                                            GxScale9Sprite::create());
}

bool GxControlButton::initWithTitleAndFontNameAndFontSize(GxString* title, const char* fontName, float fontSize) {
    return initWithLabelAndBackgroundSprite(GxLabelTTF::create(textOf(title), fontName, fontSize),
                                            GxScale9Sprite::create());
}

bool GxControlButton::initWithBackgroundSprite(GxScale9Sprite* sprite) {
    return initWithLabelAndBackgroundSprite(GxLabelTTF::create("", kBackgroundFontName, kBackgroundFontSize), sprite);
}

bool GxControlButton::initWithLabelAndBackgroundSprite(GxNode* label, GxScale9Sprite* backgroundSprite) {
    // Only after the base initialisation succeeds is the label checked: init reads its text for
    // the normal title and its colour for the normal title colour, so it must offer both
    // interfaces.
    if (!GxControl::init()) {
        return false;
    }
    auto* labelText = dynamic_cast<GxLabelProtocol*>(label);
    auto* labelColour = dynamic_cast<GxRGBAProtocol*>(label);
    if (labelText == nullptr || labelColour == nullptr || backgroundSprite == nullptr) {
        return false;
    }
    // Set before anything else so the needsLayout calls below actually run; the tables follow
    // because every per-state setter returns early while its table is null.
    parentInited_ = true;
    setTitleDispatchTable(GxDictionary::create());
    setTitleColorDispatchTable(GxDictionary::create());
    setTitleLabelDispatchTable(GxDictionary::create());
    setBackgroundSpriteDispatchTable(GxDictionary::create());

    setTouchEnabled(true);
    isPushed_ = false;
    zoomOnTouchDown_ = true;
    gxReleaseIfHeld(currentTitle_);
    currentTitle_ = nullptr;

    doesAdjustBackgroundImage_ = true;
    needsLayout();
    // A zero size puts the button in the mode where the background follows the title plus margins.
    setPreferredSize(GxSizeZero);
    zoomOnTouchDown_ = true;

    ignoreAnchorPointForPosition(false);
    setAnchorPoint(GxPoint(0.5f, 0.5f));

    setTitleLabel(label);
    setBackgroundSprite(backgroundSprite);

    setColor(kWhite);
    setOpacity(255);
    setOpacityModifyRGB(true);

    // These four entries define the normal state, which every other state falls back to until it
    // gets entries of its own.
    setTitleForState(GxString::create(labelText->getString()), GxControlStateNormal);
    setTitleColorForState(labelColour->getColor(), GxControlStateNormal);
    setTitleLabelForState(label, GxControlStateNormal);
    setBackgroundSpriteForState(backgroundSprite, GxControlStateNormal);

    setLabelAnchorPoint(GxPoint(0.5f, 0.5f));
    needsLayout();
    return true;
}

bool GxControlButton::gxTouchBegan(GxTouch* touch, void* /*event*/) {
    // Returning true claims the touch; touches outside the box, or on a button that is disabled,
    // hidden or under a hidden ancestor, are refused before any state changes.
    if (!isTouchInside(touch) || !isEnabled() || !isVisible() || !hasVisibleParents()) {
        return false;
    }
    isPushed_ = true;
    setHighlighted(true);
    sendActionsForControlEvents(GxControlEventTouchDown);
    return true;
}

void GxControlButton::gxTouchMoved(GxTouch* touch, void* /*event*/) {
    // A touch that no longer belongs to an enabled, pushed, unselected button only loses its
    // highlight and sends no event.
    if (!isEnabled() || !isPushed_ || isSelected()) {
        if (isHighlighted()) {
            setHighlighted(false);
        }
        return;
    }
    // The highlight records whether the finger was inside on the previous move. Example: a press
    // inside, then a move out sends DragExit and unhighlights; a further move outside sends
    // DragOutside; a move back in highlights again and sends DragEnter; moves while inside send
    // DragInside.
    const bool inside = isTouchInside(touch);
    if (inside && !isHighlighted()) {
        setHighlighted(true);
        sendActionsForControlEvents(GxControlEventTouchDragEnter);
    } else if (inside) {
        sendActionsForControlEvents(GxControlEventTouchDragInside);
    } else if (isHighlighted()) {
        setHighlighted(false);
        sendActionsForControlEvents(GxControlEventTouchDragExit);
    } else {
        sendActionsForControlEvents(GxControlEventTouchDragOutside);
    }
}

void GxControlButton::gxTouchEnded(GxTouch* touch, void* /*event*/) {
    // The highlight is cleared before any event is sent, so handlers see the button in its resting
    // state.
    isPushed_ = false;
    setHighlighted(false);
    // A button disabled while the finger was down must not act on its release: the touch ends as
    // cancelled instead.
    if (!isEnabled()) {
        sendActionsForControlEvents(GxControlEventTouchCancel);
    } else if (isTouchInside(touch)) {
        sendActionsForControlEvents(GxControlEventTouchUpInside);
    } else {
        sendActionsForControlEvents(GxControlEventTouchUpOutside);
    }
}

void GxControlButton::gxTouchCancelled(GxTouch* /*touch*/, void* /*event*/) {
    // Same reset as the end of a touch, but the event is always the cancel one, wherever the
    // finger is.
    isPushed_ = false;
    setHighlighted(false);
    sendActionsForControlEvents(GxControlEventTouchCancel);
}

uint8_t GxControlButton::getOpacity() { return realOpacity_; }

void GxControlButton::setOpacity(uint8_t opacity) {
    GxLayerRGBA::setOpacity(opacity);
    // Every background of every state gets the opacity, so switching state later keeps the same
    // look.
    forEachValue(backgroundSpriteDispatchTable_,
                 [opacity](GxObject* sprite) { static_cast<GxScale9Sprite*>(sprite)->setOpacity(opacity); });
}

const gxColor3B& GxControlButton::getColor() { return realColor_; }

void GxControlButton::setColor(const gxColor3B& color) {
    GxLayerRGBA::setColor(color);
    // Tints each stored background, not just the one on show, for the same reason as the opacity.
    forEachValue(backgroundSpriteDispatchTable_,
                 [&color](GxObject* sprite) { static_cast<GxScale9Sprite*>(sprite)->setColor(color); });
}

void GxControlButton::setEnabled(bool enabled) {
    // The base call sets the state from the flag; the layout then shows that state's title and
    // background.
    GxControl::setEnabled(enabled);
    needsLayout();
}

void GxControlButton::setSelected(bool selected) {
    // Selection does not touch state_ here; relayout still runs, and selection blocks the zoom and
    // drag handling.
    GxControl::setSelected(selected);
    needsLayout();
}

void GxControlButton::setHighlighted(bool highlighted) {
    // Unhighlighting a disabled button leaves it disabled.
    if (!isEnabled()) {
        state_ = GxControlStateDisabled;
    } else {
        state_ = highlighted ? GxControlStateHighlighted : GxControlStateNormal;
    }
    GxControl::setHighlighted(highlighted);
    // A zoom still running from an earlier change is stopped so two scale actions never run at
    // once.
    if (GxAction* zoom = getActionByTag(kZoomActionTag)) {
        stopAction(zoom);
    }
    needsLayout();
    if (zoomOnTouchDown_) {
        // The button grows only while highlighted, enabled and unselected; every other case scales
        // it back. Example: a press runs a 0.05 s scale to 1.1, and the release runs one back to
        // 1.0.
        const float scale = isHighlighted() && isEnabled() && !isSelected() ? kZoomedScale : 1.0f;
        GxAction* zoom = GxScaleTo::create(kZoomDuration, scale);
        zoom->setTag(kZoomActionTag);
        runAction(zoom);
    }
}

void GxControlButton::needsLayout() {
    // Does nothing until initialisation has created the tables.
    if (!parentInited_) {
        return;
    }
    // Hides the outgoing pair; labels and backgrounds of other states are children too and stay
    // hidden, so only the pair chosen below is shown again at the end.
    if (titleLabel_ != nullptr) {
        titleLabel_->setVisible(false);
    }
    if (backgroundSprite_ != nullptr) {
        backgroundSprite_->setVisible(false);
    }
    setLabelAnchorPoint(labelAnchorPoint_);

    gxReplaceRetained(currentTitle_, getTitleForState(state_));
    currentTitleColor_ = getTitleColorForState(state_);

    // Size from before this layout; the first centring uses it only so both nodes share one centre
    // before the union is taken.
    GxSize size = getContentSize();
    setTitleLabel(getTitleLabelForState(state_));
    if (titleLabel_ != nullptr) {
        // With no title for the state or the normal state, the label keeps whatever text it
        // already had.
        if (auto* label = dynamic_cast<GxLabelProtocol*>(titleLabel_); label != nullptr && currentTitle_ != nullptr) {
            label->setString(currentTitle_->getCString());
        }
        if (auto* colour = dynamic_cast<GxRGBAProtocol*>(titleLabel_)) {
            colour->setColor(currentTitleColor_);
        }
        titleLabel_->setPosition(GxPoint(size.width / 2, size.height / 2));
    }
    setBackgroundSprite(getBackgroundSpriteForState(state_));
    if (backgroundSprite_ != nullptr) {
        backgroundSprite_->setPosition(GxPoint(size.width / 2, size.height / 2));
    }

    const GxSize titleSize = titleLabel_ != nullptr ? titleLabel_->boundingBox().size : GxSizeZero;
    if (backgroundSprite_ != nullptr) {
        // Example of the adjusting mode: a title box of 40 by 14 with the default margins 8 and 2
        // gives a background of 56 by 18.
        if (doesAdjustBackgroundImage_) {
            backgroundSprite_->setContentSize(
                GxSize(titleSize.width + 2 * marginH_, titleSize.height + 2 * marginV_));
        } else {
            GxSize preferred = backgroundSprite_->getPreferredSize();
            // A non-positive side of the preferred size takes the title's side instead. Example:
            // preferred 100 by 0 with a 40 by 14 title gives 100 by 14.
            if (preferred.width <= 0) {
                preferred.width = titleSize.width;
            }
            if (preferred.height <= 0) {
                preferred.height = titleSize.height;
            }
            backgroundSprite_->setContentSize(preferred);
        }
    }

    const GxRect titleBox = titleLabel_ != nullptr ? titleLabel_->boundingBox() : GxRectZero;
    const GxRect backgroundBox = backgroundSprite_ != nullptr ? backgroundSprite_->boundingBox() : GxRectZero;
    // Both boxes are centred on one point, so the union is as wide and tall as the larger of them
    // on each axis; in the example above the button becomes 56 by 18.
    setContentSize(GxControlUtils::GxRectUnion(titleBox, backgroundBox).size);

    // Re-centres on the new content size. Example: 56 by 18 puts both nodes at (28, 9).
    size = getContentSize();
    if (titleLabel_ != nullptr) {
        titleLabel_->setPosition(GxPoint(size.width / 2, size.height / 2));
        titleLabel_->setVisible(true);
    }
    if (backgroundSprite_ != nullptr) {
        backgroundSprite_->setPosition(GxPoint(size.width / 2, size.height / 2));
        backgroundSprite_->setVisible(true);
    }
}

GxString* GxControlButton::getCurrentTitle() { return currentTitle_; }

const gxColor3B& GxControlButton::getCurrentTitleColor() { return currentTitleColor_; }

GxNode* GxControlButton::getTitleLabel() { return titleLabel_; }

void GxControlButton::setTitleLabel(GxNode* label) {
    // Assigning the same node again skips the replace call entirely.
    if (label != titleLabel_) {
        gxReplaceRetained(titleLabel_, label);
    }
}

GxScale9Sprite* GxControlButton::getBackgroundSprite() { return backgroundSprite_; }

void GxControlButton::setBackgroundSprite(GxScale9Sprite* sprite) {
    if (sprite != backgroundSprite_) {
        gxReplaceRetained(backgroundSprite_, sprite);
    }
}

GxSize GxControlButton::getPreferredSize() { return preferredSize_; }

void GxControlButton::setPreferredSize(const GxSize& size) {
    // Only both sides zero select the adjusting mode; a size such as 100 by 0 fixes the background
    // and is passed to every stored background.
    if (size.width == 0 && size.height == 0) {
        doesAdjustBackgroundImage_ = true;
    } else {
        doesAdjustBackgroundImage_ = false;
        forEachValue(backgroundSpriteDispatchTable_,
                     [&size](GxObject* sprite) { static_cast<GxScale9Sprite*>(sprite)->setPreferredSize(size); });
    }
    preferredSize_ = size;
    needsLayout();
}

bool GxControlButton::getZoomOnTouchDown() { return zoomOnTouchDown_; }

void GxControlButton::setZoomOnTouchDown(bool zoom) { zoomOnTouchDown_ = zoom; }

GxPoint GxControlButton::getLabelAnchorPoint() { return labelAnchorPoint_; }

void GxControlButton::setLabelAnchorPoint(const GxPoint& point) {
    labelAnchorPoint_ = point;
    if (titleLabel_ != nullptr) {
        titleLabel_->setAnchorPoint(point);
    }
}

GxDictionary* GxControlButton::getTitleDispatchTable() { return titleDispatchTable_; }

void GxControlButton::setTitleDispatchTable(GxDictionary* table) {
    if (table != titleDispatchTable_) {
        gxReplaceRetained(titleDispatchTable_, table);
    }
}

GxDictionary* GxControlButton::getTitleColorDispatchTable() { return titleColorDispatchTable_; }

void GxControlButton::setTitleColorDispatchTable(GxDictionary* table) {
    if (table != titleColorDispatchTable_) {
        gxReplaceRetained(titleColorDispatchTable_, table);
    }
}

GxDictionary* GxControlButton::getTitleLabelDispatchTable() { return titleLabelDispatchTable_; }

void GxControlButton::setTitleLabelDispatchTable(GxDictionary* table) {
    if (table != titleLabelDispatchTable_) {
        gxReplaceRetained(titleLabelDispatchTable_, table);
    }
}

GxDictionary* GxControlButton::getBackgroundSpriteDispatchTable() { return backgroundSpriteDispatchTable_; }

void GxControlButton::setBackgroundSpriteDispatchTable(GxDictionary* table) {
    if (table != backgroundSpriteDispatchTable_) {
        gxReplaceRetained(backgroundSpriteDispatchTable_, table);
    }
}

int GxControlButton::getVerticalMargin() { return marginV_; }

int GxControlButton::getHorizontalMargin() { return marginH_; }

// Margins affect the layout only in the adjusting mode, where they pad each side of the title.
void GxControlButton::setMargins(int horizontal, int vertical) {
    marginH_ = horizontal;
    marginV_ = vertical;
    needsLayout();
}

GxString* GxControlButton::getTitleForState(GxControlState state) {
    if (titleDispatchTable_ == nullptr) {
        // With no table this returns a new empty string rather than null.
        return GxString::create("");
    }
    auto* title = static_cast<GxString*>(titleDispatchTable_->objectForKey(static_cast<intptr_t>(state)));
    // Example: with no highlighted title set, the highlighted state shows the normal one. The
    // result is null when the normal state has none either.
    if (title == nullptr) {
        title = static_cast<GxString*>(titleDispatchTable_->objectForKey(static_cast<intptr_t>(GxControlStateNormal)));
    }
    return title;
}

void GxControlButton::setTitleForState(GxString* title, GxControlState state) {
    if (titleDispatchTable_ == nullptr) {
        return;
    }
    // A null title just removes the state's entry, making the state fall back to the normal title.
    titleDispatchTable_->removeObjectForKey(static_cast<intptr_t>(state));
    if (title != nullptr) {
        titleDispatchTable_->setObject(title, static_cast<intptr_t>(state));
    }
    // Only a change to the state now on show needs a relayout; other states are read when they
    // become current.
    if (state == getState()) {
        needsLayout();
    }
}

gxColor3B GxControlButton::getTitleColorForState(GxControlState state) {
    if (titleColorDispatchTable_ == nullptr) {
        return kWhite;
    }
    auto* colour = static_cast<GxColor3bObject*>(titleColorDispatchTable_->objectForKey(static_cast<intptr_t>(state)));
    if (colour == nullptr) {
        colour = static_cast<GxColor3bObject*>(
            titleColorDispatchTable_->objectForKey(static_cast<intptr_t>(GxControlStateNormal)));
    }
    // White when neither the state nor the normal state has a colour.
    return colour != nullptr ? colour->value : kWhite;
}

void GxControlButton::setTitleColorForState(const gxColor3B& color, GxControlState state) {
    if (titleColorDispatchTable_ == nullptr) {
        return;
    }
    titleColorDispatchTable_->removeObjectForKey(static_cast<intptr_t>(state));
    // The colour is boxed in an object because the dictionary stores objects only.
    auto* boxed = new GxColor3bObject(color);
    boxed->autorelease();
    titleColorDispatchTable_->setObject(boxed, static_cast<intptr_t>(state));
    if (state == getState()) {
        needsLayout();
    }
}

GxNode* GxControlButton::getTitleLabelForState(GxControlState state) {
    if (titleLabelDispatchTable_ == nullptr) {
        return nullptr;
    }
    auto* label = static_cast<GxNode*>(titleLabelDispatchTable_->objectForKey(static_cast<intptr_t>(state)));
    if (label == nullptr) {
        label = static_cast<GxNode*>(titleLabelDispatchTable_->objectForKey(static_cast<intptr_t>(GxControlStateNormal)));
    }
    return label;
}

void GxControlButton::setTitleLabelForState(GxNode* label, GxControlState state) {
    // A null label is ignored, so a state's label cannot be cleared through this call.
    if (titleLabelDispatchTable_ == nullptr || label == nullptr) {
        return;
    }
    auto* previous = static_cast<GxNode*>(titleLabelDispatchTable_->objectForKey(static_cast<intptr_t>(state)));
    // Removing the label the state already holds would free it before it is stored again.
    if (previous == label) {
        return;
    }
    if (previous != nullptr) {
        // The replaced label is also taken out of the node tree, so it is no longer drawn or laid
        // out.
        removeChild(previous, true);
        titleLabelDispatchTable_->removeObjectForKey(static_cast<intptr_t>(state));
    }
    titleLabelDispatchTable_->setObject(label, static_cast<intptr_t>(state));
    label->setVisible(false);
    label->setAnchorPoint(GxPoint(0.5f, 0.5f));
    // Z order 1 keeps the title above the background, which is added at the default order.
    addChild(label, 1);
    if (state == getState()) {
        needsLayout();
    }
}

void GxControlButton::setTitleTTFForState(const char* fontName, GxControlState state) {
    // The text comes from the state's title, which falls back to the normal title when the state
    // has none.
    setTitleLabelForState(GxLabelTTF::create(textOf(getTitleForState(state)), fontName, kDefaultFontSize), state);
}

const char* GxControlButton::getTitleTTFForState(GxControlState state) {
    auto* label = dynamic_cast<GxLabelTTF*>(getTitleLabelForState(state));
    return label != nullptr ? label->getFontName() : "";
}

void GxControlButton::setTitleTTFSizeForState(float size, GxControlState state) {
    if (auto* label = dynamic_cast<GxLabelTTF*>(getTitleLabelForState(state))) {
        label->setFontSize(size);
    }
}

float GxControlButton::getTitleTTFSizeForState(GxControlState state) {
    auto* label = dynamic_cast<GxLabelTTF*>(getTitleLabelForState(state));
    return label != nullptr ? label->getFontSize() : 0.0f;
}

void GxControlButton::setTitleBMFontForState(const char* fntFile, GxControlState state) {
    setTitleLabelForState(GxLabelBMFont::create(textOf(getTitleForState(state)), fntFile), state);
}

const char* GxControlButton::getTitleBMFontForState(GxControlState state) {
    auto* label = dynamic_cast<GxLabelBMFont*>(getTitleLabelForState(state));
    return label != nullptr ? label->getFntFile() : "";
}

GxScale9Sprite* GxControlButton::getBackgroundSpriteForState(GxControlState state) {
    if (backgroundSpriteDispatchTable_ == nullptr) {
        return nullptr;
    }
    auto* sprite =
        static_cast<GxScale9Sprite*>(backgroundSpriteDispatchTable_->objectForKey(static_cast<intptr_t>(state)));
    if (sprite == nullptr) {
        sprite = static_cast<GxScale9Sprite*>(
            backgroundSpriteDispatchTable_->objectForKey(static_cast<intptr_t>(GxControlStateNormal)));
    }
    return sprite;
}

void GxControlButton::setBackgroundSpriteForState(GxScale9Sprite* sprite, GxControlState state) {
    // A null sprite is ignored, as for labels.
    if (backgroundSpriteDispatchTable_ == nullptr || sprite == nullptr) {
        return;
    }
    auto* previous =
        static_cast<GxScale9Sprite*>(backgroundSpriteDispatchTable_->objectForKey(static_cast<intptr_t>(state)));
    // Removing the sprite the state already holds would free it before it is stored again.
    if (previous == sprite) {
        return;
    }
    if (previous != nullptr) {
        removeChild(previous, true);
        backgroundSpriteDispatchTable_->removeObjectForKey(static_cast<intptr_t>(state));
    }
    backgroundSpriteDispatchTable_->setObject(sprite, static_cast<intptr_t>(state));
    sprite->setVisible(false);
    sprite->setAnchorPoint(GxPoint(0.5f, 0.5f));
    addChild(sprite);
    // Without a preferred size, the sprite keeps its own size until the layout resizes it.
    if (preferredSize_.width != 0 || preferredSize_.height != 0) {
        // A size one point off first, so the sprite lays itself out again even at the same size.
        sprite->setPreferredSize(GxSize(preferredSize_.width + 1, preferredSize_.height + 1));
        sprite->setPreferredSize(preferredSize_);
    }
    if (state == getState()) {
        needsLayout();
    }
}

void GxControlButton::setBackgroundSpriteFrameForState(GxSpriteFrame* spriteFrame, GxControlState state) {
    if (spriteFrame == nullptr) {
        // A null frame changes nothing.
        return;
    }
    setBackgroundSpriteForState(GxScale9Sprite::createWithSpriteFrame(spriteFrame), state);
}

}  // namespace gx::extension
