/*
 * Tests the custom class info factory. newCustomClassInfoFromDictionary picks a class by
 * "ClassName" and fills its fields from the text values under "ClassRepresentation", and
 * newCustomClassInfo makes an empty instance by name. infoFrom turns JSON into a property-list
 * dictionary, builds from it, releases the dictionary, and hands the result over in a unique_ptr.
 * Each parameterized case gives one class every key with distinct values, so a key read into the
 * wrong field fails. Further tests cover absent properties, keys of other classes, exact name
 * matching and null input.
 */
#include "levels/LVAbstractClass.h"
#include "levels/LVCustomInfo.h"

#include "engine/core/GxDictionary.h"
#include "tools/levelkit/PropertyListValues.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using nlohmann::json;

// The "CustomClassInfo" of a level node, built from JSON with the document's text values.
std::unique_ptr<LVAbstractClass> infoFrom(const json& customClassInfo) {
    // The dictionary is released as soon as the info is built. Every check runs after that, so it
    // sees only what the info itself stores.
    gx::GxDictionary* dictionary = levelkit::newPropertyListDictionary(customClassInfo);
    std::unique_ptr<LVAbstractClass> info(newCustomClassInfoFromDictionary(dictionary));
    dictionary->release();
    return info;
}

template <typename Info>
const Info& as(const LVAbstractClass& info) {
    // Casting to a reference throws std::bad_cast when the factory made another class, so the test
    // fails instead of reading the wrong fields.
    return dynamic_cast<const Info&>(info);
}

// properties is placed under "ClassRepresentation", and check casts to the expected class and
// compares each field.
struct InfoCase {
    const char* className;
    json properties;
    std::function<void(const LVAbstractClass&)> check;
};

void PrintTo(const InfoCase& infoCase, std::ostream* out) {
    *out << infoCase.className;
}

class EveryInfoClass : public ::testing::TestWithParam<InfoCase> {};

TEST_P(EveryInfoClass, FillsEachFieldFromItsKey) {
    const InfoCase& infoCase = GetParam();
    const auto info = infoFrom({{"ClassName", infoCase.className}, {"ClassRepresentation", infoCase.properties}});
    ASSERT_NE(info, nullptr);
    // className() must give back exactly the name that selected the class.
    EXPECT_STREQ(info->className(), infoCase.className);
    infoCase.check(*info);
}

