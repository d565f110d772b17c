/*
 * Fills a `BankModel` and the writer's `BankWriterOptions` from a JSON description. Every key
 * lookup goes through `findKey`. While `readJsonDescription` runs, `findKey` records each
 * looked-up key against the address of the JSON object it was looked up in. After all reading,
 * `refuseUnknownKeys` walks the whole document and throws for any key nobody asked for. Plain
 * fields use `readField`, nested record types use `from_json` overloads that nlohmann reaches
 * through `get_to`, and each model object kind has a `read*` function. Absent keys leave defaults
 * in place. Every problem is thrown and turned into a false return with the message.
 */
#include "tools/bankwriter/JsonDescription.h"

#include "tools/common/BoundedJson.h"
#include "tools/common/Excerpt.h"

#include <array>
#include <iterator>
#include <memory>
#include <set>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace soundkit {

// Reached by nlohmann through argument-dependent lookup for `Guid` fields. A non-string value
// makes `get` throw, and text that `fromString` rejects throws with an excerpt of the value.
void from_json(const nlohmann::json& json, Guid& guid) {
    if (!Guid::fromString(json.get<std::string>(), &guid)) {
        throw std::invalid_argument("not a GUID: " + tools::excerpt(json));
    }
}

namespace studio {

namespace {

using nlohmann::json;

// The keys that the readers looked up in each object of the description being read, so that a key
// no reader knows (a misspelt one) is refused instead of silently changing the bank.
using KeysRead = std::unordered_map<const json*, std::unordered_set<std::string>>;
// Points at the map only while `readJsonDescription` runs; null means lookups are not tracked. It
// is keyed by object address, so the parsed document must stay alive and unmoved until the check
// is done.
thread_local KeysRead* keysRead = nullptr;

// The key is recorded even when it is absent; that does no harm, because `refuseUnknownKeys` only
// checks keys that are present. nlohmann's `find` returns `end()` when `object` is not an object.
json::const_iterator findKey(const json& object, const char* key) {
    if (keysRead != nullptr) {
        (*keysRead)[&object].insert(key);
    }
    return object.find(key);
}

// An object whose keys are all data (chunk ids), not names of fields.
void markEveryKeyRead(const json& object) {
    if (keysRead != nullptr) {
        for (const auto& entry : object.items()) {
            (*keysRead)[&object].insert(entry.key());
        }
    }
}

// Throws for the first key of an object that no reader looked up, naming where it stands.
void refuseUnknownKeys(const json& value, const KeysRead& read, const std::string& where) {
    if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i) {
            refuseUnknownKeys(value[i], read, where + "[" + std::to_string(i) + "]");
        }
        return;
    }
    if (!value.is_object()) {
        return;
    }
    const auto known = read.find(&value);
    for (const auto& entry : value.items()) {
        const std::string path = where.empty() ? entry.key() : where + "." + entry.key();
        if (known == read.end() || known->second.count(entry.key()) == 0) {
            throw std::invalid_argument("unknown key " + tools::quoted(path));
        }
        refuseUnknownKeys(entry.value(), read, path);
    }
}

// An absent key leaves `field` unchanged; a value of the wrong JSON type throws from `get_to`.
template <typename Field>
void readField(const json& object, const char* key, Field& field) {
    const auto found = findKey(object, key);
    if (found != object.end()) {
        found->get_to(field);
    }
}

// The GUIDs are decoded into a vector first and then assigned, since `GuidList` is filled through
// `assign`.
void readField(const json& object, const char* key, GuidList& field) {
    const auto found = findKey(object, key);
    if (found != object.end()) {
        const auto guids = found->get<std::vector<Guid>>();
        field.assign(guids.begin(), guids.end());
    }
}

// Fixed-size arrays may be given shorter; the entries left out keep their values.
template <typename FixedArray>
void readLeadingElements(const json& object, const char* key, FixedArray& field) {
    const auto found = findKey(object, key);
    if (found == object.end()) {
        return;
    }
    for (std::size_t i = 0; i < std::size(field) && i < found->size(); ++i) {
        (*found)[i].get_to(field[i]);
    }
}

template <typename Element, std::size_t Size>
void readField(const json& object, const char* key, Element (&field)[Size]) {
    readLeadingElements(object, key, field);
}

