#include "engine/serialization/Reader.h"

#include "engine/serialization/GraphBuilder.h"
#include "engine/serialization/RecordParser.h"

namespace engine::nrbf {

Value Read(std::span<const std::uint8_t> bytes, const ReadOptions& options) {
    GraphBuilder builder(options, bytes.size());
    RecordParser parser(bytes, options.limits);
    parser.Parse(builder);
    return builder.Finish(parser.RootId());
}

}  // namespace engine::nrbf
