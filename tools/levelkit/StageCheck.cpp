/*
 * Checks a resolved level description against a bundle catalog and against itself, and returns the
 * first missing name as a one-line message. StageChecker first gathers every sprite and bezier
 * name at any depth, so a reference may point forward in the node tree. problem() checks the hero,
 * then walks the nodes depth first with each node before its children, and only after a clean walk
 * checks joints and then parallax layers. Every check reports through fail(), which keeps only the
 * first message, so checks that still run afterwards cannot replace it.
 */
#include "tools/levelkit/StageCheck.h"

#include "tools/common/Excerpt.h"

#include <map>
#include <set>

namespace levelkit {

namespace {

using nlohmann::json;
using tools::quoted;

constexpr const char* kHeroName = "Acharacter";
constexpr const char* kNoImage = "No Image";
constexpr const char* kNoPath = "No Path";
// Joints whose Type equals this value also name two joints in JointA and JointB, besides their two
// sprites.
constexpr int kGearJoint = 4;

// A missing key and a value that is not a string both read as the empty string, which the checks
// below take as nothing named.
std::string textAt(const json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// A missing or non-object value reads as a shared empty object, so chained lookups need no null
// check.
const json& objectAt(const json& object, const char* key) {
    static const json empty = json::object();
    const auto found = object.find(key);
    return found != object.end() && found->is_object() ? *found : empty;
}

// The stage's named things, gathered before any name is followed.
struct StageNames {
    // Points into the level description, which must outlive the checker; emplace keeps the first
    // node of a repeated name.
    std::map<std::string, const json*> sprites;
    std::set<std::string> beziers;

    void gather(const json& nodes) {
        for (const json& node : nodes) {
            const std::string type = textAt(node, "NodeType");
            if (type == "LVSprite") {
                sprites.emplace(textAt(node, "UniqueName"), &node);
            } else if (type == "LVBezier") {
                // A bezier is known by the UniqueName inside its TextureProperties, which is what
                // a sprite's PathName is compared with.
                beziers.insert(textAt(objectAt(node, "TextureProperties"), "UniqueName"));
            }
            // Children of every node type are gathered, not only those of layers.
            if (node.contains("Children") && node["Children"].is_array()) {
                gather(node["Children"]);
            }
        }
    }
};

class StageChecker {
public:
    StageChecker(const json& level, const BundleCatalog& bundle) : level_(level), bundle_(bundle) {
        names_.gather(nodes());
    }

    std::string problem() {
        // With no NODES_INFO array there are no sprites, so such a level gets this message.
        if (names_.sprites.count(kHeroName) == 0) {
            return "it has no hero " + quoted(kHeroName);
        }
        walk(nodes());
        // Skipping these after a failed walk saves work without changing the result, since fail()
        // keeps the first message.
        if (problem_.empty()) {
            checkJoints();
        }
        if (problem_.empty()) {
            checkParallaxes();
        }
        return problem_;
    }

private:
    const json& nodes() const {
        static const json none = json::array();
        const auto found = level_.find("NODES_INFO");
        return found != level_.end() && found->is_array() ? *found : none;
    }

    // Returns false so a check can end with return fail(...); a second failure leaves the first
    // message in place.
    bool fail(const std::string& what) {
        if (problem_.empty()) {
            problem_ = what;
        }
        return false;
    }

    void walk(const json& children) {
        for (const json& node : children) {
            const std::string type = textAt(node, "NodeType");
            // Node types other than these three pass, but their children are still walked.
            const bool fine = type == "LVSprite"  ? checkSprite(node)
                              : type == "LVBatch" ? checkBatch(node)
                              : type == "LVBezier" ? checkBezier(node)
                                                   : true;
            if (!fine) {
                // Ends this sibling list at the first failing node; the parent's list carries on,
                // which cannot change the message fail() already kept.
                return;
            }
            if (node.contains("Children") && node["Children"].is_array()) {
                walk(node["Children"]);
            }
        }
    }

    bool checkImage(const std::string& owner, const std::string& image) {
        return bundle_.hasImage(image) || fail(owner + " names the image " + quoted(image) + ", which the bundle lacks");
    }

    // The sheet of a document, or null after naming what is missing.
    const PackedSheet* sheetOf(const std::string& owner, const std::string& document, const std::string& sheetName) {
        const auto found = bundle_.sheets.find(document);
        if (found == bundle_.sheets.end()) {
            fail(owner + " names the sheet document " + quoted(document) + ", which the bundle lacks");
            return nullptr;
        }
        // Searched from the back like SheetWriter's sheetNamed, so the last sheet of a repeated
        // name is the one checked.
        for (auto sheet = found->second.rbegin(); sheet != found->second.rend(); ++sheet) {
            if (sheet->name == sheetName) {
                return &*sheet;
            }
        }
        fail(owner + " names the sheet " + quoted(sheetName) + ", which " + tools::excerpt(document) + " lacks");
        return nullptr;
    }

    bool checkAnimation(const std::string& owner, const std::string& document, const std::string& animation) {
        const auto found = bundle_.animations.find(document);
        if (found != bundle_.animations.end() && found->second.count(animation) != 0) {
            return true;
        }
        // When the document name is empty, the message says no sheet document lacks the animation.
        return fail(owner + " names the animation " + quoted(animation) + ", which " +
                    (document.empty() ? std::string("no sheet document") : tools::excerpt(document)) + " lacks");
    }

    // The sprite a name aims at, or null after naming it as missing.
    const json* spriteNamed(const std::string& owner, const std::string& name) {
        const auto found = names_.sprites.find(name);
        if (found == names_.sprites.end()) {
            fail(owner + " names the sprite " + quoted(name) + ", which the stage lacks");
            return nullptr;
        }
        return found->second;
    }

    bool checkSprite(const json& node) {
        const std::string owner = "sprite " + quoted(textAt(node, "UniqueName"));
        const std::string document = textAt(node, "STSceneName");
        // Only a sprite with a sheet document must find its sheet and sprite there; STSheetName
        // and STSpriteName are read only in that case.
        if (!document.empty()) {
            const PackedSheet* sheet = sheetOf(owner, document, textAt(node, "STSheetName"));
            if (sheet == nullptr) {
                return false;
            }
            const std::string sprite = textAt(node, "STSpriteName");
            if (sheet->spriteNamed(sprite) == nullptr) {
                return fail(owner + " names the sprite " + quoted(sprite) + ", which sheet " + quoted(sheet->name) +
                            " of " + document + " lacks");
            }
        }
        const std::string image = textAt(node, "SheetImage");
        if (!image.empty() && !checkImage(owner, image)) {
            return false;
        }
        // Either source is enough, but one is required: a node with only STSceneName passes, one
        // with neither fails.
        if (document.empty() && image.empty()) {
            return fail(owner + " names neither a sheet sprite nor an image");
        }
        const json& animations = objectAt(node, "AnimationsProperties");
        const std::string animation = textAt(animations, "AnimName");
        // The sprite's own animation is looked up in the STScene of AnimationsProperties, not in
        // the node's STSceneName.
        if (!animation.empty() && !checkAnimation(owner, textAt(animations, "STScene"), animation)) {
            return false;
        }
        return checkPath(owner, node) && checkCustomInfo(owner, node);
    }

    bool checkPath(const std::string& owner, const json& node) {
        const std::string path = textAt(objectAt(node, "PathProperties"), "PathName");
        // No name and the "No Path" marker both mean the sprite does not move along a bezier.
        if (path.empty() || path == kNoPath || names_.beziers.count(path) != 0) {
            return true;
        }
        return fail(owner + " moves along the bezier " + quoted(path) + ", which the stage lacks");
    }

    // An animation played on a trigger's target (itself when it names none) comes from the target's document.
    bool checkTargetAnimation(const std::string& owner, const json& node, const std::string& target,
                              const std::string& animation) {
        // A target that names no stage sprite fails even when no animation is given; an empty
        // target means the node itself.
        const json* targetNode = target.empty() ? &node : spriteNamed(owner, target);
        return targetNode != nullptr &&
               (animation.empty() || checkAnimation(owner, textAt(*targetNode, "STSceneName"), animation));
    }

    bool checkCustomInfo(const std::string& owner, const json& node) {
        const json& info = objectAt(node, "CustomClassInfo");
        const std::string className = textAt(info, "ClassName");
        const json& values = objectAt(info, "ClassRepresentation");
        if (className == "LVAnimateInfo") {
            return checkTargetAnimation(owner, node, textAt(values, "targetName"), textAt(values, "name"));
        }
        if (className == "LVPistonInfo") {
            return checkTargetAnimation(owner, node, textAt(values, "animationTarget"), textAt(values, "animationName"));
        }
        if (className == "LVPathInfo" || className == "LVRotationInfo") {
            // These triggers must aim at a stage sprite, so an empty targetName fails unless some
            // sprite has an empty name.
            return spriteNamed(owner, textAt(values, "targetName")) != nullptr;
        }
        if (className == "LVItemInfo") {
            // A collected item plays its kind's end animation from its own sheet document.
            const json once = values.value("once", json(false));
            // once may be a boolean or the string "true"; anything else, such as 1 or "yes",
            // selects atomend.
            const bool molecule = once.is_boolean() ? once.get<bool>() : once == "true";
            return checkAnimation(owner, textAt(node, "STSceneName"), molecule ? "moleculeend" : "atomend");
        }
        // Any other class name, or none, has nothing to check.
        return true;
    }

    bool checkBatch(const json& node) {
        const std::string owner = "batch " + quoted(textAt(node, "UniqueName"));
        const std::string document = textAt(node, "STScene");
        // A batch names its document in STScene and its sheet in SheetName, unlike a sprite; it
        // has no sprite to look up.
        if (!document.empty() && sheetOf(owner, document, textAt(node, "SheetName")) == nullptr) {
            return false;
        }
        const std::string image = textAt(node, "SheetImage");
        return image.empty() || checkImage(owner, image);
    }

    bool checkBezier(const json& node) {
        const json& texture = objectAt(node, "TextureProperties");
        const std::string image = textAt(texture, "ImageFile");
        // An empty image and the "No Image" marker both mean the bezier names no image.
        return image.empty() || image == kNoImage ||
               checkImage("bezier " + quoted(textAt(texture, "UniqueName")), image);
    }

    void checkJoints() {
        // Names of joints already accepted, so a gear joint may only couple joints listed before
        // it: in [J1, G coupling J1 and J2, J2], G fails because J2 comes later.
        std::set<std::string> earlier;
        for (const json& joint : level_.value("JOINTS_INFO", json::array())) {
            const std::string owner = "joint " + quoted(textAt(joint, "UniqueName"));
            // A missing Type reads as 0, which does not select the gear joint check.
            if (joint.value("Type", json(0)) == kGearJoint) {
                for (const char* key : {"JointA", "JointB"}) {
                    if (earlier.count(textAt(joint, key)) == 0) {
                        fail(owner + " couples the joint " + quoted(textAt(joint, key)) +
                             ", which no earlier joint of the stage is");
                        return;
                    }
                }
            }
            // Every joint, a gear joint too, must join two stage sprites; the first missing one
            // ends the joint check.
            for (const char* key : {"ObjectA", "ObjectB"}) {
                if (spriteNamed(owner, textAt(joint, key)) == nullptr) {
                    return;
                }
            }
            // Reached only after both objects were found, since any failure above returns first.
            earlier.insert(textAt(joint, "UniqueName"));
        }
    }

    void checkParallaxes() {
        for (const json& parallax : level_.value("PARALLAX_INFO", json::array())) {
            const std::string owner = "parallax " + quoted(textAt(parallax, "UniqueName"));
            for (const json& sprite : parallax.value("Sprites", json::array())) {
                // The first sprite entry naming no stage sprite ends the parallax check.
                if (spriteNamed(owner, textAt(sprite, "SpriteName")) == nullptr) {
                    return;
                }
            }
        }
    }

    const json& level_;
    const BundleCatalog& bundle_;
    StageNames names_;
    std::string problem_;
};

}  // namespace

std::string stageProblem(const json& level, const BundleCatalog& bundle) {
    // A fresh checker per call, since the gathered names and problem_ belong to one level.
    return StageChecker(level, bundle).problem();
}

}  // namespace levelkit