template <typename Element, std::size_t Size>
void readField(const json& object, const char* key, std::array<Element, Size>& field) {
    readLeadingElements(object, key, field);
}

// The first character goes into the lowest byte. Written little-endian, the id therefore
// reproduces the text in order: "LCNT" is 'L' | 'C' << 8 | 'N' << 16 | 'T' << 24.
ChunkId chunkIdFromText(const std::string& text) {
    if (text.size() != 4) {
        throw std::invalid_argument("a chunk id has four characters: " + tools::quoted(text));
    }
    return static_cast<ChunkId>(static_cast<std::uint8_t>(text[0])) |
           static_cast<ChunkId>(static_cast<std::uint8_t>(text[1])) << 8 |
           static_cast<ChunkId>(static_cast<std::uint8_t>(text[2])) << 16 |
           static_cast<ChunkId>(static_cast<std::uint8_t>(text[3])) << 24;
}

// Each array entry becomes a `PropertyNode` keyed by its `id`. A later entry with the same id
// replaces the earlier one, and an entry without an id lands under the default id.
void readProperties(const json& object, ModelObject& owner) {
    const auto found = findKey(object, "properties");
    if (found == object.end()) {
        return;
    }
    for (const json& entry : *found) {
        PropertyNode node;
        readField(entry, "id", node.propertyId);
        readField(entry, "firstWord", node.firstWord);
        readField(entry, "secondWord", node.secondWord);
        readField(entry, "guid", node.guid);
        readField(entry, "firstGuids", node.firstGuids);
        readField(entry, "secondGuids", node.secondGuids);
        owner.properties[node.propertyId] = node;
    }
}

// The common start of every model object reader: its id, then its properties.
void readModelObject(const json& object, ModelObject& target) {
    readField(object, "id", target.id);
    readProperties(object, target);
}

void readStrip(const json& object, MixerStrip& strip) {
    readField(object, "stripFirstValue", strip.stripFirstValue);
    readField(object, "stripSecondValue", strip.stripSecondValue);
}

}  // namespace

// These `from_json` overloads live in `studio`, so `get_to` finds them for the nested record
// types, including vector elements. Because they call `readField` on the document's own objects,
// their keys are recorded like any other.
void from_json(const json& object, RoutingRecord& routing) {
    readField(object, "target", routing.target);
    readField(object, "mode", routing.mode);
    readField(object, "value", routing.value);
}

void from_json(const json& object, PropertyOverride& entry) {
    readField(object, "propertyId", entry.propertyId);
    readField(object, "guid", entry.guid);
    readField(object, "firstValue", entry.firstValue);
    readField(object, "secondValue", entry.secondValue);
}

void from_json(const json& object, EffectParameterValue& value) {
    readField(object, "kind", value.kind);
    readField(object, "floatValue", value.floatValue);
    readField(object, "integerValue", value.integerValue);
    readField(object, "booleanValue", value.booleanValue);
    readField(object, "data", value.data);
}

void from_json(const json& object, NamedValue& named) {
    readField(object, "name", named.name);
    readField(object, "value", named.value);
}

void from_json(const json& object, NamedString& named) {
    readField(object, "name", named.name);
    readField(object, "text", named.text);
}

void from_json(const json& object, GuidItem& item) {
    readField(object, "guid", item.guid);
    readField(object, "first", item.first);
    readField(object, "second", item.second);
}

void from_json(const json& object, NamedItem& item) {
    readField(object, "guid", item.guid);
    readField(object, "value", item.value);
    readField(object, "name", item.name);
}

void from_json(const json& object, SpanItem& item) {
    readField(object, "guid", item.guid);
    readField(object, "values", item.values);
}

void from_json(const json& object, GuidPair& pair) {
    readField(object, "first", pair.first);
    readField(object, "second", pair.second);
}

// The keys "x", "y" and "z" map to the fields of the same names.
void from_json(const json& object, TransitionTimeline& timeline) {
    readField(object, "x", timeline.x);
    readField(object, "firstPairs", timeline.firstPairs);
    readField(object, "firstItems", timeline.firstItems);
    readField(object, "secondItems", timeline.secondItems);
    readField(object, "y", timeline.y);
    readField(object, "z", timeline.z);
    readField(object, "secondPairs", timeline.secondPairs);
    readField(object, "thirdPairs", timeline.thirdPairs);
    readField(object, "guid", timeline.guid);
}

