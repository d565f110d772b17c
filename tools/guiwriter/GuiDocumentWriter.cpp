/*
 * Compiles a JSON description into a UI document's bytes. DocumentEncoder writes the body into
 * body_ first, and every string it meets goes into a cache that the body refers to by index. Only
 * then does document() write the header (magic, version, script flag, the cached strings) and
 * append the body, because the cache is complete only after the body is written. Bad descriptions
 * throw DescriptionError or nlohmann exceptions, and compileGuiDocument turns both into an error
 * message.
 */
#include "tools/guiwriter/GuiDocumentWriter.h"

#include "tools/common/BoundedJson.h"
#include "tools/common/Excerpt.h"
#include "tools/guiwriter/GuiByteWriter.h"

#include <array>
#include <map>
#include <stdexcept>

namespace guiwriter {

namespace {

using nlohmann::json;

// These four bytes open every document.
constexpr uint8_t kMagic[] = {'i', 'b', 'g', 'x'};
// Written when the description gives no "version".
constexpr int kDefaultVersion = 5;

// Property type names in the order of their ids.
constexpr std::array<const char*, 28> kPropertyTypeNames = {
    "Position", "Size",      "Point",     "PointLock",      "ScaleLock", "Degrees",  "Integer",
    "Float",    "FloatVar",  "Check",     "SpriteFrame",    "Texture",   "Byte",     "Color3",
    "Color4FVar", "Flip",    "BlendFunc", "FntFile",        "Text",      "FontTTF",  "IntegerLabeled",
    "Block",    "Animation", "GuiFile",   "String",         "BlockGxControl", "FloatScale", "FloatXY"};

// Each id equals its name's index in kPropertyTypeNames, because typeOf takes names from that
// array while the switches compare against these values. The two lists must stay in the same
// order.
enum PropertyType {
    kPosition = 0, kSize, kPoint, kPointLock, kScaleLock, kDegrees, kInteger, kFloat, kFloatVar, kCheck,
    kSpriteFrame, kTexture, kByte, kColor3, kColor4FVar, kFlip, kBlendFunc, kFntFile, kText, kFontTTF,
    kIntegerLabeled, kBlock, kAnimation, kGuiFile, kString, kBlockGxControl, kFloatScale, kFloatXY
};

// Easing types that carry an option.
constexpr int kFirstEasingWithOption = 2;
constexpr int kLastEasingWithOption = 7;
// The easing used when a keyframe gives none. It is below kFirstEasingWithOption, so such
// keyframes carry no option.
constexpr int kLinearEasing = 1;

// A distinct type lets compileGuiDocument catch refusals of a description without catching every
// runtime_error.
class DescriptionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The body of a document, with the string cache filled in order of first use.
class DocumentEncoder {
public:
    // scriptControlled_ is set before any node is written because writeNode consults it. value()
    // throws a nlohmann type error when a field holds the wrong kind, such as a text for
    // "autoPlay", and compileGuiDocument reports that error as well.
    void writeDocumentBody(const json& description) {
        scriptControlled_ = description.value("scriptControlled", false);
        const json sequences = description.value("sequences", json::array());
        body_.writeUInt(static_cast<uint32_t>(sequences.size()));
        for (const json& sequence : sequences) {
            writeSequence(sequence);
        }
        body_.writeSInt(description.value("autoPlay", -1));
        if (!description.contains("root")) {
            throw DescriptionError("the document has no \"root\"");
        }
        writeNode(description.at("root"));
    }

    // An encoder serves one document. A second call would append a second body to body_ and add to
    // the same cache.
    std::vector<uint8_t> document(const json& description) {
        writeDocumentBody(description);
        GuiByteWriter header;
        for (uint8_t byte : kMagic) {
            header.writeByte(byte);
        }
        // The version is an unsigned code. The default 5 becomes code 6, bits 0,0,1,1,0, the byte
        // 0x0C.
        header.writeUInt(description.value("version", kDefaultVersion));
        header.writeBool(scriptControlled_);
        header.writeUInt(static_cast<uint32_t>(strings_.size()));
        for (const std::string& text : strings_) {
            if (!header.writeText(text)) {
                throw DescriptionError("a text is longer than 65535 bytes");
            }
        }
        header.writeBytes(body_.bytes());
        return header.bytes();
    }

private:
    // A text's first use appends it and takes the next index; later uses repeat that index. For
    // example, "A", "B", "A" write 0, 1, 0 and leave strings_ as [A, B]. The empty text, the
    // default for names and controllers, is cached like any other.
    void writeStringRef(const std::string& text) {
        auto found = stringIndexes_.find(text);
        if (found == stringIndexes_.end()) {
            found = stringIndexes_.emplace(text, static_cast<uint32_t>(strings_.size())).first;
            strings_.push_back(text);
        }
        body_.writeUInt(found->second);
    }