INSTANTIATE_TEST_SUITE_P(
    LVCustomInfo, EveryInfoClass,
    ::testing::Values(
        InfoCase{"LVCharacterInfo", {{"life", "2.5"}},
                 [](const LVAbstractClass& info) { EXPECT_FLOAT_EQ(as<LVCharacterInfo>(info).life, 2.5f); }},
        InfoCase{"LVCharacterStateInfo",
                 {{"jetPacked", "1"}, {"restitution", "0.25"}, {"sound", "jet"}, {"jumpDelayTime", "1.5"},
                  {"walkInclinaisonMax", "2"}, {"walkNormalRotationRatio", "3"}, {"jumpImpulseMagnitude", "4"},
                  {"linearDamping", "5"}, {"velocityMax", "6"}, {"density", "7"}, {"walkImpulseMagnitude", "8"},
                  {"gravityScale", "9"}, {"friction", "10"}},
                 [](const LVAbstractClass& base) {
                     // Numeric fields get the values 2 to 10 in key order, so two keys that land
                     // in the same field cannot both pass.
                     const auto& info = as<LVCharacterStateInfo>(base);
                     EXPECT_TRUE(info.jetPacked);
                     EXPECT_FLOAT_EQ(info.restitution, 0.25f);
                     EXPECT_EQ(info.sound, "jet");
                     EXPECT_FLOAT_EQ(info.jumpDelayTime, 1.5f);
                     EXPECT_FLOAT_EQ(info.walkInclinaisonMax, 2);
                     EXPECT_FLOAT_EQ(info.walkNormalRotationRatio, 3);
                     EXPECT_FLOAT_EQ(info.jumpImpulseMagnitude, 4);
                     EXPECT_FLOAT_EQ(info.linearDamping, 5);
                     EXPECT_FLOAT_EQ(info.velocityMax, 6);
                     EXPECT_FLOAT_EQ(info.density, 7);
                     EXPECT_FLOAT_EQ(info.walkImpulseMagnitude, 8);
                     EXPECT_FLOAT_EQ(info.gravityScale, 9);
                     EXPECT_FLOAT_EQ(info.friction, 10);
                 }},
        InfoCase{"LVEnemyInfo",
                 {{"particuleName", "smoke"}, {"particuleType", "1"}, {"hitDamage", "0.75"}, {"file", "bite"},
                  {"particuleZOrder", "-2"}, {"sound", "growl"}},
                 [](const LVAbstractClass& base) {
                     const auto& info = as<LVEnemyInfo>(base);
                     EXPECT_EQ(info.particuleName, "smoke");
                     // A digit value such as "1" is kept as text when the field is a string.
                     EXPECT_EQ(info.particuleType, "1");
                     EXPECT_FLOAT_EQ(info.hitDamage, 0.75f);
                     EXPECT_EQ(info.file, "bite");
                     // Negative text values parse into float fields.
                     EXPECT_FLOAT_EQ(info.particuleZOrder, -2);
                     EXPECT_EQ(info.sound, "growl");
                 }},
        InfoCase{"LVPassthruInfo", {{"right", "true"}, {"top", "0"}, {"left", "yes"}, {"bottom", "false"}},
                 [](const LVAbstractClass& base) {
                     // "true" and "yes" read as true, while "0" and "false" read as false.
                     const auto& info = as<LVPassthruInfo>(base);
                     EXPECT_TRUE(info.right);
                     EXPECT_FALSE(info.top);
                     EXPECT_TRUE(info.left);
                     EXPECT_FALSE(info.bottom);
                 }},
        InfoCase{"LVParticleInfo", {{"name", "sparks"}, {"zOrder", "3"}, {"type", "2"}, {"sound", "fizz"}},
                 [](const LVAbstractClass& base) {
                     const auto& info = as<LVParticleInfo>(base);
                     EXPECT_EQ(info.name, "sparks");
                     EXPECT_FLOAT_EQ(info.zOrder, 3);
                     // As with particuleType, the digit stays a string.
                     EXPECT_EQ(info.type, "2");
                     EXPECT_EQ(info.sound, "fizz");
                 }},
        InfoCase{"LVNoticeInfo", {{"fontSize", "18"}, {"message", "Jump!"}, {"fontName", "Orbitron"}},
                 [](const LVAbstractClass& base) {
                     const auto& info = as<LVNoticeInfo>(base);
                     EXPECT_FLOAT_EQ(info.fontSize, 18);
                     EXPECT_EQ(info.message, "Jump!");
                     EXPECT_EQ(info.fontName, "Orbitron");
                 }},
        InfoCase{"LVPathInfo", {{"targetName", "lift"}},
                 [](const LVAbstractClass& info) { EXPECT_EQ(as<LVPathInfo>(info).targetName, "lift"); }},
        InfoCase{"LVRotationInfo", {{"angularVelocity", "-1.25"}, {"targetName", "wheel"}},
                 [](const LVAbstractClass& base) {
                     const auto& info = as<LVRotationInfo>(base);
                     EXPECT_FLOAT_EQ(info.angularVelocity, -1.25f);
                     EXPECT_EQ(info.targetName, "wheel");
                 }},
        InfoCase{"LVSoundInfo",
                 {{"stopWhenLeaving", "1"},
                  {"firstTimeOnly", "1"},
                  {"loop", "1"},
                  {"file", "wind"},
                  {"background", "1"}},
                 [](const LVAbstractClass& base) {
                     const auto& info = as<LVSoundInfo>(base);
                     EXPECT_TRUE(info.stopWhenLeaving);
                     EXPECT_TRUE(info.firstTimeOnly);
                     EXPECT_TRUE(info.loop);
                     EXPECT_EQ(info.file, "wind");
                     EXPECT_TRUE(info.background);
                 }},
        InfoCase{"LVAnimateInfo",
                 {{"stopWhenLeaving", "1"}, {"targetName", "door"}, {"firstTimeOnly", "1"}, {"file", "Door.sheet"},
                  {"name", "open"}},
                 [](const LVAbstractClass& base) {
                     const auto& info = as<LVAnimateInfo>(base);
                     EXPECT_TRUE(info.stopWhenLeaving);
                     EXPECT_EQ(info.targetName, "door");
                     EXPECT_TRUE(info.firstTimeOnly);
                     EXPECT_EQ(info.file, "Door.sheet");
                     EXPECT_EQ(info.name, "open");
                 }},
        InfoCase{"LVCheckpointInfo", {{"id", "3.5"}, {"flip", "1"}},
                 [](const LVAbstractClass& base) {
                     const auto& info = as<LVCheckpointInfo>(base);
                     // The id field is a float and keeps the fraction.
                     EXPECT_FLOAT_EQ(info.id, 3.5f);
                     EXPECT_TRUE(info.flip);
                 }},
        InfoCase{"LVCameraInfo",
                 {{"lockY", "1"}, {"speed", "1"}, {"centerY", "2"}, {"centerX", "3"}, {"speedCenterY", "4"},
                  {"speedScale", "5"}, {"lockX", "1"}, {"scale", "6"}, {"speedCenterX", "7"}},
                 [](const LVAbstractClass& base) {
                     const auto& info = as<LVCameraInfo>(base);
                     EXPECT_TRUE(info.lockY);
                     EXPECT_FLOAT_EQ(info.speed, 1);
                     EXPECT_FLOAT_EQ(info.centerY, 2);
                     EXPECT_FLOAT_EQ(info.centerX, 3);
                     EXPECT_FLOAT_EQ(info.speedCenterY, 4);
                     EXPECT_FLOAT_EQ(info.speedScale, 5);
                     EXPECT_TRUE(info.lockX);
                     EXPECT_FLOAT_EQ(info.scale, 6);
                     EXPECT_FLOAT_EQ(info.speedCenterX, 7);
                 }},
        InfoCase{"LVItemInfo", {{"once", "1"}},
                 [](const LVAbstractClass& info) { EXPECT_TRUE(as<LVItemInfo>(info).once); }},
        InfoCase{"LVPistonInfo",
                 {{"exitReset", "1"}, {"enterSound", "hiss"}, {"animationName", "push"}, {"exitSound", "clunk"},
                  {"animationTarget", "arm"}, {"enterOnceOnly", "1"}},
                 [](const LVAbstractClass& base) {
                     const auto& info = as<LVPistonInfo>(base);
                     EXPECT_TRUE(info.exitReset);
                     EXPECT_EQ(info.enterSound, "hiss");
                     EXPECT_EQ(info.animationName, "push");
                     EXPECT_EQ(info.exitSound, "clunk");
                     EXPECT_EQ(info.animationTarget, "arm");
                     EXPECT_TRUE(info.enterOnceOnly);
                 }},
        InfoCase{"LVPushInfo", {{"name", "sprint"}},
                 [](const LVAbstractClass& info) { EXPECT_EQ(as<LVPushInfo>(info).name, "sprint"); }},
        InfoCase{"LVSoundEmitterInfo", {{"motor", "hum"}, {"name", "engine"}},
                 [](const LVAbstractClass& base) {
                     const auto& info = as<LVSoundEmitterInfo>(base);
                     EXPECT_EQ(info.motor, "hum");
                     EXPECT_EQ(info.name, "engine");
                 }},
        InfoCase{"LVBlendInfo", {{"src", "GL_ONE"}, {"dst", "GL_ONE_MINUS_SRC_ALPHA"}},
                 [](const LVAbstractClass& base) {
                     const auto& info = as<LVBlendInfo>(base);
                     // The GL blend names stay as text and are not converted to enum values.
                     EXPECT_EQ(info.src, "GL_ONE");
                     EXPECT_EQ(info.dst, "GL_ONE_MINUS_SRC_ALPHA");
                 }}),
    [](const ::testing::TestParamInfo<InfoCase>& info) { return std::string(info.param.className); });

