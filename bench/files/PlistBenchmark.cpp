// XML property-list loading into engine containers against the raw parse of the XML library, on a generated
// level-like document of about 3 MB.
#include "engine/core/GxDictionary.h"
#include "engine/core/GxPoolManager.h"
#include "engine/core/GxPropertyList.h"

#include <benchmark/benchmark.h>
#include <tinyxml2.h>

#include <chrono>
#include <cstdio>
#include <malloc.h>
#include <string>

namespace {

constexpr std::size_t kDocumentSize = 3 * 1024 * 1024;

void appendKey(std::string& xml, const char* key) {
    xml += "<key>";
    xml += key;
    xml += "</key>";
}

void appendString(std::string& xml, const char* key, const std::string& value) {
    appendKey(xml, key);
    xml += "<string>" + value + "</string>";
}

// A level document's shape: metadata, then sprites with their placement, physics and path points.
std::string levelDocument() {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>";
    appendKey(xml, "ScenePreference");
    xml += "<dict>";
    appendString(xml, "version", "2");
    appendKey(xml, "SafeFrame");
    xml += "<true/></dict>";
    appendKey(xml, "NODES_INFO");
    xml += "<array>";
    for (int sprite = 0; xml.size() < kDocumentSize; ++sprite) {
        const std::string number = std::to_string(sprite);
        xml += "<dict>";
        appendString(xml, "UniqueName", "sprite_" + number);
        appendString(xml, "SpriteName", "world1.sheet");
        appendKey(xml, "Properties");
        xml += "<dict>";
        appendString(xml, "Position", "{" + std::to_string(sprite * 13 % 4800) + ".5," + std::to_string(sprite * 7 % 320) + "}");
        appendString(xml, "Frame", "{{0,0},{64,48}}");
        appendKey(xml, "Angle");
        xml += "<real>" + std::to_string(sprite % 360) + ".25</real>";
        appendKey(xml, "Tag");
        xml += "<integer>" + std::to_string(sprite % 18) + "</integer>";
        appendKey(xml, "IsVisible");
        xml += sprite % 5 ? "<true/>" : "<false/>";
        appendKey(xml, "ZOrder");
        xml += "<integer>" + std::to_string(sprite % 40 - 20) + "</integer>";
        xml += "</dict>";
        appendKey(xml, "PhysicProperties");
        xml += "<dict>";
        appendKey(xml, "Density");
        xml += "<real>0.2</real>";
        appendKey(xml, "Friction");
        xml += "<real>0.5</real>";
        appendKey(xml, "Type");
        xml += "<integer>2</integer>";
        appendKey(xml, "Shapes");
        xml += "<array>";
        for (int point = 0; point < 6; ++point) {
            xml += "<string>{" + std::to_string(point * 8) + "," + std::to_string(point * 3 - 9) + "}</string>";
        }
        xml += "</array></dict>";
        appendString(xml, "Notes", "checkpoint &amp; path");
        xml += "</dict>";
    }
    xml += "</array></dict></plist>\n";
    return xml;
}

const std::string& document() {
    static const std::string xml = levelDocument();
    return xml;
}

// The allocator's default fast-bin limit for 64-bit builds. Setting it again changes nothing, but the allocator
// first merges the chunks freed into its fast bins, work it would otherwise leave to whichever later
// allocation needs a large block: here, the other side's.
constexpr int kDefaultFastBinLimit = 128;

void settleFrees() {
    mallopt(M_MXFAST, kDefaultFastBinLimit);
}

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Both sides in one loop, each iteration timing a raw parse and then a load of the same document, so they see
// the same machine load and the same heap, under the allocator's default settings; "ratio" is the load's time
// over the raw parse's. Each side frees what it built, and settles those frees, inside its own timing.
void BM_XmlLoadAgainstRawParse(benchmark::State& state) {
    const std::string& xml = document();
    double rawMilliseconds = 0;
    double loadMilliseconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        {
            tinyxml2::XMLDocument parsed(true, tinyxml2::PRESERVE_WHITESPACE);
            benchmark::DoNotOptimize(parsed.Parse(xml.data(), xml.size()));
        }
        settleFrees();
        rawMilliseconds += millisecondsSince(start);

        start = std::chrono::steady_clock::now();
        gx::GxDictionary* level = gx::GxPropertyList::createDictionaryWithData(xml.data(), xml.size());
        if (!level) {
            state.SkipWithError("document did not load");
            break;
        }
        level->release();
        gx::GxPoolManager::sharedPoolManager()->pop();
        settleFrees();
        loadMilliseconds += millisecondsSince(start);
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["raw_ms"] = rawMilliseconds / iterations;
    state.counters["load_ms"] = loadMilliseconds / iterations;
    state.counters["ratio"] = loadMilliseconds / rawMilliseconds;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * xml.size()));
}
BENCHMARK(BM_XmlLoadAgainstRawParse)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
