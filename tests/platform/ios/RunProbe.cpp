/*
 * Samples the running game for tests. A RunProbe, scheduled on the director's scheduler at
 * priority INT_MIN + 1, calls its callback once a tick with a running count. The free functions
 * find the running scene's first layer through runningLayer. From it they name the screen, count
 * live objects, textures, sound instances, world bodies and memory, and hash the running stage or
 * the stored progress. A first layer of another class gives an empty name, zero bodies and a stage
 * hash of 0.
 */
#include "tests/platform/ios/RunProbe.h"

#include "engine/content/GxTexture2D.h"
#include "engine/core/GxArray.h"
#include "engine/scene/GxDirector.h"
#include "engine/scene/GxScene.h"
#include "engine/scene/GxScheduler.h"
#include "game/Application.h"
#include "game/NXLeveleditorNode.h"
#include "game/PlayContext.h"
#include "game/ProgressStore.h"
#include "screens/NXCreditsLayer.h"
#include "screens/NXDisplayLayer.h"
#include "screens/NXFinalLayer.h"
#include "screens/NXLevelLayer.h"
#include "screens/NXLoadingLayer.h"
#include "screens/NXOptionsNode.h"
#include "screens/NXSettingsLayer.h"
#include "screens/NXStagesLayer.h"
#include "screens/NXStoryLayer.h"
#include "screens/NXWelcomeLayer.h"
#include "soundkit/EventInstance.h"
#include "tests/support/StateHash.h"

#include <box2d/box2d.h>

#include <climits>
#include <cstddef>
#include <fstream>
#include <sstream>

#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
// GCC signals the sanitizer with this macro; Clang signals it through __has_feature, which is only
// checked where that operator exists.
#define GX_PROBE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GX_PROBE_ASAN 1
#endif
#endif
#ifdef GX_PROBE_ASAN
// The sanitizer's own count of the bytes the program holds (freed ones in its quarantine left out); not
// every compiler ships its header.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace shell::test {
namespace {

// Before the game's own updates, so a frame's look is taken before the frame changes it.
constexpr int32_t kProbePriority = INT_MIN + 1;

// The stages of the sample worlds.
const int kStages[] = {101, 102, 103, 201, 202, 203};

using test_support::hashValue;
using test_support::kHashStart;

// Returns the first child of the running scene that is a GxLayer, skipping other nodes; nullptr
// with no running scene, no children, or no layer among them.
gx::GxNode* runningLayer() {
    gx::GxScene* scene = gx::GxDirector::sharedDirector()->getRunningScene();
    gx::GxArray* children = scene != nullptr ? scene->getChildren() : nullptr;
    for (unsigned int index = 0; children != nullptr && index < children->count(); ++index) {
        if (auto* layer = dynamic_cast<gx::GxLayer*>(children->objectAtIndex(index))) {
            return layer;
        }
    }
    return nullptr;
}

// Under the sanitizer this is its own count; otherwise it is glibc's mallinfo2 uordblks, the bytes
// in chunks malloc has handed out.
std::size_t heapInUse() {
#ifdef GX_PROBE_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// VmHWM is given in kB: "VmHWM:    2048 kB" gives 2048 * 1024 = 2097152 bytes, as stoul skips the
// leading spaces and stops at " kB". The result is 0 when the file or the line is absent.
std::size_t peakResident() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stoul(line.substr(6)) * 1024;
        }
    }
    return 0;
}

}  // namespace

// Scheduling happens at construction, so the probe must be made before the first tick it should
// count.
RunProbe::RunProbe(std::function<void(long)> onFrame) : onFrame_(std::move(onFrame)) {
    gx::GxDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(this, kProbePriority, false);
}

RunProbe::~RunProbe() = default;

// The GL view's first layout draws once before the first frame, and ticks the scheduler too.
void RunProbe::update(float) {
    // The count is passed before it is incremented: the layout's draw gets 0, so the first real
    // frame gets 1.
    onFrame_(ticks_++);
}