TEST(LVCustomInfo, WithoutPropertiesEveryFieldKeepsItsInitialValue) {
    // With no "ClassRepresentation", the item is still made and keeps its initial value. The enemy
    // gets only "file", and its other fields stay empty or 0.
    const auto item = infoFrom({{"ClassName", "LVItemInfo"}});
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(as<LVItemInfo>(*item).once);

    const auto enemy = infoFrom({{"ClassName", "LVEnemyInfo"}, {"ClassRepresentation", {{"file", "bite"}}}});
    ASSERT_NE(enemy, nullptr);
    const auto& info = as<LVEnemyInfo>(*enemy);
    EXPECT_EQ(info.file, "bite");
    EXPECT_EQ(info.particuleName, "");
    EXPECT_FLOAT_EQ(info.hitDamage, 0);
    EXPECT_FLOAT_EQ(info.particuleZOrder, 0);
}

TEST(LVCustomInfo, KeysOfOtherClassesAreIgnored) {
    // "once" belongs to LVItemInfo. LVPathInfo is still built, ignores that key, and reads its
    // own.
    const auto info =
        infoFrom({{"ClassName", "LVPathInfo"}, {"ClassRepresentation", {{"once", "1"}, {"targetName", "lift"}}}});
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(as<LVPathInfo>(*info).targetName, "lift");
}

TEST(LVCustomInfo, OnlyExactlyNamedClassesAreMade) {
    // Matching is case-sensitive and admits no trailing space. Neither the base class, a class
    // that is not an info, nor the empty name is made, whether by name or through a dictionary. A
    // dictionary with no "ClassName", and a null dictionary, also give null.
    for (const char* name : {"lvIteminfo", "LVITEMINFO", "LVItemInfo ", "LVAbstractClass", "LVSprite", ""}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(std::unique_ptr<LVAbstractClass>(newCustomClassInfo(name)), nullptr);
        EXPECT_EQ(infoFrom({{"ClassName", name}, {"ClassRepresentation", {{"once", "1"}}}}), nullptr);
    }
    EXPECT_EQ(infoFrom({{"ClassRepresentation", {{"once", "1"}}}}), nullptr);
    EXPECT_EQ(newCustomClassInfoFromDictionary(nullptr), nullptr);
}

TEST(LVCustomInfo, NewInstancesStartAtInitialValues) {
    // An instance made by name, with no dictionary, starts with its flags false and its numbers 0.
    const std::unique_ptr<LVAbstractClass> info(newCustomClassInfo("LVCameraInfo"));
    ASSERT_NE(info, nullptr);
    const auto& camera = as<LVCameraInfo>(*info);
    EXPECT_FALSE(camera.lockX);
    EXPECT_FALSE(camera.lockY);
    EXPECT_FLOAT_EQ(camera.scale, 0);
    EXPECT_FLOAT_EQ(camera.speedCenterX, 0);
}

}  // namespace
