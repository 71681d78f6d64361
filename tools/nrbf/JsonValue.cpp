/*
 * Turns a graph of values into JSON and back. Encoding takes two passes: the first counts how
 * often each object is reached, the second writes the tree and labels just those met more than
 * once. Decoding builds objects as it walks the JSON, leaves a null wherever a $ref stands, and
 * ties those slots to their objects once all labels are known. Type names go through one pair of
 * functions in both directions. ParseText scans the raw text before parsing, because an oversized
 * integer can no longer be told from a float afterwards.
 */
#include "tools/nrbf/JsonValue.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/serialization/Array.h"
#include "engine/serialization/ClassInstance.h"
#include "engine/serialization/internal/BackReferences.h"

namespace tools::nrbf {

using namespace engine::nrbf;

namespace {

// The shortest decimal that reads back as the same float, so that 0.1f prints as 0.1 and not as
// the double nearest to it.
Json FloatToJson(float value) {
    // JSON has no literal for these and the library would dump them as null, so they go out as the
    // tagged object that ToFloat reads back.
    if (std::isnan(value)) return Json{{"$float", "NaN"}};
    if (std::isinf(value)) return Json{{"$float", value > 0 ? "Infinity" : "-Infinity"}};
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    *result.ptr = '\0';
    // Going back through a double keeps this a floating-point JSON number. 1.0f gives the text "1"
    // but is stored as 1.0 and dumped with a fraction, so it is read back as a float and not as an
    // Int32.
    return Json(std::strtod(text, nullptr));
}

// Gives the child slots of an array or class, or null for a value without slots and for one whose
// object is gone. The pointer does not keep the object alive: the graph must outlive its use.
std::vector<Value>* SlotsOf(const Value& value) {
    if (value.Kind() == ValueKind::Array) {
        const auto array = value.AsArray();
        return array ? &array->items : nullptr;
    }
    if (value.Kind() == ValueKind::Class) {
        const auto instance = value.AsClass();
        return instance ? &instance->values : nullptr;
    }
    return nullptr;
}

// One encoder serves one graph: the counts taken in the constructor decide which objects Encode
// labels, so both must be given the same root and the graph must not change in between.
class Encoder {
public:
    explicit Encoder(const Value& root) { CountReferences(root); }

    Json Encode(const Value& value) {
        switch (value.Kind()) {
            case ValueKind::Null:
                return nullptr;
            case ValueKind::Bool:
                return value.AsBool();
            case ValueKind::Int32:
                return value.AsInt32();
            case ValueKind::Float:
                return FloatToJson(value.AsFloat());
            case ValueKind::String:
                return value.AsString();
            case ValueKind::Vector3: {
                const auto v = value.AsVector3();
                return Json{{"$vector3", {FloatToJson(v.x), FloatToJson(v.y), FloatToJson(v.z)}}};
            }
            case ValueKind::Quaternion: {
                const auto q = value.AsQuaternion();
                return Json{
                    {"$quaternion",
                     {FloatToJson(q.x), FloatToJson(q.y), FloatToJson(q.z), FloatToJson(q.w)}}};
            }
            // Arrays and classes end up here. They have an identity, so they may need a label or
            // may already have been written.
            default:
                return EncodeObject(value);
        }
    }

private:
    // Counts the slots that lead to each object, with an explicit stack instead of recursion. An
    // object's slots are walked just once, thanks to `seen`, which also ends the walk on a cycle.
    void CountReferences(const Value& root) {
        std::vector<const Value*> todo{&root};
        std::unordered_set<const void*> seen;
        // The root counts as reached once although no slot holds it. A slot that leads back to it
        // then makes two, and the root gets the label that the $ref needs.
        ++_references[root.Identity()];
        while (!todo.empty()) {
            const Value* value = todo.back();
            todo.pop_back();
            const void* identity = value->Identity();
            std::vector<Value>* slots = SlotsOf(*value);
            if (!identity || !slots || !seen.insert(identity).second) continue;
            for (const Value& slot : *slots) {
                if (!slot.Identity()) continue;
                ++_references[slot.Identity()];
                todo.push_back(&slot);
            }
        }
    }

