#pragma once

#include "engine/core/GxObject.h"

#include <string>
#include <vector>

class b2Body;
class b2Joint;
class b2World;
class LevelLoader;
namespace gx {
class GxArray;
class GxDictionary;
}  // namespace gx

// One element of a level's joint list: a Box2D joint of one of nine kinds between the bodies of two
// level sprites. The Box2D joint's user data is this object; releasing it destroys the Box2D joint.
class LVJoint : public gx::GxObject {
public:
    // The document's "Type" values.
    enum Kind {
        kDistance = 0,
        kRevolute = 1,
        kPrismatic = 2,
        kPulley = 3,
        kGear = 4,
        kWheel = 5,
        kWeld = 6,
        kRope = 7,
        kFriction = 8,
    };

    // Null only for a null world; a joint that cannot be made still gives an object without Box2D joint.
    static LVJoint* jointWithDictionary(gx::GxDictionary* element, b2World* world, LevelLoader* loader);

    ~LVJoint() override;

    virtual bool initWithDictionary(gx::GxDictionary* element, b2World* world, LevelLoader* loader);
    void createBox2dJointFromDictionary(gx::GxDictionary* element);
    // While the world steps the removal waits in the level settings; otherwise the loader lets it go.
    void removeSelf();

    // The body holding the joint is about to be destroyed and takes the Box2D joint with it.
    void detachFromBody();
    // Before a level body is destroyed: every joint on it lets its Box2D joint go with the body and is
    // removed. Every joint of a level body belongs to an LVJoint.
    static void removeJointsOfBody(b2Body* body);
    // Autoreleased list of the joint objects on the body; empty for a null body.
    static gx::GxArray* jointsOfBody(b2Body* body);

    b2Joint* getJoint() const { return joint_; }
    const std::string& uniqueName() const { return uniqueName_; }
    int getTag() const { return tag_; }
    int getType() const { return type_; }
    LevelLoader* owner() const { return owner_; }
    bool destroysJointOnRelease() const { return destroyJointOnRelease_; }
    void setDestroyJointOnRelease(bool destroy) { destroyJointOnRelease_ = destroy; }

private:
    b2Joint* createGearJoint(gx::GxDictionary* element);
    // A gear keeps pointers to the joints it couples: it must go before either of them.
    void destroyDependentGears();
    void forgetGearedJoints();
    void destroyBox2dJoint();

    b2Joint* joint_ = nullptr;
    b2World* world_ = nullptr;
    std::string uniqueName_;
    int tag_ = 0;
    int type_ = 0;
    LevelLoader* owner_ = nullptr;  // not retained
    bool destroyJointOnRelease_ = true;
    std::vector<LVJoint*> dependentGears_;  // gears coupling this joint
    std::vector<LVJoint*> gearedJoints_;    // for a gear: the two joints it couples
};
