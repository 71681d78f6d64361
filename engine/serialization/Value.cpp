#include "engine/serialization/Value.h"

#include <bit>
#include <set>
#include <utility>

#include "engine/serialization/Array.h"
#include "engine/serialization/ClassInstance.h"
#include "engine/serialization/FormatError.h"

namespace engine::nrbf {

std::string_view Name(ValueKind kind) {
    switch (kind) {
        case ValueKind::Null: return "null";
        case ValueKind::Bool: return "bool";
        case ValueKind::Int32: return "int32";
        case ValueKind::Float: return "float";
        case ValueKind::String: return "string";
        case ValueKind::Vector3: return "vector3";
        case ValueKind::Quaternion: return "quaternion";
        case ValueKind::Array: return "array";
        case ValueKind::Class: return "class instance";
    }
    return "?";
}

Value::Value(std::shared_ptr<Array> array) {
    if (array) _data = std::move(array);
}

Value::Value(std::shared_ptr<ClassInstance> instance) {
    if (instance) _data = std::move(instance);
}

Value Value::BackReference(const std::shared_ptr<Array>& array) {
    Value value;
    if (array) value._data = std::weak_ptr<Array>(array);
    return value;
}

Value Value::BackReference(const std::shared_ptr<ClassInstance>& instance) {
    Value value;
    if (instance) value._data = std::weak_ptr<ClassInstance>(instance);
    return value;
}

ValueKind Value::Kind() const {
    switch (_data.index()) {
        case 0: return ValueKind::Null;
        case 1: return ValueKind::Bool;
        case 2: return ValueKind::Int32;
        case 3: return ValueKind::Float;
        case 4: return ValueKind::String;
        case 5: return ValueKind::Vector3;
        case 6: return ValueKind::Quaternion;
        case 7:
        case 9: return ValueKind::Array;
        default: return ValueKind::Class;
    }
}

void Value::Mismatch(ValueKind wanted) const {
    throw ValueKindError("value is a " + std::string(Name(Kind())) + ", not a " +
                         std::string(Name(wanted)));
}

bool Value::AsBool() const {
    if (const auto* v = std::get_if<bool>(&_data)) return *v;
    Mismatch(ValueKind::Bool);
}

std::int32_t Value::AsInt32() const {
    if (const auto* v = std::get_if<std::int32_t>(&_data)) return *v;
    Mismatch(ValueKind::Int32);
}

float Value::AsFloat() const {
    if (const auto* v = std::get_if<float>(&_data)) return *v;
    Mismatch(ValueKind::Float);
}

const std::string& Value::AsString() const {
    if (const auto* v = std::get_if<std::string>(&_data)) return *v;
    Mismatch(ValueKind::String);
}

Vector3Value Value::AsVector3() const {
    if (const auto* v = std::get_if<Vector3Value>(&_data)) return *v;
    Mismatch(ValueKind::Vector3);
}

QuaternionValue Value::AsQuaternion() const {
    if (const auto* v = std::get_if<QuaternionValue>(&_data)) return *v;
    Mismatch(ValueKind::Quaternion);
}

std::shared_ptr<Array> Value::AsArray() const {
    if (const auto* v = std::get_if<std::shared_ptr<Array>>(&_data)) return *v;
    if (const auto* v = std::get_if<std::weak_ptr<Array>>(&_data)) return v->lock();
    Mismatch(ValueKind::Array);
}

std::shared_ptr<ClassInstance> Value::AsClass() const {
    if (const auto* v = std::get_if<std::shared_ptr<ClassInstance>>(&_data)) return *v;
    if (const auto* v = std::get_if<std::weak_ptr<ClassInstance>>(&_data)) return v->lock();
    Mismatch(ValueKind::Class);
}

bool Value::IsBackReference() const { return _data.index() >= 9; }

const void* Value::Identity() const {
    switch (_data.index()) {
        case 7: return std::get<7>(_data).get();
        case 8: return std::get<8>(_data).get();
        case 9: return std::get<9>(_data).lock().get();
        case 10: return std::get<10>(_data).lock().get();
        default: return nullptr;
    }
}

void Value::MakeBackReference() {
    if (auto* array = std::get_if<std::shared_ptr<Array>>(&_data)) {
        _data = std::weak_ptr<Array>(*array);
    } else if (auto* instance = std::get_if<std::shared_ptr<ClassInstance>>(&_data)) {
        _data = std::weak_ptr<ClassInstance>(*instance);
    }
}

namespace {

bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

// Pairs of objects under comparison are assumed equal while their contents are compared, which
// is what makes a cycle compare as its unfolding instead of recursing for ever.
class Comparer {
public:
    bool Equal(const Value& a, const Value& b) {
        if (a.Kind() != b.Kind()) return false;
        switch (a.Kind()) {
            case ValueKind::Null: return true;
            case ValueKind::Bool: return a.AsBool() == b.AsBool();
            case ValueKind::Int32: return a.AsInt32() == b.AsInt32();
            case ValueKind::Float: return SameBits(a.AsFloat(), b.AsFloat());
            case ValueKind::String: return a.AsString() == b.AsString();
            case ValueKind::Vector3: {
                const auto u = a.AsVector3(), v = b.AsVector3();
                return SameBits(u.x, v.x) && SameBits(u.y, v.y) && SameBits(u.z, v.z);
            }
            case ValueKind::Quaternion: {
                const auto u = a.AsQuaternion(), v = b.AsQuaternion();
                return SameBits(u.x, v.x) && SameBits(u.y, v.y) && SameBits(u.z, v.z) &&
                       SameBits(u.w, v.w);
            }
            case ValueKind::Array: return EqualArrays(a.AsArray(), b.AsArray());
            case ValueKind::Class: return EqualInstances(a.AsClass(), b.AsClass());
        }
        return false;
    }

private:
    bool Assume(const void* a, const void* b) { return !_assumed.insert({a, b}).second; }

    bool EqualArrays(const std::shared_ptr<Array>& a, const std::shared_ptr<Array>& b) {
        if (!a || !b) return a == b;
        if (a == b || Assume(a.get(), b.get())) return true;
        if (!(a->element == b->element) || a->items.size() != b->items.size()) return false;
        for (std::size_t i = 0; i < a->items.size(); ++i)
            if (!Equal(a->items[i], b->items[i])) return false;
        return true;
    }

    bool EqualInstances(const std::shared_ptr<ClassInstance>& a,
                        const std::shared_ptr<ClassInstance>& b) {
        if (!a || !b) return a == b;
        if (a == b || Assume(a.get(), b.get())) return true;
        if (a->isValueType != b->isValueType) return false;
        if (a->layout != b->layout && !(*a->layout == *b->layout)) return false;
        if (a->values.size() != b->values.size()) return false;
        for (std::size_t i = 0; i < a->values.size(); ++i)
            if (!Equal(a->values[i], b->values[i])) return false;
        return true;
    }

    std::set<std::pair<const void*, const void*>> _assumed;
};

}  // namespace

bool operator==(const Value& a, const Value& b) { return Comparer().Equal(a, b); }

}  // namespace engine::nrbf