    // Writes an object in full the first time and as a $ref after that. With a root array holding
    // one inner array twice, the inner count is 2: the first meeting writes "$id": 1, the second
    // {"$ref": 1}.
    Json EncodeObject(const Value& value) {
        const void* identity = value.Identity();
        if (!identity) throw JsonFormError("a back reference whose object no longer exists");
        if (const auto label = _labels.find(identity); label != _labels.end())
            return Json{{"$ref", label->second}};
        // 0 means no label. Real labels start at 1 and follow the order in which shared objects
        // are first written.
        int label = 0;
        if (_references[identity] > 1) label = ++_lastLabel;
        // Must be noted before the descent: a cycle that comes back to this object has to find it
        // here, or the recursion would not end.
        _labels.emplace(identity, label);
        return value.Kind() == ValueKind::Array ? EncodeArray(*value.AsArray(), label)
                                                : EncodeClass(*value.AsClass(), label);
    }

    Json EncodeArray(const Array& array, int label) {
        Json items = Json::array();
        for (const Value& item : array.items) items.push_back(Encode(item));
        // A bare list has no room for a type or an $id, and the decoder takes it for an object
        // array, so this short form is limited to unlabelled object arrays.
        if (array.element.kind == BinaryType::Object && label == 0) return items;
        Json json{{"$array", TypeToJson(array.element)}};
        if (label) json["$id"] = label;
        json["items"] = std::move(items);
        return json;
    }

    Json EncodeClass(const ClassInstance& instance, int label) {
        Json json{{"$class", instance.Name()}};
        if (!instance.layout->IsSystemClass()) json["$library"] = instance.Library();
        if (instance.isValueType) json["$struct"] = true;
        if (label) json["$id"] = label;
        Json members = Json::array();
        // Values and layout members run in parallel: the layout needs a member for each value, at
        // the same index.
        for (std::size_t i = 0; i < instance.values.size(); ++i) {
            const MemberInfo& member = instance.layout->members[i];
            members.push_back(Json{{"name", member.name},
                                   {"type", TypeToJson(member.type)},
                                   {"value", Encode(instance.values[i])}});
        }
        json["members"] = std::move(members);
        return json;
    }

    // How many slots lead to each object, the root's own start included.
    std::unordered_map<const void*, int> _references;
    // Objects already begun, with their label, or 0 for those reached just once.
    std::unordered_map<const void*, int> _labels;
    int _lastLabel = 0;
};

// Every decoding error carries the path of the offending JSON element; the root's path is empty
// and shown as "/".
[[noreturn]] void Fail(const std::string& path, const std::string& what) {
    throw JsonFormError((path.empty() ? std::string("/") : path) + ": " + what);
}

// Numbers and strings share one set of labels: 1 and "1" name the same object.
std::string LabelOf(const Json& json, const std::string& path) {
    if (json.is_number_integer()) return std::to_string(json.get<std::int64_t>());
    if (json.is_string()) return json.get<std::string>();
    Fail(path, "an id must be a number or a string");
}

// Decodes one document. Labels and pending references pile up in the members during the walk and
// are resolved in DecodeRoot, so each document needs a fresh decoder.
class Decoder {
public:
    explicit Decoder(int maxDepth) : _maxDepth(maxDepth) {}

    Value DecodeRoot(const Json& json) {
        Value root = Decode(json, DeclaredType::Object(), "", 0);
        // Every label is checked before any is tied in: a half-resolved graph could own itself.
        for (const Pending& pending : _pending)
            if (!_objects.contains(pending.label))
                Fail(pending.path, "$ref to unknown $id " + pending.label);
        // Overwrites the null placeholders. References may point forwards, backwards or to an
        // enclosing object, since by now every object exists.
        for (const Pending& pending : _pending)
            (*pending.slots)[pending.index] = _objects.at(pending.label);
        // Drops the decoder's own hold on the labelled objects, so that the graph alone owns them.
        // Marking comes last, when each slot has its final value.
        _objects.clear();
        MarkBackReferences(root);
        return root;
    }

private:
    // A slot waiting for its object. `slots` points into a heap-allocated array or instance, so it
    // stays valid while the Value that holds that object is moved about.
    struct Pending {
        std::vector<Value>* slots;
        std::size_t index;
        std::string label;
        std::string path;
    };

