// The stages' art: the hero's animations by the game's own tables, the items' end animations beside
// the items, the level objects' sprites the stages place, and each world's backgrounds, parallax layers
// and ground textures at the sizes the stages lay them out by.
#include "game/CharacterState.h"
#include "game/Item.h"
#include "tests/tools/artkit/BundleExpectations.h"

#include <map>
#include <set>

namespace artkit::test {

namespace {

using Kind = BundleExpectation::Kind;

// One expectation per document the hero's animation tables name, holding every name of both tables.
std::vector<BundleExpectation> heroSheets() {
    std::map<std::string, std::set<std::string>> animationsByDocument;
    for (int mode : {0, 1}) {
        for (const auto& [index, entry] : oruk::characterAnimations(mode)) {
            animationsByDocument[entry.document].insert(entry.name);
        }
    }
    std::vector<BundleExpectation> sheets;
    for (const auto& [document, names] : animationsByDocument) {
        sheets.push_back({Kind::SheetDocument, document, {}, {{"character", "hero.png"}}, {names.begin(), names.end()}});
    }
    return sheets;
}

BundleExpectation image(const char* file, int width, int height) {
    return {Kind::Image, file, {}, {}, {}, width, height};
}

std::vector<BundleExpectation> stageArt() {
    std::vector<BundleExpectation> art = heroSheets();
    // An item plays its end animation from its own sheet document, so both live in the same one.
    art.push_back({Kind::SheetDocument,
                   "Objects.sheet",
                   {},
                   {{"objects", "atom-1.png"},
                    {"objects", "molecule-1.png"},
                    {"objects", "checkpoint.png"},
                    {"objects", "finish.png"},
                    {"objects", "spikes.png"},
                    {"objects", "crawler-1.png"},
                    {"objects", "saw-1.png"},
                    {"objects", "drone-1.png"},
                    {"objects", "notice.png"},
                    {"objects", "zone.png"},
                    {"objects", "vent.png"}},
                   {oruk::sprites::item::kAtomEndAnimation, oruk::sprites::item::kMoleculeEndAnimation}});
    art.push_back({Kind::SheetDocument,
                   "Machines.sheet",
                   {},
                   {{"machines", "oneway.png"},
                    {"machines", "oneway-long.png"},
                    {"machines", "platform.png"},
                    {"machines", "platform-small.png"},
                    {"machines", "piston-base.png"},
                    {"machines", "piston-rod.png"},
                    {"machines", "plate-1.png"},
                    {"machines", "pushblock.png"},
                    {"machines", "rotor.png"},
                    {"machines", "wheel.png"},
                    {"machines", "turbine.png"},
                    {"machines", "switch-1.png"}},
                   {}});
    art.push_back({Kind::SheetDocument,
                   "World1.sheet",
                   {},
                   {{"world1", "grass-block.png"}, {"world1", "grass-ledge.png"}, {"world1", "boulder.png"}},
                   {}});
    art.push_back({Kind::SheetDocument,
                   "World2.sheet",
                   {},
                   {{"world2", "metal-block.png"}, {"world2", "girder.png"}, {"world2", "pipe.png"}},
                   {}});
    // A parallax band is one screen wide, so copies side by side make a seamless strip; ground
    // textures repeat.
    art.push_back(image("world1-sky.png", 480, 320));
    art.push_back(image("world1-hills-far.png", 480, 160));
    art.push_back(image("world1-hills-near.png", 480, 120));
    art.push_back(image("world2-cave.png", 480, 320));
    art.push_back(image("world2-machines-far.png", 480, 160));
    art.push_back(image("world2-rocks-near.png", 480, 120));
    for (const char* texture : {"world1-ground.png", "world1-rock.png", "world2-ground.png", "world2-metal.png"}) {
        art.push_back(image(texture, 64, 64));
    }
    return art;
}

const bool registered = expectInBundle(stageArt());

}  // namespace

}  // namespace artkit::test
