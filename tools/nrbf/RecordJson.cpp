/*
 * Turns a binary record stream into a JSON array by letting RecordParser call back into a sink
 * that builds the tree. Simple records are appended to whichever list is current, while classes
 * and arrays wait on a stack and join their parent's list once they end. The begin and end calls
 * must therefore pair up and nest properly. The helpers at the top give primitives and wire types
 * their JSON form.
 */
#include "tools/nrbf/RecordJson.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/serialization/internal/RecordParser.h"

namespace tools::nrbf {

using namespace engine::nrbf;

namespace {

// Encodes one code point as one to four bytes: the lead byte carries the top bits, each following
// byte six more. For example, 0x20AC takes the three-byte branch and becomes E2 82 AC.
std::string Utf8(std::uint32_t codePoint) {
    std::string text;
    if (codePoint < 0x80) {
        text += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        text += static_cast<char>(0xC0 | (codePoint >> 6));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        text += static_cast<char>(0xE0 | (codePoint >> 12));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (codePoint >> 18));
        text += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    return text;
}

// JSON has no literal for NaN or the infinities, so they become plain strings here, not the
// "$float" objects of the value form.
Json Number(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return value;
}

Json PrimitiveJson(const PrimitiveValue& value) {
    const std::uint64_t bits = value.bits;
    switch (value.type) {
        case PrimitiveType::Boolean:
            return bits != 0;
        case PrimitiveType::Byte:
        case PrimitiveType::UInt16:
        case PrimitiveType::UInt32:
        case PrimitiveType::UInt64:
            return bits;
        // The signed cases narrow before converting so that the sign survives: an SByte with bits
        // 0xFF prints as -1, where the raw bits would give 255.
        case PrimitiveType::SByte:
            return static_cast<std::int8_t>(bits);
        case PrimitiveType::Int16:
            return static_cast<std::int16_t>(bits);
        case PrimitiveType::Int32:
            return static_cast<std::int32_t>(bits);
        case PrimitiveType::Int64:
        case PrimitiveType::TimeSpan:
            return static_cast<std::int64_t>(bits);
        case PrimitiveType::DateTime:
            // The top two bits are the kind and the lower 62 the ticks, so bits 0x4000000000000001
            // give ticks 1 and kind 1.
            return Json{{"ticks", bits & 0x3FFFFFFFFFFFFFFFull}, {"kind", bits >> 62}};
        case PrimitiveType::Single:
            return Number(value.AsSingle());
        case PrimitiveType::Double:
            return Number(value.AsDouble());
        case PrimitiveType::Char:
            return Utf8(static_cast<std::uint32_t>(bits));
        // A Decimal is taken from its text; the 64 bits are not used.
        case PrimitiveType::Decimal:
            return std::string(value.text);
        default:
            return nullptr;
    }
}

Json WireTypeJson(const WireType& type) {
    Json json{{"binaryType", std::string(Name(type.kind))}};
    if (type.kind == BinaryType::Primitive || type.kind == BinaryType::PrimitiveArray)
        json["primitive"] = std::string(Name(type.primitive));
    // A system class is named without a library; only the Class kind adds a libraryId as well.
    if (type.kind == BinaryType::SystemClass || type.kind == BinaryType::Class)
        json["class"] = std::string(type.className);
    if (type.kind == BinaryType::Class) json["libraryId"] = type.libraryId;
    return json;
}

class JsonSink final : public RecordSink {
public:
    // Moves the result out, so call it once, after parsing. Records still open sit in _open and
    // would not be included.
    Json Take() { return std::move(_records); }

    void Header(std::size_t offset, const HeaderInfo& header) override {
        Json json = Record(offset, RecordType::SerializationHeader);
        json["rootId"] = header.rootId;
        json["headerId"] = header.headerId;
        json["majorVersion"] = header.majorVersion;
        json["minorVersion"] = header.minorVersion;
        Add(std::move(json));
    }

    void Library(std::size_t offset, std::int32_t id, std::string_view name) override {
        Json json = Record(offset, RecordType::BinaryLibrary);
        json["libraryId"] = id;
        json["name"] = std::string(name);
        Add(std::move(json));
    }

    void ClassBegin(std::size_t offset, RecordType record, std::int32_t objectId,
                    std::int32_t metadataId, const ClassMeta& meta) override {
        Json json = Record(offset, record);
        json["objectId"] = objectId;
        // A ClassWithId record points to its layout through metadataId, so the names and types in
        // meta are not printed again.
        if (record == RecordType::ClassWithId) {
            json["metadataId"] = metadataId;
        } else {
            json["name"] = std::string(meta.name);
            Json members = Json::array();
            for (std::size_t i = 0; i < meta.memberNames.size(); ++i) {
                Json member{{"name", std::string(meta.memberNames[i])}};
                // Adds the type keys beside "name"; a record without type information lists its
                // members by name only.
                if (meta.hasTypes) member.update(WireTypeJson(meta.memberTypes[i]));
                members.push_back(std::move(member));
            }
            json["members"] = std::move(members);
            if (meta.hasLibrary) json["libraryId"] = meta.libraryId;
        }
        json["values"] = Json::array();
        Open(std::move(json), "values");
    }

