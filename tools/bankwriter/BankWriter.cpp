/*
 * Serializes a studio bank model into a nested chunk tree through the ChunkWriter held in out_,
 * and returns the finished bytes. write opens the form, writes the format chunk, then has
 * writeProject walk the model's object arrays in a fixed order. Each array goes through writeList,
 * which calls beforeMember, writes the list count and dispatches to the per-kind writer. Shared
 * helpers such as writeListObject, writeEffectBody and writeInstrument open the container, run a
 * lambda for the kind's own fields, then append common parts like "PRPS". Fields are gated on
 * options_.formatVersion through at(), and other options inject count, size, omission and
 * stray-chunk faults, while every begin call is closed by a matching endChunk in nesting order.
 */
#include "tools/bankwriter/BankWriter.h"

#include <utility>

#include "soundbank/BankChunkIds.h"
#include "tools/bankwriter/TableWriter.h"

namespace bankwriter {

namespace chunks = soundkit::studio::chunks;
using studio::ModelKind;

namespace {

// Format versions from which (or up to which) fields are written.
constexpr std::uint32_t kBankInfoValueFrom = 55;
constexpr std::uint32_t kPrimaryEventCountFrom = 65;
constexpr std::uint32_t kBankFlagsFrom = 77;
// "UpTo" bounds are inclusive and compared with <=, while "From" bounds go through at(), which is
// >=. For example, version 58 still uses the old mode coding, while version 59 and later do not.
constexpr std::uint32_t kOldModeCodingUpTo = 58;
constexpr std::uint32_t kBusLimitsFrom = 66;
constexpr std::uint32_t kMasterRoutingFrom = 73;
constexpr std::uint32_t kVCAListFrom = 69;
constexpr std::uint32_t kSnapshotLastValueFrom = 51;
constexpr std::uint32_t kEffectFlagFrom = 61;
constexpr std::uint32_t kPluginSecondStringFrom = 54;
constexpr std::uint32_t kSCEFModeFrom = 74;
constexpr std::uint32_t kEventListFrom = 49;
constexpr std::uint32_t kEventFourthValueFrom = 48;
constexpr std::uint32_t kInvertedFlagWordFrom = 52;
constexpr std::uint32_t kEventLastValueFrom = 78;
constexpr std::uint32_t kOldEventArrayUpTo = 59;
constexpr std::uint32_t kStoredTransitionFlagFrom = 56;
constexpr std::uint32_t kConditionArrayFrom = 67;
constexpr std::uint32_t kFullTransitionTimelineFrom = 62;
constexpr std::uint32_t kSPITLastValueFrom = 57;
constexpr std::uint32_t kInstrumentLoadingModeUpTo = 69;
// Indexed in parallel with InstrumentCommon::laterValues, one gate per element. At version 72 the
// first three later values are written and the fourth is not.
constexpr std::uint32_t kLaterInstrumentValuesFrom[] = {53, 71, 72, 80};
constexpr std::uint32_t kOldSubListUpTo = 59;
// Compared with >, so the string table block is written from version 45 on.
constexpr std::uint32_t kStringTableBlockAbove = 44;

// The container id and the body chunk id that one bus kind is written under.
struct BusChunkIds {
    ChunkId object;
    ChunkId body;
};

// Every kind other than input, group and return falls to the master ids, MasterBus included.
BusChunkIds busChunkIds(ModelKind kind) {
    switch (kind) {
        case ModelKind::InputBus:
            return {chunks::kInputBus, chunks::kInputBusBody};
        case ModelKind::GroupBus:
            return {chunks::kGroupBus, chunks::kGroupBusBody};
        case ModelKind::ReturnBus:
            return {chunks::kReturnBus, chunks::kReturnBusBody};
        default:
            return {chunks::kMasterBus, chunks::kMasterBusBody};
    }
}

}  // namespace

// The omission settings are handed to the ChunkWriter once, so they apply to every chunk written
// afterwards, nested ones included.
BankWriter::BankWriter(BankWriterOptions options) : options_(std::move(options)) {
    out_.setOmittedChunks(options_.omittedChunks);
    out_.setOmitPadding(options_.omitPadding);
}

// Each call constructs a new writer, so the output never holds bytes from an earlier call.
std::vector<std::uint8_t> writeBank(const studio::BankModel& bank, const BankWriterOptions& options) {
    return BankWriter(options).write(bank);
}

// Order: form container, optional "FMT ", the project list, the afterProject hook, then the form
// is closed with the size adjustment.
std::vector<std::uint8_t> BankWriter::write(const studio::BankModel& bank) {
    if (options_.formAsList) {
        out_.beginList(options_.formType);
    } else {
        out_.beginRiff(options_.formType);
    }
    if (!options_.omitFormatChunk) {
        out_.beginChunk(chunks::kFormat);
        out_.writeUInt32(options_.formatVersion);
        if (!options_.shortFormatChunk) {
            // A compatible version of 0 repeats the format version. With formatVersion 80 and
            // compatibleVersion 0, the chunk holds 80 then 80.
            out_.writeUInt32(options_.compatibleVersion != 0 ? options_.compatibleVersion : options_.formatVersion);
        }
        out_.endChunk();
    }
    writeProject(bank);
    // Runs before the form is closed, so whatever the hook writes lands inside the form, after the
    // project list.
    if (options_.afterProject) {
        options_.afterProject(out_);
    }
    // Closes the outermost form. riffSizeAdjust is added to the size stored for it, so a positive
    // value claims more bytes than follow.
    out_.endChunk(ChunkEnd{options_.riffSizeAdjust, false});
    return out_.bytes();
}

// Hook point used before each project member, including the empty old sub list and the tail
// tables, so tests can insert stray chunks ahead of any of them.
void BankWriter::beforeMember(ChunkId id) {
    if (options_.beforeProjectMember) {
        options_.beforeProjectMember(out_, id);
    }
}

// Omitted list types get no count at all. Otherwise the adjustment is added to the real count:
// three objects with an adjustment of -1 are stored as 2.
void BankWriter::writeListCount(ChunkId listType, std::size_t count) {
    if (options_.omittedListCounts.count(listType) != 0) {
        return;
    }
    const auto adjust = options_.listCountAdjust.find(listType);
    const std::int32_t delta = adjust != options_.listCountAdjust.end() ? adjust->second : 0;
    out_.writeListCount(static_cast<std::int32_t>(count) + delta);
}

// The order of lists here is the order a reader sees them in. The bank info comes first, and the
// sound data and string tables close the list.
void BankWriter::writeProject(const studio::BankModel& bank) {
    out_.beginList(chunks::kProject);
    writeBankInfo(bank);
    writeList(chunks::kInputBusList, bank.inputBuses, &BankWriter::writeBus);
    writeList(chunks::kGroupBusList, bank.groupBuses, &BankWriter::writeBus);
    writeList(chunks::kReturnBusList, bank.returnBuses, &BankWriter::writeBus);
    writeList(chunks::kMasterBusList, bank.masterBuses, &BankWriter::writeBus);
    writeList(chunks::kBuiltinEffectList, bank.builtinEffects, &BankWriter::writeBuiltinEffect);
    writeList(chunks::kPluginEffectList, bank.pluginEffects, &BankWriter::writePluginEffect);
    writeList(chunks::kSendEffectList, bank.sendEffects, &BankWriter::writeSendEffect);
    writeList(chunks::kSCEFEffectList, bank.scefEffects, &BankWriter::writeSCEFEffect);
    writeList(chunks::kVCAList, bank.vcas, &BankWriter::writeVCA);
    writeList(chunks::kEventList, bank.events, &BankWriter::writeEvent);
    writeList(chunks::kTimelineList, bank.timelines, &BankWriter::writeTimeline);
    writeList(chunks::kPMLOList, bank.pmlos, &BankWriter::writePMLO);
    writeList(chunks::kParameterList, bank.parameters, &BankWriter::writeParameter);
    writeList(chunks::kControllerList, bank.controllers, &BankWriter::writeController);
    writeList(chunks::kCurveList, bank.curves, &BankWriter::writeCurve);
    writeList(chunks::kMappingList, bank.mappings, &BankWriter::writeMapping);
    writeList(chunks::kMultiInstrumentList, bank.multiInstruments, &BankWriter::writeMultiInstrument);
    writeList(chunks::kSPITInstrumentList, bank.spitInstruments, &BankWriter::writeSPITInstrument);
    writeList(chunks::kProgrammerInstrumentList, bank.programmerInstruments, &BankWriter::writeProgrammerInstrument);
    writeList(chunks::kEventInstrumentList, bank.eventInstruments, &BankWriter::writeEventInstrument);
    writeList(chunks::kWaveformInstrumentList, bank.waveformInstruments, &BankWriter::writeWaveformInstrument);
    writeList(chunks::kEffectInstrumentList, bank.effectInstruments, &BankWriter::writeEffectInstrument);
    // Banks up to version 59 carry an empty old sub list between the effect instruments and the
    // waveforms.
    if (options_.formatVersion <= kOldSubListUpTo) {
        beforeMember(chunks::kOldSubList);
        out_.beginList(chunks::kOldSubList);
        out_.endChunk();
    }
    writeList(chunks::kWaveformList, bank.waveforms, &BankWriter::writeWaveform);
    writeList(chunks::kSnapshotList, bank.snapshots, &BankWriter::writeSnapshot);
    writeList(chunks::kModulatorList, bank.modulators, &BankWriter::writeModulator);
    writeProjectTail(bank);
    out_.endChunk();
}

void BankWriter::writeProjectTail(const studio::BankModel& bank) {
    // Tables the bank does not have are written as present and empty.
    beforeMember(chunks::kSoundDataTable);
    writeSoundDataChunk(out_, bank.soundData, options_.uniformArrays);
    beforeMember(chunks::kStringTableData);
    writeStringTableDataChunk(out_, bank.pathTable.get(), options_.stringTableLayout, options_.uniformArrays);
    // Only versions above 44 get the block, using the same strict bound as kStringTableBlockAbove.
    if (options_.formatVersion > kStringTableBlockAbove) {
        beforeMember(chunks::kStringTableBlock);
        writeStringTableBlockChunk(out_, bank.stringTableBlock.get());
    }
}

// The GUID is always written, and each later field is appended only from its version on. At
// version 65 the chunk holds the GUID, the u64 and the event count, but no flags.
void BankWriter::writeBankInfo(const studio::BankModel& bank) {
    beforeMember(chunks::kBankInfo);
    out_.beginChunk(chunks::kBankInfo);
    out_.writeGuid(bank.id);
    if (at(kBankInfoValueFrom)) {
        out_.writeUInt64(bank.infoValue);
    }
    if (at(kPrimaryEventCountFrom)) {
        out_.writeUInt32(bank.primaryEventCount);
    }
    if (at(kBankFlagsFrom)) {
        out_.writeUInt32(bank.flags);
    }
    out_.endChunk();
}

void BankWriter::writeMode(std::uint32_t mode) {
    // Versions above 58, or rawModes, store the mode word as given. At version 58 without
    // rawModes, mode 2 is stored as 0 and mode 0 as 2.
    if (options_.formatVersion > kOldModeCodingUpTo || options_.rawModes) {
        out_.writeUInt32(mode);
        return;
    }
    // Old coding: 0, 1, 2 stand for 2, 3, 0. Modes without an old form are written unchanged.
    switch (mode) {
        case 2:
            out_.writeUInt32(0);
            break;
        case 3:
            out_.writeUInt32(1);
            break;
        case 0:
            out_.writeUInt32(2);
            break;
        default:
            out_.writeUInt32(mode);
            break;
    }
}

// The mode goes through writeMode, so routing in old banks gets the old coding too.
void BankWriter::writeRoutingRecord(const studio::RoutingRecord& routing) {
    out_.beginRecord();
    out_.writeGuid(routing.target);
    writeMode(routing.mode);
    out_.writeUInt32(routing.value);
    out_.endRecord();
}

// Two words wrapped as one record, shared by buses and VCAs.
void BankWriter::writeStrip(const studio::MixerStrip& strip) {
    out_.beginRecord();
    out_.writeUInt32(strip.stripFirstValue);
    out_.writeUInt32(strip.stripSecondValue);
    out_.endRecord();
}

// A "PRPS" list with its count, then one "PROP" chunk per entry, in the container's iteration
// order. The entry key is written as the u32 property id.
void BankWriter::writeProperties(const studio::ModelObject& owner) {
    out_.beginList(chunks::kProperties);
    writeListCount(chunks::kProperties, owner.properties.size());
    for (const auto& entry : owner.properties) {
        const studio::PropertyNode& node = entry.second;
        out_.beginChunk(chunks::kProperty);
        out_.writeUInt32(entry.first);
        out_.writeUInt16(node.firstWord);
        out_.writeUInt16(node.secondWord);
        out_.writeGuid(node.guid);
        out_.writeGuidList(node.firstGuids, options_.uniformArrays);
        out_.writeGuidList(node.secondGuids, options_.uniformArrays);
        out_.endChunk();
    }
    out_.endChunk();
}

// The lambda runs inside the body chunk, and "PRPS" follows the body as a sibling within the
// object list.
void BankWriter::writeListObject(ChunkId object, ChunkId body, const studio::ModelObject& owner,
                                 const std::function<void()>& writeBodyFields) {
    out_.beginList(object);
    out_.beginChunk(body);
    writeBodyFields();
    out_.endChunk();
    writeProperties(owner);
    out_.endChunk();
}

// In the plain form, the body fields sit directly in a chunk of the object id, with no body chunk
// and no "PRPS".
void BankWriter::writeListOrPlainObject(std::uint32_t listFrom, ChunkId object, ChunkId body,
                                        const studio::ModelObject& owner,
                                        const std::function<void()>& writeBodyFields) {
    if (at(listFrom)) {
        writeListObject(object, body, owner, writeBodyFields);
        return;
    }
    out_.beginChunk(object);
    writeBodyFields();
    out_.endChunk();
}

// Bus kind picks the ids. The body holds the id and routing, and "BUSC" holds the fields shared by
// all kinds, followed by "PRPS".
void BankWriter::writeBus(const studio::Bus& bus) {
    const BusChunkIds ids = busChunkIds(bus.kind());
    out_.beginList(ids.object);
    out_.beginChunk(ids.body);
    out_.writeGuid(bus.id);
    // Non-master buses always carry routing, while master buses carry it only from version 73.
    if (bus.kind() != ModelKind::MasterBus || at(kMasterRoutingFrom)) {
        writeRoutingRecord(bus.routing);
    }
    out_.endChunk();
    out_.beginChunk(chunks::kBusCommon);
    out_.writeBool(bus.busFlag);
    writeMode(bus.busMode);
    out_.writeGuidList(bus.firstGuids, options_.uniformArrays);
    out_.writeGuidList(bus.secondGuids, options_.uniformArrays);
    // The bus is passed as the mixer strip it holds, writing its two strip words.
    writeStrip(bus);
    if (at(kBusLimitsFrom)) {
        out_.writeUInt32(bus.limitValue);
        out_.writeUInt32(bus.extraValue);
    }
    out_.endChunk();
    writeProperties(bus);
    out_.endChunk();
}

// VCAs use the list form with "PRPS" from version 69, and a plain chunk before that.
void BankWriter::writeVCA(const studio::VCA& vca) {
    writeListOrPlainObject(kVCAListFrom, chunks::kVCA, chunks::kVCABody, vca, [&] {
        out_.writeGuid(vca.id);
        out_.writeGuidList(vca.guids, options_.uniformArrays);
        writeStrip(vca);
    });
}

// Snapshots always use the list form, whatever the version.
void BankWriter::writeSnapshot(const studio::Snapshot& snapshot) {
    writeListObject(chunks::kSnapshot, chunks::kSnapshotBody, snapshot, [&] {
        out_.writeGuid(snapshot.id);
        out_.writeUInt32(snapshot.value);
        out_.writeRecordArray(snapshot.overrides, options_.uniformArrays,
                              [this](const studio::PropertyOverride& entry) {
                                  out_.writeUInt32(entry.propertyId);
                                  out_.writeGuid(entry.guid);
                                  out_.writeUInt32(entry.firstValue);
                                  out_.writeUInt32(entry.secondValue);
                              });
        out_.writeBool(snapshot.flag);
        out_.writeUInt32(snapshot.enumeratedValue);
        if (at(kSnapshotLastValueFrom)) {
            out_.writeFloat(snapshot.lastValue);
        }
    });
}

// The value count comes first as a u32. Each value then gets a kind word followed by its payload,
// and kinds outside the four cases write the kind word only.
void BankWriter::writeParameterValues(const studio::ModelVector<studio::EffectParameterValue>& values) {
    out_.beginChunk(chunks::kEffectParameters);
    out_.writeUInt32(static_cast<std::uint32_t>(values.size()));
    for (const studio::EffectParameterValue& value : values) {
        out_.writeUInt32(static_cast<std::uint32_t>(value.kind));
        switch (value.kind) {
            case studio::ParameterValueKind::Float:
                out_.writeFloat(value.floatValue);
                break;
            case studio::ParameterValueKind::Integer:
                out_.writeInt32(value.integerValue);
                break;
            case studio::ParameterValueKind::Boolean:
                out_.writeBool(value.booleanValue);
                break;
            case studio::ParameterValueKind::Data:
                out_.writeByteArray(value.data);
                break;
            default:
                break;
        }
    }
    out_.endChunk();
}

// Field order inside the body: GUID, coded mode, the kind's fields, then the flag from version 61.
void BankWriter::writeEffectBody(ChunkId body, const studio::Effect& effect,
                                 const std::function<void()>& writeKindFields) {
    out_.beginChunk(body);
    out_.writeGuid(effect.id);
    writeMode(effect.mode);
    writeKindFields();
    if (at(kEffectFlagFrom)) {
        out_.writeBool(effect.flag);
    }
    out_.endChunk();
}

// Built-in and plugin effects add "PRPS" after their parameter values, while send effects have no
// parameter values.
void BankWriter::writeBuiltinEffect(const studio::BuiltinEffect& effect) {
    out_.beginList(chunks::kBuiltinEffect);
    writeEffectBody(chunks::kBuiltinEffectBody, effect, [&] { out_.writeUInt32(effect.effectType); });
    writeParameterValues(effect.parameters);
    writeProperties(effect);
    out_.endChunk();
}

void BankWriter::writePluginEffect(const studio::PluginEffect& effect) {
    out_.beginList(chunks::kPluginEffect);
    writeEffectBody(chunks::kPluginEffectBody, effect, [&] {
        out_.writeString(effect.pluginName);
        if (at(kPluginSecondStringFrom)) {
            out_.writeString(effect.secondString);
        }
    });
    writeParameterValues(effect.parameters);
    writeProperties(effect);
    out_.endChunk();
}

void BankWriter::writeSendEffect(const studio::SendEffect& effect) {
    out_.beginList(chunks::kSendEffect);
    writeEffectBody(chunks::kSendEffectBody, effect, [&] {
        out_.writeGuid(effect.sendTarget);
        out_.writeFloat(effect.sendValue);
    });
    writeProperties(effect);
    out_.endChunk();
}

// A plain chunk without "PRPS". Its mode word is written raw and does not go through writeMode, so
// the old coding never applies to it.
void BankWriter::writeSCEFEffect(const studio::SCEFEffect& effect) {
    out_.beginChunk(chunks::kSCEFEffect);
    out_.writeGuid(effect.id);
    out_.writeBool(effect.flag);
    out_.writeGuidList(effect.guids, options_.uniformArrays);
    if (at(kSCEFModeFrom)) {
        out_.writeUInt32(effect.mode);
    }
    out_.endChunk();
}

// Events use the list form from version 49 and a plain chunk before that.
void BankWriter::writeEvent(const studio::Event& event) {
    writeListOrPlainObject(kEventListFrom, chunks::kEvent, chunks::kEventBody, event, [&] {
        out_.writeGuid(event.id);
        out_.writeGuid(event.secondGuid);
        out_.writeGuid(event.thirdGuid);
        out_.writeGuid(event.fourthGuid);
        out_.writeGuid(event.fifthGuid);
        out_.writeUInt32(event.firstValue);
        out_.writeUInt32(event.secondValue);
        // The old bool holds the opposite of the inverted-flag field.
        out_.writeBool(event.invertedFlag == 0);
        out_.writeUInt32(event.thirdValue);
        out_.writeGuidList(event.guids, options_.uniformArrays);
        // Versions up to 59 get an array of oldEventRecordCount zero words, never in the uniform
        // form.
        if (options_.formatVersion <= kOldEventArrayUpTo) {
            const std::vector<std::uint32_t> oldRecords(options_.oldEventRecordCount, 0);
            out_.writeRecordArray(oldRecords, false, [this](std::uint32_t value) { out_.writeUInt32(value); });
        }
        // These arrays hold strings, so they are always written without the uniform form.
        out_.writeRecordArray(event.namedValues, false, [this](const studio::NamedValue& named) {
            out_.writeString(named.name);
            out_.writeUInt32(named.value);
        });
        out_.writeRecordArray(event.namedStrings, false, [this](const studio::NamedString& named) {
            out_.writeString(named.name);
            out_.writeString(named.text);
        });
        // From version 52, the inverted flag is stored twice: once negated in the bool above, and
        // once as this word.
        if (at(kEventFourthValueFrom)) {
            out_.writeUInt32(event.fourthValue);
        }
        if (at(kInvertedFlagWordFrom)) {
            out_.writeUInt32(event.invertedFlag);
        }
        if (at(kEventLastValueFrom)) {
            out_.writeUInt32(event.lastValue);
        }
    });
}

// One GUID and two u32 words, with no record framing, so callers decide the framing.
void BankWriter::writeGuidItem(const studio::GuidItem& item) {
    out_.writeGuid(item.guid);
    out_.writeUInt32(item.first);
    out_.writeUInt32(item.second);
}

void BankWriter::writeGuidItems(const studio::ModelVector<studio::GuidItem>& items) {
    out_.writeRecordArray(items, options_.uniformArrays, [this](const studio::GuidItem& item) { writeGuidItem(item); });
}

void BankWriter::writeGuidPairs(const studio::ModelVector<studio::GuidPair>& pairs) {
    out_.writeRecordArray(pairs, options_.uniformArrays, [this](const studio::GuidPair& pair) {
        out_.writeGuid(pair.first);
        out_.writeGuid(pair.second);
    });
}

// The transition list holds a body chunk and a "TRTL" chunk.
void BankWriter::writeTransition(const studio::Transition& transition) {
    out_.beginList(chunks::kTransition);
    out_.beginChunk(chunks::kTransitionBody);
    out_.writeGuid(transition.firstGuid);
    out_.writeGuid(transition.secondGuid);
    out_.writeUInt32(transition.firstValue);
    out_.writeUInt32(transition.secondValue);
    // From version 67, all conditions are written as an array. Before that there is room for one
    // item, so only the first condition is written, or a default item when there are none.
    if (at(kConditionArrayFrom)) {
        writeGuidItems(transition.conditions);
    } else {
        writeGuidItem(transition.conditions.empty() ? studio::GuidItem{} : transition.conditions[0]);
    }
    out_.writeUInt32(transition.transitionKind);
    out_.writeUInt32(transition.kindValue);
    out_.writeFloat(transition.value);
    out_.writeUInt32(transition.lastValue);
    if (at(kStoredTransitionFlagFrom)) {
        out_.writeBool(transition.flag);
    }
    out_.endChunk();
    out_.beginChunk(chunks::kTransitionTimeline);
    // With emptyTransitionTimelines the "TRTL" chunk is still written, but holds no bytes.
    if (!options_.emptyTransitionTimelines) {
        const studio::TransitionTimeline& timeline = transition.timeline;
        out_.writeUInt32(timeline.x);
        writeGuidPairs(timeline.firstPairs);
        writeGuidItems(timeline.firstItems);
        writeGuidItems(timeline.secondItems);
        // From version 62, the timeline carries two more words, two more pair arrays and a GUID.
        if (at(kFullTransitionTimelineFrom)) {
            out_.writeUInt32(timeline.y);
            out_.writeUInt32(timeline.z);
            writeGuidPairs(timeline.secondPairs);
            writeGuidPairs(timeline.thirdPairs);
            out_.writeGuid(timeline.guid);
        }
    }
    out_.endChunk();
    out_.endChunk();
}

// The body chunk comes first, then a nested transition list with its own count, then the control
// GUIDs, all inside the timeline list.
void BankWriter::writeTimeline(const studio::Timeline& timeline) {
    out_.beginList(chunks::kTimeline);
    out_.beginChunk(chunks::kTimelineBody);
    out_.writeGuid(timeline.id);
    out_.writeGuid(timeline.secondGuid);
    writeGuidItems(timeline.firstItems);
    writeGuidItems(timeline.secondItems);
    out_.writeRecordArray(timeline.values, options_.uniformArrays,
                          [this](std::uint32_t value) { out_.writeUInt32(value); });
    // Items hold a string, so this array never uses the uniform form.
    out_.writeRecordArray(timeline.namedItems, false, [this](const studio::NamedItem& item) {
        out_.writeGuid(item.guid);
        out_.writeUInt32(item.value);
        out_.writeString(item.name);
    });
    out_.writeRecordArray(timeline.spanItems, options_.uniformArrays, [this](const studio::SpanItem& item) {
        out_.writeGuid(item.guid);
        // No count precedes these words, so each span item is its GUID followed by every word in
        // item.values.
        for (std::uint32_t value : item.values) {
            out_.writeUInt32(value);
        }
    });
    out_.endChunk();
    out_.beginList(chunks::kTransitionList);
    writeListCount(chunks::kTransitionList, timeline.transitions.size());
    for (const studio::Transition& transition : timeline.transitions) {
        writeTransition(transition);
    }
    out_.endChunk();
    writeControlGuids(timeline.controlGuids);
    out_.endChunk();
}

// A chunk holding only the GUID list, shared by timelines and PMLO objects.
void BankWriter::writeControlGuids(const studio::ModelVector<Guid>& guids) {
    out_.beginChunk(chunks::kControlGuids);
    out_.writeGuidList(guids, options_.uniformArrays);
    out_.endChunk();
}

// The body holds three GUIDs and the entries, and the control GUID chunk follows within the same
// list.
void BankWriter::writePMLO(const studio::PMLO& object) {
    out_.beginList(chunks::kPMLO);
    out_.beginChunk(chunks::kPMLOBody);
    out_.writeGuid(object.id);
    out_.writeGuid(object.secondGuid);
    out_.writeGuid(object.thirdGuid);
    writeGuidItems(object.entries);
    out_.endChunk();
    writeControlGuids(object.controlGuids);
    out_.endChunk();
}

void BankWriter::writeParameter(const studio::Parameter& parameter) {
    writeListObject(chunks::kParameter, chunks::kParameterBody, parameter, [&] {
        out_.writeGuid(parameter.id);
        out_.writeBool(parameter.firstFlag);
        out_.writeUInt32(parameter.type);
        out_.writeString(parameter.name);
        out_.writeFloat(parameter.minimum);
        out_.writeFloat(parameter.maximum);
        out_.writeFloat(parameter.defaultValue);
        out_.writeUInt32(parameter.firstValue);
        out_.writeUInt32(parameter.secondValue);
        out_.writeBool(parameter.secondFlag);
        out_.writeGuidList(parameter.guids, options_.uniformArrays);
    });
}

// Controllers, curves, mappings and modulators are plain chunks with no "PRPS".
void BankWriter::writeController(const studio::Controller& controller) {
    out_.beginChunk(chunks::kController);
    out_.writeGuid(controller.id);
    out_.writeGuid(controller.secondGuid);
    out_.writeGuid(controller.thirdGuid);
    out_.writeGuid(controller.fourthGuid);
    out_.writeUInt32(controller.value);
    out_.endChunk();
}

void BankWriter::writeCurve(const studio::Curve& curve) {
    out_.beginChunk(chunks::kCurve);
    out_.writeGuid(curve.id);
    out_.writeGuid(curve.secondGuid);
    out_.writeRecordArray(curve.points, options_.uniformArrays, [this](const studio::CurvePoint& point) {
        out_.writeUInt32(point.first);
        out_.writeUInt32(point.second);
        out_.writeFloat(point.shapeParameter);
        out_.writeUInt32(point.shape);
    });
    out_.endChunk();
}

void BankWriter::writeMapping(const studio::Mapping& mapping) {
    out_.beginChunk(chunks::kMapping);
    out_.writeGuid(mapping.id);
    out_.writeRecordArray(mapping.pairs, options_.uniformArrays, [this](const studio::MappingPair& pair) {
        out_.writeUInt32(pair.first);
        out_.writeUInt32(pair.second);
    });
    out_.endChunk();
}

// The value words sit in one record with an optional target GUID, after the identifiers and the
// kind word.
void BankWriter::writeModulator(const studio::Modulator& modulator) {
    out_.beginChunk(chunks::kModulator);
    out_.writeGuid(modulator.id);
    out_.writeGuid(modulator.secondGuid);
    out_.writeUInt32(modulator.value);
    out_.writeUInt32(modulator.modulatorKind);
    out_.beginRecord();
    // Kinds without a layout get three words, which readers pass over.
    static constexpr std::uint32_t kUnknownKindValueCount = 3;
    // Kinds below kModulatorLayoutCount take their word count from kModulatorValueCounts. Any
    // higher kind writes three words, values[0] to values[2].
    const std::uint32_t valueCount = modulator.modulatorKind < studio::kModulatorLayoutCount
                                         ? studio::kModulatorValueCounts[modulator.modulatorKind]
                                         : kUnknownKindValueCount;
    for (std::uint32_t i = 0; i < valueCount; ++i) {
        out_.writeUInt32(modulator.values[i]);
    }
    static constexpr std::uint32_t kKindWithTarget = 2;
    // Only kind 2 appends the target GUID after the value words.
    if (modulator.modulatorKind == kKindWithTarget) {
        out_.writeGuid(modulator.target);
    }
    out_.endRecord();
    out_.endChunk();
}

// Two mode words, both written raw, followed by the entry array.
void BankWriter::writePlaylist(const studio::Playlist& playlist) {
    out_.beginChunk(chunks::kPlaylist);
    out_.writeUInt32(playlist.playMode);
    out_.writeUInt32(playlist.secondMode);
    out_.writeRecordArray(playlist.entries, options_.uniformArrays, [this](const studio::PlaylistEntry& entry) {
        out_.writeGuid(entry.guid);
        out_.writeUInt32(entry.value);
    });
    out_.endChunk();
}

void BankWriter::writeInstrumentCommon(const studio::Instrument& instrument) {
    const studio::InstrumentCommon& common = instrument.common;
    out_.beginChunk(chunks::kInstrumentCommon);
    out_.writeGuid(common.firstGuid);
    for (std::uint32_t value : common.values) {
        out_.writeUInt32(value);
    }
    out_.writeBool(common.flag);
    out_.writeUInt32(common.fourthValue);
    out_.writeFloat(common.volume);
    out_.writeUInt32(common.fifthValue);
    out_.writeUInt32(common.sixthValue);
    out_.writeUInt32(common.instrumentKind);
    out_.writeUInt32(common.kindValue);
    out_.writeGuid(common.secondGuid);
    out_.writeFloat(common.scale);
    out_.writeUInt32(common.seventhValue);
    out_.writeUInt32(common.limitValue);
    writeRoutingRecord(common.routing);
    // Loops over every element of laterValues and gates each one on the matching entry of
    // kLaterInstrumentValuesFrom, in order.
    for (std::size_t i = 0; i < sizeof common.laterValues / sizeof common.laterValues[0]; ++i) {
        if (at(kLaterInstrumentValuesFrom[i])) {
            out_.writeUInt32(common.laterValues[i]);
        }
    }
    out_.endChunk();
    // "PRPS" follows "INST" inside the instrument list, not inside "INST".
    writeProperties(instrument);
}

// Order inside the list: the body chunk (GUID, then the kind's fields), the playlist chunk when
// one is given, then "INST" and "PRPS". Programmer, event, waveform and effect instruments pass no
// playlist.
void BankWriter::writeInstrument(ChunkId object, ChunkId body, const studio::Instrument& instrument,
                                 const std::function<void()>& writeBodyFields, const studio::Playlist* playlist) {
    out_.beginList(object);
    out_.beginChunk(body);
    out_.writeGuid(instrument.id);
    writeBodyFields();
    out_.endChunk();
    if (playlist != nullptr) {
        writePlaylist(*playlist);
    }
    writeInstrumentCommon(instrument);
    out_.endChunk();
}

void BankWriter::writeMultiInstrument(const studio::MultiInstrument& instrument) {
    // The multi instrument body holds only its GUID, with the playlist written after it.
    writeInstrument(chunks::kMultiInstrument, chunks::kMultiInstrumentBody, instrument, [] {}, &instrument.playlist);
}

void BankWriter::writeSPITInstrument(const studio::SPITInstrument& instrument) {
    const auto writeBodyFields = [&] {
        out_.writeUInt32(instrument.firstValue);
        out_.writeUInt32(instrument.secondValue);
        out_.writeFloat(instrument.firstPair[0]);
        out_.writeFloat(instrument.firstPair[1]);
        out_.writeUInt32(instrument.secondPair[0]);
        out_.writeUInt32(instrument.secondPair[1]);
        if (at(kSPITLastValueFrom)) {
            out_.writeUInt32(instrument.lastValue);
        }
    };
    writeInstrument(chunks::kSPITInstrument, chunks::kSPITInstrumentBody, instrument, writeBodyFields,
                    &instrument.playlist);
}

void BankWriter::writeProgrammerInstrument(const studio::ProgrammerInstrument& instrument) {
    writeInstrument(chunks::kProgrammerInstrument, chunks::kProgrammerInstrumentBody, instrument,
                    [&] { out_.writeString(instrument.text); });
}

void BankWriter::writeEventInstrument(const studio::EventInstrument& instrument) {
    writeInstrument(chunks::kEventInstrument, chunks::kEventInstrumentBody, instrument, [&] {
        out_.writeGuid(instrument.secondGuid);
        out_.writeFloat(instrument.value);
        out_.writeRecordArray(instrument.references, options_.uniformArrays,
                              [this](const studio::PropertyReference& reference) {
                                  out_.writeUInt32(reference.propertyId);
                                  out_.writeGuid(reference.guid);
                                  out_.writeFloat(reference.value);
                              });
    });
}

void BankWriter::writeWaveformInstrument(const studio::WaveformInstrument& instrument) {
    writeInstrument(chunks::kWaveformInstrument, chunks::kWaveformInstrumentBody, instrument, [&] {
        // The loading mode lives here up to version 69. From version 70 it moves into the waveform
        // record, and the shared bound means exactly one of the two places carries it.
        if (options_.formatVersion <= kInstrumentLoadingModeUpTo) {
            out_.writeUInt32(instrument.loadingMode);
        }
        out_.writeGuid(instrument.waveform);
    });
}

void BankWriter::writeEffectInstrument(const studio::EffectInstrument& instrument) {
    writeInstrument(chunks::kEffectInstrument, chunks::kEffectInstrumentBody, instrument,
                    [&] { out_.writeGuid(instrument.secondGuid); });
}

// The indices and the loading mode, when present, share one record after the waveform GUID.
void BankWriter::writeWaveform(const studio::Waveform& waveform) {
    out_.beginChunk(chunks::kWaveform);
    out_.writeGuid(waveform.id);
    out_.beginRecord();
    out_.writeUInt32(waveform.soundDataIndex);
    out_.writeUInt32(waveform.subSoundIndex);
    if (options_.formatVersion > kInstrumentLoadingModeUpTo) {
        out_.writeUInt32(waveform.loadingMode);
    }
    out_.endRecord();
    out_.endChunk();
}

}  // namespace bankwriter
