/*
 * Reads and validates the descriptive parts of a record stream: the header, libraries, class
 * descriptions, array shapes and the less common primitives. Reset must point the parser at the
 * bytes before anything is read. Libraries and class descriptions go into tables as they are met,
 * and later records find them by id, so they must come before their first use. Object references
 * may point forward, so they are only collected during the parse and checked against the finished
 * id table in CheckAfterEnd. A failed check ends in Fail, which does not return.
 */
#include "engine/serialization/internal/RecordParser.h"

#include <algorithm>
#include <string>

#include "engine/serialization/internal/RecordParserImpl.h"

namespace engine::nrbf {

namespace {

using Code = FormatErrorCode;

// Being noreturn matters to the callers: the code after a failed check uses the checked value as
// valid, with no return or else in between.
[[noreturn]] void Fail(Code code, std::size_t offset, const std::string& detail) {
    ByteReader::Fail(code, offset, detail);
}

// Two digits, high half first, so that small codes line up: 10 gives 0x0a and 31 gives 0x1f.
std::string Hex(std::uint8_t byte) {
    static const char digits[] = "0123456789abcdef";
    return std::string("0x") + digits[byte >> 4] + digits[byte & 15];
}

}  // namespace

namespace parse {

void UnknownRecord(std::size_t offset, std::uint8_t code) {
    Fail(Code::UnknownRecordType, offset, "record type " + Hex(code));
}

void Misplaced(std::size_t offset, std::uint8_t code, const char* where) {
    Fail(Code::UnexpectedRecord, offset,
         std::string(Name(static_cast<RecordType>(code))) + " " + where);
}

void MisplacedIn(std::size_t offset, std::uint8_t code, BinaryType declared) {
    Fail(Code::UnexpectedRecord, offset,
         std::string(Name(static_cast<RecordType>(code))) + " in a slot declared " +
             std::string(Name(declared)));
}

}  // namespace parse

// The sink is known here only as a RecordSink, so its calls are dispatched virtually.
void RecordParser::Parse(RecordSink& sink) {
    ParseDirect(sink);
}

RecordParser::RecordParser(std::span<const std::uint8_t> bytes, const Limits& limits)
    : _limits(limits) {
    Reset(bytes);
}

// Leaves the stream to a later Reset, which lets one parser serve many streams in turn.
RecordParser::RecordParser(const Limits& limits) : _limits(limits) {}

// Everything that belongs to one stream must be emptied here: an id or a count left over from the
// last stream would resolve references, or use up limits, in the next.
void RecordParser::Reset(std::span<const std::uint8_t> bytes) {
    _in = ByteReader(bytes);
    _header = {};
    _frames.clear();
    _metas.clear();
    _objects.clear();
    // Ids with a magnitude up to this bound live in plain vectors. For a stream of 1000 bytes that
    // is 1064; id 1065 goes to the hash map.
    _objectIds.Reset(bytes.size() + 64);
    _libraries.clear();
    _libraryIds.Reset(bytes.size() + 64);
    _references.clear();
    _records = 0;
    _elements = 0;
    // Typical streams hold an object per 20-40 bytes; a guess keeps the tables from regrowing.
    const std::size_t objects = std::min<std::size_t>(bytes.size() / 24 + 8, 4096);
    // A stream of 2400 bytes reserves 108 objects and 54 references. The cap is reached at 98112
    // bytes, and past it the tables grow on demand, which bounds the memory taken before a single
    // record has been checked.
    _objects.reserve(objects);
    _references.reserve(objects / 2);
    _frames.reserve(8);
}

// Must run first after Reset: the offsets in its errors are fixed positions from the start of the
// stream. The header id is kept but not checked.
void RecordParser::ReadHeader() {
    if (_in.Remaining() == 0) Fail(Code::Truncated, 0, "empty stream");
    if (_in.U8() != static_cast<std::uint8_t>(RecordType::SerializationHeader))
        Fail(Code::BadHeader, 0, "the stream does not start with a header record");
    CountRecord(0);
    _header.rootId = _in.I32();
    _header.headerId = _in.I32();
    _header.majorVersion = _in.I32();
    _header.minorVersion = _in.I32();
    if (_header.majorVersion != 1 || _header.minorVersion != 0)
        Fail(Code::BadHeader, 0,
             "version " + std::to_string(_header.majorVersion) + "." +
                 std::to_string(_header.minorVersion) + ", not 1.0");
    // The root id sits right behind the type byte, hence offset 1. It must be positive because
    // negative ids belong to inline values, which no reference may name either.
    if (_header.rootId <= 0) Fail(Code::BadHeader, 1, "root id " + std::to_string(_header.rootId));
}

void RecordParser::ReadLibrary(std::size_t offset, std::int32_t& id, std::string_view& name) {
    id = _in.I32();
    name = _in.Text(_limits.maxStringLength);
    if (name.empty()) Fail(Code::InvalidValue, offset, "library without a name");
    // The id is mapped to the index its name is about to get, so nothing may be added to
    // _libraries between this line and the push_back below.
    if (!_libraryIds.Insert(id, static_cast<std::uint32_t>(_libraries.size())))
        Fail(Code::DuplicateId, offset, "library id " + std::to_string(id) + " defined twice");
    _libraries.push_back(name);
}

// Libraries cannot be referred to ahead of their definition: the lookup happens at once, unlike
// that of object references.
std::string_view RecordParser::LibraryName(std::int32_t id, std::size_t offset) const {
    const std::uint32_t index = _libraryIds.Find(id);
    if (index == IdMap::kNone)
        Fail(Code::UnknownId, offset, "library id " + std::to_string(id) + " is not defined");
    return _libraries[index];
}

// Two lookups: the metadata id gives an earlier object, and that object gives the index of its
// class description in _metas. An object without a description is refused in the same way as an
// unknown id.
std::uint32_t RecordParser::ClassWithIdMeta(std::size_t offset, std::int32_t metadataId) const {
    const std::uint32_t described = _objectIds.Find(metadataId);
    if (described == IdMap::kNone || _objects[described].meta == IdMap::kNone)
        Fail(Code::UnknownId, offset,
             "metadata id " + std::to_string(metadataId) + " names no earlier class record");
    return _objects[described].meta;
}

// Reads, in stream order, the class name, the member count, the member names, the types if the
// record has them and the library id if it has one. The result is an index into _metas, as from
// ClassWithIdMeta. Names are views, so the memory behind them must outlive the table.
std::uint32_t RecordParser::ReadClassMeta(RecordType record, std::size_t offset) {
    ClassMeta meta;
    meta.index = static_cast<std::uint32_t>(_metas.size());
    meta.record = record;
    meta.name = ClassName();
    const std::int32_t count = _in.I32();
    if (count < 0) Fail(Code::InvalidValue, offset, "member count " + std::to_string(count));
    if (count > _limits.maxMembers)
        Fail(Code::LimitExceeded, offset, std::to_string(count) + " members");
    // Each member name takes at least one byte: a count beyond the bytes left is a lie.
    if (static_cast<std::size_t>(count) > _in.Remaining())
        Fail(Code::Truncated, offset, std::to_string(count) + " members announced");
    // The count sizes this allocation, so all its checks come first: two billion members announced
    // in a stream of 100 bytes fail without reserving anything.
    meta.memberNames.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i)
        meta.memberNames.push_back(_in.Text(_limits.maxStringLength));
    meta.hasTypes = record == RecordType::SystemClassWithMembersAndTypes ||
                    record == RecordType::ClassWithMembersAndTypes;
    // Sized even when the record has no types, so memberTypes always matches memberNames in
    // length; hasTypes tells whether the entries mean anything.
    meta.memberTypes.resize(static_cast<std::size_t>(count));
    if (meta.hasTypes) {
        // The stream lists the kind bytes of all members first and their details afterwards, so
        // one loop cannot do both. A primitive, a string and a class member give three kind bytes,
        // then a primitive code, nothing for the string, then a class name and a library id.
        for (auto& type : meta.memberTypes) {
            const std::size_t at = _in.Offset();
            const std::uint8_t code = _in.U8();
            if (!IsKnownBinaryType(code))
                Fail(Code::UnknownTypeCode, at, "binary type " + Hex(code));
            type.kind = static_cast<BinaryType>(code);
        }
        for (auto& type : meta.memberTypes) type = ReadTypeExtra(type.kind);
    }
    meta.hasLibrary =
        record == RecordType::ClassWithMembers || record == RecordType::ClassWithMembersAndTypes;
    if (meta.hasLibrary) {
        const std::size_t at = _in.Offset();
        meta.libraryId = _in.I32();
        meta.libraryName = LibraryName(meta.libraryId, at);
    }
    // Members are found by name; two of the same name would make that ambiguous.
    std::vector<std::string_view> sorted = meta.memberNames;
    // Sorting brings equal names together: b, a, b becomes a, b, b. It works on a copy because
    // memberNames must stay in stream order, in step with memberTypes.
    std::sort(sorted.begin(), sorted.end());
    const auto twice = std::adjacent_find(sorted.begin(), sorted.end());
    if (twice != sorted.end())
        Fail(Code::InvalidValue, offset, "member \"" + std::string(*twice) + "\" named twice");
    // Nothing has been added to _metas since meta.index was set, so that index and the one
    // returned are the same. Only a description that passed every check gets in.
    _metas.push_back(std::move(meta));
    return static_cast<std::uint32_t>(_metas.size() - 1);
}