// `timeline` is read through the `TransitionTimeline` overload and `conditions` element by
// element, so their keys are tracked too.
void from_json(const json& object, Transition& transition) {
    readField(object, "firstGuid", transition.firstGuid);
    readField(object, "secondGuid", transition.secondGuid);
    readField(object, "firstValue", transition.firstValue);
    readField(object, "secondValue", transition.secondValue);
    readField(object, "conditions", transition.conditions);
    readField(object, "transitionKind", transition.transitionKind);
    readField(object, "kindValue", transition.kindValue);
    readField(object, "value", transition.value);
    readField(object, "lastValue", transition.lastValue);
    readField(object, "flag", transition.flag);
    readField(object, "timeline", transition.timeline);
}

void from_json(const json& object, CurvePoint& point) {
    readField(object, "first", point.first);
    readField(object, "second", point.second);
    readField(object, "shapeParameter", point.shapeParameter);
    readField(object, "shape", point.shape);
}

void from_json(const json& object, MappingPair& pair) {
    readField(object, "first", pair.first);
    readField(object, "second", pair.second);
}

void from_json(const json& object, PlaylistEntry& entry) {
    readField(object, "guid", entry.guid);
    readField(object, "value", entry.value);
}

// `entries` is read through the `PlaylistEntry` overload, one object per entry.
void from_json(const json& object, Playlist& playlist) {
    readField(object, "playMode", playlist.playMode);
    readField(object, "secondMode", playlist.secondMode);
    readField(object, "entries", playlist.entries);
}

void from_json(const json& object, PropertyReference& reference) {
    readField(object, "propertyId", reference.propertyId);
    readField(object, "guid", reference.guid);
    readField(object, "value", reference.value);
}

// `routing` is read through the `RoutingRecord` overload, and `values` and `laterValues` go
// through whichever `readField` overload matches their type.
void from_json(const json& object, InstrumentCommon& common) {
    readField(object, "firstGuid", common.firstGuid);
    readField(object, "values", common.values);
    readField(object, "flag", common.flag);
    readField(object, "fourthValue", common.fourthValue);
    readField(object, "volume", common.volume);
    readField(object, "fifthValue", common.fifthValue);
    readField(object, "sixthValue", common.sixthValue);
    readField(object, "instrumentKind", common.instrumentKind);
    readField(object, "kindValue", common.kindValue);
    readField(object, "secondGuid", common.secondGuid);
    readField(object, "scale", common.scale);
    readField(object, "seventhValue", common.seventhValue);
    readField(object, "limitValue", common.limitValue);
    readField(object, "routing", common.routing);
    readField(object, "laterValues", common.laterValues);
}

