#pragma once

#include <cstdint>

#include "game/NXEventListeners.h"
#include "screens/NXFocusButtonHandler.h"
#include "screens/NXStagesLayerBase.h"

namespace noxvale {

// One world as a page: its name, the badges that open the next world, the player's totals, four
// stage tiles, and Back, Previous and Next. Everything shown is gathered from the progress walk
// while the screen is built; turning the page builds the screen again for the other world. The
// focus runs over the tiles' buttons; left on the first tile and right on the last turn the page.
class NXStagesLayer : public NXStagesLayerBase, public NXKeyboardListener, public NXFocusButtonHandler {
public:
    virtual std::uint32_t getHighestWorld() { return highestWorld_; }
    virtual std::uint32_t getLowestWorld() { return lowestWorld_; }
    virtual std::uint32_t getNextWorld() { return nextWorld_; }
    virtual std::uint32_t getPreviousWorld() { return previousWorld_; }
    virtual bool isNextEnabled() { return nextEnabled_; }
    virtual bool isPreviousEnabled() { return previousEnabled_; }

    void visitStage(const oruk::user::stage_record&) override {}
    void visitTotals(const oruk::user::totals_record& totals) override;
    void visitWorld(const oruk::user::world_record& world) override;

    void onKeyValidate(bool pressed) override;
    // Back is pressed whether enabled or not.
    void onKeyBack(bool pressed) override;
    void onKeyLeft(bool pressed) override;
    void onKeyRight(bool pressed) override;

    gx::extension::GxControlButton* getDefaultFocusButton() override;
    // The tiles' buttons 01 to 04 and round again.
    gx::extension::GxControlButton* getNextFocusButton(gx::extension::GxControlButton* current, bool forward) override;

    void onEnterBefore() override;

    gx::GxAction* createPressButtonBackAction(unsigned int controlEvent) override;
    // The next world's page, or the final screen after the highest world.
    gx::GxAction* createPressButtonNextAction(unsigned int controlEvent) override;
    gx::GxAction* createPressButtonPreviousAction(unsigned int controlEvent) override;

private:
    // On the focused edge tile, the page turner when it shows and is enabled; else the focus moves.
    void moveFocusOrTurnPage(NXStageNode* edgeTile, gx::extension::GxControlButton* turner, bool forward);
    NXStageNode* lastTileWithAStage();
    // One tile along, never past a locked one: open tiles come first, so the focus rests on the last
    // open tile rather than going round to the first.
    void stepFocus(bool forward);

    std::uint32_t highestWorld_ = 0;
    // World numbers start at 1: this stays 0.
    std::uint32_t lowestWorld_ = 0;
    std::uint32_t nextWorld_ = 0;
    std::uint32_t previousWorld_ = 0;
    bool nextEnabled_ = false;
    bool previousEnabled_ = false;
};

}  // namespace noxvale