// Every cast runs up front and the first matching entry wins. A null layer makes every cast null,
// so the result is the empty string.
std::string runningScreen() {
    gx::GxNode* layer = runningLayer();
    const struct {
        bool is;
        const char* name;
    } screens[] = {
        {dynamic_cast<noxvale::NXDisplayLayer*>(layer) != nullptr, "display"},
        {dynamic_cast<noxvale::NXStoryLayer*>(layer) != nullptr, "story"},
        {dynamic_cast<noxvale::NXWelcomeLayer*>(layer) != nullptr, "welcome"},
        {dynamic_cast<noxvale::NXStagesLayer*>(layer) != nullptr, "stages"},
        {dynamic_cast<noxvale::NXLoadingLayer*>(layer) != nullptr, "loading"},
        {dynamic_cast<noxvale::NXLevelLayer*>(layer) != nullptr, "level"},
        {dynamic_cast<noxvale::NXSettingsLayer*>(layer) != nullptr, "settings"},
        {dynamic_cast<noxvale::NXCreditsLayer*>(layer) != nullptr, "credits"},
        {dynamic_cast<noxvale::NXFinalLayer*>(layer) != nullptr, "final"},
    };
    for (const auto& screen : screens) {
        if (screen.is) {
            return screen.name;
        }
    }
    return "";
}

LiveCounts liveCounts() {
    LiveCounts counts;
    counts.objects = gx::GxObject::liveObjectCount();
    counts.textures = gx::GxTexture2D::liveTextureCount();
    counts.soundInstances = soundkit::studio::EventInstance::liveCount();
    // bodies stays 0 unless the running layer is a level that has both an editor node and a world.
    if (auto* level = dynamic_cast<noxvale::NXLevelLayer*>(runningLayer())) {
        if (level->getNodeLeveleditor() != nullptr && level->getNodeLeveleditor()->getWorld() != nullptr) {
            counts.bodies = level->getNodeLeveleditor()->getWorld()->GetBodyCount();
        }
    }
    counts.heapBytes = heapInUse();
    counts.peakResidentBytes = peakResident();
    return counts;
}

bool underAddressSanitizer() {
#ifdef GX_PROBE_ASAN
    return true;
#else
    return false;
#endif
}

// Heap is shown in whole KiB and the peak in whole MiB, both truncated: 1572864 bytes shows as 1
// MiB.
std::string describe(const LiveCounts& counts) {
    std::ostringstream text;
    text << counts.objects << " engine objects, " << counts.textures << " textures, " << counts.soundInstances
         << " sound instances, " << counts.bodies << " bodies, " << counts.heapBytes / 1024 << " KiB of heap in use, "
         << counts.peakResidentBytes / (1024 * 1024) << " MiB peak resident";
    return text.str();
}

std::uint64_t stageHash() {
    auto* level = dynamic_cast<noxvale::NXLevelLayer*>(runningLayer());
    if (level == nullptr || level->getNodeLeveleditor() == nullptr ||
        level->getNodeLeveleditor()->getWorld() == nullptr) {
        return 0;
    }
    // The hash starts from kHashStart and folds in every body first, so the same world state gives
    // the same value between runs.
    std::uint64_t hash = kHashStart;
    test_support::hashBodies(hash, *level->getNodeLeveleditor()->getWorld());
    // Atoms, atom total, seconds, then hasMolecule as 0 or 1, in this fixed order.
    for (unsigned value : {level->getAtoms(), level->getAtomTotal(), level->getSeconds(),
                           static_cast<unsigned>(level->hasMolecule())}) {
        hashValue(hash, value);
    }
    // The clock is folded in only when a play context exists.
    if (oruk::context* play = oruk::application::sharedContext()) {
        hashValue(hash, play->elapsed);
    }
    return hash;
}

std::uint64_t progressHash() {
    oruk::user& user = oruk::user::sharedUser();
    std::uint64_t hash = kHashStart;
    // For each of the six stages in kStages, five values are folded in a fixed order, then both
    // sound settings, then the current world and stage. Reordering any of them changes every hash.
    for (int stage : kStages) {
        for (int value : {user.getScore(stage), user.getTime(stage), user.getCheckpoint(stage),
                          static_cast<int>(user.hasAllAtoms(stage)), static_cast<int>(user.hasMolecules(stage))}) {
            hashValue(hash, value);
        }
    }
    for (const char* setting : {noxvale::NXOptionsNode::kMusicSetting, noxvale::NXOptionsNode::kEffectsSetting}) {
        hashValue(hash, user.getSetting(setting));
    }
    hashValue(hash, user.getWorld());
    hashValue(hash, user.getStage());
    return hash;
}

}  // namespace shell::test
