#pragma once

#include <string>

namespace oruk {

// Everything the game remembers between runs, kept key by key in the engine's user-defaults store
// and flushed at each write: the sound switches, the world and stage being played, and per stage
// the best score and time, the two collection badges and the saved checkpoint. It also walks the
// worlds and stages of the scenes dictionary for the menus.
class user {
public:
    // The best time of a stage that has none yet.
    static constexpr int kNoTime = 100000000;

    // One per stage of the walk, built afresh for each.
    struct stage_record {
        int world = 0;
        bool currentWorld = false;
        int id = 0;
        int timeLimit = 0;
        bool atomsBadge = false;
        bool timeBadge = false;
        bool moleculesBadge = false;
        int badges = 0;
        int score = 0;
        int checkpoint = 0;
        bool current = false;
        bool unlocked = false;
        bool completed = false;
        std::string filename;
        std::string background;
        std::string name;
    };

    // One per world, after its stages.
    struct world_record {
        int badges = 0;
        bool unlocked = false;
        int id = 0;
        int badgesNeeded = 0;
        bool currentWorld = false;
        std::string name;
    };

    // Once, at the end of the walk.
    struct totals_record {
        int score = 0;
        int badges = 0;
        bool finished = true;
    };

    // Receives the walk; implementers leave empty what they do not need.
    class visitor {
    public:
        virtual ~visitor() = default;
        virtual void visitStage(const stage_record&) {}
        virtual void visitTotals(const totals_record&) {}
        virtual void visitWorld(const world_record&) {}
    };

    // The first store of a process resets the keys when they were never reset.
    static user& sharedUser();
    user();

    int getWorld();
    void setWorld(int world);
    int getStage();
    void setStage(int stage);
    // The switches "effects" and "music"; on unless switched off.
    bool getSetting(const std::string& name);
    void setSetting(const std::string& name, bool value);

    int getScore(int id);
    // kNoTime for a stage that was never won, also one added after the first run, and for a stored
    // 0, which no finish gives.
    int getTime(int id);
    int getCheckpoint(int id);
    bool hasAllAtoms(int id);
    bool hasMolecules(int id);
    void setScore(int id, int score);
    void setTime(int id, int seconds);
    void setCheckpoint(int id, int checkpoint);
    void setAllAtoms(int id, bool value);
    void setMolecules(int id, bool value);

    // Scores a won run of the current stage and keeps what it improves; the run's score, whether
    // or not it is a record.
    unsigned submitResult(int atoms, int atomsTotal, int seconds, int timeLimit, int molecules, int moleculesTotal,
                          bool& newRecord);
    // Keeps the checkpoint of the current stage when it is further than the saved one.
    bool saveCheckpoint(unsigned id);
    void resetCheckpoint();

    // The current stage's level document and music event; empty when no stage is current.
    std::string getFilename();
    std::string getBackground();
    // A notice text of the current stage; empty when the stage or the key is missing.
    std::string noticeText(const std::string& key);

    // Walks the worlds and stages of the scenes dictionary with what is stored now. Without a
    // dictionary there are no worlds; the totals are still given.
    void visit(visitor& receiver);
    // Every key back to its first-run value.
    void reset();
};

}  // namespace oruk
