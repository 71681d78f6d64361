// libFuzzer target for the reader. Any input must end in a value or a FormatError; what decodes
// must write back (the writer accepts every graph the reader makes) and read back equal.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>
#include <vector>

#include "engine/serialization/FormatError.h"
#include "engine/serialization/Reader.h"
#include "engine/serialization/Writer.h"
#include "engine/serialization/internal/RecordParser.h"

namespace {

using namespace engine::nrbf;

// The record layer through its virtual interface, as the inspector tool uses it.
class CountingSink final : public RecordSink {
public:
    void ClassBegin(std::size_t, RecordType, std::int32_t, std::int32_t,
                    const ClassMeta&) override {
        ++events;
    }
    void ClassEnd() override { ++events; }
    void ArrayBegin(std::size_t, const ArrayInfo&) override { ++events; }
    void ArrayEnd() override { ++events; }
    void PrimitiveItems(std::size_t, PrimitiveType, std::int32_t, const std::uint8_t*) override {
        ++events;
    }
    void String(std::size_t, std::int32_t, std::string_view) override { ++events; }
    void Primitive(std::size_t, const PrimitiveValue&, bool) override { ++events; }
    void Null(std::size_t, RecordType, std::int32_t) override { ++events; }
    void Reference(std::size_t, std::int32_t) override { ++events; }
    long events = 0;
};

void CheckRoundTrip(const Value& value, const ReadOptions& options) {
    const std::vector<std::uint8_t> written = Write(value);
    // A rewritten stream can be larger than the input (references to strings become copies),
    // so the second read is allowed more records and items; the graph itself is no larger.
    ReadOptions roomy = options;
    roomy.limits.maxRecords = 1 << 30;
    roomy.limits.maxElements = std::int64_t{1} << 40;
    if (!(Read(written, roomy) == value)) std::abort();
}

// One reader for every input, as a save system keeps one: each graph it returned must stay whole
// while it reads on, whether the caller kept the previous graph or not.
void CheckReusedReader(std::span<const std::uint8_t> bytes) {
    static Reader reader([] {
        ReadOptions options;
        options.allowCycles = true;
        return options;
    }());
    static Value kept;
    static std::vector<std::uint8_t> keptBytes;
    try {
        Value value = reader.Read(bytes);
        if (!(Read(bytes, reader.Options()) == value)) std::abort();
        if (!keptBytes.empty() && !(Read(keptBytes, reader.Options()) == kept)) std::abort();
        if (bytes.size() % 2 == 0) {
            kept = std::move(value);
            keptBytes.assign(bytes.begin(), bytes.end());
        }
    } catch (const FormatError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    for (const bool cycles : {false, true}) {
        ReadOptions options;
        options.allowCycles = cycles;
        try {
            CheckRoundTrip(Read(bytes, options), options);
        } catch (const FormatError&) {
        }
    }
    CheckReusedReader(bytes);
    try {
        CountingSink sink;
        RecordParser(bytes, Limits{}).Parse(sink);
    } catch (const FormatError&) {
    }
    return 0;
}
