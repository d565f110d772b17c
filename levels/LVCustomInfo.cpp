/*
 * Gives each custom info class its name and fills its fields from a properties dictionary, one
 * read per key, using the helper that matches the field's kind: readFloat for numbers, readBool
 * for flags and readText for strings. Every method here stands alone and shares no state with the
 * others, so a class's reads can run in any order. The keys must match the document's spelling
 * exactly, including "walkInclinaisonMax" and the "particule" keys, because each key is passed as
 * a literal text. Numbers are always stored as floats, even where the field names an id or a z
 * order.
 */
#include "levels/LVCustomInfo.h"

// Each name is a string literal with static storage, so callers may keep the pointer.
const char* LVCharacterInfo::className() const {
    return "LVCharacterInfo";
}

void LVCharacterInfo::setPropertiesFromDictionary(gx::GxDictionary* properties) {
    // Only "life" is read; any other key in the dictionary is ignored.
    readFloat(properties, "life", life);
}

const char* LVCharacterStateInfo::className() const {
    return "LVCharacterStateInfo";
}

void LVCharacterStateInfo::setPropertiesFromDictionary(gx::GxDictionary* properties) {
    // Thirteen independent reads; their order is free because none depends on another field.
    readBool(properties, "jetPacked", jetPacked);
    readFloat(properties, "restitution", restitution);
    readText(properties, "sound", sound);
    readFloat(properties, "jumpDelayTime", jumpDelayTime);
    readFloat(properties, "walkInclinaisonMax", walkInclinaisonMax);
    readFloat(properties, "walkNormalRotationRatio", walkNormalRotationRatio);
    readFloat(properties, "jumpImpulseMagnitude", jumpImpulseMagnitude);
    readFloat(properties, "linearDamping", linearDamping);
    readFloat(properties, "velocityMax", velocityMax);
    readFloat(properties, "density", density);
    readFloat(properties, "walkImpulseMagnitude", walkImpulseMagnitude);
    readFloat(properties, "gravityScale", gravityScale);
    readFloat(properties, "friction", friction);
}

const char* LVEnemyInfo::className() const {
    return "LVEnemyInfo";
}

void LVEnemyInfo::setPropertiesFromDictionary(gx::GxDictionary* properties) {
    // The particle name and type stay as text; nothing here turns them into an effect.
    readText(properties, "particuleName", particuleName);
    readText(properties, "particuleType", particuleType);
    readFloat(properties, "hitDamage", hitDamage);
    readText(properties, "file", file);
    // Read as a float even though it names a z order.
    readFloat(properties, "particuleZOrder", particuleZOrder);
    readText(properties, "sound", sound);
}

const char* LVPassthruInfo::className() const {
    return "LVPassthruInfo";
}

void LVPassthruInfo::setPropertiesFromDictionary(gx::GxDictionary* properties) {
    // Four independent flags, one for each side.
    readBool(properties, "right", right);
    readBool(properties, "top", top);
    readBool(properties, "left", left);
    readBool(properties, "bottom", bottom);
}

const char* LVParticleInfo::className() const {
    return "LVParticleInfo";
}

void LVParticleInfo::setPropertiesFromDictionary(gx::GxDictionary* properties) {
    readText(properties, "name", name);
    // Read as a float, like every number here.
    readFloat(properties, "zOrder", zOrder);
    readText(properties, "type", type);
    readText(properties, "sound", sound);
}

const char* LVNoticeInfo::className() const {
    return "LVNoticeInfo";
}

void LVNoticeInfo::setPropertiesFromDictionary(gx::GxDictionary* properties) {
    readFloat(properties, "fontSize", fontSize);
    readText(properties, "message", message);
    readText(properties, "fontName", fontName);
}

const char* LVPathInfo::className() const {
    return "LVPathInfo";
}

void LVPathInfo::setPropertiesFromDictionary(gx::GxDictionary* properties) {
    // Only the name is stored; nothing here finds the node it names.
    readText(properties, "targetName", targetName);
}