    // `declared` matters just for integers, where it chooses between Int32 and Single. The root
    // has depth 0 and each member or item adds one, scalars too: with a limit of 1, [[1]] fails at
    // the number, which has depth 2.
    Value Decode(const Json& json, const DeclaredType& declared, const std::string& path,
                 int depth) {
        if (depth > _maxDepth) Fail(path, "nested deeper than " + std::to_string(_maxDepth));
        switch (json.type()) {
            case Json::value_t::null:
                return {};
            case Json::value_t::boolean:
                return json.get<bool>();
            case Json::value_t::number_integer:
            case Json::value_t::number_unsigned:
                return DecodeInteger(json, declared, path);
            case Json::value_t::number_float:
                return DecodeFloat(json, path);
            case Json::value_t::string:
                return json.get<std::string>();
            case Json::value_t::array:
                return DecodeArray(DeclaredType::Object(), json, {}, path, depth);
            case Json::value_t::object:
                return DecodeTagged(json, path, depth);
            default:
                Fail(path, "not a value");
        }
    }

    // An integer becomes an Int32 unless the declared type is Single, where 3 is taken as 3.0f.
    static Value DecodeInteger(const Json& json, const DeclaredType& declared,
                               const std::string& path) {
        const bool single = (declared.kind == BinaryType::Primitive ||
                             declared.kind == BinaryType::PrimitiveArray) &&
                            declared.primitive == PrimitiveType::Single;
        // Unsigned values are checked before the signed read below, which would wrap:
        // 18446744073709551615 would come out as -1 and pass the range check.
        if (json.is_number_unsigned() && json.get<std::uint64_t>() > INT32_MAX && !single)
            Fail(path, "integer beyond 32 bits");
        if (single) return static_cast<float>(json.get<double>());
        const auto value = json.get<std::int64_t>();
        if (value < INT32_MIN || value > INT32_MAX) Fail(path, "integer beyond 32 bits");
        return static_cast<std::int32_t>(value);
    }

    // Takes any JSON number, integers included, or the $float form. Anything but a string inside
    // $float is turned into empty text and so falls through to the error.
    static float ToFloat(const Json& json, const std::string& path) {
        if (json.is_object() && json.size() == 1 && json.contains("$float")) {
            const std::string text =
                json["$float"].is_string() ? json["$float"].get<std::string>() : "";
            if (text == "NaN") return std::numeric_limits<float>::quiet_NaN();
            if (text == "Infinity") return std::numeric_limits<float>::infinity();
            if (text == "-Infinity") return -std::numeric_limits<float>::infinity();
            Fail(path, "$float must be NaN, Infinity or -Infinity");
        }
        if (!json.is_number()) Fail(path, "not a number");
        const double value = json.get<double>();
        const auto single = static_cast<float>(value);
        // A number such as 1e39 is a valid double but turns into infinity as a float. Infinity has
        // to be written as $float, so this is refused rather than changed silently.
        if (std::isinf(single)) Fail(path, "beyond the range of a 32-bit float");
        return single;
    }

    static Value DecodeFloat(const Json& json, const std::string& path) {
        return ToFloat(json, path);
    }