// Reads what follows a kind byte, for class members and array items alike. Kinds that fall to the
// default have no details, and no bytes are consumed for them.
WireType RecordParser::ReadTypeExtra(BinaryType kind) {
    WireType type;
    type.kind = kind;
    switch (kind) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            type.primitive = ReadPrimitiveType();
            break;
        case BinaryType::SystemClass:
            type.className = ClassName();
            break;
        case BinaryType::Class: {
            type.className = ClassName();
            const std::size_t at = _in.Offset();
            type.libraryId = _in.I32();
            type.libraryName = LibraryName(type.libraryId, at);
            break;
        }
        default:
            break;
    }
    return type;
}

std::string_view RecordParser::ClassName() {
    const std::size_t at = _in.Offset();
    const std::string_view name = _in.Text(_limits.maxStringLength);
    if (name.empty()) Fail(Code::InvalidValue, at, "class without a name");
    return name;
}

void RecordParser::BadBoolean(std::size_t at, std::uint8_t byte) {
    Fail(Code::InvalidValue, at, "boolean " + Hex(byte));
}

void RecordParser::BadPrimitiveType(std::size_t at, std::uint8_t code) {
    // These two codes are reported as invalid values, not as unknown type codes like the rest.
    if (code == 17 || code == 18)
        Fail(Code::InvalidValue, at, "primitive type " + Hex(code) + " never types a value");
    Fail(Code::UnknownTypeCode, at, "primitive type " + Hex(code));
}

