#pragma once

#include "game/NXEventListeners.h"
#include "screens/NXFocusButtonHandler.h"
#include "screens/NXLevelLayerBase.h"

namespace noxvale {

// The level screen: runs the play clock and the counters, pauses and resumes the stage through its
// pause panel, rebuilds the stage at the saved checkpoint when the hero dies, scores a won run and
// shows the finish panel, hides the on-screen pad while a game controller is connected, and gives
// the pad buttons to whichever panel is in charge.
class NXLevelLayer : public NXLevelLayerBase,
                     public NXCheckpointEventListener,
                     public NXItemEventListener,
                     public NXKeyboardListener,
                     public NXFocusButtonHandler {
public:
    // Observes the hero's death and victory and the game controllers' comings and goings.
    NXLevelLayer();
    ~NXLevelLayer() override;

    virtual int getWorld() { return world_; }
    virtual int getStage() { return stage_; }
    // The current stage's world, id and time limit, and the items already collected in this play.
    void visitStage(const oruk::user::stage_record& record) override;

    void onKeyValidate(bool pressed) override;
    void onKeyBack(bool pressed) override;
    void onKeyLeft(bool pressed) override;
    void onKeyRight(bool pressed) override;
    void onKeyDown(bool pressed) override;
    void onKeyUp(bool pressed) override;
    // Restarts the stage from its beginning, whether the pause panel shows or not.
    void onKeyRestart(bool pressed) override;

    // The pause button while the pause panel is hidden; the panel's own otherwise.
    gx::extension::GxControlButton* getDefaultFocusButton() override;
    gx::extension::GxControlButton* getNextFocusButton(gx::extension::GxControlButton* current,
                                                       bool forward) override;

    void onMoleculeCollected() override;
    void onAtomsChanged(unsigned collected, unsigned total) override;
    // A fade, then the same stage again from its saved checkpoint, clock and items kept. Nothing
    // once the stage has begun to end otherwise.
    virtual void onCharacterDie(gx::GxObject* object);
    // The victory music, the run scored and stored, and the finish panel counting it up. Nothing
    // once the stage has begun to end otherwise: a death's fade, Restart or Exit pressed, or the
    // progress reset on the pause panel's options.
    virtual void onCharacterWin(gx::GxObject* object);
    // The object is the notification's gx::GxBool: the pad hides while a controller is connected.
    virtual void onControllerNotification(gx::GxObject* object);

    // The play clock, then the counters when they changed.
    void update(float delta) override;
    void onEnterBefore() override;

    // Sends the debug pad button, which nothing acts on.
    gx::GxAction* createPressButtonDebugAction(unsigned int controlEvent) override;
    // Stops the level and its clock at once; after the click the pause panel shows, holding the
    // action that resumes play.
    gx::GxAction* createPressButtonPauseAction(unsigned int controlEvent) override;

    // What the counters show now.
    unsigned getAtoms() const { return atoms_; }
    unsigned getAtomTotal() const { return atomTotal_; }
    unsigned getSeconds() const { return seconds_; }
    int getTimeLimit() const { return timeLimit_; }
    bool hasMolecule() const { return molecule_; }

    // The panel that takes the pad buttons now: the first on screen of the pause panel's options
    // question, its options help, its options, its finish panel and the pause panel itself; this
    // layer when none is.
    NXNodeBase& panelInCharge();

private:
    // How the stage on screen ends; the scene runs on for some frames after the ending begins.
    enum class Ending { none, win, rebuild };

    // Takes the ending when the stage has begun no other, here or on the pause panel and its
    // options: a stage ends one way only. Whether it was taken.
    bool beginEnding(Ending ending);
    // The button the back key presses on the panel in charge; null on the layer itself.
    gx::extension::GxControlButton* backButtonOf(NXNodeBase& panel);
    // The action the pause panel's Resume runs: play goes on where it stopped.
    gx::GxAction* createResumeAction();
    // Undoes what the pause button did to the sound and the level: the effects as the player set
    // them, the level running.
    void endPause();
    void setEffectsMuted(bool muted);

    int world_ = 0;
    int stage_ = 0;
    unsigned atoms_ = 0;
    unsigned atomTotal_ = 0;
    unsigned seconds_ = 0;
    int timeLimit_ = 0;
    bool molecule_ = false;
    bool dirty_ = true;
    Ending ending_ = Ending::none;
};

}  // namespace noxvale
