/*
 * Runs a stream from its header to its end record with a single loop that looks at the innermost
 * open frame: with none open it reads a top-level record, otherwise it goes on with the class or
 * array on top of _frames. Opening a class or a non-primitive array pushes a frame and hands
 * control back to that loop, so nesting grows the frame stack and not the call stack. ReadValue
 * matches each record it finds against the declared type of its slot. An object is registered
 * before the sink hears of it, so its id and index are known by then.
 */
#pragma once
// The parse loop of RecordParser, for the files that instantiate it for their sink.
#include <array>
#include <string>

#include "engine/serialization/internal/RecordParser.h"

namespace engine::nrbf {

namespace parse {

enum Flags : std::uint8_t {
    kKnown = 1,
    kClass = 2,
    kArray = 4,
};

// Built at compile time. Code 5 gets kKnown | kClass = 3, code 16 gets kKnown | kArray = 5, and
// code 18 stays 0, which later reads as an unknown record.
constexpr std::array<std::uint8_t, 256> MakeFlags() {
    std::array<std::uint8_t, 256> flags{};
    // The counter is an int because an 8-bit one would wrap at 255 and never end the loop.
    for (int code = 0; code < 256; ++code) {
        std::uint8_t f = 0;
        if (code <= 17 || code == 21 || code == 22) f |= kKnown;
        if (code >= 1 && code <= 5) f |= kClass;
        if (code == 7 || (code >= 15 && code <= 17)) f |= kArray;
        flags[static_cast<std::size_t>(code)] = f;
    }
    return flags;
}

// One entry for every value of a byte, so a code straight from the stream can index it without a
// range check.
inline constexpr std::array<std::uint8_t, 256> kFlags = MakeFlags();

// Which value records may stand in a slot of the declared type.
inline bool Allowed(std::uint8_t code, BinaryType declared) {
    // A reference or a single null fits whatever type is declared. Null runs and libraries are
    // turned down here, and ReadValue deals with them afterwards.
    if (code == 9 || code == 10) return true;
    const std::uint8_t f = kFlags[code];
    switch (declared) {
        case BinaryType::Object:
            return (f & (kClass | kArray)) || code == 6 || code == 8;
        case BinaryType::String:
            return code == 6;
        case BinaryType::SystemClass:
        case BinaryType::Class:
            return (f & (kClass | kArray)) != 0;
        case BinaryType::ObjectArray:
        case BinaryType::StringArray:
        case BinaryType::PrimitiveArray:
            return (f & kArray) != 0;
        // Primitive members and items carry no record code; StepClass and ReadPrimitiveItems read
        // them raw.
        case BinaryType::Primitive:
            return false;
    }
    return false;
}

[[noreturn]] void UnknownRecord(std::size_t offset, std::uint8_t code);
[[noreturn]] void Misplaced(std::size_t offset, std::uint8_t code, const char* where);
[[noreturn]] void MisplacedIn(std::size_t offset, std::uint8_t code, BinaryType declared);

}  // namespace parse

template <class Sink>
void RecordParser::ParseDirect(Sink& sink) {
    ReadHeader();
    sink.Header(0, _header);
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

template <class Sink>
bool RecordParser::ReadTopLevel(Sink& sink) {
    // Taken before the code byte is consumed, so errors and sink calls point at the start of the
    // record.
    const std::size_t offset = _in.Offset();
    const std::uint8_t code = _in.U8();
    CountRecord(offset);
    const auto record = static_cast<RecordType>(code);
    const std::uint8_t flags = parse::kFlags[code];
    if (flags & parse::kClass) {
        ReadClass(record, offset, true, sink);
    } else if (flags & parse::kArray) {
        ReadArray(record, offset, true, sink);
    } else if (record == RecordType::BinaryObjectString) {
        ReadString(offset, true, sink);
    } else if (record == RecordType::BinaryLibrary) {
        std::int32_t id;
        std::string_view name;
        ReadLibrary(offset, id, name);
        sink.Library(offset, id, name);
    } else if (record == RecordType::MessageEnd) {
        // Comes before the sink's End, so a sink that hears End knows this check has passed. An
        // end record inside an open object never gets here: ReadValue rejects it as misplaced.
        CheckAfterEnd(offset);
        sink.End(offset);
        return false;
    } else if (!(flags & parse::kKnown)) {
        parse::UnknownRecord(offset, code);
    } else {
        // Known codes that cannot stand alone, such as a second header (0) or a bare reference
        // (9).
        parse::Misplaced(offset, code, "outside of an object's members or items");
    }
    return true;
}

// Members, and items below, are read in a loop for as long as they are values of their own;
// one that opens an object (a class or an array record) pushes its frame, and the object's
// contents come first.
template <class Sink>
void RecordParser::StepClass(Sink& sink) {
    const std::size_t depth = _frames.size();
    // Unlike a reference to a frame, this one holds through the whole loop, because appending to
    // the _metas deque does not move its elements.
    const ClassMeta& meta = *_frames.back().meta;
    const std::size_t members = meta.memberTypes.size();
    do {
        // A frame is looked up afresh each time round: a nested object may have moved the stack.
        std::uint32_t& next = _frames[depth - 1].next;
        // A class without members gets here on the first pass, so its ClassEnd follows its
        // ClassBegin directly.
        if (next == members) {
            _frames.pop_back();
            sink.ClassEnd();
            return;
        }
        // Moves on before the value is read: if the value pushes a frame, `next` may dangle, and
        // this frame must already point at the following member when the parser returns to it.
        const WireType& type = meta.memberTypes[next++];
        if (type.kind == BinaryType::Primitive) {
            const std::size_t offset = _in.Offset();
            sink.Primitive(offset, ReadPrimitive(type.primitive), false);
        } else {
            // A member offers a null run no array items to fill, hence 0. `next` has already moved
            // by one, so the returned count is not needed.
            ReadValue(sink, type.kind, 0);
        }
    } while (_frames.size() == depth);
}

template <class Sink>
void RecordParser::StepArray(Sink& sink) {
    const std::size_t depth = _frames.size();
    const BinaryType declared = _frames.back().element.kind;
    do {
        std::int64_t& remaining = _frames[depth - 1].remaining;
        if (remaining == 0) {
            _frames.pop_back();
            sink.ArrayEnd();
            return;
        }
        // Copied because ReadValue may push a frame and leave `remaining` dangling. With 5 items
        // left, a null run of 3 leaves 2; a nested object counts as 1 as soon as it opens, before
        // its contents are read.
        const std::int64_t left = remaining;
        const std::int64_t consumed = ReadValue(sink, declared, left);
        _frames[depth - 1].remaining = left - consumed;
    } while (_frames.size() == depth);
}

template <class Sink>
std::int64_t RecordParser::ReadValue(Sink& sink, BinaryType declared, std::int64_t itemsLeft) {
    // Goes round again only after a library record, which fills no slot. Each one still passes
    // CountRecord, so maxRecords bounds a chain of them.
    for (;;) {
        const std::size_t offset = _in.Offset();
        const std::uint8_t code = _in.U8();
        CountRecord(offset);
        const auto record = static_cast<RecordType>(code);
        if (parse::Allowed(code, declared)) {
            switch (record) {
                case RecordType::MemberPrimitiveTyped: {
                    const PrimitiveType type = ReadPrimitiveType();
                    sink.Primitive(offset, ReadPrimitive(type), true);
                    return 1;
                }
                case RecordType::BinaryObjectString:
                    ReadString(offset, false, sink);
                    return 1;
                case RecordType::ObjectNull:
                    sink.Null(offset, record, 1);
                    return 1;
                case RecordType::MemberReference: {
                    const std::int32_t id = _in.I32();
                    CheckReference(offset, id);
                    sink.Reference(offset, id);
                    return 1;
                }
                // Allowed has left only class and array codes for this branch.
                default:
                    if (parse::kFlags[code] & parse::kClass) {
                        // Only a struct written in place under a struct-typed slot has a
                        // negative id; one in an object slot is boxed and has an id of its own.
                        const bool boxed =
                            declared != BinaryType::Class && declared != BinaryType::SystemClass;
                        ReadClass(record, offset, boxed, sink);
                    } else {
                        ReadArray(record, offset, false, sink);
                    }
                    return 1;
            }
        }
        if (record == RecordType::BinaryLibrary) {
            // A library may precede any value that needs it, even in the middle of an object.
            std::int32_t id;
            std::string_view name;
            ReadLibrary(offset, id, name);
            sink.Library(offset, id, name);
            continue;
        }
        if (record == RecordType::ObjectNullMultiple ||
            record == RecordType::ObjectNullMultiple256) {
            // Both sources fit in 32 bits, so the cast below loses nothing; the wider type matches
            // itemsLeft and the returned count.
            const std::int64_t count =
                record == RecordType::ObjectNullMultiple256 ? _in.U8() : _in.I32();
            CheckNullRun(offset, count, itemsLeft);
            sink.Null(offset, record, static_cast<std::int32_t>(count));
            return count;
        }
        if (!(parse::kFlags[code] & parse::kKnown)) parse::UnknownRecord(offset, code);
        parse::MisplacedIn(offset, code, declared);
    }
}

template <class Sink>
void RecordParser::ReadString(std::size_t offset, bool topLevel, Sink& sink) {
    const std::int32_t id = _in.I32();
    // Takes the next object index, so registrations must keep the order of the sink calls. A class
    // with id 1 whose first member is a string with id 2 gives them indices 0 and 1 if they open
    // the stream.
    RegisterObject(id, offset, IdMap::kNone, topLevel);
    sink.String(offset, id, _in.Text(_limits.maxStringLength));
}

template <class Sink>
void RecordParser::ReadClass(RecordType record, std::size_t offset, bool boxed, Sink& sink) {
    const std::int32_t objectId = _in.I32();
    std::int32_t metadataId = objectId;
    std::uint32_t meta;
    // With object id 7 and metadata id 3, the class description comes from 3 while the new object
    // is registered as 7.
    if (record == RecordType::ClassWithId) {
        metadataId = _in.I32();
        meta = ClassWithIdMeta(offset, metadataId);
    } else {
        meta = ReadClassMeta(record, offset);
    }
    // An id of -5 passes for a struct written in place but not for a boxed one; 0 is refused for
    // both.
    RegisterObject(objectId, offset, meta, boxed);
    const ClassMeta& classMeta = _metas[meta];
    // Added for each instance: a ClassWithId record is short, yet brings every member of the
    // metadata it reuses.
    AddElements(static_cast<std::int64_t>(classMeta.memberTypes.size()), offset);
    // Pushed before ClassBegin, so a stream nested too deeply fails before the sink sees an object
    // that could not be closed.
    Frame& frame = Push(offset);
    frame.isClass = true;
    frame.objectId = objectId;
    frame.meta = &classMeta;
    sink.ClassBegin(offset, record, objectId, metadataId, classMeta);
}

template <class Sink>
void RecordParser::ReadArray(RecordType record, std::size_t offset, bool topLevel, Sink& sink) {
    const ArrayInfo array = ReadArrayInfo(record, offset);
    RegisterObject(array.objectId, offset, IdMap::kNone, topLevel);
    AddElements(array.length, offset);
    // Primitive items cannot nest, so the array is read to its end here without a frame and does
    // not count towards the depth limit.
    if (array.element.kind == BinaryType::Primitive) {
        ReadPrimitiveItems(array, offset, sink);
        return;
    }
    // isClass keeps its default of false, which sends the main loop to StepArray.
    Frame& frame = Push(offset);
    frame.objectId = array.objectId;
    frame.remaining = array.length;
    frame.element = array.element;
    sink.ArrayBegin(offset, array);
}

template <class Sink>
void RecordParser::ReadPrimitiveItems(const ArrayInfo& array, std::size_t offset, Sink& sink) {
    const PrimitiveType type = array.element.primitive;
    // Zero means items of varying size, for which the check below assumes at least one byte each.
    // Dividing avoids overflow in length * size: 1000 items of 4 bytes with 399 bytes left fail,
    // as 399 / 4 = 99.
    const std::size_t size = FixedSize(type);
    const auto length = static_cast<std::size_t>(array.length);
    // Check the bytes are there before anyone reserves room for the items.
    if (length > _in.Remaining() / (size ? size : 1))
        ByteReader::Fail(FormatErrorCode::Truncated, offset,
                         std::to_string(length) + " items announced, " +
                             std::to_string(_in.Remaining()) + " bytes left");
    sink.ArrayBegin(offset, array);
    if (size != 0) {
        const std::size_t at = _in.Offset();
        const std::uint8_t* raw = _in.Take(length * size);
        // The sink gets these bytes raw, past ReadPrimitive's own boolean check, so they are
        // tested here.
        if (type == PrimitiveType::Boolean) {
            for (std::size_t i = 0; i < length; ++i)
                if (raw[i] > 1)
                    ByteReader::Fail(FormatErrorCode::InvalidValue, at + i,
                                     "boolean item not 0 or 1");
        }
        // One call for the whole block, made with a count of 0 for an empty array too.
        sink.PrimitiveItems(at, type, array.length, raw);
    } else {
        for (std::size_t i = 0; i < length; ++i) {
            const std::size_t at = _in.Offset();
            sink.Primitive(at, ReadPrimitive(type), false);
        }
    }
    // No frame was pushed, so StepArray will not make this call.
    sink.ArrayEnd();
}

}  // namespace engine::nrbf
