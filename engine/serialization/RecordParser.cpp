/*
 * Turns a byte stream into a sequence of sink calls. Parse reads the header, then loops: with no
 * frame open it reads a top-level record, otherwise it advances the innermost open class or array.
 * Opening an object pushes a frame and returns at once, so nesting costs stack entries here and
 * not calls. Ids, class layouts and references gather in tables on the way. References may point
 * forward, so whether they resolve is settled when the end record arrives.
 */
#include "engine/serialization/RecordParser.h"

#include <algorithm>
#include <string>

namespace engine::nrbf {

namespace {

using Code = FormatErrorCode;

// Does not return, which lets ReadPrimitiveType end in a call to it without a return value.
[[noreturn]] void Fail(Code code, std::size_t offset, const std::string& detail) {
    ByteReader::Fail(code, offset, detail);
}

// Two digits, high half first: 42 takes digits[2] and digits[10] and gives "0x2a".
std::string Hex(std::uint8_t byte) {
    static const char digits[] = "0123456789abcdef";
    return std::string("0x") + digits[byte >> 4] + digits[byte & 15];
}

// Code 1 (ClassWithId) reuses the layout of an earlier class record; 2 to 5 bring their own.
bool IsClassRecord(std::uint8_t code) { return code >= 1 && code <= 5; }

// 7 is the general array record, which states its shape and item type; 15 to 17 are the short
// forms for one-dimensional primitive, object and string arrays.
bool IsArrayRecord(std::uint8_t code) { return code == 7 || (code >= 15 && code <= 17); }

// Which value records may stand in a slot of the declared type.
bool Allowed(std::uint8_t code, BinaryType declared) {
    // 9 is a reference and 10 a single null. A reference may name an object further on, so the
    // type of its target is not compared with the slot here.
    if (code == 9 || code == 10) return true;
    switch (declared) {
        case BinaryType::Object:
            // 6 is a string. 8 is a boxed primitive, which brings its own type and so fits only a
            // slot declared Object.
            return IsClassRecord(code) || IsArrayRecord(code) || code == 6 || code == 8;
        case BinaryType::String: return code == 6;
        case BinaryType::SystemClass:
        // Arrays other than Object[], String[] and primitive arrays have no kind of their own and
        // are declared under a class name, so class slots take array records too.
        case BinaryType::Class: return IsClassRecord(code) || IsArrayRecord(code);
        case BinaryType::ObjectArray:
        case BinaryType::StringArray:
        case BinaryType::PrimitiveArray: return IsArrayRecord(code);
        // Primitive slots hold bare values without a record code; StepClass and ReadPrimitiveItems
        // read them without coming here.
        case BinaryType::Primitive: return false;
    }
    return false;
}

}  // namespace

RecordParser::RecordParser(std::span<const std::uint8_t> bytes, const Limits& limits)
    : _in(bytes),
      _limits(limits),
      _objectIds(bytes.size() + 64),
      _libraryIds(bytes.size() + 64) {}

// Each pass reads one top-level record, takes one step in the innermost object or closes it. The
// loop ends through an end record met with no frame open; inside an object, Allowed refuses that
// code.
void RecordParser::Parse(RecordSink& sink) {
    ReadHeader(sink);
    for (;;) {
        if (_frames.empty()) {
            if (!ReadTopLevel(sink)) break;
        } else if (_frames.back().isClass) {
            StepClass(sink);
        } else {
            StepArray(sink);
        }
    }
}

void RecordParser::ReadHeader(RecordSink& sink) {
    if (_in.Remaining() == 0) Fail(Code::Truncated, 0, "empty stream");
    if (_in.U8() != static_cast<std::uint8_t>(RecordType::SerializationHeader))
        Fail(Code::BadHeader, 0, "the stream does not start with a header record");
    // The header counts towards the record limit like any other record.
    CountRecord(0);
    _header.rootId = _in.I32();
    _header.headerId = _in.I32();
    _header.majorVersion = _in.I32();
    _header.minorVersion = _in.I32();
    if (_header.majorVersion != 1 || _header.minorVersion != 0)
        Fail(Code::BadHeader, 0,
             "version " + std::to_string(_header.majorVersion) + "." +
                 std::to_string(_header.minorVersion) + ", not 1.0");
    // Negative ids belong to inline values and zero is no id, so neither can be the root. Offset 1
    // is where the root id stands, right after the record code.
    if (_header.rootId <= 0)
        Fail(Code::BadHeader, 1, "root id " + std::to_string(_header.rootId));
    sink.Header(0, _header);
}

// Returns false for the end record alone, which is what stops Parse.
bool RecordParser::ReadTopLevel(RecordSink& sink) {
    const std::size_t offset = _in.Offset();
    const std::uint8_t code = _in.U8();
    CountRecord(offset);
    const auto record = static_cast<RecordType>(code);
    if (code == static_cast<std::uint8_t>(RecordType::MessageEnd)) {
        // Checked before the sink hears of the end: a sink that receives End can rely on the
        // references and the root being defined.
        CheckAfterEnd(offset);
        sink.End(offset);
        return false;
    }
    if (code == static_cast<std::uint8_t>(RecordType::BinaryLibrary)) {
        ReadLibrary(offset, sink);
    } else if (IsClassRecord(code)) {
        ReadClass(record, offset, true, sink);
    } else if (IsArrayRecord(code)) {
        ReadArray(record, offset, true, sink);
    } else if (code == static_cast<std::uint8_t>(RecordType::BinaryObjectString)) {
        const std::int32_t id = _in.I32();
        // kNone marks an object without a class layout, so a later ClassWithId record that names
        // this string as its metadata is refused.
        RegisterObject(id, offset, IdMap::kNone, true);
        sink.String(offset, id, _in.Text(_limits.maxStringLength));
    } else if (!IsKnownRecordType(code)) {
        // Two different errors: a code the format does not define, and a defined one that cannot
        // stand alone, such as a null or a reference.
        Fail(Code::UnknownRecordType, offset, "record type " + Hex(code));
    } else {
        Fail(Code::UnexpectedRecord, offset,
             std::string(Name(record)) + " outside of an object's members or items");
    }
    return true;
}

void RecordParser::StepClass(RecordSink& sink) {
    Frame& frame = _frames.back();
    const ClassMeta& meta = _metas[frame.meta];
    // Also true at the first step of a class without members, which then closes at once.
    if (frame.next == meta.memberTypes.size()) {
        _frames.pop_back();
        sink.ClassEnd();
        return;
    }
    // The index advances before ReadValue runs, because ReadValue may push a frame and move the
    // vector's storage, leaving `frame` dangling. `meta` stays valid: a deque keeps its elements
    // in place when it grows at the end.
    const WireType& type = meta.memberTypes[frame.next++];
    // The layout already gives the type, so the value stands in the stream without a record code.
    if (type.kind == BinaryType::Primitive) {
        const std::size_t offset = _in.Offset();
        sink.Primitive(offset, ReadPrimitive(type.primitive), false);
        return;
    }
    // Zero items left tells ReadValue that this is a member and not an array item, so it refuses a
    // null run.
    ReadValue(sink, type.kind, 0);
}

void RecordParser::StepArray(RecordSink& sink) {
    // An index and not a reference: ReadValue may push a nested frame and reallocate the vector,
    // yet the count must afterwards come off this array's frame.
    const std::size_t index = _frames.size() - 1;
    // Tested before reading, so an empty array closes without touching the stream and ReadValue
    // gets a positive count from here.
    if (_frames[index].remaining == 0) {
        _frames.pop_back();
        sink.ArrayEnd();
        return;
    }
    const BinaryType declared = _frames[index].element.kind;
    const std::int64_t consumed = ReadValue(sink, declared, _frames[index].remaining);
    // Of 5 items, a null run of 3 leaves 2. A nested object then leaves 1, although its own
    // contents are still to come: its frame is now on top and finishes first.
    _frames[index].remaining -= consumed;
}

std::int64_t RecordParser::ReadValue(RecordSink& sink, BinaryType declared,
                                     std::int64_t itemsLeft) {
    for (;;) {
        const std::size_t offset = _in.Offset();
        const std::uint8_t code = _in.U8();
        CountRecord(offset);
        const auto record = static_cast<RecordType>(code);
        if (code == static_cast<std::uint8_t>(RecordType::BinaryLibrary)) {
            // A library may precede any value that needs it, even in the middle of an object.
            ReadLibrary(offset, sink);
            // A library fills no slot, so the loop goes on to the record that does. CountRecord
            // has counted it, so the record limit bounds a chain of libraries.
            continue;
        }
        const bool nullRun = code == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple) ||
                             code == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256);
        // Handled ahead of Allowed: nulls fit whatever item type the array declares, and what
        // matters is the room left.
        if (nullRun) {
            if (itemsLeft == 0) Fail(Code::UnexpectedRecord, offset, "null run outside an array");
            // Code 13 (ObjectNullMultiple256) stores its count in one byte, the other form in
            // four.
            const std::int64_t count = code == 13 ? _in.U8() : _in.I32();
            // A run of zero would fill no item, and a negative one would make the array's
            // remaining count grow.
            if (count <= 0) Fail(Code::InvalidValue, offset, "null run of " + std::to_string(count));
            if (count > itemsLeft)
                Fail(Code::InvalidValue, offset,
                     "null run of " + std::to_string(count) + " with " +
                         std::to_string(itemsLeft) + " items left");
            sink.Null(offset, record, static_cast<std::int32_t>(count));
            return count;
        }
        if (!IsKnownRecordType(code))
            Fail(Code::UnknownRecordType, offset, "record type " + Hex(code));
        // Known codes that do not fit end here, among them a string in a class slot and an end
        // record inside an object.
        if (!Allowed(code, declared))
            Fail(Code::UnexpectedRecord, offset,
                 std::string(Name(record)) + " in a slot declared " +
                     std::string(Name(declared)));
        switch (record) {
            case RecordType::ObjectNull: sink.Null(offset, record, 1); break;
            case RecordType::MemberReference: ReadReference(offset, sink); break;
            case RecordType::BinaryObjectString: {
                const std::int32_t id = _in.I32();
                // Not top level, so a negative id is accepted.
                RegisterObject(id, offset, IdMap::kNone, false);
                sink.String(offset, id, _in.Text(_limits.maxStringLength));
                break;
            }
            case RecordType::MemberPrimitiveTyped: {
                // The type byte precedes the value. The `true` below marks a value that named its
                // own type, unlike members and array items, whose type was declared beforehand.
                const PrimitiveType type = ReadPrimitiveType();
                sink.Primitive(offset, ReadPrimitive(type), true);
                break;
            }
            default:
                if (IsClassRecord(code)) {
                    ReadClass(record, offset, false, sink);
                } else {
                    ReadArray(record, offset, false, sink);
                }
                break;
        }
        // A class or array counts as one item as soon as it is opened; Parse goes on with its
        // contents.
        return 1;
    }
}

