/*
 * Manages a value that keeps one of several types in a single union, with a tag telling which.
 * Strings and pointers need explicit construction and destruction there; the other kinds are plain
 * and just copied. Arrays and class instances are shared by copies, and weak tags hold back
 * references that do not keep their target alive. Equality compares contents through such
 * references and copes with cycles.
 */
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
        case ValueKind::Null:
            return "null";
        case ValueKind::Bool:
            return "bool";
        case ValueKind::Int32:
            return "int32";
        case ValueKind::Float:
            return "float";
        case ValueKind::String:
            return "string";
        case ValueKind::Vector3:
            return "vector3";
        case ValueKind::Quaternion:
            return "quaternion";
        case ValueKind::Array:
            return "array";
        case ValueKind::Class:
            return "class instance";
    }
    return "?";
}

// The current content must need no destruction, as the new one is built straight over it. The tag
// is set last: if copying the string throws, the old tag still stands.
void Value::CopyFrom(const Value& other) {
    switch (other._tag) {
        case Tag::String:
            new (&_u.text) std::string(other._u.text);
            break;
        case Tag::Array:
            new (&_u.array) std::shared_ptr<Array>(other._u.array);
            break;
        case Tag::Class:
            new (&_u.instance) std::shared_ptr<ClassInstance>(other._u.instance);
            break;
        case Tag::WeakArray:
            new (&_u.weakArray) std::weak_ptr<Array>(other._u.weakArray);
            break;
        case Tag::WeakClass:
            new (&_u.weakInstance) std::weak_ptr<ClassInstance>(other._u.weakInstance);
            break;
        default:
            // CopyPlain brings the tag along, hence the early return.
            CopyPlain(other);
            return;
    }
    _tag = other._tag;
}

// Has the same precondition as CopyFrom. A source that owned something ends as Null; a plain
// source is merely copied and keeps its value.
void Value::MoveFrom(Value&& other) noexcept {
    switch (other._tag) {
        case Tag::String:
            new (&_u.text) std::string(std::move(other._u.text));
            break;
        case Tag::Array:
            new (&_u.array) std::shared_ptr<Array>(std::move(other._u.array));
            break;
        case Tag::Class:
            new (&_u.instance) std::shared_ptr<ClassInstance>(std::move(other._u.instance));
            break;
        case Tag::WeakArray:
            new (&_u.weakArray) std::weak_ptr<Array>(std::move(other._u.weakArray));
            break;
        case Tag::WeakClass:
            new (&_u.weakInstance) std::weak_ptr<ClassInstance>(std::move(other._u.weakInstance));
            break;
        default:
            CopyPlain(other);
            return;
    }
    _tag = other._tag;
    // A moved-from string or pointer is still a live object and needs its destructor.
    other.Destroy();
}

void Value::Destroy() noexcept {
    switch (_tag) {
        case Tag::String:
            _u.text.~basic_string();
            break;
        case Tag::Array:
            _u.array.~shared_ptr();
            break;
        case Tag::Class:
            _u.instance.~shared_ptr();
            break;
        case Tag::WeakArray:
            _u.weakArray.~weak_ptr();
            break;
        case Tag::WeakClass:
            _u.weakInstance.~weak_ptr();
            break;
        default:
            break;
    }
    // With the tag at Null a second call does nothing, and the storage is free for a new member.
    _tag = Tag::Null;
}

Value& Value::operator=(const Value& other) {
    if (this == &other) return *this;
    if (IsPlain()) {  // nothing to release: build in place (CopyFrom leaves this as is on throw)
        if (other.IsPlain()) {
            CopyPlain(other);
        } else {
            CopyFrom(other);
        }
        return *this;
    }
    // The copy is complete before anything is released, so `other` may also be part of what this
    // value owns.
    Value copy(other);  // may throw; this stays as it was
    *this = std::move(copy);
    return *this;
}

Value& Value::MoveAssign(Value&& other) noexcept {
    if (this == &other) return *this;
    // `other` may live inside what this value owns (a member of this array): keep it alive
    // until it has been moved.
    Value old(std::move(*this));
    // This value owns nothing any more, so both branches may build over it. `old` releases the
    // former content on return.
    if (other.IsPlain()) {
        CopyPlain(other);
    } else {
        MoveFrom(std::move(other));
    }
    return *this;
}

Value Value::BackReference(const std::shared_ptr<Array>& array) {
    Value value;
    // A null pointer gives a Null value and not a back reference to nothing.
    if (!array) return value;
    new (&value._u.weakArray) std::weak_ptr<Array>(array);
    value._tag = Tag::WeakArray;
    return value;
}

Value Value::BackReference(const std::shared_ptr<ClassInstance>& instance) {
    Value value;
    if (!instance) return value;
    new (&value._u.weakInstance) std::weak_ptr<ClassInstance>(instance);
    value._tag = Tag::WeakClass;
    return value;
}

