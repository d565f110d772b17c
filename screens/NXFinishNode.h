#pragma once

#include "screens/NXFinishNodeBase.h"
#include "screens/NXFocusButtonHandler.h"

#include <array>

namespace noxvale {

// The panel of a won stage: it counts the result up line by line (the atoms against the stage's,
// the time left, the molecule as the score's multiplier, the score), each line closing with a badge
// sound, and offers Back (the stages of the world), Restart and Next (the next stage, the stages
// screen when it opens a new world or is still shut, the credits after the last stage).
class NXFinishNode : public NXFinishNodeBase, public NXFocusButtonHandler {
public:
    // The lines, in the order they count.
    enum Line : unsigned { atomLine = 0, timeLine = 1, moleculeLine = 2, scoreLine = 3, lineCount = 4 };

    // What one line shows.
    struct Context {
        bool done = false;     // the line closed
        bool started = false;  // the line shows
        bool success = false;  // its badge is won
        unsigned value = 0;    // the number shown
    };

    // The general sounds of the count, as the audio node numbers them.
    static constexpr int kCountSound = 5;
    static constexpr int kBadgeLostSound = 6;
    static constexpr int kRecordSound = 10;

    void onEnterBefore() override;
    // A change of visibility clears the lines.
    void setVisible(bool visible) override;

    // Takes the run's results and counts them up.
    void setResults(unsigned atoms, unsigned atomsNeeded, int timeMargin, bool molecule, unsigned score, bool record);
    // The stage after the current one in the worlds' order, the current stage's name and ids.
    void visitStage(const oruk::user::stage_record& record) override;

    virtual int getNextWorld() { return nextWorld_; }
    virtual void setNextWorld(int world) { nextWorld_ = world; }
    virtual int getNextStage() { return nextStage_; }
    virtual void setNextStage(int stage) { nextStage_ = stage; }
    virtual unsigned getAtoms() { return atoms_; }
    virtual void setAtoms(unsigned atoms) { atoms_ = atoms; }
    virtual unsigned getAtomsNeeded() { return atomsNeeded_; }
    virtual void setAtomsNeeded(unsigned atoms) { atomsNeeded_ = atoms; }
    virtual int getTimeMargin() { return timeMargin_; }
    virtual void setTimeMargin(int margin) { timeMargin_ = margin; }
    virtual bool getMolecule() { return molecule_; }
    virtual void setMolecule(bool molecule) { molecule_ = molecule; }
    virtual unsigned getScore() { return score_; }
    virtual void setScore(unsigned score) { score_ = score; }
    virtual bool getRecord() { return record_; }
    virtual void setRecord(bool record) { record_ = record; }
    virtual int getWorld() { return world_; }
    virtual int getStage() { return stage_; }

    const Context& context(Line line) const { return contexts_[line]; }
    // One step of a line's count at a progress from 0 to 1: the line and those before it show.
    void countLine(Line line, float progress);
    // The line's badge sound, and the line is done.
    void closeLine(Line line);

    gx::GxAction* createPressButtonBackAction(unsigned int controlEvent) override;
    gx::GxAction* createPressButtonNextAction(unsigned int controlEvent) override;
    gx::GxAction* createPressButtonRestartAction(unsigned int controlEvent) override;

    gx::extension::GxControlButton* getDefaultFocusButton() override { return getButtonNext(); }
    // Back, Restart, Next and round again.
    gx::extension::GxControlButton* getNextFocusButton(gx::extension::GxControlButton* current,
                                                       bool forward) override;

private:
    // The count-up sequence, run on the panel.
    void runUpdateViewAction();
    void clearContexts();
    void updateView();
    void playSound(int sound);

    int nextWorld_ = 0;
    int nextStage_ = 0;
    unsigned atoms_ = 0;
    unsigned atomsNeeded_ = 0;
    int timeMargin_ = 0;
    bool molecule_ = false;
    unsigned score_ = 0;
    bool record_ = false;
    int world_ = 0;
    int stage_ = 0;
    std::array<Context, lineCount> contexts_{};
};

// The part of `total` counted at a progress from 0 to 1, to the nearest whole, halves up; counted
// in whole numbers, so the end shows the total itself however large.
unsigned countedPart(unsigned total, float progress);

}  // namespace noxvale
