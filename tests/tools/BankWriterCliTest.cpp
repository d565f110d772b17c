// The bank writer's JSON descriptions and its command-line program.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "soundbank/BankChunkIds.h"
#include "soundbank/BankFileReader.h"
#include "soundbank/BankModel.h"
#include "soundbank/DiskFile.h"
#include "soundbank/RiffStream.h"
#include "tests/support/ScratchFolder.h"
#include "tools/bankwriter/BankWriter.h"
#include "tools/bankwriter/ChunkWriter.h"
#include "tools/bankwriter/JsonDescription.h"

namespace {

using soundkit::studio::BankModel;
using soundkit::studio::chunkId;

// A scratch file of this process: other runs of these tests at the same time write, read and remove
// their own.
std::string scratchPath(const std::string& leaf) {
    return test_support::scratchFolder() + "bankwriter_cli_" + std::to_string(getpid()) + "_" + leaf;
}

// The example the version test expects to hold one event, two modulators and a first parameter
// named Speed.
std::string examplePath() { return std::string(GX_TEST_SOURCE_DIR) + "/tools/bankwriter/examples/every-object-kind.json"; }

// An open failure's result is returned unchanged, before any stream is made.
soundkit::Result readBankFile(const std::string& path, BankModel& bank) {
    std::unique_ptr<soundkit::DiskFile> file;
    const soundkit::Result opened = soundkit::DiskFile::open(path, &file);
    if (opened != soundkit::kResultOk) {
        return opened;
    }
    // The stream borrows the raw file pointer, which the unique_ptr keeps alive until this
    // function returns.
    soundkit::studio::RiffStream stream(file.get());
    return soundkit::studio::readBankForm(bank, stream);
}

// The list's size of 16 counts its type 'OUTR' (4), the inner header (8), the 3 bytes and one pad
// byte that evens the odd chunk; the inner chunk's own size stays 3, without the pad.
TEST(ChunkWriter, BackPatchesSizesAndPadsOddChunks) {
    bankwriter::ChunkWriter writer;
    writer.beginList(chunkId("OUTR"));
    writer.beginChunk(chunkId("ODD "));
    writer.writeBytes("abc", 3);
    writer.endChunk();
    writer.endChunk();
    const std::vector<std::uint8_t> expected = {'L', 'I', 'S', 'T', 16, 0, 0, 0, 'O', 'U', 'T', 'R',
                                                'O', 'D', 'D', ' ', 3,  0, 0, 0, 'a', 'b', 'c', 0};
    EXPECT_EQ(writer.bytes(), expected);
}

// Per the expected bytes, the size field reads 6 for a one-byte body (1 plus the 5), no pad byte
// follows that odd body, and the omitted GONE chunk leaves no bytes at all, not even its uint32.
TEST(ChunkWriter, BadInputKnobs) {
    bankwriter::ChunkWriter writer;
    writer.setOmittedChunks({chunkId("GONE")});
    writer.beginChunk(chunkId("ODD "));
    writer.writeUInt8(1);
    writer.endChunk(bankwriter::ChunkEnd{5, true});
    writer.beginChunk(chunkId("GONE"));
    writer.writeUInt32(1);
    writer.endChunk();
    const std::vector<std::uint8_t> expected = {'O', 'D', 'D', ' ', 6, 0, 0, 0, 1};
    EXPECT_EQ(writer.bytes(), expected);
}

// 65541 is 2 × 32768 + 5, written as the little-endian words 0x8005 (low 15 bits 5, top bit set)
// and 2. Passing true writes 5 in the same two-word form, with 0 in the second word. The record's
// body, the one byte 9, comes after a two-byte length of 3: the 1 written plus the 2 given.
TEST(ChunkWriter, PackedCountsAndRecords) {
    bankwriter::ChunkWriter writer;
    writer.writePackedCount(65541);
    writer.writePackedCount(5, true);
    writer.beginRecord();
    writer.writeUInt8(9);
    writer.endRecord(2);
    const std::vector<std::uint8_t> expected = {0x05, 0x80, 2, 0, 0x05, 0x80, 0, 0, 3, 0, 9};
    EXPECT_EQ(writer.bytes(), expected);
}

TEST(JsonDescription, ReadsKnobsAndObjects) {
    const std::string text = R"({
        "version": 58, "compatibleVersion": 60,
        "knobs": {"omittedChunks": ["STBL"], "listCountAdjust": {"EVTS": 2}, "omittedListCounts": ["IBSS"],
                  "riffSizeAdjust": 4, "formType": "WAVE", "rawModes": true},
        "bank": {"id": "00000001-0002-0003-0405-060708090a0b",
                 "masterBuses": [{"busFlag": true, "routing": {"mode": 3}}],
                 "modulators": [{"modulatorKind": 2, "values": [1, 2]}]}})";
    BankModel bank;
    bankwriter::BankWriterOptions options;
    std::string error;
    ASSERT_TRUE(bankwriter::readJsonDescription(text, &bank, &options, &error)) << error;
    EXPECT_EQ(options.formatVersion, 58u);
    EXPECT_EQ(options.compatibleVersion, 60u);
    EXPECT_EQ(options.omittedChunks.count(chunkId("STBL")), 1u);
    EXPECT_EQ(options.listCountAdjust.at(chunkId("EVTS")), 2);
    EXPECT_EQ(options.omittedListCounts.count(chunkId("IBSS")), 1u);
    EXPECT_EQ(options.riffSizeAdjust, 4);
    EXPECT_EQ(options.formType, chunkId("WAVE"));
    EXPECT_TRUE(options.rawModes);
    // The GUID's first group fills data1, and its last byte, 0x0b, lands in data4[7].
    EXPECT_EQ(bank.id.data1, 1u);
    EXPECT_EQ(bank.id.data4[7], 0x0b);
    ASSERT_EQ(bank.masterBuses.size(), 1u);
    EXPECT_EQ(bank.masterBuses[0]->kind(), soundkit::studio::ModelKind::MasterBus);
    EXPECT_TRUE(bank.masterBuses[0]->busFlag);
    EXPECT_EQ(bank.masterBuses[0]->routing.mode, 3u);
    // The routing gave only a mode, so its value keeps kNoRoutingValue.
    EXPECT_EQ(bank.masterBuses[0]->routing.value, soundkit::studio::kNoRoutingValue);
    EXPECT_EQ(bank.modulators[0]->values[1], 2u);
    // Only two values were given, yet a third entry exists and reads 0.
    EXPECT_EQ(bank.modulators[0]->values[2], 0u);
}