    // The first tag found picks the form, and each form then refuses keys that are not its own: an
    // object with both $array and $class goes to the array branch and fails there on $class.
    Value DecodeTagged(const Json& json, const std::string& path, int depth) {
        if (json.contains("$float")) return ToFloat(json, path);
        // Slot handles references before they get this far, so this one is at the root, where
        // there is no slot to fill in later.
        if (json.contains("$ref")) Fail(path, "$ref stands only in a member or an item");
        if (json.contains("$vector3")) return DecodeFloats<Vector3Value, 3>(json, "$vector3", path);
        if (json.contains("$quaternion"))
            return DecodeFloats<QuaternionValue, 4>(json, "$quaternion", path);
        if (json.contains("$array")) return DecodeTaggedArray(json, path, depth);
        if (json.contains("$class")) return DecodeClass(json, path, depth);
        Fail(path, "an object needs one of $class, $array, $vector3, $quaternion, $float, $ref");
    }

    // Reads the components in the order the encoder writes them, w last. The key must be present,
    // which DecodeTagged has checked; N is 3 or 4.
    template <class T, std::size_t N>
    static T DecodeFloats(const Json& json, const char* key, const std::string& path) {
        const Json& list = json[key];
        if (json.size() != 1 || !list.is_array() || list.size() != N)
            Fail(path, std::string(key) + " needs exactly " + std::to_string(N) + " numbers");
        float v[4] = {0, 0, 0, 1};
        for (std::size_t i = 0; i < N; ++i)
            v[i] = ToFloat(list[i], path + "/" + key + "/" + std::to_string(i));
        if constexpr (N == 3) {
            return T{v[0], v[1], v[2]};
        } else {
            return T{v[0], v[1], v[2], v[3]};
        }
    }

    // Makes a misspelt key an error with its path instead of silently ignoring it.
    static void OnlyKeys(const Json& json, std::initializer_list<const char*> keys,
                         const std::string& path) {
        for (const auto& [key, unused] : json.items()) {
            bool known = false;
            for (const char* allowed : keys) known = known || key == allowed;
            if (!known) Fail(path, "unexpected key \"" + key + "\"");
        }
    }

    Value DecodeTaggedArray(const Json& json, const std::string& path, int depth) {
        OnlyKeys(json, {"$array", "$id", "items"}, path);
        if (!json.contains("items") || !json["items"].is_array()) Fail(path, "$array needs items");
        DeclaredType element = TypeAt(json["$array"], path + "/$array");
        std::string label;
        if (json.contains("$id")) label = LabelOf(json["$id"], path + "/$id");
        // The depth is passed on unchanged: the tagged wrapper and its items list count as one
        // level, like a bare list.
        return DecodeArray(std::move(element), json["items"], label, path + "/items", depth);
    }

    Value DecodeArray(DeclaredType element, const Json& items, const std::string& label,
                      const std::string& path, int depth) {
        auto array = Array::Make(std::move(element));
        // The map gets a Value made from the same pointer as the result, while the array is still
        // empty. Registering first also reports a duplicate $id before any work is spent on the
        // items.
        Register(label, Value(array), path);
        array->items.reserve(items.size());
        // Slot runs before the push, so the size it sees is the index the item is about to get. It
        // is given array->element because `element` has been moved from.
        for (std::size_t i = 0; i < items.size(); ++i)
            array->items.push_back(Slot(items[i], array->element, &array->items,
                                        path + "/" + std::to_string(i), depth));
        return Value(array);
    }