    // Any JSON number is accepted, integers included, and converted to float.
    static float number(const json& value) {
        if (!value.is_number()) {
            throw DescriptionError("expected a number, found " + tools::excerpt(value));
        }
        return value.get<float>();
    }

    // Only integer JSON numbers pass; 2.0 is refused.
    static int integer(const json& value) {
        if (!value.is_number_integer()) {
            throw DescriptionError("expected a whole number, found " + tools::excerpt(value));
        }
        return value.get<int>();
    }

    static bool truth(const json& value) {
        if (!value.is_boolean()) {
            throw DescriptionError("expected true or false, found " + tools::excerpt(value));
        }
        return value.get<bool>();
    }

    static std::string text(const json& value) {
        if (!value.is_string()) {
            throw DescriptionError("expected a text, found " + tools::excerpt(value));
        }
        return value.get<std::string>();
    }

    // The same value is returned, so callers check the length while reading element 0 and can then
    // index 1 and 2 in later statements without checking again.
    static const json& elements(const json& value, size_t count) {
        if (!value.is_array() || value.size() != count) {
            throw DescriptionError("expected " + std::to_string(count) + " elements, found " + tools::excerpt(value));
        }
        return value;
    }

    // "root" maps to 1 and "owner" to 2; a number is written as given. writeNode treats 0 as "no
    // member assignment".
    static int target(const json& value) {
        if (value.is_string()) {
            const std::string name = value.get<std::string>();
            if (name == "root") {
                return 1;
            }
            if (name == "owner") {
                return 2;
            }
            throw DescriptionError("unknown target " + tools::quoted(name));
        }
        return integer(value);
    }

    // A numeric type is passed through unchecked; a value outside the known ids writes no value in
    // writeProperty or writeKeyframeValue.
    static int typeOf(const json& value) {
        if (value.is_string()) {
            const int id = propertyTypeId(value.get<std::string>());
            if (id < 0) {
                throw DescriptionError("unknown property type " + tools::excerpt(value));
            }
            return id;
        }
        return integer(value);
    }

    // The fields are written in a fixed order: duration, name, id, chainedId, then the callbacks
    // and the sounds, each list preceded by its count. Missing fields take the defaults shown:
    // duration 0, name "", id 0, chainedId -1, pitch 1, pan 0, gain 1.
    void writeSequence(const json& sequence) {
        body_.writeFloat(number(sequence.value("duration", json(0))));
        writeStringRef(sequence.value("name", std::string()));
        body_.writeUInt(static_cast<uint32_t>(integer(sequence.value("id", json(0)))));
        body_.writeSInt(integer(sequence.value("chainedId", json(-1))));
        const json callbacks = sequence.value("callbacks", json::array());
        body_.writeUInt(static_cast<uint32_t>(callbacks.size()));
        for (const json& callback : callbacks) {
            body_.writeFloat(number(callback.at("time")));
            writeStringRef(text(callback.at("selector")));
            body_.writeUInt(static_cast<uint32_t>(target(callback.at("target"))));
        }
        const json sounds = sequence.value("sounds", json::array());
        body_.writeUInt(static_cast<uint32_t>(sounds.size()));
        for (const json& sound : sounds) {
            body_.writeFloat(number(sound.at("time")));
            writeStringRef(text(sound.at("file")));
            body_.writeFloat(number(sound.value("pitch", json(1))));
            body_.writeFloat(number(sound.value("pan", json(0))));
            body_.writeFloat(number(sound.value("gain", json(1))));
        }
    }