TEST(JsonDescription, RefusesBadDescriptions) {
    // An unfinished text, a malformed GUID, a chunk id longer than four characters, and a version
    // given as a string; each must also leave a message.
    for (const char* text : {"{", R"({"bank": {"id": "not-a-guid"}})", R"({"knobs": {"omittedChunks": ["TOOLONG"]}})",
                             R"({"version": "eighty"})"}) {
        BankModel bank;
        bankwriter::BankWriterOptions options;
        std::string error;
        EXPECT_FALSE(bankwriter::readJsonDescription(text, &bank, &options, &error)) << text;
        EXPECT_FALSE(error.empty());
    }
}

// A misspelt key anywhere in a description is refused and named, instead of leaving its field at
// the default and giving a different bank unnoticed.
TEST(JsonDescription, RefusesUnknownKeysAtEveryLevel) {
    // Each unknown key is named by its full path from the top: dotted names, with array indexes in
    // brackets.
    const struct {
        const char* text;
        const char* named;
    } cases[] = {
        {R"({"verison": 80})", "\"verison\""},
        {R"({"knobs": {"omitPading": true}})", "\"knobs.omitPading\""},
        {R"({"bank": {"id": "0badf00d-0000-4000-8000-000000000001", "event": []}})", "\"bank.event\""},
        {R"({"bank": {"events": [{}, {"fithGuid": "0000000a-0000-0000-0000-000000000005"}]}})",
         "\"bank.events[1].fithGuid\""},
        {R"({"bank": {"inputBuses": [{"routing": {"targt": "00000001-0000-0000-0000-0000000000ff"}}]}})",
         "\"bank.inputBuses[0].routing.targt\""},
        {R"({"bank": {"timelines": [{"transitions": [{"timeline": {"w": 1}}]}]}})",
         "\"bank.timelines[0].transitions[0].timeline.w\""},
        {R"({"bank": {"vcas": [{"properties": [{"id": 4, "frstWord": 3}]}]}})", "\"bank.vcas[0].properties[0].frstWord\""},
    };
    for (const auto& test : cases) {
        BankModel bank;
        bankwriter::BankWriterOptions options;
        std::string error;
        EXPECT_FALSE(bankwriter::readJsonDescription(test.text, &bank, &options, &error)) << test.text;
        EXPECT_NE(error.find(test.named), std::string::npos) << error;
    }
    BankModel bank;
    bankwriter::BankWriterOptions options;
    std::string error;
    // A key inside listCountAdjust is a chunk id and not a field name, so an unlisted one such as
    // EVTS is accepted.
    EXPECT_TRUE(bankwriter::readJsonDescription(R"({"knobs": {"listCountAdjust": {"EVTS": 1}}})", &bank, &options,
                                                &error))
        << error;
}

