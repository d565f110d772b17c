/*
 * Times the engine's core containers and its autorelease pool, each benchmark reporting throughput
 * through SetItemsProcessed. The dictionary and unordered_map benchmarks come in insert and lookup
 * pairs over the same keys from makeKeys, so each GxDictionary figure can be read against the
 * standard-library one beside it. Every benchmark creates its GxObjects with new before or inside
 * the loop and releases them after the loop.
 */
#include "engine/core/GxArray.h"
#include "engine/core/GxDictionary.h"
#include "engine/core/GxPoolManager.h"
#include "engine/core/GxString.h"

#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Each index gives one key with the number index * 7919 in it, e.g. index 3 gives
// "sprite_frame_23757.png"; the products never repeat for non-negative indices, so every key is
// distinct, and at 100000 keys the largest product, 791,900,000, fits easily in int64_t.
std::vector<std::string> makeKeys(int64_t count) {
    std::vector<std::string> keys;
    keys.reserve(static_cast<size_t>(count));
    for (int64_t index = 0; index < count; ++index) {
        keys.push_back("sprite_frame_" + std::to_string(index * 7919) + ".png");
    }
    return keys;
}

// Objects autoreleased during a frame and drained at its end, as the director does.
void BM_AutoreleasePoolChurn(benchmark::State& state) {
    // The pool pushed before the loop receives the first frame's autoreleased objects; each
    // iteration's pop plays the director's end-of-frame drain, and purgePoolManager after the loop
    // clears the shared manager for the benchmarks that follow.
    const int64_t perFrame = state.range(0);
    gx::GxPoolManager* pools = gx::GxPoolManager::sharedPoolManager();
    pools->push();
    for (auto _ : state) {
        for (int64_t index = 0; index < perFrame; ++index) {
            (new gx::GxObject())->autorelease();
        }
        pools->pop();
    }
    // One item per autoreleased object.
    state.SetItemsProcessed(state.iterations() * perFrame);
    gx::GxPoolManager::purgePoolManager();
}
BENCHMARK(BM_AutoreleasePoolChurn)->Arg(100)->Arg(10000);

void BM_GxArrayAppendRemoveLast(benchmark::State& state) {
    const int64_t count = state.range(0);
    std::vector<gx::GxObject*> objects;
    for (int64_t index = 0; index < count; ++index) {
        objects.push_back(new gx::GxObject());
    }
    gx::GxArray* array = new gx::GxArray();
    for (auto _ : state) {
        for (gx::GxObject* object : objects) {
            array->addObject(object);
        }
        // Emptying from the last index keeps each removal at the end of the array.
        while (array->count() > 0) {
            array->removeObjectAtIndex(array->count() - 1);
        }
    }
    // Counted twice: one add and one remove per object per iteration.
    state.SetItemsProcessed(state.iterations() * count * 2);
    array->release();
    for (gx::GxObject* object : objects) {
        object->release();
    }
}
BENCHMARK(BM_GxArrayAppendRemoveLast)->Arg(1000);

// Every object is added, then removed once by pointer in the order it was added; the smaller
// argument of 100 keeps this benchmark short.
void BM_GxArrayRemoveByIdentity(benchmark::State& state) {
    const int64_t count = state.range(0);
    std::vector<gx::GxObject*> objects;
    for (int64_t index = 0; index < count; ++index) {
        objects.push_back(new gx::GxObject());
    }
    gx::GxArray* array = new gx::GxArray();
    for (auto _ : state) {
        for (gx::GxObject* object : objects) {
            array->addObject(object);
        }
        for (gx::GxObject* object : objects) {
            array->removeObject(object);
        }
    }
    state.SetItemsProcessed(state.iterations() * count * 2);
    array->release();
    for (gx::GxObject* object : objects) {
        object->release();
    }
}
BENCHMARK(BM_GxArrayRemoveByIdentity)->Arg(100);

void BM_GxDictionaryInsert(benchmark::State& state) {
    const std::vector<std::string> keys = makeKeys(state.range(0));
    // One shared value is stored under every key. Each iteration builds a fresh dictionary, so
    // every insert goes into a table that starts empty.
    gx::GxObject* value = new gx::GxObject();
    for (auto _ : state) {
        gx::GxDictionary* dictionary = new gx::GxDictionary();
        for (const std::string& key : keys) {
            dictionary->setObject(value, key);
        }
        dictionary->release();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    value->release();
}
BENCHMARK(BM_GxDictionaryInsert)->Arg(1000)->Arg(100000);

void BM_UnorderedMapInsert(benchmark::State& state) {
    const std::vector<std::string> keys = makeKeys(state.range(0));
    gx::GxObject* value = new gx::GxObject();
    for (auto _ : state) {
        // Built and destroyed inside each iteration, matching the dictionary's create-and-release
        // above.
        std::unordered_map<std::string, gx::GxObject*> map;
        for (const std::string& key : keys) {
            map.emplace(key, value);
        }
        benchmark::DoNotOptimize(map);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    value->release();
}
BENCHMARK(BM_UnorderedMapInsert)->Arg(1000)->Arg(100000);

void BM_GxDictionaryLookup(benchmark::State& state) {
    const std::vector<std::string> keys = makeKeys(state.range(0));
    gx::GxObject* value = new gx::GxObject();
    // Filled once outside the timed loop, so only the lookups are measured.
    gx::GxDictionary* dictionary = new gx::GxDictionary();
    for (const std::string& key : keys) {
        dictionary->setObject(value, key);
    }
    for (auto _ : state) {
        for (const std::string& key : keys) {
            benchmark::DoNotOptimize(dictionary->objectForKey(key));
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    dictionary->release();
    value->release();
}
BENCHMARK(BM_GxDictionaryLookup)->Arg(1000)->Arg(100000);

void BM_UnorderedMapLookup(benchmark::State& state) {
    const std::vector<std::string> keys = makeKeys(state.range(0));
    gx::GxObject* value = new gx::GxObject();
    std::unordered_map<std::string, gx::GxObject*> map;
    for (const std::string& key : keys) {
        map.emplace(key, value);
    }
    for (auto _ : state) {
        for (const std::string& key : keys) {
            // Every key was inserted above, so find never returns end() here.
            benchmark::DoNotOptimize(map.find(key)->second);
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // The map keeps raw pointers and takes no reference, so the value's single release is all the
    // cleanup it needs.
    value->release();
}
BENCHMARK(BM_UnorderedMapLookup)->Arg(1000)->Arg(100000);

}  // namespace

BENCHMARK_MAIN();