    void writeNode(const json& node) {
        writeStringRef(text(node.at("class")));
        // The controller string appears only when the header's flag is set.
        if (scriptControlled_) {
            writeStringRef(node.value("controller", std::string()));
        }
        if (node.contains("member")) {
            const json& member = node.at("member");
            const int assignment = target(member.at("target"));
            body_.writeUInt(static_cast<uint32_t>(assignment));
            // A target of 0 writes no name, even when the description gives one.
            if (assignment != 0) {
                writeStringRef(text(member.at("name")));
            }
        } else {
            body_.writeUInt(0);
        }
        const json timelines = node.value("timelines", json::array());
        body_.writeUInt(static_cast<uint32_t>(timelines.size()));
        for (const json& timeline : timelines) {
            body_.writeUInt(static_cast<uint32_t>(integer(timeline.at("sequence"))));
            const json properties = timeline.value("properties", json::array());
            body_.writeUInt(static_cast<uint32_t>(properties.size()));
            for (const json& property : properties) {
                writeAnimatedProperty(property);
            }
        }
        const json regular = node.value("properties", json::array());
        const json extra = node.value("extraProperties", json::array());
        // Both counts come before either list, and the regular properties are written before the
        // extra ones.
        body_.writeUInt(static_cast<uint32_t>(regular.size()));
        body_.writeUInt(static_cast<uint32_t>(extra.size()));
        for (const json* list : {&regular, &extra}) {
            for (const json& property : *list) {
                writeProperty(property);
            }
        }
        const json children = node.value("children", json::array());
        body_.writeUInt(static_cast<uint32_t>(children.size()));
        for (const json& child : children) {
            writeNode(child);
        }
    }

    // The name comes before the type here, while writeProperty writes the type first.
    void writeAnimatedProperty(const json& property) {
        writeStringRef(text(property.at("name")));
        const int type = typeOf(property.at("type"));
        body_.writeUInt(static_cast<uint32_t>(type));
        const json keyframes = property.value("keyframes", json::array());
        body_.writeUInt(static_cast<uint32_t>(keyframes.size()));
        for (const json& keyframe : keyframes) {
            body_.writeFloat(number(keyframe.at("time")));
            const int easing = integer(keyframe.value("easing", json(kLinearEasing)));
            body_.writeUInt(static_cast<uint32_t>(easing));
            // For example, easing 1 writes no option, while easing 3 writes "option" or 0 if it is
            // missing.
            if (easing >= kFirstEasingWithOption && easing <= kLastEasingWithOption) {
                body_.writeFloat(number(keyframe.value("option", json(0))));
            }
            // A missing value is null, which each typed layout refuses. Types without a keyframe
            // layout write nothing for the value.
            writeKeyframeValue(type, keyframe.value("value", json()));
        }
    }

    // Keyframe layouts are narrower than property layouts: Position and ScaleLock take two numbers
    // here but three in writeProperty.
    void writeKeyframeValue(int type, const json& value) {
        switch (type) {
            case kPosition:
            case kScaleLock:
            case kFloatXY:
                writeFloats(elements(value, 2));
                break;
            case kDegrees:
                body_.writeFloat(number(value));
                break;
            case kCheck:
                body_.writeBool(truth(value));
                break;
            case kSpriteFrame:
                writeStringRef(text(elements(value, 2)[0]));
                writeStringRef(text(value[1]));
                break;
            case kByte:
                // Only the low 8 bits are kept, so 300 is written as 44.
                body_.writeByte(static_cast<uint8_t>(integer(value)));
                break;
            case kColor3:
                writeBytes(elements(value, 3));
                break;
            default:
                break;
        }
    }

    void writeFloats(const json& values) {
        for (const json& value : values) {
            body_.writeFloat(number(value));
        }
    }

    void writeBytes(const json& values) {
        for (const json& value : values) {
            body_.writeByte(static_cast<uint8_t>(integer(value)));
        }
    }