    void ClassEnd() override { Close(); }

    void ArrayBegin(std::size_t offset, const ArrayInfo& array) override {
        Json json = Record(offset, array.record);
        json["objectId"] = array.objectId;
        if (array.record == RecordType::BinaryArray) {
            json["arrayType"] = std::string(Name(array.arrayType));
            json["rank"] = 1;
            json["length"] = array.length;
            json["itemType"] = WireTypeJson(array.element);
        } else {
            json["length"] = array.length;
            if (array.record == RecordType::ArraySinglePrimitive)
                json["primitive"] = std::string(Name(array.element.primitive));
        }
        json["items"] = Json::array();
        Open(std::move(json), "items");
    }

    void ArrayEnd() override { Close(); }

    // Unpacks a block of count items, each FixedSize(type) bytes, into bare values with no offset
    // of their own.
    void PrimitiveItems(std::size_t, PrimitiveType type, std::int32_t count,
                        const std::uint8_t* raw) override {
        const std::size_t size = FixedSize(type);
        for (std::int32_t i = 0; i < count; ++i) {
            PrimitiveValue value;
            value.type = type;
            // Assembles the item from little-endian bytes: 2A 01 00 00 gives 0x012A, or 298. Each
            // byte is widened to 64 bits first, because shifting a plain int by 32 or more would
            // be undefined.
            for (std::size_t b = 0; b < size; ++b)
                value.bits |= std::uint64_t{raw[static_cast<std::size_t>(i) * size + b]} << (8 * b);
            Add(PrimitiveJson(value));
        }
    }

    void String(std::size_t offset, std::int32_t objectId, std::string_view text) override {
        Json json = Record(offset, RecordType::BinaryObjectString);
        json["objectId"] = objectId;
        json["value"] = std::string(text);
        Add(std::move(json));
    }

    void Primitive(std::size_t offset, const PrimitiveValue& value, bool typedRecord) override {
        // Without a typed record the value stands bare in its parent's list; with one, the record
        // names the type itself.
        if (!typedRecord) {
            Add(PrimitiveJson(value));
            return;
        }
        Json json = Record(offset, RecordType::MemberPrimitiveTyped);
        json["primitive"] = std::string(Name(value.type));
        json["value"] = PrimitiveJson(value);
        Add(std::move(json));
    }

    void Null(std::size_t offset, RecordType record, std::int32_t count) override {
        Json json = Record(offset, record);
        // One entry can stand for a run of nulls, so "items" may hold fewer entries than "length":
        // a run of five is one object with count 5.
        if (record != RecordType::ObjectNull) json["count"] = count;
        Add(std::move(json));
    }

    void Reference(std::size_t offset, std::int32_t idRef) override {
        Json json = Record(offset, RecordType::MemberReference);
        // The id is printed as it stands and not followed, so a cyclic graph cannot cause endless
        // nesting here.
        json["idRef"] = idRef;
        Add(std::move(json));
    }

    void End(std::size_t offset) override { Add(Record(offset, RecordType::MessageEnd)); }

private:
    static Json Record(std::size_t offset, RecordType record) {
        // The ordered JSON type keeps insertion order, so offset and record print ahead of the
        // fields the callers add.
        return Json{{"offset", offset}, {"record", std::string(Name(record))}};
    }

    // The list the next record or value goes into.
    Json& Target() {
        if (_open.empty()) return _records;
        auto& [json, key] = _open.back();
        return json[key];
    }

    void Add(Json json) { Target().push_back(std::move(json)); }
    void Open(Json json, const char* key) { _open.emplace_back(std::move(json), key); }
    void Close() {
        // The record must leave the stack before Add runs, because Target picks the top entry:
        // popped first, it lands in its parent, or in _records when nothing else is open. An empty
        // stack here would be undefined behaviour.
        Json done = std::move(_open.back().first);
        _open.pop_back();
        Add(std::move(done));
    }

    Json _records = Json::array();
    // Each entry owns its unfinished record and names the list inside it to fill. The keys are
    // string literals, so the stored pointers stay valid.
    std::vector<std::pair<Json, const char*>> _open;
};

}  // namespace

Json RecordsToJson(std::span<const std::uint8_t> bytes, const Limits& limits) {
    JsonSink sink;
    RecordParser parser(bytes, limits);
    // If parsing throws, the sink is destroyed with whatever it had collected, so the caller gets
    // no partial result.
    parser.Parse(sink);
    return sink.Take();
}

}  // namespace tools::nrbf