    // Builds the layout and the values side by side, one of each per member. The instance may be
    // registered before it has a layout; that is attached at the end, and references are merely
    // recorded until then.
    Value DecodeClass(const Json& json, const std::string& path, int depth) {
        OnlyKeys(json, {"$class", "$library", "$struct", "$id", "members"}, path);
        auto layout = std::make_shared<ClassLayout>();
        if (!json["$class"].is_string()) Fail(path, "$class must be a string");
        layout->name = json["$class"].get<std::string>();
        if (json.contains("$library")) {
            if (!json["$library"].is_string()) Fail(path, "$library must be a string");
            layout->library = json["$library"].get<std::string>();
        }
        auto instance = std::make_shared<ClassInstance>();
        if (json.contains("$struct")) {
            if (!json["$struct"].is_boolean()) Fail(path, "$struct must be true or false");
            instance->isValueType = json["$struct"].get<bool>();
        }
        if (json.contains("$id"))
            Register(LabelOf(json["$id"], path + "/$id"), Value(instance), path);
        // References, never copies: a copy of a subtree costs work (and stack) that grows with
        // its depth before the depth check below it could refuse it.
        static const Json kNoMembers = Json::array();
        const Json& members = json.contains("members") ? json["members"] : kNoMembers;
        if (!members.is_array()) Fail(path, "members must be a list");
        instance->values.reserve(members.size());
        for (std::size_t i = 0; i < members.size(); ++i) {
            const std::string at = path + "/members/" + std::to_string(i);
            const Json& member = members[i];
            if (!member.is_object() || !member.contains("name") || !member["name"].is_string())
                Fail(at, "a member needs a name");
            OnlyKeys(member, {"name", "type", "value"}, at);
            // A member without a value reads as null.
            static const Json kNull = nullptr;
            const Json& value = member.contains("value") ? member["value"] : kNull;
            // The type has to be known before the value is decoded: with "Single" the value 3
            // becomes 3.0f, while without a type it becomes an Int32.
            DeclaredType type = member.contains("type") ? TypeAt(member["type"], at + "/type")
                                                        : DeclaredType::Object();
            Value decoded = Slot(value, type, &instance->values, at + "/value", depth);
            // A left-out type is derived from the decoded value. For a $ref that is the null
            // placeholder, as its object is tied in later.
            if (!member.contains("type")) type = DeclaredTypeFor(decoded);
            layout->members.push_back({member["name"].get<std::string>(), std::move(type)});
            instance->values.push_back(std::move(decoded));
        }
        instance->layout = std::move(layout);
        return Value(instance);
    }

    // A member or item: a $ref is resolved once every $id is known.
    Value Slot(const Json& json, const DeclaredType& declared, std::vector<Value>* slots,
               const std::string& path, int depth) {
        if (json.is_object() && json.contains("$ref")) {
            if (json.size() != 1) Fail(path, "$ref stands alone");
            // Records the current size as the index, so the caller must push the returned
            // placeholder onto the same vector next, exactly once.
            _pending.push_back({slots, slots->size(), LabelOf(json["$ref"], path + "/$ref"), path});
            return {};
        }
        return Decode(json, declared, path, depth + 1);
    }

    // An empty label means the object has no $id. Arrays and classes share one set of labels, and
    // emplace keeps the first object, so a repeat is noticed rather than replacing it.
    void Register(const std::string& label, Value object, const std::string& path) {
        if (label.empty()) return;
        if (!_objects.emplace(label, std::move(object)).second)
            Fail(path, "$id " + label + " used twice");
    }

    // TypeFromJson knows nothing of where its JSON stands, so its error is thrown again with the
    // path in front.
    static DeclaredType TypeAt(const Json& json, const std::string& path) {
        try {
            return TypeFromJson(json);
        } catch (const JsonFormError& error) {
            Fail(path, error.what());
        }
    }

