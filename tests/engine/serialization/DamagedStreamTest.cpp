// Damaged and hostile streams: each one is a FormatError of the right kind at the right offset,
// never a crash, a hang or a huge allocation.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/serialization/Array.h"
#include "engine/serialization/ClassInstance.h"
#include "engine/serialization/Reader.h"
#include "tests/engine/serialization/ReadErrors.h"
#include "tests/engine/serialization/StreamBytes.h"
#include "tests/engine/serialization/TestVectors.h"

namespace engine::nrbf {
namespace {

using test::StreamBytes;
using Code = FormatErrorCode;

// Builds binary object streams byte by byte and checks how the reader answers them. Damages()
// lists streams that must be refused, each with the error code and byte offset expected; the
// parameterized test runs once per entry, reads the bytes through test::ReadError and compares
// both. The plain tests after it stand on the border of those refusals: strings and nesting
// exactly at a limit, cycles that options allow, a nested root, a shared object. The tests share
// no state, but within a case the order of calls matters, because an expected offset is the size
// of the stream at the moment just before the suspect bytes are appended.
struct Damage {
    std::string name;
    std::vector<std::uint8_t> bytes;
    Code code;
    // Counted in bytes from the start of the stream, header included. Depending on the error it is
    // the start of a record or of a field within one, so each case pins down which.
    std::size_t offset;
    // Cases that leave this out run under the reader's default limits, with cycles refused.
    ReadOptions options = {};
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Damage. Without it a failing case would be printed as a dump of the struct's bytes.
void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

// Fills `s` with a header and an object array of `length` items, returns nothing: the caller
// goes on with the items.
StreamBytes ArrayOf(std::int32_t length) {
    StreamBytes s;
    s.Header();
    // The header takes 17 bytes (a type byte and four 32-bit numbers) and this record 9, so the
    // array record is at offset 17 and its first item at 26. The cases that expect a plain 17 rely
    // on this.
    s.U8(0x10).I32(1).I32(length);
    return s;
}

// Header + a system class "X" with one member "a" of the given binary type byte (extra info is
// the caller's).
StreamBytes OneMemberClass(const char* typeHex) {
    StreamBytes s;
    s.Header();
    // The record type 0x04 carries no library id, so after the type byte and any extra info the
    // member's value follows directly.
    s.U8(0x04).I32(1).Lps("X").I32(1).Lps("a").Hex(typeHex);
    return s;
}

std::vector<Damage> Damages() {
    std::vector<Damage> d;
    auto add = [&](std::string name, const StreamBytes& s, Code code, std::size_t offset,
                   ReadOptions options = {}) {
        // The case gets a vector of its own, so the builder may go out of scope, or the same
        // stream may be added again under other options.
        d.push_back({std::move(name), s.Bytes(), code, offset, options});
    };
    // Shared by the cases below. A case that uses it must set it anew before writing the bytes it
    // blames, or it would expect the offset of an earlier case.
    std::size_t at = 0;

    // Unknown and misplaced records.
    {
        StreamBytes s = ArrayOf(1);
        at = s.Size();
        s.U8(0x17).End();
        add("unknown_record_type_in_array", s, Code::UnknownRecordType, at);
    }
    {
        StreamBytes s;
        s.Header();
        at = s.Size();
        s.U8(0xFF);
        add("unknown_record_type_at_top_level", s, Code::UnknownRecordType, at);
    }
    {
        StreamBytes s;
        s.Header();
        at = s.Size();
        // 0x15 is a known record type that has no place here, hence UnexpectedRecord and not
        // UnknownRecordType as for 0xFF above.
        s.U8(0x15).I32(0);
        add("remoting_record", s, Code::UnexpectedRecord, at);
    }
    {
        StreamBytes s;
        s.Header();
        at = s.Size();
        s.Hex("08 08").I32(1).End();
        add("typed_primitive_at_top_level", s, Code::UnexpectedRecord, at);
    }
    {
        StreamBytes s;
        s.Header();
        at = s.Size();
        s.U8(0x09).I32(1).End();
        add("reference_at_top_level", s, Code::UnexpectedRecord, at);
    }
    {
        StreamBytes s = ArrayOf(1);
        at = s.Size();
        s.U8(0x00).Header().End();
        add("header_inside_an_array", s, Code::UnexpectedRecord, at);
    }
    {
        StreamBytes s;
        s.Header();
        s.U8(0x11).I32(1).I32(1);
        at = s.Size();
        s.U8(0x04).I32(2).Lps("System.Object").I32(0).End();
        add("class_record_in_a_string_array", s, Code::UnexpectedRecord, at);
    }
    {
        StreamBytes s = OneMemberClass("02");
        at = s.Size();
        // The run of two is also longer than the single member, but the expected code shows that
        // the kind of record is refused before its count matters.
        s.Hex("0D 02").End();
        add("null_run_in_class_members", s, Code::UnexpectedRecord, at);
    }

    // Lengths that lie.
    {
        StreamBytes s = ArrayOf(0x7FFFFFFF);
        // No items follow, yet the answer is LimitExceeded and not Truncated: the length is judged
        // before any item is read. The offset is that of the array record, not of its length
        // field.
        add("huge_object_array_length", s, Code::LimitExceeded, 17);
    }
    {
        StreamBytes s;
        s.Header();
        s.U8(0x0F).I32(1).I32(1000000).Hex("08").I32(5).End();
        // The items of a primitive array have a fixed size, so a length the remaining bytes cannot
        // hold is blamed on the record itself at 17. The string array below runs out only while
        // its second item is sought, so its offset is the end of the stream.
        add("primitive_array_longer_than_the_stream", s, Code::Truncated, 17);
    }
    {
        StreamBytes s;
        s.Header();
        s.U8(0x11).I32(1).I32(1000000);
        s.U8(0x06).I32(2).Lps("a");
        add("string_array_longer_than_its_items", s, Code::Truncated, s.Size());
    }
    {
        StreamBytes s = ArrayOf(-1);
        add("negative_array_length", s, Code::InvalidValue, 17);
    }
    {
        StreamBytes s = ArrayOf(1);
        s.U8(0x06).I32(2).U8(100).Hex("61 62 63");  // the string claims 100 bytes, holds "abc"
        // The length prefix is read without trouble, and the error points just past it, at the
        // first of the three text bytes. An error about the length itself, as in the next two
        // cases, points at the prefix.
        add("string_longer_than_the_stream", s, Code::Truncated, s.Size() - 3);
    }
    {
        StreamBytes s = ArrayOf(1);
        s.U8(0x06).I32(2);
        at = s.Size();
        // Five groups of seven bits, lowest first: four times 7F gives 28 set bits and 0F adds
        // four more, so the length is 0xFFFFFFFF, which does not fit a signed 32-bit number.
        s.Hex("FF FF FF FF 0F");
        add("string_length_beyond_31_bits", s, Code::InvalidValue, at);
    }
    {
        StreamBytes s = ArrayOf(1);
        s.U8(0x06).I32(2);
        at = s.Size();
        // Five bytes against a limit of four. The text is all there and the stream is properly
        // ended, so the limit is the sole reason to refuse it.
        s.Lps("abcde").End();
        ReadOptions small;
        small.limits.maxStringLength = 4;
        add("string_over_the_limit", s, Code::LimitExceeded, at, small);
    }
    {
        StreamBytes s;
        s.Header();
        at = s.Size();
        s.U8(0x04).I32(1).Lps("X").I32(-1);
        add("negative_member_count", s, Code::InvalidValue, at);
    }
    {
        StreamBytes s;
        s.Header();
        at = s.Size();
        // About a thousand million members is over a limit whatever the stream holds. The count of
        // 1000 in the next case passes that check and fails because the stream is too short for
        // it.
        s.U8(0x04).I32(1).Lps("X").I32(0x40000000);
        add("huge_member_count", s, Code::LimitExceeded, at);
    }
    {
        StreamBytes s;
        s.Header();
        at = s.Size();
        s.U8(0x04).I32(1).Lps("X").I32(1000).Lps("a");
        add("member_count_beyond_the_stream", s, Code::Truncated, at);
    }

    // Ids.
    {
        StreamBytes s = ArrayOf(1);
        at = s.Size();
        s.U8(0x09).I32(99).End();
        add("reference_to_an_unknown_id", s, Code::UnknownId, at);
    }
    {
        StreamBytes s;
        s.Header();
        // Id 2 is defined, but as a library. A reference looks for an object, so the id counts as
        // unknown.
        s.U8(0x0C).I32(2).Lps(test::kLibrary);
        s.U8(0x10).I32(1).I32(1);
        at = s.Size();
        s.U8(0x09).I32(2).End();
        add("reference_to_a_library_id", s, Code::UnknownId, at);
    }
    {
        StreamBytes s = ArrayOf(2);
        s.U8(0x06).I32(2).Lps("a");
        at = s.Size();
        s.U8(0x06).I32(2).Lps("b").End();
        add("duplicate_object_id", s, Code::DuplicateId, at);
    }
    {
        StreamBytes s;
        s.Header();
        s.U8(0x0C).I32(2).Lps(test::kLibrary);
        at = s.Size();
        // Repeating the same name under the same id does not make the second definition
        // acceptable.
        s.U8(0x0C).I32(2).Lps(test::kLibrary);
        add("duplicate_library_id", s, Code::DuplicateId, at);
    }
    {
        StreamBytes s = ArrayOf(1);
        at = s.Size();
        s.U8(0x01).I32(2).I32(7).End();
        add("class_with_id_of_unknown_metadata", s, Code::UnknownId, at);
    }
    {
        StreamBytes s = ArrayOf(2);
        s.U8(0x06).I32(2).Lps("a");
        at = s.Size();
        // Takes 2 as the id whose class layout is to be reused. That id exists but belongs to a
        // string, which has no layout, so the answer is the same as for an id never seen.
        s.U8(0x01).I32(3).I32(2).End();
        add("class_with_id_naming_a_string", s, Code::UnknownId, at);
    }
    {
        StreamBytes s;
        s.Header();
        s.U8(0x05).I32(1).Lps("X").I32(0);
        // Taken after the class name and the member count, because the error points at the library
        // id field and not at the start of the class record.
        at = s.Size();
        s.I32(9).End();
        add("undefined_library", s, Code::UnknownId, at);
    }
    {
        StreamBytes s;
        s.Header(5);
        s.U8(0x10).I32(1).I32(0).End();
        // That object 5 is missing can be known only once the whole stream has been read, yet the
        // error points back to offset 1, where the header names the root.
        add("root_never_defined", s, Code::UnknownId, 1);
    }
    {
        StreamBytes s;
        s.Header();
        at = s.Size();
        s.U8(0x10).I32(-1).I32(0).End();
        add("negative_id_at_top_level", s, Code::InvalidValue, at);
    }
    // A negative id belongs to a struct written in place under a struct-typed slot. In an object
    // slot a struct is boxed, an object with an id of its own, and is written back as one.
    {
        StreamBytes s = ArrayOf(1);
        at = s.Size();
        s.U8(0x04).I32(-2).Lps("X").I32(0).End();
        add("negative_id_in_an_object_array", s, Code::InvalidValue, at);
    }
    {
        StreamBytes s = OneMemberClass("02");
        at = s.Size();
        s.U8(0x04).I32(-2).Lps("Y").I32(0).End();
        add("negative_id_in_an_object_member", s, Code::InvalidValue, at);
    }
    {
        StreamBytes s = ArrayOf(1);
        at = s.Size();
        s.U8(0x06).I32(0).Lps("a").End();
        add("object_id_zero", s, Code::InvalidValue, at);
    }

    // Cycles and references that cannot be.
    {
        StreamBytes s;
        s.Header();
        s.U8(0x0C).I32(2).Lps(test::kLibrary);
        s.U8(0x05).I32(1).Lps("Demo.Holder").I32(1).Lps("s").Hex("04").Lps("Demo.S").I32(2).I32(2);
        // The struct sits in place in member "s" and is still open when its own member "back"
        // refers to it.
        s.U8(0x05).I32(-3).Lps("Demo.S").I32(1).Lps("back").Hex("02").I32(2);
        at = s.Size();
        s.U8(0x09).I32(-3).End();
        add("inline_struct_referring_to_itself", s, Code::Cycle, at);
        ReadOptions cycles;
        // Allowing cycles must not change the answer: a struct in place cannot be the target of a
        // back reference as an array can.
        cycles.allowCycles = true;
        add("inline_struct_referring_to_itself_with_cycles_allowed", s, Code::Cycle, at, cycles);
    }
    {
        StreamBytes s = ArrayOf(1);
        at = s.Size();
        s.U8(0x09).I32(1).End();
        add("array_containing_itself", s, Code::Cycle, at);
    }
    {
        StreamBytes s = ArrayOf(1);
        s.U8(0x09).I32(2);
        s.U8(0x10).I32(2).I32(1);
        // The first reference, at 26, is fine by itself. The error belongs to the one that closes
        // the loop, here at 26 + 5 + 9 = 40.
        at = s.Size();
        s.U8(0x09).I32(1).End();
        add("two_arrays_containing_each_other", s, Code::Cycle, at);
    }
    {
        StreamBytes s;
        s.Header();
        s.U8(0x0C).I32(2).Lps(test::kLibrary);
        // Both type bytes come first, then the extra info, which only the 04 of "s" has. Member
        // "t" is a plain object slot.
        s.U8(0x05).I32(1).Lps("Demo.Holder").I32(2).Lps("s").Lps("t").Hex("04 02");
        s.Lps("Demo.S").I32(2).I32(2);
        // This struct is complete before "t" refers to it, so there is no cycle. The reference is
        // refused because a struct written in place is not an object others can point to.
        s.U8(0x05).I32(-3).Lps("Demo.S").I32(1).Lps("v").Hex("00 08").I32(2).I32(4);
        at = s.Size();
        s.U8(0x09).I32(-3).End();
        add("reference_to_an_inline_struct", s, Code::InvalidValue, at);
    }
    {
        StreamBytes s;
        s.Header();
        s.U8(0x11).I32(1).I32(1);
        // The reference comes before the object it names, so its type can be checked only later.
        // The error must still point at the reference, not at the object record.
        at = s.Size();
        s.U8(0x09).I32(2);
        s.U8(0x04).I32(2).Lps("System.Object").I32(0).End();
        add("string_array_item_referring_to_an_object", s, Code::InvalidValue, at);
    }

    {
        StreamBytes s;
        s.Header();
        s.U8(0x0C).I32(2).Lps(test::kLibrary);
        s.U8(0x05)
            .I32(1)
            .Lps("Demo.Holder")
            .I32(1)
            .Lps("item")
            .Hex("04")
            .Lps("Demo.Item")
            .I32(2)
            .I32(2);
        at = s.Size();
        // A forward reference again: the mismatch shows when string 3 arrives, but the offset
        // stays with the slot that asked for it.
        s.U8(0x09).I32(3);
        s.U8(0x06).I32(3).Lps("x").End();
        add("string_in_a_class_member", s, Code::InvalidValue, at);
    }
    {
        StreamBytes s = OneMemberClass("05");  // declared object[]
        at = s.Size();
        s.U8(0x0F).I32(2).I32(1).Hex("08").I32(7).End();
        add("int_array_in_an_object_array_member", s, Code::InvalidValue, at);
    }
    {
        StreamBytes s = OneMemberClass("03");
        s.Lps("Demo.Any");
        at = s.Size();
        // A negative id is in order under this slot type, as the nesting tests show, so it is the
        // boxed integer as the member's value that is refused.
        s.U8(0x04).I32(-2).Lps("System.Int32").I32(1).Lps("m_value").Hex("00 08").I32(5).End();
        add("boxed_int_in_a_class_member", s, Code::InvalidValue, at);
    }
    {
        StreamBytes s;
        s.Header();
        s.U8(0x04).I32(1);
        // Here the offset is that of the empty name, 5 bytes into the record, whereas the library
        // case below expects the start of its record.
        at = s.Size();
        s.Lps("").I32(0).End();
        add("class_without_a_name", s, Code::InvalidValue, at);
    }
    {
        StreamBytes s;
        s.Header();
        at = s.Size();
        s.U8(0x0C).I32(2).Lps("");
        add("library_without_a_name", s, Code::InvalidValue, at);
    }

    // Null runs.
    {
        StreamBytes s = ArrayOf(2);
        at = s.Size();
        s.Hex("0D 03").End();
        add("null_run_longer_than_the_array", s, Code::InvalidValue, at);
    }
    {
        StreamBytes s = ArrayOf(2);
        at = s.Size();
        // The second run would fill both items exactly, so the run of zero is the one thing wrong
        // with this stream.
        s.Hex("0D 00").Hex("0D 02").End();
        add("short_null_run_of_zero", s, Code::InvalidValue, at);
    }
    {
        StreamBytes s = ArrayOf(2);
        at = s.Size();
        s.U8(0x0E).I32(-5).End();
        add("negative_null_run", s, Code::InvalidValue, at);
    }

    // Type codes and values.
    {
        StreamBytes s = ArrayOf(1);
        s.U8(0x08);
        at = s.Size();
        // No primitive type has code 4, so this is UnknownTypeCode. The next case uses a code that
        // does exist but cannot stand for a value here, hence InvalidValue.
        s.U8(0x04).I32(0).End();
        add("undefined_primitive_type", s, Code::UnknownTypeCode, at);
    }
    {
        StreamBytes s = ArrayOf(1);
        s.U8(0x08);
        at = s.Size();
        s.U8(0x12).Lps("a").End();
        add("string_as_a_primitive_type", s, Code::InvalidValue, at);
    }
    {
        StreamBytes s;
        s.Header();
        s.U8(0x04).I32(1).Lps("X").I32(1).Lps("a");
        at = s.Size();
        s.Hex("09").End();
        add("undefined_binary_type", s, Code::UnknownTypeCode, at);
    }
    {
        StreamBytes s;
        s.Header();
        s.U8(0x07).I32(1);
        at = s.Size();
        s.Hex("09").I32(1).I32(0).Hex("02").End();
        add("undefined_binary_array_type", s, Code::UnknownTypeCode, at);
    }
    {
        StreamBytes s = ArrayOf(1);
        s.Hex("08 01");
        at = s.Size();
        s.Hex("02").End();
        add("boolean_neither_0_nor_1", s, Code::InvalidValue, at);
    }
    {
        StreamBytes s;
        s.Header();
        s.U8(0x0F).I32(1).I32(3).Hex("01");
        at = s.Size();
        s.Hex("00 01 07").End();
        // The third item is the bad one, so the offset is that of the item and not of the array
        // record, unlike errors about the array's length.
        add("boolean_array_item_neither_0_nor_1", s, Code::InvalidValue, at + 2);
    }
    {
        StreamBytes s = ArrayOf(1);
        s.U8(0x06).I32(2);
        at = s.Size();
        // C3 opens a two-byte sequence and 28 cannot continue it. In this and the two cases below
        // the expected offset is the length prefix, not the offending byte.
        s.Hex("02 C3 28").End();
        add("string_not_utf8", s, Code::InvalidString, at);
    }
    {
        StreamBytes s = ArrayOf(1);
        s.U8(0x06).I32(2);
        at = s.Size();
        s.Hex("02 C0 AF").End();
        add("overlong_utf8", s, Code::InvalidString, at);
    }
    {
        StreamBytes s = ArrayOf(1);
        s.U8(0x06).I32(2);
        at = s.Size();
        // Three bytes of the right shape that decode to U+D800, a surrogate, which UTF-8 does not
        // allow.
        s.Hex("03 ED A0 80").End();
        add("utf8_surrogate", s, Code::InvalidString, at);
    }
    {
        StreamBytes s;
        s.Header();
        at = s.Size();
        s.U8(0x04).I32(1).Lps("X").I32(2).Lps("a").Lps("a").Hex("00 00 08 08").I32(1).I32(2).End();
        add("member_named_twice", s, Code::InvalidValue, at);
    }

    // Outside the value model.
    {
        StreamBytes s;
        s.Header();
        at = s.Size();
        s.U8(0x04)
            .I32(1)
            .Lps("X")
            .I32(1)
            .Lps("d")
            .Hex("00 06")
            .Hex("00 00 00 00 00 00 F0 3F")
            .End();
        // These streams are well formed but hold something Value cannot represent, so the code is
        // Unsupported and not InvalidValue.
        add("double_member", s, Code::Unsupported, at);
    }
    {
        StreamBytes s;
        s.Header();
        at = s.Size();
        // None of the four items is written: the shape is refused before an item is read,
        // otherwise the end record would be reported instead.
        s.U8(0x07).I32(1).Hex("02").I32(2).I32(2).I32(2).Hex("02").End();
        add("rectangular_array", s, Code::Unsupported, at);
    }
    {
        StreamBytes s;
        s.Header();
        at = s.Size();
        s.U8(0x07).I32(1).Hex("03").I32(1).I32(1).I32(5).Hex("02").Hex("0A").End();
        add("array_with_a_lower_bound", s, Code::Unsupported, at);
    }

    // Header and end.
    {
        StreamBytes s;
        s.U8(0x10).I32(1).I32(0).End();
        add("no_header", s, Code::BadHeader, 0);
    }
    {
        StreamBytes s;
        s.U8(0x00).I32(1).I32(-1).I32(2).I32(0).U8(0x10).I32(1).I32(0).End();
        add("version_2_0", s, Code::BadHeader, 0);
    }
    {
        StreamBytes s;
        s.Header(0);
        // Points at the root id field, while a missing header or a wrong version is blamed on
        // offset 0. The stream stops after the header, so the id must be checked before the next
        // record is sought.
        add("root_id_zero", s, Code::BadHeader, 1);
    }
    {
        StreamBytes s = ArrayOf(0);
        s.End().Hex("00");
        add("byte_after_the_end", s, Code::TrailingData, s.Size() - 1);
    }
    {
        StreamBytes s = ArrayOf(0);
        add("no_end_record", s, Code::Truncated, s.Size());
    }
    {
        StreamBytes s;
        add("empty_stream", s, Code::Truncated, 0);
    }

    // Limits.
    {
        StreamBytes s = ArrayOf(6);
        for (int i = 0; i < 6; ++i) s.Hex("0A");
        s.End();
        ReadOptions few;
        few.limits.maxRecords = 5;
        // The header counts too: header, array and three nulls make five records, so the sixth is
        // the fourth null, three bytes after the first item at 26.
        add("more_records_than_allowed", s, Code::LimitExceeded, 17 + 9 + 3, few);
    }
    {
        StreamBytes s = ArrayOf(3);
        s.U8(0x09).I32(2).U8(0x09).I32(3).U8(0x09).I32(4);
        std::size_t third = 0;
        for (std::int32_t id = 2; id <= 4; ++id) {
            // Noted before array 4 is written: 3 + 40 + 40 = 83 is within 100 and 123 is not, and
            // the error belongs to the array record that goes over, not to its null run.
            if (id == 4) third = s.Size();
            s.U8(0x10).I32(id).I32(40).U8(0x0E).I32(40);
        }
        s.End();
        ReadOptions few;
        few.limits.maxElements = 100;  // 3 + 40 + 40 fit, the third 40 does not
        add("more_items_than_allowed", s, Code::LimitExceeded, third, few);
    }
    {
        // One long string and many references to it: each reference would be a copy.
        StreamBytes s = ArrayOf(41);
        s.U8(0x06).I32(2).Lps(std::string(1000, 'x'));
        for (int i = 0; i < 40; ++i) {
            // With i counting from 0 this is the 40th reference. String and references together
            // give 1000 + 40 * 1000 = 41000 bytes against 40000.
            if (i == 39) at = s.Size();
            s.U8(0x09).I32(2);
        }
        s.End();
        ReadOptions small;
        small.limits.maxTextBytes = 40000;  // the string and 39 copies fit, the 40th does not
        add("text_multiplied_by_references", s, Code::LimitExceeded, at, small);
    }
    return d;
}

class DamagedStreamTest : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedStreamTest, IsAClearError) {
    const Damage& damage = GetParam();
    const auto error = test::ReadError(damage.bytes, damage.options);
    // Must stop the test here, since the lines below dereference the optional, which is empty when
    // the read succeeds.
    ASSERT_TRUE(error) << "accepted";
    EXPECT_EQ(error->Code(), damage.code) << error->what();
    EXPECT_EQ(error->Offset(), damage.offset) << error->what();
    // The offset has to be in the message as well, in decimal, so that a log line alone is enough
    // to find the damage.
    EXPECT_NE(std::string(error->what()).find("offset " + std::to_string(damage.offset)),
              std::string::npos);
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Streams, DamagedStreamTest, ::testing::ValuesIn(Damages()),
                         [](const auto& info) { return info.param.name; });

// Beside "string_over_the_limit": the limit is a length a string may have, counted in UTF-8 bytes,
// for strings and names alike.
TEST(StringLimitTest, StringsAndNamesExactlyAtTheLimitDecode) {
    ReadOptions small;
    small.limits.maxStringLength = 4;

    StreamBytes strings = ArrayOf(2);
    strings.U8(0x06).I32(2).Lps("abcd");
    strings.U8(0x06).I32(3).Lps("\xE2\x82\xAC!");  // a euro sign is three bytes
    strings.End();
    const Value array = Read(strings.Bytes(), small);
    EXPECT_EQ(array, Value(Array::Objects({"abcd", "\xE2\x82\xAC!"})));

    StreamBytes named;
    named.Header();
    // The class name, the member name and the string below are four bytes each, so a limit applied
    // one byte too early to any of them would fail the read.
    named.U8(0x04).I32(1).Lps("Abcd").I32(1).Lps("efgh").Hex("01");
    named.U8(0x06).I32(2).Lps("ijkl").End();
    const Value instance = Read(named.Bytes(), small);
    ASSERT_EQ(instance.Kind(), ValueKind::Class);
    EXPECT_EQ(instance.AsClass()->Name(), "Abcd");
    ASSERT_NE(instance.AsClass()->Find("efgh"), nullptr);
    EXPECT_EQ(instance.AsClass()->Find("efgh")->AsString(), "ijkl");
}

// Nesting: the stack holds maxDepth objects, the one after that is refused, both for inline
// records and along references.
StreamBytes NestedInlineStructs(int inlineCount) {
    StreamBytes s;
    s.Header();
    s.U8(0x04).I32(1).Lps("S").I32(1).Lps("s").Hex("03").Lps("S");
    // Each record reuses the layout of object 1 and is the value of member "s" in the one before
    // it. The ids run -2, -3, -4 and so on: negative because the structs are in place, and
    // distinct.
    for (int i = 0; i < inlineCount; ++i) s.U8(0x01).I32(-2 - i).I32(1);
    // Ends the innermost "s". The result is inlineCount + 1 nested objects.
    s.Hex("0A").End();
    return s;
}

StreamBytes ArrayChain(int arrays) {
    StreamBytes s;
    s.Header();
    for (int id = 1; id <= arrays; ++id) {
        s.U8(0x10).I32(id).I32(1);
        if (id < arrays) {
            // The next array is written after this one as a record of its own, so the stream is
            // flat and the depth appears only when references are followed.
            s.U8(0x09).I32(id + 1);
        } else {
            s.Hex("0A");
        }
    }
    s.End();
    return s;
}

TEST(DepthLimitTest, InlineNestingUpToTheLimitDecodes) {
    // The outer object and 63 structs make 64, the default depth limit. With 64 structs the
    // innermost is the 65th.
    const Value root = Read(NestedInlineStructs(63).Bytes());
    int depth = 1;
    // Counts the root as 1 and adds one per step down, until the null in the innermost struct.
    for (Value v = root; !v.AsClass()->values[0].IsNull(); v = v.AsClass()->values[0]) ++depth;
    EXPECT_EQ(depth, 64);
    const auto error = test::ReadError(NestedInlineStructs(64).Bytes());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Code(), FormatErrorCode::LimitExceeded);
}

TEST(DepthLimitTest, NestingAlongReferencesIsBoundedToo) {
    // Here the argument is the depth itself, as the chain has no extra outer object.
    EXPECT_NO_THROW(Read(ArrayChain(64).Bytes()));
    const auto error = test::ReadError(ArrayChain(65).Bytes());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Code(), FormatErrorCode::LimitExceeded);
}

