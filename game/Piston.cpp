/*
 * Reverses the motors on the piston's body when the hero enters. An enter also plays an animation,
 * on the piston or on a named sprite, and an enter sound. When the info sets exitReset, a leave
 * reverses the motors again and plays an exit sound. armed_ limits enters to one when
 * enterOnceOnly is set.
 */
#include "game/Piston.h"

#include <box2d/b2_body.h>
#include <box2d/b2_joint.h>
#include <box2d/b2_prismatic_joint.h>
#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_wheel_joint.h>

namespace oruk::sprites {

void piston::reverseMotors(b2Body* body) {
    if (body == nullptr) {
        return;
    }
    for (b2JointEdge* edge = body->GetJointList(); edge != nullptr; edge = edge->next) {
        b2Joint* joint = edge->joint;
        switch (joint->GetType()) {
            case e_prismaticJoint: {
                auto* prismatic = static_cast<b2PrismaticJoint*>(joint);
                // Negating the speed twice restores it, which is how a leave undoes an enter.
                prismatic->SetMotorSpeed(-prismatic->GetMotorSpeed());
                break;
            }
            case e_revoluteJoint: {
                auto* revolute = static_cast<b2RevoluteJoint*>(joint);
                revolute->SetMotorSpeed(-revolute->GetMotorSpeed());
                break;
            }
            case e_wheelJoint: {
                auto* wheel = static_cast<b2WheelJoint*>(joint);
                wheel->SetMotorSpeed(-wheel->GetMotorSpeed());
                break;
            }
            default:
                break;
        }
    }
}

void piston::startEvent(const std::string& path) {
    // Without an audio node nothing plays.
    if (noxvale::NXAudioNode* audio = getAudioNode()) {
        audio->startEvent(path);
    }
}

void piston::onCharacterEnter(b2Contact*, character*) {
    const LVPistonInfo* record = info();
    // armed_ is true only before the first enter, so with enterOnceOnly every later enter does
    // nothing.
    if (record != nullptr && (armed_ || !record->enterOnceOnly)) {
        reverseMotors(getBody());
        if (!record->animationName.empty()) {
            GameSpriteBase* target =
                record->animationTarget.empty() ? this : spriteWithUniqueName(record->animationTarget);
            if (target != nullptr) {
                target->updateAnimation(record->animationName.c_str(), nullptr);
            }
        }
        startEvent(record->enterSound);
    }
    // Disarmed after every enter, even one that did nothing.
    armed_ = false;
}

void piston::onCharacterLeave(b2Contact*) {
    const LVPistonInfo* record = info();
    // This path does not look at armed_.
    if (record != nullptr && record->exitReset) {
        reverseMotors(getBody());
        startEvent(record->exitSound);
    }
}

}  // namespace oruk::sprites