void RecordParser::ReadLibrary(std::size_t offset, RecordSink& sink) {
    const std::int32_t id = _in.I32();
    const std::string_view name = _in.Text(_limits.maxStringLength);
    if (name.empty()) Fail(Code::InvalidValue, offset, "library without a name");
    // The map holds the position the name is about to take in _libraries, so the insertion comes
    // before the push_back.
    if (!_libraryIds.Insert(id, static_cast<std::uint32_t>(_libraries.size())))
        Fail(Code::DuplicateId, offset, "library id " + std::to_string(id) + " defined twice");
    _libraries.push_back(name);
    sink.Library(offset, id, name);
}

// Finds only libraries read so far, so a class record cannot name one that follows it. The offset
// serves the error alone.
std::string_view RecordParser::LibraryName(std::int32_t id, std::size_t offset) const {
    const std::uint32_t index = _libraryIds.Find(id);
    if (index == IdMap::kNone)
        Fail(Code::UnknownId, offset, "library id " + std::to_string(id) + " is not defined");
    return _libraries[index];
}

void RecordParser::ReadClass(RecordType record, std::size_t offset, bool topLevel,
                             RecordSink& sink) {
    const std::int32_t objectId = _in.I32();
    std::int32_t metadataId = objectId;
    std::uint32_t meta;
    if (record == RecordType::ClassWithId) {
        metadataId = _in.I32();
        // Looked up before this object's own id is registered, so a record cannot name itself as
        // its metadata. Strings and arrays are found too but have no layout, hence the second
        // test.
        const std::uint32_t described = _objectIds.Find(metadataId);
        if (described == IdMap::kNone || _objects[described].meta == IdMap::kNone)
            Fail(Code::UnknownId, offset,
                 "metadata id " + std::to_string(metadataId) + " names no earlier class record");
        meta = _objects[described].meta;
    } else {
        meta = ReadClassMeta(record, offset);
    }
    RegisterObject(objectId, offset, meta, topLevel);
    // Members count for each instance, also when the layout is reused: 1000 ClassWithId records of
    // a 50-member class add 50000.
    AddElements(static_cast<std::int64_t>(_metas[meta].memberTypes.size()), offset);
    Frame frame;
    frame.isClass = true;
    frame.objectId = objectId;
    frame.meta = meta;
    // Pushed before the sink is told, so an object beyond the depth limit is never begun there.
    Push(std::move(frame), offset);
    sink.ClassBegin(offset, record, objectId, metadataId, _metas[meta]);
}