// Reads only the description of an array and leaves the input at its first item.
ArrayInfo RecordParser::ReadArrayInfo(RecordType record, std::size_t offset) {
    ArrayInfo array;
    array.record = record;
    array.objectId = _in.I32();
    if (record == RecordType::BinaryArray) {
        const std::size_t at = _in.Offset();
        const std::uint8_t shape = _in.U8();
        if (!IsKnownBinaryArrayType(shape))
            Fail(Code::UnknownTypeCode, at, "binary array type " + Hex(shape));
        array.arrayType = static_cast<BinaryArrayType>(shape);
        const std::int32_t rank = _in.I32();
        // This has to be settled before the length is read, since the code below takes exactly one
        // length and at most one lower bound. Jagged arrays pass: they have one dimension whose
        // items are arrays.
        if (rank != 1 || array.arrayType == BinaryArrayType::Rectangular ||
            array.arrayType == BinaryArrayType::RectangularOffset)
            Fail(Code::Unsupported, offset,
                 "multi-dimensional array (rank " + std::to_string(rank) + ")");
        array.length = _in.I32();
        // The offset shapes carry an extra integer before the item type. It must be consumed even
        // though only zero is accepted, or the type byte would be read from the wrong place.
        if (array.arrayType == BinaryArrayType::SingleOffset ||
            array.arrayType == BinaryArrayType::JaggedOffset) {
            array.lowerBound = _in.I32();
            if (array.lowerBound != 0)
                Fail(Code::Unsupported, offset,
                     "array with lower bound " + std::to_string(array.lowerBound));
        }
        const std::size_t typeAt = _in.Offset();
        const std::uint8_t kind = _in.U8();
        if (!IsKnownBinaryType(kind))
            Fail(Code::UnknownTypeCode, typeAt, "binary type " + Hex(kind));
        array.element = ReadTypeExtra(static_cast<BinaryType>(kind));
    } else {
        array.length = _in.I32();
        if (record == RecordType::ArraySinglePrimitive) {
            array.element.kind = BinaryType::Primitive;
            array.element.primitive = ReadPrimitiveType();
        } else {
            array.element.kind =
                record == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
        }
    }
    // The length is not compared with the bytes left, as a member count is, because one short null
    // run can stand for many items. Only maxArrayLength bounds it here.
    if (array.length < 0)
        Fail(Code::InvalidValue, offset, "array length " + std::to_string(array.length));
    if (array.length > _limits.maxArrayLength)
        Fail(Code::LimitExceeded, offset, "array length " + std::to_string(array.length));
    return array;
}