    int _maxDepth;
    std::unordered_map<std::string, Value> _objects;
    std::vector<Pending> _pending;
};

// Line and column (from 1) of a byte of the text.
std::string PlaceOf(std::string_view text, std::size_t at) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < at && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// For a negative number, `digits` must be a view into the text with the minus sign right before
// it, as the parse starts one character earlier. The range is -9223372036854775808 to
// 18446744073709551615: signed below zero, unsigned otherwise.
bool FitsIn64Bits(std::string_view digits, bool negative) {
    if (negative) {
        std::int64_t value = 0;
        const auto [end, error] =
            std::from_chars(digits.data() - 1, digits.data() + digits.size(), value);
        return error == std::errc() && end == digits.data() + digits.size();
    }
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return error == std::errc() && end == digits.data() + digits.size();
}

// Every number token outside the strings that is an integer too large for 64 bits.
void RefuseHugeIntegers(std::string_view text) {
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so that \" does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
            continue;
        }
        if (c != '-' && (c < '0' || c > '9')) continue;
        const std::size_t start = i;
        const bool negative = c == '-';
        if (negative) ++i;
        const std::size_t digits = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        // A fraction or an exponent makes the token a float, whatever its length:
        // 18446744073709551616 is refused, 18446744073709551616.0 is not. A minus sign without
        // digits is left for the parser to report.
        const bool integer =
            i == text.size() || (text[i] != '.' && text[i] != 'e' && text[i] != 'E');
        if (integer && i > digits && !FitsIn64Bits(text.substr(digits, i - digits), negative)) {
            throw JsonFormError(
                PlaceOf(text, start) + ": the integer " +
                std::string(text.substr(start, std::min<std::size_t>(i - start, 40))) +
                " does not fit in 64 bits; write a fraction or an exponent for a "
                "float");
        }
        // Consumes the rest of the token; otherwise the digits after a point would be taken for a
        // new integer, and a long fraction would be refused.
        while (i < text.size() &&
               (text[i] == '.' || text[i] == 'e' || text[i] == 'E' || text[i] == '+' ||
                text[i] == '-' || (text[i] >= '0' && text[i] <= '9')))
            ++i;
        // The loop's own step moves on again, so the character right after the number is still
        // examined. At least one character was consumed, so the scan always advances.
        --i;
    }
}

// Returns None for an unknown name, which TypeFromJson turns into an error.
PrimitiveType PrimitiveNamed(std::string_view name) {
    if (name == "Boolean") return PrimitiveType::Boolean;
    if (name == "Int32") return PrimitiveType::Int32;
    if (name == "Single") return PrimitiveType::Single;
    return PrimitiveType::None;
}

}  // namespace

Json TypeToJson(const DeclaredType& type) {
    switch (type.kind) {
        case BinaryType::SystemClass:
            return Json{{"class", type.className}};
        case BinaryType::Class:
            return Json{{"class", type.className}, {"library", type.library}};
        default:
            return Describe(type);
    }
}

// The presence of "library" decides between a class from a library and a system class, mirroring
// TypeToJson.
DeclaredType TypeFromJson(const Json& json) {
    if (json.is_object()) {
        if (!json.contains("class") || !json["class"].is_string())
            throw JsonFormError("a class type needs \"class\"");
        for (const auto& [key, unused] : json.items())
            if (key != "class" && key != "library")
                throw JsonFormError("unexpected key \"" + key + "\"");
        if (!json.contains("library"))
            return DeclaredType::SystemClass(json["class"].get<std::string>());
        if (!json["library"].is_string()) throw JsonFormError("library must be a string");
        return DeclaredType::Class(json["class"].get<std::string>(),
                                   json["library"].get<std::string>());
    }
    if (!json.is_string()) throw JsonFormError("a type is a name or a class");
    const std::string name = json.get<std::string>();
    if (name == "String") return DeclaredType::String();
    if (name == "Object") return DeclaredType::Object();
    if (name == "Object[]") return DeclaredType::ObjectArray();
    if (name == "String[]") return DeclaredType::StringArray();
    // "Int32[]" loses its last two characters and is looked up as "Int32". Just one pair is
    // removed, so "Int32[][]" looks up "Int32[]" and is refused; a bare "[]" is too short to count
    // as an array.
    const bool array = name.size() > 2 && name.ends_with("[]");
    const PrimitiveType primitive =
        PrimitiveNamed(array ? std::string_view(name).substr(0, name.size() - 2) : name);
    if (primitive == PrimitiveType::None) throw JsonFormError("unknown type \"" + name + "\"");
    return array ? DeclaredType::PrimitiveArray(primitive) : DeclaredType::Primitive(primitive);
}

Json ParseText(std::string_view text) {
    // Has to come before the parse, which keeps no trace of how a number was written.
    RefuseHugeIntegers(text);
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& error) {
        throw JsonFormError(std::string("not JSON: ") + error.what());
    }
}

Json ToJson(const Value& root) {
    return Encoder(root).Encode(root);
}

Value FromJson(const Json& json, int maxDepth) {
    return Decoder(maxDepth).DecodeRoot(json);
}

}  // namespace tools::nrbf