// Reads in stream order: name, member count, member names, then types and library where the record
// kind has them. Returns the position in _metas, which the frame and the object table keep, so
// that later ClassWithId records share the layout.
std::uint32_t RecordParser::ReadClassMeta(RecordType record, std::size_t offset) {
    ClassMeta meta;
    meta.record = record;
    meta.name = ClassName();
    const std::int32_t count = _in.I32();
    if (count < 0) Fail(Code::InvalidValue, offset, "member count " + std::to_string(count));
    if (count > _limits.maxMembers)
        Fail(Code::LimitExceeded, offset, std::to_string(count) + " members");
    // Each member name takes at least one byte: a count beyond the bytes left is a lie.
    if (static_cast<std::size_t>(count) > _in.Remaining())
        Fail(Code::Truncated, offset, std::to_string(count) + " members announced");
    meta.memberNames.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i)
        meta.memberNames.push_back(_in.Text(_limits.maxStringLength));
    meta.hasTypes = record == RecordType::SystemClassWithMembersAndTypes ||
                    record == RecordType::ClassWithMembersAndTypes;
    // One entry for each member even when the record has no types. Those entries keep the defaults
    // of WireType, and StepClass can still index them by member.
    meta.memberTypes.resize(static_cast<std::size_t>(count));
    if (meta.hasTypes) {
        // All kind codes come first and the extras follow in the same order, hence two passes.
        // Kinds Primitive, String, Class are three code bytes, then one primitive type byte, then
        // a class name with its library id.
        for (auto& type : meta.memberTypes) {
            const std::size_t at = _in.Offset();
            const std::uint8_t code = _in.U8();
            if (!IsKnownBinaryType(code)) Fail(Code::UnknownTypeCode, at, "binary type " + Hex(code));
            type.kind = static_cast<BinaryType>(code);
        }
        for (auto& type : meta.memberTypes) type = ReadTypeExtra(type.kind);
    }
    meta.hasLibrary = record == RecordType::ClassWithMembers ||
                      record == RecordType::ClassWithMembersAndTypes;
    if (meta.hasLibrary) {
        const std::size_t at = _in.Offset();
        meta.libraryId = _in.I32();
        meta.libraryName = LibraryName(meta.libraryId, at);
    }
    // Members are found by name; two of the same name would make that ambiguous.
    std::vector<std::string_view> sorted = meta.memberNames;
    // Sorts a copy, because memberNames must keep the order in which the values arrive. Sorting
    // puts equal names side by side, where adjacent_find sees them.
    std::sort(sorted.begin(), sorted.end());
    const auto twice = std::adjacent_find(sorted.begin(), sorted.end());
    if (twice != sorted.end())
        Fail(Code::InvalidValue, offset, "member \"" + std::string(*twice) + "\" named twice");
    _metas.push_back(std::move(meta));
    return static_cast<std::uint32_t>(_metas.size() - 1);
}