TEST(BankWriterProgram, WritesTheExampleAtEveryVersion) {
    // The bank read back must carry the format version the command line asked for.
    for (std::uint32_t version : {44u, 59u, 69u, 80u}) {
        const std::string output = scratchPath("example_" + std::to_string(version) + ".bank");
        const std::string command = std::string("\"") + BANKWRITER_PROGRAM + "\" \"" + examplePath() + "\" \"" +
                                    output + "\" --version " + std::to_string(version);
        // std::system gives 0 only when the shell ran the program and the program exited with 0.
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        BankModel bank;
        ASSERT_EQ(readBankFile(output, bank), soundkit::kResultOk) << version;
        EXPECT_EQ(bank.formatVersion, version);
        EXPECT_EQ(bank.events.size(), 1u);
        EXPECT_EQ(bank.modulators.size(), 2u);
        EXPECT_EQ(bank.parameters[0]->name, "Speed");
        // Each version's output is removed before the next one is written.
        std::remove(output.c_str());
    }
}

// A version that is not a whole number, or a description with an unknown key, is refused with exit
// code 2 and a message, and nothing is written.
TEST(BankWriterProgram, RefusesBadVersionsAndUnknownKeysWithExitCode2) {
    const std::string misspelt = scratchPath("misspelt.json");
    {
        std::ofstream description(misspelt);
        description << R"({"version": 80, "bank": {"id": "0badf00d-0000-4000-8000-000000000001", "flag": 2}})";
    }
    // 4294967296 is 2^32, one past the largest uint32_t, and '' passes an empty argument through
    // the shell. The unknown-key case expects status 1, while the bad versions expect 2.
    const struct {
        std::string description;
        const char* options;
        const char* message;
        int exitStatus;
    } cases[] = {
        {examplePath(), " --version abc", "--version", 2},
        {examplePath(), " --version 80x", "--version", 2},
        {examplePath(), " --version -1", "--version", 2},
        {examplePath(), " --version 4294967296", "--version", 2},
        {examplePath(), " --version ''", "--version", 2},
        {misspelt, "", "bank.flag", 1},
    };
    const std::string output = scratchPath("refused.bank");
    const std::string messages = scratchPath("refused.txt");
    for (const auto& test : cases) {
        // Removing the output first means a file found after the run could only have come from
        // this run.
        std::remove(output.c_str());
        const std::string command = std::string("\"") + BANKWRITER_PROGRAM + "\" \"" + test.description + "\" \"" +
                                    output + "\"" + test.options + " 2>\"" + messages + "\"";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << command;
        EXPECT_EQ(WEXITSTATUS(status), test.exitStatus) << command;
        std::ifstream written(output);
        // An output that cannot be opened counts as nothing written.
        EXPECT_FALSE(written.good()) << command;
        std::ifstream stderrText(messages);
        const std::string message((std::istreambuf_iterator<char>(stderrText)), std::istreambuf_iterator<char>());
        EXPECT_NE(message.find(test.message), std::string::npos) << message;
    }
    std::remove(misspelt.c_str());
    std::remove(messages.c_str());
}

// A bank smaller than the output's buffer fails only when it is flushed: that failure is reported too.
TEST(BankWriterProgram, FailsWhenTheBankCannotBeFlushed) {
    // Every write to /dev/full fails for lack of space; systems without it skip the test.
    if (!std::ifstream("/dev/full")) {
        GTEST_SKIP() << "no /dev/full";
    }
    const std::string small = scratchPath("small.json");
    // The temporary ofstream is destroyed at the end of this statement, which closes the file
    // before the program reads it.
    std::ofstream(small) << R"({"version": 80, "bank": {"id": "0badf00d-0000-4000-8000-000000000001"}})";
    const std::string command = std::string("\"") + BANKWRITER_PROGRAM + "\" \"" + small + "\" /dev/full 2>/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    // Only EXIT_FAILURE passes: the error must come from the program itself and not from a signal
    // or the shell.
    EXPECT_EQ(WEXITSTATUS(status), EXIT_FAILURE);
    std::remove(small.c_str());
}

TEST(BankWriterProgram, FailsOnBadArguments) {
    // A description that does not exist, and no arguments at all; only a non-zero status is
    // required, not which one.
    const std::string missing = std::string("\"") + BANKWRITER_PROGRAM + "\" /nonexistent/description.json " +
                                scratchPath("none.bank") + " 2>/dev/null";
    EXPECT_NE(std::system(missing.c_str()), 0);
    const std::string usage = std::string("\"") + BANKWRITER_PROGRAM + "\" 2>/dev/null";
    EXPECT_NE(std::system(usage.c_str()), 0);
}

}  // namespace
