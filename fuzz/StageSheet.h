#pragma once

#include <nlohmann/json.hpp>

// The hero's sheet document "Character.sheet" for the stage target and its seeds: the hero's two
// poses, a 1 m block, and every animation the hero's state machine asks for (the appearance, death
// and victory end once, so their callbacks run).
inline nlohmann::json stageCharacterSheet() {
    using nlohmann::json;
    auto animation = [](const char* name, bool loop) {
        return json{{"name", name},
                    {"sheet", "hero"},
                    {"delay", 0.1},
                    {"loop", loop},
                    {"repetitions", 1},
                    {"frames", json::array({{{"sprite", "idle"}, {"delay", 1}}, {{"sprite", "pose"}, {"delay", 1}}})}};
    };
    json animations = json::array();
    for (const char* name : {"jump", "fall", "jumpdouble", "run", "wait", "runpush", "JumpJetpack", "fallJetpack",
                             "runJetpack", "waitjetpack", "spin"}) {
        animations.push_back(animation(name, true));
    }
    for (const char* name : {"respawn", "death02", "victory"}) {
        animations.push_back(animation(name, false));
    }
    const json sprites = json::array({{{"name", "idle"}, {"size", {32, 64}}, {"color", {40, 120, 220, 255}}},
                                      {{"name", "pose"}, {"size", {32, 64}}, {"color", {220, 120, 40, 255}}},
                                      {{"name", "block"}, {"size", {32, 32}}, {"color", {90, 90, 90, 255}}}});
    return {{"document", "Character.sheet"},
            {"sheets", json::array({{{"name", "hero"}, {"image", "hero.png"}, {"sprites", sprites}}})},
            {"animations", animations}};
}