// Reads what follows a kind code: a primitive type byte, a class name, or a class name and library
// id. The remaining kinds have nothing after them, and reading anything there would shift the rest
// of the record.
WireType RecordParser::ReadTypeExtra(BinaryType kind) {
    WireType type;
    type.kind = kind;
    switch (kind) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray: type.primitive = ReadPrimitiveType(); break;
        case BinaryType::SystemClass: type.className = ClassName(); break;
        case BinaryType::Class: {
            type.className = ClassName();
            const std::size_t at = _in.Offset();
            type.libraryId = _in.I32();
            type.libraryName = LibraryName(type.libraryId, at);
            break;
        }
        default: break;
    }
    return type;
}

// Used for class records and for declared slot types alike, so neither can have an empty class
// name.
std::string_view RecordParser::ClassName() {
    const std::size_t at = _in.Offset();
    const std::string_view name = _in.Text(_limits.maxStringLength);
    if (name.empty()) Fail(Code::InvalidValue, at, "class without a name");
    return name;
}

PrimitiveType RecordParser::ReadPrimitiveType() {
    const std::size_t at = _in.Offset();
    const std::uint8_t code = _in.U8();
    if (IsValuePrimitiveType(code)) return static_cast<PrimitiveType>(code);
    // 17 and 18 stand for null and string in the format's list of primitive types. They are
    // defined codes but cannot type a value, so they get a different error from unknown ones.
    if (code == 17 || code == 18)
        Fail(Code::InvalidValue, at, "primitive type " + Hex(code) + " never types a value");
    Fail(Code::UnknownTypeCode, at, "primitive type " + Hex(code));
}

