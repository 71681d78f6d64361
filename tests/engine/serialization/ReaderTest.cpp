// One reader decoding stream after stream: what it returned earlier stays whole whatever it reads
// next, and a decoded object lives on by itself after its reader and the rest of its graph.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/serialization/Array.h"
#include "engine/serialization/ClassInstance.h"
#include "engine/serialization/FormatError.h"
#include "engine/serialization/Reader.h"
#include "engine/serialization/Writer.h"
#include "tests/engine/serialization/TestVectors.h"

namespace engine::nrbf {
namespace {

TEST(ReaderTest, EarlierGraphsStayWholeWhileOneReaderReadsOn) {
    const std::vector<test::TestVector> vectors = test::TestVectors();
    ReadOptions options;
    options.allowCycles = true;
    Reader reader(options);
    for (int round = 0; round < 2; ++round) {
        std::vector<Value> kept;
        for (const test::TestVector& vector : vectors) {
            kept.push_back(reader.Read(vector.bytes));
            // A failed read in between must not disturb what came before or after it.
            EXPECT_THROW(reader.Read(std::span(vector.bytes).first(vector.bytes.size() - 1)),
                         FormatError);
        }
        for (std::size_t i = 0; i < vectors.size(); ++i)
            EXPECT_EQ(kept[i], vectors[i].value) << vectors[i].name << ", round " << round;
    }
    // Each graph dropped before the next read: the reader makes the next one in the same memory.
    for (const test::TestVector& vector : vectors)
        EXPECT_EQ(reader.Read(vector.bytes), vector.value) << vector.name;
}

TEST(ReaderTest, ADecodedObjectOutlivesItsReaderAndItsGraph) {
    const auto upgrade = ClassInstance::Make("Game.Upgrade", "Game", {{"level", 3}});
    const Value graph(Array::Objects({upgrade, Array::Strings({"a", "bb"}), upgrade}));
    const std::vector<std::uint8_t> bytes = Write(graph);
    std::shared_ptr<ClassInstance> instance;
    std::shared_ptr<const ClassLayout> layout;
    std::shared_ptr<Array> strings;
    {
        Reader reader;
        const Value read = reader.Read(bytes);
        const auto root = read.AsArray();
        instance = root->items[0].AsClass();
        EXPECT_EQ(root->items[2].AsClass(), instance);
        strings = root->items[1].AsArray();
        layout = instance->layout;
        instance->values[0] = Value(4);  // decoded graphs are the caller's to change
        reader.Read(bytes);              // and the reader's next graph is another graph
    }
    instance.reset();
    EXPECT_EQ(layout->name, "Game.Upgrade");
    ASSERT_EQ(layout->members.size(), 1u);
    EXPECT_EQ(layout->members[0].name, "level");
    EXPECT_EQ(Value(strings), Value(Array::Strings({"a", "bb"})));
}

// Graphs are let go on other threads while the reader reads on: the reader may not take back
// memory that another thread's graph still uses, and the last one out frees it.
TEST(ReaderTest, GraphsDroppedOnOtherThreadsWhileReadingOn) {
    const auto item = ClassInstance::Make("Demo.Item", "Demo", {{"n", 1}});
    const Value graph(Array::Objects({item, Array::Objects({item, "text"}), 2.5f}));
    const std::vector<std::uint8_t> bytes = Write(graph);
    Reader reader;
    std::vector<std::thread> threads;
    for (int i = 0; i < 16; ++i) {
        Value read = reader.Read(bytes);
        threads.emplace_back([read = std::move(read), &graph]() mutable {
            EXPECT_EQ(read, graph);
            read = Value();
        });
        EXPECT_EQ(reader.Read(bytes), graph);
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(reader.Read(bytes), graph);
}

}  // namespace
}  // namespace engine::nrbf
