#pragma once

#include "game/CharacterFoot.h"
#include "game/CharacterObservers.h"
#include "game/GameSprite.h"
#include "levels/LVCustomInfo.h"

#include <box2d/b2_math.h>

#include <string>

namespace gx {
class GxNode;
}

namespace oruk::sprites {

// The hero: a level sprite moved by impulses from its walk and jump observers once per physics frame,
// over the ground normal its foot senses, with the physical behaviour of its current state record.
class character : public GameSprite<1, LVCharacterInfo> {
public:
    static constexpr const char* kUniqueName = "Acharacter";
    // Fixtures that the hero's sheet physics must give.
    static constexpr const char* kBodyFixture = "body";
    static constexpr const char* kFootFixture = "foot";
    static constexpr const char* kSensorFixture = "sensor";
    // The particle definition of the trail at the hero's feet.
    static constexpr const char* kTrailParticles = "Particles/particloruk.plist";

    // The record in force outside every state zone.
    static LVCharacterStateInfo& defaultStateInfo();

    character();
    ~character() override;

    // Shapes the three fixtures and applies the record. A hero the stage or the sheet leaves unplayable (a
    // scale out of the playable range, no body, a body that does not move, a fixture missing) stays inert,
    // and the document that left it so is told as a failed resource.
    void postInit() override;
    void damage(float amount) override;

    // The held record, the defaults installed on first use.
    LVCharacterStateInfo* stateInfo();
    // Held, not owned: the state zone owns it.
    void setStateInfo(LVCharacterStateInfo* record);
    void step(float dt);
    // Puts the body 1 m above and 1 m beside the position, on the side the hero faces away from.
    void respawnAt(b2Vec2 position, bool flip);
    void setRunAnimation(const std::string& name) { runAnimation_ = name; }
    const std::string& runAnimation() const { return runAnimation_; }
    b2Vec2 tiltImpulse(b2Vec2 impulse);

    bool mayAct() const { return mayAct_; }
    // Once the hero may act it walks the way the player holds, also when that was held before it
    // was built.
    void setMayAct(bool mayAct);
    // The custom info's life; 0 without one.
    float life();
    // False until postInit has found the three fixtures.
    bool isReady() const { return ready_; }
    bool isFlipPending() const { return flipPending_; }

    oruk::character::observers::walk& walkObserver() { return walk_; }
    oruk::character::observers::jump& jumpObserver() { return jump_; }
    oruk::character::listeners::foot& footListener() { return foot_; }

private:
    void installStateInfo(LVCharacterStateInfo* record);
    // False, with the document at fault told as a failed resource, when the stage or the sheet leaves the
    // hero unplayable; false too, only logged, without his custom info.
    bool checkPlayable();
    // The stage's document, which gives the hero his place and his scale.
    static std::string stageDocument();
    // The document that gives the hero his body and its fixtures: his sheet's, or the stage's.
    std::string physicsDocument() const;
    // Tells, as a failed resource, the document that gives the hero `what`.
    void reportUnplayable(const std::string& document, const std::string& what) const;
    bool reshapeFixtures();
    void addParticleTrail();

    bool mayAct_ = false;
    LVCharacterStateInfo* stateInfo_ = nullptr;
    bool flipPending_ = false;
    oruk::character::observers::walk walk_;
    oruk::character::observers::jump jump_;
    oruk::character::listeners::foot foot_;
    std::string runAnimation_;
    bool ready_ = false;
    bool impulseRefusalLogged_ = false;
    gx::GxNode* trail_ = nullptr;  // retained; forgets the hero when the hero goes
};

}  // namespace oruk::sprites