void RecordParser::ReadArray(RecordType record, std::size_t offset, bool topLevel,
                             RecordSink& sink) {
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
        // Jagged arrays pass: they have one dimension, and their items are arrays with records of
        // their own. With the rank fixed at 1, exactly one length follows.
        if (rank != 1 || array.arrayType == BinaryArrayType::Rectangular ||
            array.arrayType == BinaryArrayType::RectangularOffset)
            Fail(Code::Unsupported, offset,
                 "multi-dimensional array (rank " + std::to_string(rank) + ")");
        array.length = _in.I32();
        // Only the offset shapes store a lower bound. Reading one for the others would swallow the
        // item type and the bytes after it.
        if (array.arrayType == BinaryArrayType::SingleOffset ||
            array.arrayType == BinaryArrayType::JaggedOffset) {
            array.lowerBound = _in.I32();
            if (array.lowerBound != 0)
                Fail(Code::Unsupported, offset,
                     "array with lower bound " + std::to_string(array.lowerBound));
        }
        const std::size_t typeAt = _in.Offset();
        const std::uint8_t kind = _in.U8();
        if (!IsKnownBinaryType(kind)) Fail(Code::UnknownTypeCode, typeAt, "binary type " + Hex(kind));
        // A BinaryArray may declare primitive items too; they then take the same path below as
        // those of ArraySinglePrimitive.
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
    if (array.length < 0)
        Fail(Code::InvalidValue, offset, "array length " + std::to_string(array.length));
    // The length of an object or string array cannot be held against the bytes left, since a null
    // run of five bytes may fill a great many items. This limit and the total in AddElements bound
    // it instead.
    if (array.length > _limits.maxArrayLength)
        Fail(Code::LimitExceeded, offset, "array length " + std::to_string(array.length));
    RegisterObject(array.objectId, offset, IdMap::kNone, topLevel);
    AddElements(array.length, offset);
    // Primitive items are read in one go without a frame, so such an array does not count towards
    // the nesting depth.
    if (array.element.kind == BinaryType::Primitive) {
        ReadPrimitiveItems(array, offset, sink);
        return;
    }
    Frame frame;
    frame.objectId = array.objectId;
    frame.remaining = array.length;
    frame.element = array.element;
    // As for classes, the depth check comes before the sink sees the array.
    Push(std::move(frame), offset);
    sink.ArrayBegin(offset, array);
}

