#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "soundbank/BankModel.h"
#include "tools/bankwriter/ChunkWriter.h"

namespace bankwriter {

namespace studio = soundkit::studio;

// What to write and which faults to put in. The defaults give a well-formed bank.
struct BankWriterOptions {
    std::uint32_t formatVersion = 80;
    // 0 writes the format version again.
    std::uint32_t compatibleVersion = 0;
    // "FMT " of one u32 (the compatible version is then implied).
    bool shortFormatChunk = false;
    bool omitFormatChunk = false;
    // Write the outermost container as a "LIST" instead of a "RIFF".
    bool formAsList = false;
    ChunkId formType = soundkit::studio::chunkId("FEV ");
    // Added to the stored "RIFF" size; a positive value claims more than the file holds.
    std::int64_t riffSizeAdjust = 0;
    bool omitPadding = false;
    // Record arrays whose elements all have one size carry it once.
    bool uniformArrays = true;
    // Write mode words as given, without the old coding of banks up to version 58.
    bool rawModes = false;
    // Per list type: added to the true object count in "LCNT".
    std::map<ChunkId, std::int32_t> listCountAdjust;
    // List types whose "LCNT" is left out.
    std::set<ChunkId> omittedListCounts;
    // Chunks (plain ids or container types) left out with everything inside them.
    std::set<ChunkId> omittedChunks;
    // Records of the event array that banks up to version 59 carry and readers pass over.
    std::uint32_t oldEventRecordCount = 0;
    // Write every "TRTL" with no data.
    bool emptyTransitionTimelines = false;
    // Called before each member of the project list with its id, to put stray chunks in.
    std::function<void(ChunkWriter&, ChunkId)> beforeProjectMember;
    // Called after the project list, inside the form, to place data there (sample banks).
    std::function<void(ChunkWriter&)> afterProject;
    // Link arrays of the path table as 3-byte values (1) or u32 words (0).
    std::uint32_t stringTableLayout = 1;
};

// Writes a bank file from a bank model, field by field at the chosen format version, with the
// same version gates as the reader. Fields that a version does not carry are not written.
class BankWriter {
public:
    explicit BankWriter(BankWriterOptions options = {});

    std::vector<std::uint8_t> write(const studio::BankModel& bank);

    // Pieces, for tests that assemble a chunk tree by hand.
    ChunkWriter& out() { return out_; }
    std::uint32_t version() const { return options_.formatVersion; }
    void writeProject(const studio::BankModel& bank);
    void writeBankInfo(const studio::BankModel& bank);
    void writeBus(const studio::Bus& bus);
    void writeVCA(const studio::VCA& vca);
    void writeSnapshot(const studio::Snapshot& snapshot);
    void writeBuiltinEffect(const studio::BuiltinEffect& effect);
    void writePluginEffect(const studio::PluginEffect& effect);
    void writeSendEffect(const studio::SendEffect& effect);
    void writeSCEFEffect(const studio::SCEFEffect& effect);
    void writeEvent(const studio::Event& event);
    void writeTimeline(const studio::Timeline& timeline);
    void writeTransition(const studio::Transition& transition);
    void writePMLO(const studio::PMLO& object);
    void writeParameter(const studio::Parameter& parameter);
    void writeController(const studio::Controller& controller);
    void writeCurve(const studio::Curve& curve);
    void writeMapping(const studio::Mapping& mapping);
    void writeModulator(const studio::Modulator& modulator);
    void writeMultiInstrument(const studio::MultiInstrument& instrument);
    void writeSPITInstrument(const studio::SPITInstrument& instrument);
    void writeProgrammerInstrument(const studio::ProgrammerInstrument& instrument);
    void writeEventInstrument(const studio::EventInstrument& instrument);
    void writeWaveformInstrument(const studio::WaveformInstrument& instrument);
    void writeEffectInstrument(const studio::EffectInstrument& instrument);
    void writeWaveform(const studio::Waveform& waveform);
    void writeProperties(const studio::ModelObject& owner);
    void writeRoutingRecord(const studio::RoutingRecord& routing);
    void writeMode(std::uint32_t mode);

    // An object list: LIST of `listType`, "LCNT" (with the knobs), then each object.
    template <typename Object>
    void writeList(ChunkId listType, const studio::ObjectArray<Object>& objects,
                   void (BankWriter::*writeObject)(const Object&)) {
        beforeMember(listType);
        out_.beginList(listType);
        writeListCount(listType, objects.size());
        for (const auto& object : objects) {
            (this->*writeObject)(*object);
        }
        out_.endChunk();
    }

private:
    void beforeMember(ChunkId id);
    void writeListCount(ChunkId listType, std::size_t count);
    bool at(std::uint32_t firstVersion) const { return options_.formatVersion >= firstVersion; }
    void writeStrip(const studio::MixerStrip& strip);
    // LIST of `object` holding the body chunk, then the owner's "PRPS".
    void writeListObject(ChunkId object, ChunkId body, const studio::ModelObject& owner,
                         const std::function<void()>& writeBodyFields);
    // Before version `listFrom` the object is one plain chunk of its id, without "PRPS".
    void writeListOrPlainObject(std::uint32_t listFrom, ChunkId object, ChunkId body, const studio::ModelObject& owner,
                                const std::function<void()>& writeBodyFields);
    // The body every listed effect shares: identifier, mode, the kind's own fields, then the gated flag.
    void writeEffectBody(ChunkId body, const studio::Effect& effect, const std::function<void()>& writeKindFields);
    // LIST of `object`: body chunk (identifier, then the kind's fields), the playlist when the kind
    // has one, "INST" and "PRPS".
    void writeInstrument(ChunkId object, ChunkId body, const studio::Instrument& instrument,
                         const std::function<void()>& writeBodyFields, const studio::Playlist* playlist = nullptr);
    void writeInstrumentCommon(const studio::Instrument& instrument);
    void writePlaylist(const studio::Playlist& playlist);
    void writeGuidItem(const studio::GuidItem& item);
    void writeGuidItems(const studio::ModelVector<studio::GuidItem>& items);
    void writeGuidPairs(const studio::ModelVector<studio::GuidPair>& pairs);
    void writeParameterValues(const studio::ModelVector<studio::EffectParameterValue>& values);
    void writeControlGuids(const studio::ModelVector<Guid>& guids);
    void writeProjectTail(const studio::BankModel& bank);

    BankWriterOptions options_;
    ChunkWriter out_;
};

// Writes `bank` with `options` in one call.
std::vector<std::uint8_t> writeBank(const studio::BankModel& bank, const BankWriterOptions& options = {});

}  // namespace bankwriter