// Leaves the raw pattern in bits, to be interpreted by type; a decimal is kept as text instead.
PrimitiveValue RecordParser::ReadOtherPrimitive(PrimitiveType type) {
    PrimitiveValue value;
    value.type = type;
    const std::size_t at = _in.Offset();
    switch (type) {
        case PrimitiveType::Boolean: {
            const std::uint8_t byte = _in.U8();
            if (byte > 1) BadBoolean(at, byte);
            value.bits = byte;
            break;
        }
        case PrimitiveType::Int32:
        case PrimitiveType::Single:
            value.bits = _in.U32();
            break;
        case PrimitiveType::Char: {
            std::uint8_t bytes[4];
            bytes[0] = _in.U8();
            std::size_t length = 1;
            // The first byte alone decides how many more to read: 0xE2 means three in all, so two
            // follow. Whether they form a character is left to the decoder, which must use up
            // exactly that many.
            if (bytes[0] >= 0xF0)
                length = 4;
            else if (bytes[0] >= 0xE0)
                length = 3;
            else if (bytes[0] >= 0xC0)
                length = 2;
            for (std::size_t i = 1; i < length; ++i) bytes[i] = _in.U8();
            std::uint32_t codePoint = 0;
            if (DecodeUtf8Char(bytes, length, codePoint) != length)
                Fail(Code::InvalidString, at, "char is not UTF-8");
            value.bits = codePoint;
            break;
        }
        case PrimitiveType::Decimal:
            value.text = _in.Text(_limits.maxStringLength);
            break;
        default:
            // Reads are unsigned, so a one-byte -1 arrives as 255 and gets its sign from the type
            // later. Any size other than 1, 2 or 4 is read as eight bytes, so a type without a
            // fixed size needs a case of its own above.
            switch (FixedSize(type)) {
                case 1:
                    value.bits = _in.U8();
                    break;
                case 2:
                    value.bits = _in.U16();
                    break;
                case 4:
                    value.bits = _in.U32();
                    break;
                default:
                    value.bits = _in.U64();
                    break;
            }
            break;
    }
    return value;
}

// With 3 items left, a run of 3 passes and a run of 4 fails. Zero items left is tested first, so
// that case is reported as a misplaced run whatever its count.
void RecordParser::CheckNullRun(std::size_t offset, std::int64_t count,
                                std::int64_t itemsLeft) const {
    if (itemsLeft == 0) Fail(Code::UnexpectedRecord, offset, "null run outside an array");
    if (count <= 0) Fail(Code::InvalidValue, offset, "null run of " + std::to_string(count));
    if (count > itemsLeft)
        Fail(Code::InvalidValue, offset,
             "null run of " + std::to_string(count) + " with " + std::to_string(itemsLeft) +
                 " items left");
}

// Whether the id exists cannot be known yet, so it is stored with its offset for CheckAfterEnd.
// The open frames are searched only for negative ids, which keeps ordinary references cheap at any
// depth.
void RecordParser::CheckReference(std::size_t offset, std::int32_t id) {
    // An inline value that refers to itself can never be built: it would have to exist before
    // its own members.
    if (id < 0)
        for (const Frame& frame : _frames)
            if (frame.objectId == id)
                Fail(Code::Cycle, offset,
                     "reference to the enclosing inline value " + std::to_string(id));
    _references.push_back({id, offset});
}

void RecordParser::InvalidObjectId(std::int32_t id, std::size_t offset) const {
    Fail(Code::InvalidValue, offset, "object id " + std::to_string(id));
}

void RecordParser::DuplicateObjectId(std::int32_t id, std::size_t offset) const {
    Fail(Code::DuplicateId, offset, "object id " + std::to_string(id) + " defined twice");
}

void RecordParser::TooManyRecords(std::size_t offset) const {
    Fail(Code::LimitExceeded, offset,
         "more than " + std::to_string(_limits.maxRecords) + " records");
}

// The total runs over the whole stream, so many small arrays are bounded together: with a limit of
// 1000, ten arrays of 100 pass and one more item fails.
void RecordParser::AddElements(std::int64_t count, std::size_t offset) {
    _elements += count;
    if (_elements > _limits.maxElements)
        Fail(Code::LimitExceeded, offset,
             "more than " + std::to_string(_limits.maxElements) + " items and members");
}

void RecordParser::TooDeep(std::size_t offset) const {
    Fail(Code::LimitExceeded, offset, "nesting deeper than " + std::to_string(_limits.maxDepth));
}

// Must run after the last record, when the id table is complete. The end record is one byte long,
// so the first surplus byte is at endOffset + 1.
void RecordParser::CheckAfterEnd(std::size_t endOffset) {
    if (_in.Remaining() != 0)
        Fail(Code::TrailingData, endOffset + 1,
             std::to_string(_in.Remaining()) + " bytes after the end record");
    // References are tested in the order they were recorded, so the first bad one is reported. A
    // negative id that was never defined counts as unknown; a defined one is refused because
    // inline values cannot be shared.
    for (const PendingReference& reference : _references) {
        if (_objectIds.Find(reference.id) == IdMap::kNone)
            Fail(Code::UnknownId, reference.offset,
                 "reference to id " + std::to_string(reference.id) + ", which is never defined");
        if (reference.id < 0)
            Fail(Code::InvalidValue, reference.offset,
                 "reference to the inline value " + std::to_string(reference.id));
    }
    // The header names the root before any object has been read, so its existence can only be
    // confirmed here.
    if (_objectIds.Find(_header.rootId) == IdMap::kNone)
        Fail(Code::UnknownId, 1, "root id " + std::to_string(_header.rootId) + " is never defined");
}

}  // namespace engine::nrbf