// Always throws, which is why AsArray and AsClass can end in a call to it.
void Value::Mismatch(ValueKind wanted) const {
    throw ValueKindError("value is a " + std::string(Name(Kind())) + ", not a " +
                         std::string(Name(wanted)));
}

std::shared_ptr<Array> Value::AsArray() const {
    if (_tag == Tag::Array) return _u.array;
    // Gives an empty pointer when the target is gone; only a value of another kind throws.
    if (_tag == Tag::WeakArray) return _u.weakArray.lock();
    Mismatch(ValueKind::Array);
}

std::shared_ptr<ClassInstance> Value::AsClass() const {
    if (_tag == Tag::Class) return _u.instance;
    if (_tag == Tag::WeakClass) return _u.weakInstance.lock();
    Mismatch(ValueKind::Class);
}

// An owning value and a back reference to the same object give the same address. The lock ends
// with the call, so the address identifies the object without keeping it alive. Expired references
// and other kinds give null.
const void* Value::Identity() const {
    switch (_tag) {
        case Tag::Array:
            return _u.array.get();
        case Tag::Class:
            return _u.instance.get();
        case Tag::WeakArray:
            return _u.weakArray.lock().get();
        case Tag::WeakClass:
            return _u.weakInstance.lock().get();
        default:
            return nullptr;
    }
}

void Value::MakeBackReference() {
    if (_tag == Tag::Array) {
        // Taken before Destroy, because the shared pointer occupies the same storage. If this
        // value was the last owner, the object goes with it and the new reference is expired from
        // the start.
        std::weak_ptr<Array> weak(_u.array);
        Destroy();
        new (&_u.weakArray) std::weak_ptr<Array>(std::move(weak));
        _tag = Tag::WeakArray;
    } else if (_tag == Tag::Class) {
        std::weak_ptr<ClassInstance> weak(_u.instance);
        Destroy();
        new (&_u.weakInstance) std::weak_ptr<ClassInstance>(std::move(weak));
        _tag = Tag::WeakClass;
    }
}

namespace {

// Unlike ==, this makes a NaN equal to one with the same bits and tells 0.0 from -0.0, which
// differ in the sign bit.
bool SameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// Pairs of objects under comparison are assumed equal while their contents are compared, which
// is what makes a cycle compare as its unfolding instead of recursing for ever.
class Comparer {
public:
    bool Equal(const Value& a, const Value& b) {
        if (a.Kind() != b.Kind()) return false;
        switch (a.Kind()) {
            case ValueKind::Null:
                return true;
            case ValueKind::Bool:
                return a.AsBool() == b.AsBool();
            case ValueKind::Int32:
                return a.AsInt32() == b.AsInt32();
            case ValueKind::Float:
                return SameBits(a.AsFloat(), b.AsFloat());
            case ValueKind::String:
                return a.AsString() == b.AsString();
            case ValueKind::Vector3: {
                const auto u = a.AsVector3(), v = b.AsVector3();
                return SameBits(u.x, v.x) && SameBits(u.y, v.y) && SameBits(u.z, v.z);
            }
            case ValueKind::Quaternion: {
                const auto u = a.AsQuaternion(), v = b.AsQuaternion();
                return SameBits(u.x, v.x) && SameBits(u.y, v.y) && SameBits(u.z, v.z) &&
                       SameBits(u.w, v.w);
            }
            case ValueKind::Array:
                return EqualArrays(a.AsArray(), b.AsArray());
            case ValueKind::Class:
                return EqualInstances(a.AsClass(), b.AsClass());
        }
        return false;
    }

private:
    // Returns true when the pair was already noted. Pairs are never taken back: the first
    // difference makes the whole comparison false, so a wrong assumption cannot survive.
    bool Assume(const void* a, const void* b) { return !_assumed.insert({a, b}).second; }

    bool EqualArrays(const std::shared_ptr<Array>& a, const std::shared_ptr<Array>& b) {
        // An expired back reference arrives as null: two of them are equal, one and a live object
        // are not.
        if (!a || !b) return a == b;
        // If a and b each hold themselves as their only item, the first visit notes the pair and
        // the item's visit finds it and returns true.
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
        // Instances often share a layout, so the pointers are compared first and the contents only
        // when they differ.
        if (a->layout != b->layout && !(*a->layout == *b->layout)) return false;
        if (a->values.size() != b->values.size()) return false;
        for (std::size_t i = 0; i < a->values.size(); ++i)
            if (!Equal(a->values[i], b->values[i])) return false;
        return true;
    }

    std::set<std::pair<const void*, const void*>> _assumed;
};

}  // namespace

bool operator==(const Value& a, const Value& b) {
    // A fresh Comparer for each comparison, because assumed pairs hold only while the objects stay
    // unchanged.
    return Comparer().Equal(a, b);
}

}  // namespace engine::nrbf