void RecordParser::ReadPrimitiveItems(const ArrayInfo& array, std::size_t offset,
                                      RecordSink& sink) {
    const PrimitiveType type = array.element.primitive;
    // Zero for types whose items vary in length, such as Char; these take at least one byte each,
    // so the check below divides by 1. Dividing the bytes left, rather than multiplying the
    // length, cannot overflow: 10 items of 8 bytes with 79 bytes left fail because 79 / 8 is 9.
    const std::size_t size = FixedSize(type);
    const auto length = static_cast<std::size_t>(array.length);
    // Check the bytes are there before anyone reserves room for the items.
    if (length > _in.Remaining() / std::max<std::size_t>(size, 1))
        Fail(Code::Truncated, offset,
             std::to_string(length) + " items announced, " + std::to_string(_in.Remaining()) +
                 " bytes left");
    sink.ArrayBegin(offset, array);
    if (size != 0) {
        const std::size_t at = _in.Offset();
        const std::uint8_t* raw = _in.Take(length * size);
        // The block goes to the sink as raw bytes, so the rule of ReadPrimitive that a boolean is
        // 0 or 1 has to be applied here.
        if (type == PrimitiveType::Boolean) {
            for (std::size_t i = 0; i < length; ++i)
                if (raw[i] > 1) Fail(Code::InvalidValue, at + i, "boolean " + Hex(raw[i]));
        }
        sink.PrimitiveItems(at, type, array.length, raw);
    } else {
        // Where an item ends is known only after reading it, so these reach the sink one by one.
        for (std::size_t i = 0; i < length; ++i) {
            const std::size_t at = _in.Offset();
            sink.Primitive(at, ReadPrimitive(type), false);
        }
    }
    sink.ArrayEnd();
}

// The result carries the raw pattern in `bits`, a Single as its 32 bits and a Char as its code
// point. Decimal travels as text and is kept as text.
PrimitiveValue RecordParser::ReadPrimitive(PrimitiveType type) {
    PrimitiveValue value;
    value.type = type;
    const std::size_t at = _in.Offset();
    switch (type) {
        case PrimitiveType::Boolean: {
            const std::uint8_t byte = _in.U8();
            if (byte > 1) Fail(Code::InvalidValue, at, "boolean " + Hex(byte));
            value.bits = byte;
            break;
        }
        case PrimitiveType::Char: {
            std::uint8_t bytes[4];
            bytes[0] = _in.U8();
            std::size_t length = 1;
            // The first byte tells the length: 0xC3 gives 2, so one more byte is read, and 0xC3
            // 0xA9 decodes to 0xE9. A first byte below 0xC0 gives 1.
            if (bytes[0] >= 0xF0) length = 4;
            else if (bytes[0] >= 0xE0) length = 3;
            else if (bytes[0] >= 0xC0) length = 2;
            for (std::size_t i = 1; i < length; ++i) bytes[i] = _in.U8();
            std::uint32_t codePoint = 0;
            // The decoder must use exactly the bytes taken, otherwise the lead byte and its
            // followers do not form one character.
            if (DecodeUtf8Char(bytes, length, codePoint) != length)
                Fail(Code::InvalidString, at, "char is not UTF-8");
            value.bits = codePoint;
            break;
        }
        case PrimitiveType::Decimal: value.text = _in.Text(_limits.maxStringLength); break;
        default:
            switch (FixedSize(type)) {
                case 1: value.bits = _in.U8(); break;
                case 2: value.bits = _in.U16(); break;
                case 4: value.bits = _in.U32(); break;
                default: value.bits = _in.U64(); break;
            }
            break;
    }
    return value;
}