namespace {

// One reader serves all four bus lists; the bus kind is set by the factory that constructs the
// object, not by the JSON.
void readBus(const json& object, Bus& bus) {
    readModelObject(object, bus);
    readStrip(object, bus);
    readField(object, "routing", bus.routing);
    readField(object, "busFlag", bus.busFlag);
    readField(object, "busMode", bus.busMode);
    readField(object, "firstGuids", bus.firstGuids);
    readField(object, "secondGuids", bus.secondGuids);
    readField(object, "limitValue", bus.limitValue);
    readField(object, "extraValue", bus.extraValue);
}

void readVCA(const json& object, VCA& vca) {
    readModelObject(object, vca);
    readStrip(object, vca);
    readField(object, "guids", vca.guids);
}

void readSnapshot(const json& object, Snapshot& snapshot) {
    readModelObject(object, snapshot);
    readField(object, "value", snapshot.value);
    readField(object, "overrides", snapshot.overrides);
    readField(object, "flag", snapshot.flag);
    readField(object, "enumeratedValue", snapshot.enumeratedValue);
    readField(object, "lastValue", snapshot.lastValue);
}

void readEffect(const json& object, Effect& effect) {
    readModelObject(object, effect);
    readField(object, "mode", effect.mode);
    readField(object, "flag", effect.flag);
}

// The effect readers chain like the types do: the common effect fields come first, then the
// object's own fields.
void readBuiltinEffect(const json& object, BuiltinEffect& effect) {
    readEffect(object, effect);
    readField(object, "effectType", effect.effectType);
    readField(object, "parameters", effect.parameters);
}

void readPluginEffect(const json& object, PluginEffect& effect) {
    readEffect(object, effect);
    readField(object, "pluginName", effect.pluginName);
    readField(object, "secondString", effect.secondString);
    readField(object, "parameters", effect.parameters);
}

// The send effect adds its target and value to the common effect fields.
void readSendEffect(const json& object, SendEffect& effect) {
    readEffect(object, effect);
    readField(object, "sendTarget", effect.sendTarget);
    readField(object, "sendValue", effect.sendValue);
}

void readSCEFEffect(const json& object, SCEFEffect& effect) {
    readEffect(object, effect);
    readField(object, "guids", effect.guids);
}

void readEvent(const json& object, Event& event) {
    readModelObject(object, event);
    readField(object, "secondGuid", event.secondGuid);
    readField(object, "thirdGuid", event.thirdGuid);
    readField(object, "fourthGuid", event.fourthGuid);
    readField(object, "fifthGuid", event.fifthGuid);
    readField(object, "firstValue", event.firstValue);
    readField(object, "secondValue", event.secondValue);
    readField(object, "invertedFlag", event.invertedFlag);
    readField(object, "thirdValue", event.thirdValue);
    readField(object, "guids", event.guids);
    readField(object, "namedValues", event.namedValues);
    readField(object, "namedStrings", event.namedStrings);
    readField(object, "fourthValue", event.fourthValue);
    readField(object, "lastValue", event.lastValue);
}

void readTimeline(const json& object, Timeline& timeline) {
    readModelObject(object, timeline);
    readField(object, "secondGuid", timeline.secondGuid);
    readField(object, "firstItems", timeline.firstItems);
    readField(object, "secondItems", timeline.secondItems);
    readField(object, "values", timeline.values);
    readField(object, "namedItems", timeline.namedItems);
    readField(object, "spanItems", timeline.spanItems);
    readField(object, "transitions", timeline.transitions);
    readField(object, "controlGuids", timeline.controlGuids);
}

void readPMLO(const json& object, PMLO& pmlo) {
    readModelObject(object, pmlo);
    readField(object, "secondGuid", pmlo.secondGuid);
    readField(object, "thirdGuid", pmlo.thirdGuid);
    readField(object, "entries", pmlo.entries);
    readField(object, "controlGuids", pmlo.controlGuids);
}

void readParameter(const json& object, Parameter& parameter) {
    readModelObject(object, parameter);
    readField(object, "firstFlag", parameter.firstFlag);
    readField(object, "type", parameter.type);
    readField(object, "name", parameter.name);
    readField(object, "minimum", parameter.minimum);
    readField(object, "maximum", parameter.maximum);
    readField(object, "defaultValue", parameter.defaultValue);
    readField(object, "firstValue", parameter.firstValue);
    readField(object, "secondValue", parameter.secondValue);
    readField(object, "secondFlag", parameter.secondFlag);
    readField(object, "guids", parameter.guids);
}

void readController(const json& object, Controller& controller) {
    readModelObject(object, controller);
    readField(object, "secondGuid", controller.secondGuid);
    readField(object, "thirdGuid", controller.thirdGuid);
    readField(object, "fourthGuid", controller.fourthGuid);
    readField(object, "value", controller.value);
}

void readCurve(const json& object, Curve& curve) {
    readModelObject(object, curve);
    readField(object, "secondGuid", curve.secondGuid);
    readField(object, "points", curve.points);
}

void readMapping(const json& object, Mapping& mapping) {
    readModelObject(object, mapping);
    readField(object, "pairs", mapping.pairs);
}

void readModulator(const json& object, Modulator& modulator) {
    readModelObject(object, modulator);
    readField(object, "secondGuid", modulator.secondGuid);
    readField(object, "value", modulator.value);
    readField(object, "modulatorKind", modulator.modulatorKind);
    readField(object, "values", modulator.values);
    readField(object, "target", modulator.target);
}

void readInstrument(const json& object, Instrument& instrument) {
    readModelObject(object, instrument);
    readField(object, "common", instrument.common);
}

// The instrument readers all start with `readInstrument`, which reads the model object and the
// `common` block before the kind-specific fields.
void readMultiInstrument(const json& object, MultiInstrument& instrument) {
    readInstrument(object, instrument);
    readField(object, "playlist", instrument.playlist);
}

void readSPITInstrument(const json& object, SPITInstrument& instrument) {
    readInstrument(object, instrument);
    readField(object, "firstValue", instrument.firstValue);
    readField(object, "secondValue", instrument.secondValue);
    readField(object, "firstPair", instrument.firstPair);
    readField(object, "secondPair", instrument.secondPair);
    readField(object, "lastValue", instrument.lastValue);
    readField(object, "playlist", instrument.playlist);
}

void readProgrammerInstrument(const json& object, ProgrammerInstrument& instrument) {
    readInstrument(object, instrument);
    readField(object, "text", instrument.text);
}

void readEventInstrument(const json& object, EventInstrument& instrument) {
    readInstrument(object, instrument);
    readField(object, "secondGuid", instrument.secondGuid);
    readField(object, "value", instrument.value);
    readField(object, "references", instrument.references);
}

void readWaveformInstrument(const json& object, WaveformInstrument& instrument) {
    readInstrument(object, instrument);
    readField(object, "loadingMode", instrument.loadingMode);
    readField(object, "waveform", instrument.waveform);
}

void readEffectInstrument(const json& object, EffectInstrument& instrument) {
    readInstrument(object, instrument);
    readField(object, "secondGuid", instrument.secondGuid);
}

// The indexes are taken as given here.
void readWaveform(const json& object, Waveform& waveform) {
    readModelObject(object, waveform);
    readField(object, "soundDataIndex", waveform.soundDataIndex);
    readField(object, "subSoundIndex", waveform.subSoundIndex);
    readField(object, "loadingMode", waveform.loadingMode);
}

// An absent key adds nothing. Each entry gets a new object from `makeObject`, is read into it and
// is appended in JSON order. If reading throws, that object is not appended and the exception
// propagates.
template <typename Object, typename Factory, typename Reader>
void readObjects(const json& bank, const char* key, ObjectArray<Object>& objects, Factory makeObject, Reader read) {
    const auto found = findKey(bank, key);
    if (found == bank.end()) {
        return;
    }
    for (const json& entry : *found) {
        std::shared_ptr<Object> object = makeObject();
        read(entry, *object);
        objects.push_back(std::move(object));
    }
}

// For kinds that need no constructor argument: each object is default-constructed.
template <typename Object, typename Reader>
void readObjects(const json& bank, const char* key, ObjectArray<Object>& objects, Reader read) {
    readObjects(
        bank, key, objects, [] { return std::make_shared<Object>(); }, read);
}

// Builds the `Bus` with its kind fixed at compile time, so `readBank` can pass one factory per
// list.
template <ModelKind Kind>
std::shared_ptr<Bus> makeBus() {
    return std::make_shared<Bus>(Kind);
}

// Every key is optional; a missing list stays as it was.
void readBank(const json& object, BankModel& bank) {
    readField(object, "id", bank.id);
    readField(object, "infoValue", bank.infoValue);
    readField(object, "primaryEventCount", bank.primaryEventCount);
    readField(object, "flags", bank.flags);
    readObjects(object, "inputBuses", bank.inputBuses, makeBus<ModelKind::InputBus>, readBus);
    readObjects(object, "groupBuses", bank.groupBuses, makeBus<ModelKind::GroupBus>, readBus);
    readObjects(object, "returnBuses", bank.returnBuses, makeBus<ModelKind::ReturnBus>, readBus);
    readObjects(object, "masterBuses", bank.masterBuses, makeBus<ModelKind::MasterBus>, readBus);
    readObjects(object, "builtinEffects", bank.builtinEffects, readBuiltinEffect);
    readObjects(object, "pluginEffects", bank.pluginEffects, readPluginEffect);
    readObjects(object, "sendEffects", bank.sendEffects, readSendEffect);
    readObjects(object, "scefEffects", bank.scefEffects, readSCEFEffect);
    readObjects(object, "vcas", bank.vcas, readVCA);
    readObjects(object, "events", bank.events, readEvent);
    readObjects(object, "timelines", bank.timelines, readTimeline);
    readObjects(object, "pmlos", bank.pmlos, readPMLO);
    readObjects(object, "parameters", bank.parameters, readParameter);
    readObjects(object, "controllers", bank.controllers, readController);
    readObjects(object, "curves", bank.curves, readCurve);
    readObjects(object, "mappings", bank.mappings, readMapping);
    readObjects(object, "multiInstruments", bank.multiInstruments, readMultiInstrument);
    readObjects(object, "spitInstruments", bank.spitInstruments, readSPITInstrument);
    readObjects(object, "programmerInstruments", bank.programmerInstruments, readProgrammerInstrument);
    readObjects(object, "eventInstruments", bank.eventInstruments, readEventInstrument);
    readObjects(object, "waveformInstruments", bank.waveformInstruments, readWaveformInstrument);
    readObjects(object, "effectInstruments", bank.effectInstruments, readEffectInstrument);
    readObjects(object, "waveforms", bank.waveforms, readWaveform);
    readObjects(object, "snapshots", bank.snapshots, readSnapshot);
    readObjects(object, "modulators", bank.modulators, readModulator);
}

// Each entry must be a four-character string. Repeated ids collapse in the set.
void readChunkIds(const json& knobs, const char* key, std::set<ChunkId>& ids) {
    const auto found = findKey(knobs, key);
    if (found == knobs.end()) {
        return;
    }
    for (const json& id : *found) {
        ids.insert(chunkIdFromText(id.get<std::string>()));
    }
}

// Copies the option values; `formType` is given as four-character text and turned into a chunk id.
void readKnobs(const json& knobs, bankwriter::BankWriterOptions& options) {
    readField(knobs, "shortFormatChunk", options.shortFormatChunk);
    readField(knobs, "omitFormatChunk", options.omitFormatChunk);
    readField(knobs, "formAsList", options.formAsList);
    readField(knobs, "riffSizeAdjust", options.riffSizeAdjust);
    readField(knobs, "omitPadding", options.omitPadding);
    readField(knobs, "uniformArrays", options.uniformArrays);
    readField(knobs, "rawModes", options.rawModes);
    readField(knobs, "oldEventRecordCount", options.oldEventRecordCount);
    readField(knobs, "emptyTransitionTimelines", options.emptyTransitionTimelines);
    const auto formType = findKey(knobs, "formType");
    if (formType != knobs.end()) {
        options.formType = chunkIdFromText(formType->get<std::string>());
    }
    const auto countAdjust = findKey(knobs, "listCountAdjust");
    if (countAdjust != knobs.end()) {
        // The keys are chunk ids, so they are marked read up front; otherwise the final check
        // would refuse each one.
        markEveryKeyRead(*countAdjust);
        for (const auto& entry : countAdjust->items()) {
            // A non-integer value throws from `get`.
            options.listCountAdjust[chunkIdFromText(entry.key())] = entry.value().get<std::int32_t>();
        }
    }
    readChunkIds(knobs, "omittedListCounts", options.omittedListCounts);
    readChunkIds(knobs, "omittedChunks", options.omittedChunks);
}

}  // namespace
}  // namespace studio
}  // namespace soundkit

