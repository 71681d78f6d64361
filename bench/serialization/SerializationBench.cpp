// Encode and decode of a generic save's file: one object array of 1,000 mixed elements laid out
// as a generic save lays its values out (counts, floats, ints, texts, flags, object slots, one
// class record per scene-object entry). Throughput is reported per byte of stream.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/serialization/Array.h"
#include "engine/serialization/ClassInstance.h"
#include "engine/serialization/Reader.h"
#include "engine/serialization/Surrogates.h"
#include "engine/serialization/Writer.h"

namespace {

using namespace engine::nrbf;

constexpr int kFloats = 200, kInts = 200, kTexts = 150, kFlags = 150, kSlots = 150, kEntries = 148;
// The leading 2 stands for the two counts at the head of the array: 2 + 200 + 200 + 150 + 150 +
// 150 + 148 = 1000. Changing one group without another stops the build.
static_assert(2 + kFloats + kInts + kTexts + kFlags + kSlots + kEntries == 1000);

// Every value is derived from its index, so each benchmark gets the same content and the same
// stream.
Value GenericSaveLike() {
    const std::string library = LibraryName("tarnwick.Runtime");
    // One layout object is shared by all 148 entry records, whereas the Game.Upgrade records below
    // pass their name and members on each call.
    auto entryLayout = std::make_shared<ClassLayout>();
    entryLayout->name = "tarnwick.Runtime.GameData.Saving.GenericSave+MonoSaveEntry";
    entryLayout->library = library;
    // The value member is declared as a plain object because entries hold an int, a float, a text
    // or a vector in turn.
    entryLayout->members = {{"key", DeclaredType::String()}, {"value", DeclaredType::Object()}};

    std::vector<Value> items;
    items.reserve(1000);
    // The slot and entry counts come first, ahead of the groups they describe.
    items.emplace_back(kSlots);
    items.emplace_back(kEntries);
    for (int i = 0; i < kFloats; ++i) items.emplace_back(static_cast<float>(i) * 0.37f);
    // The largest is 199 * 7919 = 1,575,881, well inside an int.
    for (int i = 0; i < kInts; ++i) items.emplace_back(i * 7919);
    // Indices 9, 19 and so on up to 149 become empty values, 15 of the 150, so the text group has
    // gaps too.
    for (int i = 0; i < kTexts; ++i)
        items.push_back(i % 10 == 9 ? Value() : Value("level_" + std::to_string(i)));
    for (int i = 0; i < kFlags; ++i) items.emplace_back(i % 3 == 0);
    for (int i = 0; i < kSlots; ++i) {
        // The five kinds take turns, which gives 30 slots of each, one of the kinds being an empty
        // value.
        switch (i % 5) {
            case 0:
                items.emplace_back(Vector3Value{1.0f * i, 2, 3});
                break;
            case 1:
                items.emplace_back(QuaternionValue{0, 0.7071f, 0, 0.7071f});
                break;
            case 2:
                items.emplace_back();
                break;
            case 3:
                items.emplace_back(ClassInstance::Make("Game.Upgrade", LibraryName("Game"),
                                                       {{"level", i}, {"owned", true}}));
                break;
            default:
                items.emplace_back(Array::Strings({"a", "b"}));
                break;
        }
    }
    for (int i = 0; i < kEntries; ++i) {
        Value data;
        // 148 entries over four kinds make 37 of each.
        switch (i % 4) {
            case 0:
                data = Value(i);
                break;
            case 1:
                data = Value(0.5f * i);
                break;
            case 2:
                data = Value("state_" + std::to_string(i));
                break;
            default:
                data = Value(Vector3Value{0, 1.0f * i, 0});
                break;
        }
        // Adding 1000 keeps the suffix at four digits, 1000 to 1147, so the keys are all different
        // and all 36 characters long.
        const std::string key = "0f8fad5b-d9cb-469f-a165-70867728" + std::to_string(1000 + i);
        items.emplace_back(ClassInstance::Make(entryLayout, {key, data}));
    }
    return Value(Array::Objects(std::move(items)));
}

// bytes_per_second is in MiB/s; the goals are in MB/s (10^6 bytes), so report those too.
void Report(benchmark::State& state, std::size_t streamBytes) {
    // Both factors are converted before multiplying, so the product is not formed in integers.
    const double bytes = static_cast<double>(state.iterations()) * static_cast<double>(streamBytes);
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
    // kIsRate divides the total by the elapsed time, and kIs1000 scales the printed figure in
    // steps of 1000 instead of 1024.
    state.counters["MB/s"] =
        benchmark::Counter(bytes, benchmark::Counter::kIsRate, benchmark::Counter::OneK::kIs1000);
    state.counters["stream_bytes"] = static_cast<double>(streamBytes);
}

void BM_Encode(benchmark::State& state) {
    const Value save = GenericSaveLike();
    // Kept outside the loop so its capacity can be reused. The size read after the loop counts as
    // one stream, which relies on WriteTo replacing the contents rather than appending.
    std::vector<std::uint8_t> buffer;
    for (auto _ : state) {
        WriteTo(save, buffer);
        benchmark::DoNotOptimize(buffer.data());
    }
    Report(state, buffer.size());
}
BENCHMARK(BM_Encode);

void BM_Decode(benchmark::State& state) {
    // Encoded once before the loop, so only reading is timed.
    const std::vector<std::uint8_t> bytes = Write(GenericSaveLike());
    for (auto _ : state) {
        // The decoded tree dies at the end of each iteration, so freeing it is part of the
        // measured time.
        Value value = Read(bytes);
        benchmark::DoNotOptimize(value);
    }
    Report(state, bytes.size());
}
BENCHMARK(BM_Decode);

// The way a save system loads its files: one reader for all of them.
void BM_DecodeReusingReader(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = Write(GenericSaveLike());
    // Lives across iterations, unlike in BM_Decode, so comparing the two shows what keeping a
    // reader is worth.
    Reader reader;
    for (auto _ : state) {
        Value value = reader.Read(bytes);
        benchmark::DoNotOptimize(value);
    }
    Report(state, bytes.size());
}
BENCHMARK(BM_DecodeReusingReader);

}  // namespace

BENCHMARK_MAIN();
