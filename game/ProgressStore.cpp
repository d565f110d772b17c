/*
 * Keeps the player's progress in the engine's key-value user store and reads the worlds and stages
 * from the application's scenes dictionary. Keys are dotted strings built from the names above,
 * and every write is flushed at once. visit walks the worlds and their stages in document order
 * and joins each stage's document fields with its stored score, time, checkpoint and badges. It
 * hands each stage record to a visitor, each world record after its stages, and the totals last;
 * the filename, background and reset paths are visitors over that walk. The first construction on
 * a store without the initialized flag runs reset.
 */
#include "game/ProgressStore.h"

#include "engine/core/GxArray.h"
#include "engine/core/GxDictionary.h"
#include "engine/core/GxString.h"
#include "engine/core/GxUserDefault.h"
#include "game/NXApplicationContext.h"

#include <cmath>
#include <limits>

namespace oruk {

namespace {

constexpr const char* kInitializedKey = "initialized";
constexpr const char* kWorld = "world";
constexpr const char* kStage = "stage";
constexpr const char* kSettings = "settings";
constexpr const char* kId = "id";
constexpr const char* kEffects = "effects";
constexpr const char* kMusic = "music";
constexpr const char* kScore = "score";
constexpr const char* kTime = "time";
constexpr const char* kAtoms = "atoms";
constexpr const char* kMolecules = "molecules";
constexpr const char* kCheckpoint = "checkpoint";

// Scenes dictionary keys of the walk.
constexpr const char* kWorldsKey = "worlds";
constexpr const char* kStagesKey = "stages";
constexpr const char* kNameKey = "name";
constexpr const char* kBadgesKey = "badges";
constexpr const char* kFilenameKey = "filename";
constexpr const char* kBackgroundKey = "background";
constexpr const char* kTimeKey = "time";
constexpr const char* kNoticesKey = "notices";

// Stage ids are the world id times this plus the 1-based stage index: the third stage of world 2
// is 203.
constexpr int kStagesPerWorld = 100;
// Seconds of margin are worth this many points, each atom two.
constexpr float kPointsPerSecond = 10.0f;
constexpr float kPointsPerAtom = 2.0f;

// idKey("world") gives "world.id", settingKey("music") gives "settings.music" and stageKey(203,
// "score") gives "stage.203.score".
std::string idKey(const char* name) {
    return std::string(name) + "." + kId;
}

std::string settingKey(const std::string& name) {
    return std::string(kSettings) + "." + name;
}

std::string stageKey(int id, const char* name) {
    return std::string(kStage) + "." + std::to_string(id) + "." + name;
}

// The store is asked for afresh at every call: it may be replaced between runs of the tests, and
// nothing is cached here.
gx::GxUserDefault& store() {
    return *gx::GxUserDefault::sharedUserDefault();
}

// Each write flushes at once, so reset, which writes several keys per stage, flushes that many
// times.
void writeBool(const std::string& key, bool value) {
    store().setBoolForKey(key.c_str(), value);
    store().flush();
}

void writeInteger(const std::string& key, int value) {
    store().setIntegerForKey(key.c_str(), value);
    store().flush();
}

std::string textFor(gx::GxDictionary* dictionary, const char* key) {
    return dictionary->valueForKey(key)->getString();
}

// The element of a document array at a 0-based index, as a dictionary; null when out of range or
// not one.
gx::GxDictionary* dictionaryAt(gx::GxArray* array, int index) {
    if (array == nullptr || index < 0 || static_cast<std::uint32_t>(index) >= array->count()) {
        return nullptr;
    }
    return dynamic_cast<gx::GxDictionary*>(array->objectAtIndex(static_cast<std::uint32_t>(index)));
}

gx::GxArray* arrayFor(gx::GxDictionary* dictionary, const char* key) {
    return dictionary != nullptr ? dynamic_cast<gx::GxArray*>(dictionary->objectForKey(key)) : nullptr;
}

gx::GxDictionary* scenesDictionary() {
    noxvale::NXApplicationContext* context = noxvale::NXApplicationContext::sharedContext();
    return context != nullptr ? context->scenesDictionary() : nullptr;
}

// Keeps one text of the current stage's record.
class current_stage_text : public user::visitor {
public:
    // The member pointer chooses which field to copy; when no stage is current the text stays
    // empty.
    explicit current_stage_text(std::string user::stage_record::*field) : field_(field) {}
    void visitStage(const user::stage_record& record) override {
        if (record.current) {
            text = record.*field_;
        }
    }
    std::string text;

private:
    std::string user::stage_record::*field_;
};

}  // namespace

user& user::sharedUser() {
    static user instance;
    return instance;
}

user::user() {
    // A fresh store reads the flag as false, so the first construction writes the defaults.
    if (!store().getBoolForKey(kInitializedKey, false)) {
        reset();
    }
}

int user::getWorld() {
    return store().getIntegerForKey(idKey(kWorld).c_str(), 0);
}

void user::setWorld(int world) {
    writeInteger(idKey(kWorld), world);
}

int user::getStage() {
    return store().getIntegerForKey(idKey(kStage).c_str(), 0);
}

void user::setStage(int stage) {
    writeInteger(idKey(kStage), stage);
}

bool user::getSetting(const std::string& name) {
    // A setting that was never written reads as on.
    return store().getBoolForKey(settingKey(name).c_str(), true);
}

void user::setSetting(const std::string& name, bool value) {
    writeBool(settingKey(name), value);
}

int user::getScore(int id) {
    return store().getIntegerForKey(stageKey(id, kScore).c_str(), 0);
}

int user::getTime(int id) {
    const int stored = store().getIntegerForKey(stageKey(id, kTime).c_str(), kNoTime);
    // No finish takes 0 s: a 0 stored by a faulty earlier run must not block every later best time.
    return stored == 0 ? kNoTime : stored;
}

int user::getCheckpoint(int id) {
    return store().getIntegerForKey(stageKey(id, kCheckpoint).c_str(), 0);
}

bool user::hasAllAtoms(int id) {
    return store().getBoolForKey(stageKey(id, kAtoms).c_str(), false);
}

bool user::hasMolecules(int id) {
    return store().getBoolForKey(stageKey(id, kMolecules).c_str(), false);
}

void user::setScore(int id, int score) {
    writeInteger(stageKey(id, kScore), score);
}

void user::setTime(int id, int seconds) {
    writeInteger(stageKey(id, kTime), seconds);
}

void user::setCheckpoint(int id, int checkpoint) {
    writeInteger(stageKey(id, kCheckpoint), checkpoint);
}

void user::setAllAtoms(int id, bool value) {
    writeBool(stageKey(id, kAtoms), value);
}

void user::setMolecules(int id, bool value) {
    writeBool(stageKey(id, kMolecules), value);
}

unsigned user::submitResult(int atoms, int atomsTotal, int seconds, int timeLimit, int molecules,
                            int moleculesTotal, bool& newRecord) {
    const int stage = getStage();
    // Each second under the limit is worth 10 points, none when over, and each atom 2: a limit of
    // 120, 90 s and 5 atoms give 300 + 10 = 310.
    const int margin = timeLimit - seconds;
    const float base = (margin > 0 ? kPointsPerSecond * static_cast<float>(margin) : 0.0f) +
                       kPointsPerAtom * static_cast<float>(atoms);
    // Each molecule doubles the base: 310 with 2 molecules gives 1240; a result of 0 or less
    // scores 0.
    const float scaled = std::ldexp(base, molecules);
    // Out-of-range floats have no unsigned value: hold them to the type's range first.
    const float largest = static_cast<float>(std::numeric_limits<std::uint32_t>::max());
    const unsigned score = scaled <= 0.0f ? 0u : scaled >= largest ? std::numeric_limits<std::uint32_t>::max()
                                                                   : static_cast<unsigned>(scaled);
    // The store keeps ints: a larger score is stored as the largest one rather than as a negative.
    const int stored = score > static_cast<unsigned>(std::numeric_limits<int>::max())
                           ? std::numeric_limits<int>::max()
                           : static_cast<int>(score);
    // Only a strictly higher score is stored, so a 0-point run writes nothing and the stage stays
    // uncompleted.
    newRecord = stored > getScore(stage);
    if (newRecord) {
        setScore(stage, stored);
    }
    // Only a faster run replaces the stored time.
    if (getTime(stage) > seconds) {
        setTime(stage, seconds);
    }
    // Badges are only ever set here, never cleared by a weaker later run.
    if (atoms == atomsTotal) {
        setAllAtoms(stage, true);
    }
    if (molecules == moleculesTotal) {
        setMolecules(stage, true);
    }
    return score;
}

bool user::saveCheckpoint(unsigned id) {
    const int stage = getStage();
    // The store keeps ints: a larger id is kept as the largest one rather than as a negative.
    const int held = id > static_cast<unsigned>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                                 : static_cast<int>(id);
    // Only a later checkpoint is saved: stored 3 with id 2 returns false, and id 0 never saves
    // because the default is 0.
    if (held <= getCheckpoint(stage)) {
        return false;
    }
    setCheckpoint(stage, held);
    return true;
}

void user::resetCheckpoint() {
    setCheckpoint(getStage(), 0);
}

std::string user::getFilename() {
    current_stage_text filename(&stage_record::filename);
    visit(filename);
    return filename.text;
}

std::string user::getBackground() {
    current_stage_text background(&stage_record::background);
    visit(background);
    return background.text;
}

std::string user::noticeText(const std::string& key) {
    const int stage = getStage();
    // The stored world is 1-based in the document's list, so world 0 finds nothing and gives empty
    // text.
    gx::GxDictionary* world = dictionaryAt(arrayFor(scenesDictionary(), kWorldsKey), getWorld() - 1);
    // Stage 203 gives index 2, the third stage of the world; any missing step gives empty text.
    gx::GxDictionary* stageEntry = dictionaryAt(arrayFor(world, kStagesKey), stage % kStagesPerWorld - 1);
    auto* notices = stageEntry != nullptr ? dynamic_cast<gx::GxDictionary*>(stageEntry->objectForKey(kNoticesKey))
                                          : nullptr;
    return notices != nullptr ? textFor(notices, key.c_str()) : std::string();
}

void user::visit(visitor& receiver) {
    gx::GxDictionary* scenes = scenesDictionary();
    // Without a scenes dictionary no world is walked and only the totals reach the visitor.
    gx::GxArray* worlds = scenes != nullptr ? arrayFor(gx::GxDictionary::createWithDictionary(scenes), kWorldsKey)
                                            : nullptr;
    const int storedWorld = getWorld();
    const int storedStage = getStage();
    totals_record totals;
    // Carried across worlds: the first stage of a world is unlocked by the last stage of the world
    // before.
    bool previousCompleted = true;
    // The walk stops at the first missing or non-dictionary entry; entries after it are never
    // visited.
    for (int worldIndex = 0; gx::GxDictionary* world = dictionaryAt(worlds, worldIndex); ++worldIndex) {
        world_record worldRecord;
        worldRecord.id = worldIndex + 1;
        worldRecord.name = textFor(world, kNameKey);
        worldRecord.badgesNeeded = world->valueForKey(kBadgesKey)->intValue();
        // Compared with the stored world id, so a stored 0 marks no world as current.
        worldRecord.currentWorld = worldRecord.id == storedWorld;
        gx::GxArray* stages = arrayFor(world, kStagesKey);
        for (int stageIndex = 0; gx::GxDictionary* stage = dictionaryAt(stages, stageIndex); ++stageIndex) {
            stage_record record;
            record.world = worldRecord.id;
            record.currentWorld = worldRecord.currentWorld;
            record.id = worldRecord.id * kStagesPerWorld + stageIndex + 1;
            record.filename = textFor(stage, kFilenameKey);
            record.background = textFor(stage, kBackgroundKey);
            record.name = textFor(stage, kNameKey);
            record.timeLimit = stage->valueForKey(kTimeKey)->intValue();
            record.score = getScore(record.id);
            record.checkpoint = getCheckpoint(record.id);
            record.atomsBadge = hasAllAtoms(record.id);
            record.moleculesBadge = hasMolecules(record.id);
            const int bestTime = getTime(record.id);
            record.timeBadge = bestTime <= record.timeLimit;
            // Any nonzero score marks the stage completed; the badge flags of an uncompleted stage
            // add nothing.
            record.completed = record.score != 0;
            record.badges = record.completed ? static_cast<int>(record.atomsBadge) +
                                                   static_cast<int>(record.timeBadge) +
                                                   static_cast<int>(record.moleculesBadge)
                                             : 0;
            // A stored stage of 0 marks no stage as current, so getFilename and getBackground then
            // give empty text.
            record.current = record.id == storedStage;
            // A stage is unlocked when the stage walked before it is completed; the first stage of
            // all always is.
            record.unlocked = previousCompleted;
            receiver.visitStage(record);
            totals.score += record.score;
            worldRecord.badges += record.badges;
            previousCompleted = record.completed;
        }
        totals.badges += worldRecord.badges;
        // The badges counted so far include this world's own stages.
        worldRecord.unlocked = totals.badges >= worldRecord.badgesNeeded;
        receiver.visitWorld(worldRecord);
    }
    // True when the last stage walked is completed, or when no stage was walked.
    totals.finished = previousCompleted;
    receiver.visitTotals(totals);
}

void user::reset() {
    class reset_visitor : public visitor {
    public:
        explicit reset_visitor(user& owner) : owner_(owner) {}
        // Clears the stored fields of each stage the walk reaches; stages missing from the
        // document keep theirs.
        void visitStage(const stage_record& record) override {
            owner_.setWorld(0);
            owner_.setStage(0);
            owner_.setTime(record.id, kNoTime);
            owner_.setCheckpoint(record.id, 0);
            owner_.setAllAtoms(record.id, false);
            owner_.setMolecules(record.id, false);
            owner_.setScore(record.id, 0);
        }

    private:
        user& owner_;
    };

    setSetting(kEffects, true);
    setSetting(kMusic, true);
    setWorld(0);
    setStage(0);
    reset_visitor resetter(*this);
    visit(resetter);
    // Written last, so a reset cut short is run again by the next construction.
    writeBool(kInitializedKey, true);
}

}  // namespace oruk
