/*
 * Decodes a stream by letting a parser drive a graph builder, which then hands over the root
 * value. The working parts live behind one pointer, so moving a Reader leaves their addresses
 * unchanged. The free function makes a Reader for a single stream.
 */
#include "engine/serialization/Reader.h"

#include <utility>

#include "engine/serialization/internal/GraphBuilder.h"
#include "engine/serialization/internal/RecordParser.h"

namespace engine::nrbf {

struct Reader::Parts {
    explicit Parts(ReadOptions readOptions)
        : options(std::move(readOptions)), parser(options.limits), builder(options) {}

    // Declared first: members are built in this order, and the other two are built from it.
    ReadOptions options;
    RecordParser parser;
    GraphBuilder builder;  // holds a reference to `options`: Parts never moves
};

Reader::Reader(ReadOptions options) : _parts(std::make_unique<Parts>(std::move(options))) {}
Reader::~Reader() = default;
Reader::Reader(Reader&&) noexcept = default;
Reader& Reader::operator=(Reader&&) noexcept = default;

const ReadOptions& Reader::Options() const {
    return _parts->options;
}

Value Reader::Read(std::span<const std::uint8_t> bytes) {
    // Its destructor runs on return and on a throw alike, after Finish has made the result.
    struct ClearAfterwards {
        GraphBuilder& builder;
        ~ClearAfterwards() { builder.Clear(); }
    } clear{_parts->builder};
    _parts->builder.Reset(bytes.size());  // first: it makes the graph's memory
    _parts->parser.Reset(bytes);
    _parts->parser.ParseDirect(_parts->builder);
    return _parts->builder.Finish(_parts->parser);
}

Value Read(std::span<const std::uint8_t> bytes, const ReadOptions& options) {
    return Reader(options).Read(bytes);
}

}  // namespace engine::nrbf