void RecordParser::ReadReference(std::size_t offset, RecordSink& sink) {
    const std::int32_t id = _in.I32();
    // An inline value that refers to itself can never be built: it would have to exist before
    // its own members.
    for (const Frame& frame : _frames)
        if (frame.objectId == id && id < 0)
            Fail(Code::Cycle, offset,
                 "reference to the enclosing inline value " + std::to_string(id));
    // Kept with its own offset, so that a failure found at the end still points at the reference.
    _references.push_back({id, offset});
    sink.Reference(offset, id);
}

void RecordParser::RegisterObject(std::int32_t id, std::size_t offset, std::uint32_t meta,
                                  bool topLevel) {
    // Zero is never an id. Negative ids are for inline values: -3 passes for a member's value and
    // fails at top level.
    if (id == 0 || (topLevel && id < 0))
        Fail(Code::InvalidValue, offset, "object id " + std::to_string(id));
    // Classes, arrays and strings share this one id space. The map holds the index the entry is
    // about to get in _objects, so both must grow together.
    if (!_objectIds.Insert(id, static_cast<std::uint32_t>(_objects.size())))
        Fail(Code::DuplicateId, offset, "object id " + std::to_string(id) + " defined twice");
    _objects.push_back({offset, meta});
}

void RecordParser::CountRecord(std::size_t offset) {
    // With a limit of 100 the 101st record fails.
    if (++_records > _limits.maxRecords)
        Fail(Code::LimitExceeded, offset, "more than " + std::to_string(_limits.maxRecords) + " records");
}

void RecordParser::AddElements(std::int64_t count, std::size_t offset) {
    // A running total over the whole stream: many arrays that each keep within maxArrayLength can
    // still exceed it together.
    _elements += count;
    if (_elements > _limits.maxElements)
        Fail(Code::LimitExceeded, offset,
             "more than " + std::to_string(_limits.maxElements) + " items and members");
}

void RecordParser::Push(Frame frame, std::size_t offset) {
    // With a maxDepth of 2, two frames may be open and the third push fails.
    if (static_cast<int>(_frames.size()) >= _limits.maxDepth)
        Fail(Code::LimitExceeded, offset, "nesting deeper than " + std::to_string(_limits.maxDepth));
    _frames.push_back(std::move(frame));
}

void RecordParser::CheckAfterEnd(std::size_t endOffset) {
    if (_in.Remaining() != 0)
        Fail(Code::TrailingData, endOffset + 1,
             std::to_string(_in.Remaining()) + " bytes after the end record");
    for (const PendingReference& reference : _references) {
        // The id table is complete by now, so forward references resolve as well as backward ones.
        if (_objectIds.Find(reference.id) == IdMap::kNone)
            Fail(Code::UnknownId, reference.offset,
                 "reference to id " + std::to_string(reference.id) + ", which is never defined");
        // The id exists but belongs to an inline value, which has no identity that others could
        // refer to.
        if (reference.id < 0)
            Fail(Code::InvalidValue, reference.offset,
                 "reference to the inline value " + std::to_string(reference.id));
    }
    if (_objectIds.Find(_header.rootId) == IdMap::kNone)
        Fail(Code::UnknownId, 1, "root id " + std::to_string(_header.rootId) + " is never defined");
}

}  // namespace engine::nrbf