namespace bankwriter {

// Points the thread-local tracker at a local map and clears it on both the success and the failure
// path, so it never outlives `keysRead`. `bank` and `options` are filled in place and not reset
// first, so a failure can leave them partly filled.
bool readJsonDescription(const std::string& text, studio::BankModel* bank, BankWriterOptions* options,
                         std::string* error) {
    namespace reader = soundkit::studio;
    reader::KeysRead keysRead;
    reader::keysRead = &keysRead;
    try {
        // Any exception thrown while parsing or reading is caught below and returned as the error
        // text.
        const nlohmann::json description = tools::parseBoundedJson(text);
        reader::readField(description, "version", options->formatVersion);
        reader::readField(description, "compatibleVersion", options->compatibleVersion);
        const auto knobs = reader::findKey(description, "knobs");
        if (knobs != description.end()) {
            reader::readKnobs(*knobs, *options);
        }
        const auto bankObject = reader::findKey(description, "bank");
        if (bankObject != description.end()) {
            reader::readBank(*bankObject, *bank);
        }
        // Runs only after every reader has finished, so one unknown key anywhere fails the whole
        // description even though the fields were already filled.
        reader::refuseUnknownKeys(description, keysRead, "");
        reader::keysRead = nullptr;
        return true;
    } catch (const std::exception& exception) {
        // Cleared before returning, because `keysRead` is destroyed when this function exits.
        reader::keysRead = nullptr;
        *error = exception.what();
        return false;
    }
}

}  // namespace bankwriter