    // Each property writes its type, name and platform byte, then a value laid out by its type.
    void writeProperty(const json& property) {
        const int type = typeOf(property.at("type"));
        body_.writeUInt(static_cast<uint32_t>(type));
        writeStringRef(text(property.at("name")));
        body_.writeByte(static_cast<uint8_t>(integer(property.value("platform", json(0)))));
        const json value = property.value("value", json());
        switch (type) {
            case kPosition:
            case kSize:
            case kScaleLock:
                // For these types the first two elements are floats and the third is an unsigned
                // code.
                body_.writeFloat(number(elements(value, 3)[0]));
                body_.writeFloat(number(value[1]));
                body_.writeUInt(static_cast<uint32_t>(integer(value[2])));
                break;
            case kPoint:
            case kPointLock:
            case kFloatVar:
            case kFloatXY:
                writeFloats(elements(value, 2));
                break;
            case kFloatScale:
                body_.writeFloat(number(elements(value, 2)[0]));
                body_.writeUInt(static_cast<uint32_t>(integer(value[1])));
                break;
            case kFloat:
            case kDegrees:
                body_.writeFloat(number(value));
                break;
            case kInteger:
            case kIntegerLabeled:
                body_.writeSInt(integer(value));
                break;
            case kByte:
                body_.writeByte(static_cast<uint8_t>(integer(value)));
                break;
            case kCheck:
                body_.writeBool(truth(value));
                break;
            case kFlip:
                body_.writeBool(truth(elements(value, 2)[0]));
                body_.writeBool(truth(value[1]));
                break;
            case kSpriteFrame:
            case kAnimation:
                writeStringRef(text(elements(value, 2)[0]));
                writeStringRef(text(value[1]));
                break;
            case kColor3:
                writeBytes(elements(value, 3));
                break;
            case kColor4FVar:
                writeFloats(elements(value, 8));
                break;
            case kBlendFunc:
                body_.writeUInt(static_cast<uint32_t>(integer(elements(value, 2)[0])));
                body_.writeUInt(static_cast<uint32_t>(integer(value[1])));
                break;
            case kTexture:
            case kFntFile:
            case kText:
            case kFontTTF:
            case kGuiFile:
            case kString:
                writeStringRef(text(value));
                break;
            case kBlock:
                writeStringRef(text(elements(value, 2)[0]));
                body_.writeUInt(static_cast<uint32_t>(target(value[1])));
                break;
            case kBlockGxControl:
                writeStringRef(text(elements(value, 3)[0]));
                body_.writeUInt(static_cast<uint32_t>(target(value[1])));
                body_.writeUInt(static_cast<uint32_t>(integer(value[2])));
                break;
            default:
                // Unknown types have no layout: hostile documents for tests.
                break;
        }
    }

    // This holds the body until document() writes the header in front of it.
    GuiByteWriter body_;
    // A text's position in strings_ is its index in the body.
    std::vector<std::string> strings_;
    // Maps each cached text to its position in strings_, so a repeated text is looked up rather
    // than appended again.
    std::map<std::string, uint32_t> stringIndexes_;
    bool scriptControlled_ = false;
};

}  // namespace

// The match is exact and case-sensitive: "Float" gives 7, while "float" gives -1.
int propertyTypeId(const std::string& name) {
    for (size_t index = 0; index < kPropertyTypeNames.size(); ++index) {
        if (name == kPropertyTypeNames[index]) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

// A missing key read with at() and a wrong kind read with value() both throw nlohmann exceptions,
// caught below. *bytes is assigned only on success, and other exceptions propagate.
bool compileGuiDocument(const nlohmann::json& description, std::vector<uint8_t>* bytes, std::string* error) {
    try {
        if (!description.is_object()) {
            throw DescriptionError("the description is not an object");
        }
        *bytes = DocumentEncoder().document(description);
        return true;
    } catch (const DescriptionError& refused) {
        *error = refused.what();
    } catch (const nlohmann::json::exception& malformed) {
        *error = malformed.what();
    }
    return false;
}

// Parse refusals from parseBoundedJson are reported here and never reach compileGuiDocument.
bool compileGuiDocumentText(const std::string& text, std::vector<uint8_t>* bytes, std::string* error) {
    nlohmann::json description;
    try {
        description = tools::parseBoundedJson(text);
    } catch (const tools::JsonRefused& refused) {
        *error = refused.what();
        return false;
    }
    return compileGuiDocument(description, bytes, error);
}

}  // namespace guiwriter