const char* LVRotationInfo::className() const {
    return "LVRotationInfo";
}

void LVRotationInfo::setPropertiesFromDictionary(gx::GxDictionary* properties) {
    // The velocity is a float and the target only a name.
    readFloat(properties, "angularVelocity", angularVelocity);
    readText(properties, "targetName", targetName);
}

const char* LVSoundInfo::className() const {
    return "LVSoundInfo";
}

void LVSoundInfo::setPropertiesFromDictionary(gx::GxDictionary* properties) {
    // Three of the four flags sit beside the file text; each is read on its own.
    readBool(properties, "stopWhenLeaving", stopWhenLeaving);
    readBool(properties, "firstTimeOnly", firstTimeOnly);
    readBool(properties, "loop", loop);
    readText(properties, "file", file);
    readBool(properties, "background", background);
}

const char* LVAnimateInfo::className() const {
    return "LVAnimateInfo";
}

void LVAnimateInfo::setPropertiesFromDictionary(gx::GxDictionary* properties) {
    readBool(properties, "stopWhenLeaving", stopWhenLeaving);
    // The target and the animation are both kept as names.
    readText(properties, "targetName", targetName);
    readBool(properties, "firstTimeOnly", firstTimeOnly);
    readText(properties, "file", file);
    readText(properties, "name", name);
}

const char* LVCheckpointInfo::className() const {
    return "LVCheckpointInfo";
}

void LVCheckpointInfo::setPropertiesFromDictionary(gx::GxDictionary* properties) {
    // The id is read as a float, so a document id of 3 is held as 3.0.
    readFloat(properties, "id", id);
    readBool(properties, "flip", flip);
}

const char* LVCameraInfo::className() const {
    return "LVCameraInfo";
}

void LVCameraInfo::setPropertiesFromDictionary(gx::GxDictionary* properties) {
    // Nine keys: two lock flags and seven numbers.
    readBool(properties, "lockY", lockY);
    readFloat(properties, "speed", speed);
    readFloat(properties, "centerY", centerY);
    readFloat(properties, "centerX", centerX);
    readFloat(properties, "speedCenterY", speedCenterY);
    readFloat(properties, "speedScale", speedScale);
    readBool(properties, "lockX", lockX);
    readFloat(properties, "scale", scale);
    readFloat(properties, "speedCenterX", speedCenterX);
}

const char* LVItemInfo::className() const {
    return "LVItemInfo";
}

void LVItemInfo::setPropertiesFromDictionary(gx::GxDictionary* properties) {
    // A single flag.
    readBool(properties, "once", once);
}

const char* LVPistonInfo::className() const {
    return "LVPistonInfo";
}

void LVPistonInfo::setPropertiesFromDictionary(gx::GxDictionary* properties) {
    // Two flags, two sound names and the name and target of an animation, all stored as read.
    readBool(properties, "exitReset", exitReset);
    readText(properties, "enterSound", enterSound);
    readText(properties, "animationName", animationName);
    readText(properties, "exitSound", exitSound);
    readText(properties, "animationTarget", animationTarget);
    readBool(properties, "enterOnceOnly", enterOnceOnly);
}

const char* LVPushInfo::className() const {
    return "LVPushInfo";
}

void LVPushInfo::setPropertiesFromDictionary(gx::GxDictionary* properties) {
    // Only the name is read.
    readText(properties, "name", name);
}

const char* LVSoundEmitterInfo::className() const {
    return "LVSoundEmitterInfo";
}

void LVSoundEmitterInfo::setPropertiesFromDictionary(gx::GxDictionary* properties) {
    // The motor is read as text, not as a number.
    readText(properties, "motor", motor);
    readText(properties, "name", name);
}

const char* LVBlendInfo::className() const {
    return "LVBlendInfo";
}

void LVBlendInfo::setPropertiesFromDictionary(gx::GxDictionary* properties) {
    // Source and destination stay as text; nothing here turns them into GL blend factors.
    readText(properties, "src", src);
    readText(properties, "dst", dst);
}