TEST(CycleTest, AllowedCyclesComeBackAsBackReferences) {
    ReadOptions options;
    options.allowCycles = true;
    StreamBytes s = ArrayOf(2);
    // Array 1 holds itself and array 2, and array 2 holds array 1.
    s.U8(0x09).I32(1).U8(0x09).I32(2);
    s.U8(0x10).I32(2).I32(1).U8(0x09).I32(1).End();
    const Value root = Read(s.Bytes(), options);
    const auto outer = root.AsArray();
    EXPECT_TRUE(outer->items[0].IsBackReference());
    EXPECT_EQ(outer->items[0].AsArray(), outer);
    const auto inner = outer->items[1].AsArray();
    // Only links back to an array that is still open are marked. The link from 1 to 2 leads
    // forward and stays an ordinary one, though array 2 is part of the loop.
    EXPECT_FALSE(outer->items[1].IsBackReference());
    EXPECT_TRUE(inner->items[0].IsBackReference());
    EXPECT_EQ(inner->items[0].AsArray(), outer);
}

TEST(RootTest, RootMayBeAnyObjectEvenANestedOne) {
    StreamBytes s;
    s.Header(2);  // the string inside the array is the root; the array is then unreachable
    s.U8(0x10).I32(1).I32(1).U8(0x06).I32(2).Lps("inner").End();
    EXPECT_EQ(Read(s.Bytes()), Value("inner"));
    StreamBytes t;
    t.Header(3);
    // Array 3 is an item of array 1 and the root at once. Id 2 is never used, so gaps between ids
    // are no error.
    t.U8(0x10).I32(1).I32(1).U8(0x10).I32(3).I32(1).U8(0x08).U8(0x08).I32(5).End();
    EXPECT_EQ(Read(t.Bytes()), Value(Array::Objects({5})));
}

TEST(CycleTest, SharedObjectWithoutACycleIsNoError) {
    StreamBytes s = ArrayOf(2);
    // Both items name array 2 before it is defined. Meeting it twice is not a cycle, since it is
    // not inside itself, so the default options accept it.
    s.U8(0x09).I32(2).U8(0x09).I32(2);
    s.U8(0x11).I32(2).I32(0).End();
    const Value root = Read(s.Bytes());
    // Equal contents would not be enough: both items must be the same object, not two copies.
    EXPECT_EQ(root.AsArray()->items[0].Identity(), root.AsArray()->items[1].Identity());
}

}  // namespace
}  // namespace engine::nrbf
