/*
 * Turns level-editor custom class info into objects. A name table maps each class name to a maker
 * of a default object, and the dictionary entry point makes the class named by ClassName and lets
 * it fill itself from ClassRepresentation. The read helpers, used by the classes'
 * setPropertiesFromDictionary, write a field only when its key is present, so the initial values
 * survive missing keys.
 */
#include "levels/LVAbstractClass.h"

#include "engine/core/GxDictionary.h"
#include "engine/core/GxString.h"
#include "levels/LVCustomInfo.h"

#include <array>
#include <utility>

namespace {

const gx::GxString* presentValue(gx::GxDictionary* properties, const char* key) {
    // objectForKey tells a missing key apart; the value is read only once the key is known to be
    // present.
    if (properties->objectForKey(key) == nullptr) {
        return nullptr;
    }
    return properties->valueForKey(key);
}

// One maker per info class, stored as a plain function pointer in the table below.
template <typename Info>
LVAbstractClass* makeInfo() {
    return new Info();
}

using InfoMaker = LVAbstractClass* (*)();

// Names as the level editor writes them; matched exactly, letter case included.
const std::array<std::pair<const char*, InfoMaker>, 17> kInfoClasses = {{
    {"LVCharacterInfo", makeInfo<LVCharacterInfo>},
    {"LVCharacterStateInfo", makeInfo<LVCharacterStateInfo>},
    {"LVEnemyInfo", makeInfo<LVEnemyInfo>},
    {"LVPassthruInfo", makeInfo<LVPassthruInfo>},
    {"LVParticleInfo", makeInfo<LVParticleInfo>},
    {"LVNoticeInfo", makeInfo<LVNoticeInfo>},
    {"LVPathInfo", makeInfo<LVPathInfo>},
    {"LVRotationInfo", makeInfo<LVRotationInfo>},
    {"LVSoundInfo", makeInfo<LVSoundInfo>},
    {"LVAnimateInfo", makeInfo<LVAnimateInfo>},
    {"LVCheckpointInfo", makeInfo<LVCheckpointInfo>},
    {"LVCameraInfo", makeInfo<LVCameraInfo>},
    {"LVItemInfo", makeInfo<LVItemInfo>},
    {"LVPistonInfo", makeInfo<LVPistonInfo>},
    {"LVPushInfo", makeInfo<LVPushInfo>},
    {"LVSoundEmitterInfo", makeInfo<LVSoundEmitterInfo>},
    {"LVBlendInfo", makeInfo<LVBlendInfo>},
}};

}  // namespace

void LVAbstractClass::readBool(gx::GxDictionary* properties, const char* key, bool& field) {
    if (const gx::GxString* value = presentValue(properties, key)) {
        field = value->boolValue();
    }
}

void LVAbstractClass::readFloat(gx::GxDictionary* properties, const char* key, float& field) {
    if (const gx::GxString* value = presentValue(properties, key)) {
        field = value->floatValue();
    }
}

void LVAbstractClass::readText(gx::GxDictionary* properties, const char* key, std::string& field) {
    if (const gx::GxString* value = presentValue(properties, key)) {
        field = value->getString();
    }
}

LVAbstractClass* newCustomClassInfo(const std::string& className) {
    // Scans the 17 names in order; the first exact match wins, and a name outside the table gives
    // null.
    for (const auto& [name, make] : kInfoClasses) {
        if (className == name) {
            return make();
        }
    }
    return nullptr;
}

LVAbstractClass* newCustomClassInfoFromDictionary(gx::GxDictionary* customClassInfo) {
    if (customClassInfo == nullptr) {
        return nullptr;
    }
    LVAbstractClass* info = newCustomClassInfo(customClassInfo->valueForKey("ClassName")->getString());
    // A representation that is absent or not a dictionary leaves the new object at its initial
    // values.
    auto* representation = dynamic_cast<gx::GxDictionary*>(customClassInfo->objectForKey("ClassRepresentation"));
    if (info != nullptr && representation != nullptr) {
        info->setPropertiesFromDictionary(representation);
    }
    return info;
}
