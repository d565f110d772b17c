#pragma once

#include "screens/NXStageNodeBase.h"

namespace noxvale {

// A stage tile of the stages screen. While the screen is built it takes the record of the stage
// of the shown world whose number is its own place among its siblings plus one (the first tile
// shows stage 1): name, best score, badges, and whether the stage is open. Its button starts the
// stage from its beginning. A shut stage's tile is disabled and shows the lock in place of its
// badges and score. A tile that gets no record (a world of fewer stages) has no stage to start: its
// button is disabled and its texts and badges hidden.
class NXStageNode : public NXStageNodeBase {
public:
    void visitStage(const oruk::user::stage_record& record) override;
    void visitTotals(const oruk::user::totals_record&) override {}
    void visitWorld(const oruk::user::world_record&) override {}
    // 0 until the tile takes a stage's record.
    virtual int getStageId() { return stageId_; }
    virtual int getWorld() { return world_; }

    void onEnterBefore() override;
    // Null for a tile without a stage.
    gx::GxAction* createPressButtonAction(unsigned int controlEvent) override;
    bool hasStage() const { return stageId_ != 0; }

private:
    void showNoStage();
    void showResults(bool shown);

    int stageId_ = 0;
    int world_ = 0;
};

}  // namespace noxvale
