#pragma once

#include "engine/scene/GxLayer.h"
#include "engine/ui/GuiReader.h"
#include "engine/ui/GxControlButton.h"
#include "game/NXEventDispatchers.h"
#include "screens/NXNodeBase.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace noxvale {

// A document node of the game: an engine node class joined with the game's document-node base.
// Its screen's entry step runs before the engine's, its dispatchers, keypad and per-frame update
// are live between the end of its enter transition and the start of its exit transition, and a
// focus handler's focus shows whenever it is on stage.
template <typename Base, typename BaseLoader>
class NXNode : public Base, public NXNodeBase {
public:
    // Reads nodes of class T with BaseLoader's properties.
    template <typename T>
    class Loader : public BaseLoader {
    public:
        static Loader* loader() {
            auto* made = new Loader();
            made->autorelease();
            return made;
        }

    protected:
        gx::GxNode* createGxNode(gx::GxNode*, gx::extension::GuiReader*) override {
            auto* node = new T();
            if (!node->init()) {
                node->release();
                return nullptr;
            }
            node->autorelease();
            return node;
        }
    };

    bool init() override {
        const bool initialised = Base::init();
        if (initialised) {
            registerEventDispatchers();
        }
        return initialised;
    }

    void setVisible(bool visible) override {
        Base::setVisible(visible);
        setFocusButton(getFocusButton());
    }

    void onEnter() override {
        onEnterBefore();
        Base::onEnter();
        setFocusButton(getFocusButton());
    }

    void onEnterTransitionDidFinish() override {
        Base::onEnterTransitionDidFinish();
        if (auto* layer = dynamic_cast<gx::GxLayer*>(this)) {
            layer->setKeypadEnabled(true);
        }
        setDispatcherEnabled(getKeyboardDispatcher(), 1);
        setDispatcherEnabled(getCheckpointEventDispatcher(), 1);
        setDispatcherEnabled(getItemEventDispatcher(), 1);
        this->scheduleUpdate();
    }

    void onExitTransitionDidStart() override {
        this->unscheduleUpdate();
        if (auto* layer = dynamic_cast<gx::GxLayer*>(this)) {
            layer->setKeypadEnabled(false);
        }
        setDispatcherEnabled(getItemEventDispatcher(), 0);
        setDispatcherEnabled(getCheckpointEventDispatcher(), 0);
        setDispatcherEnabled(getKeyboardDispatcher(), 0);
        Base::onExitTransitionDidStart();
    }

    void onExit() override { Base::onExit(); }

    // The screen's own entry step (music, texts, visibility, focus), before the engine's.
    virtual void onEnterBefore() = 0;

    void keyBackClicked() override { onKeyBackClicked(); }
    void keyMenuClicked() override { onKeyMenuClicked(); }

    // What document buttons call.
    void handlePressButton(gx::GxObject* sender, unsigned int controlEvent) override {
        NXNodeBase::handlePressButton(sender, controlEvent);
    }

    // Only "onPressButton" of this node; any other selector is a broken document.
    gx::extension::SEL_GxControlHandler onResolveGuiGxControlSelector(gx::GxObject* target,
                                                                      const char* selectorName) override {
        if (target == static_cast<gx::GxObject*>(this) && selectorName != nullptr &&
            std::strcmp(selectorName, kPressSelectorName) == 0) {
            return static_cast<gx::extension::SEL_GxControlHandler>(&NXNode::handlePressButton);
        }
        throw std::logic_error(std::string("onResolveGuiGxControlSelector: ") +
                               (selectorName != nullptr ? selectorName : ""));
    }

private:
    // A node whose init skipped this one's has no dispatchers.
    template <typename Dispatcher>
    static void setDispatcherEnabled(Dispatcher* dispatcher, int enabled) {
        if (dispatcher != nullptr) {
            dispatcher->setEnabled(enabled);
        }
    }
};

}  // namespace noxvale
