#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>

namespace engine::nrbf {

struct Array;
struct ClassInstance;

struct Vector3Value {
    float x = 0, y = 0, z = 0;
};

struct QuaternionValue {
    float x = 0, y = 0, z = 0, w = 1;
};

enum class ValueKind : std::uint8_t {
    Null,
    Bool,
    Int32,
    Float,
    String,
    Vector3,
    Quaternion,
    Array,
    Class,
};

std::string_view Name(ValueKind kind);

// One value of an object graph as save files hold it. Scalars, strings, vectors and quaternions
// are held by value; arrays and class instances are objects with an identity, shared by pointer:
// two slots holding the same pointer are one object in the stream (a member reference).
//
// A slot that closes a cycle holds its object weakly (a back reference), so that a graph never
// owns itself; the reader makes exactly the references that point back to an enclosing object
// weak. A back reference reads like any other (AsClass() locks it) as long as the graph is alive.
class Value {
public:
    Value() noexcept {}
    Value(std::nullptr_t) noexcept {}
    Value(bool value) noexcept : _tag(Tag::Bool) { _u.flag = value; }
    Value(std::int32_t value) noexcept : _tag(Tag::Int32) { _u.integer = value; }
    Value(float value) noexcept : _tag(Tag::Float) { _u.single = value; }
    Value(const char* text) : Value(std::string(text)) {}
    Value(std::string text) : _tag(Tag::String) { new (&_u.text) std::string(std::move(text)); }
    Value(std::string_view text) : _tag(Tag::String) { new (&_u.text) std::string(text); }
    Value(Vector3Value vector) noexcept : _tag(Tag::Vector3) { _u.vector = vector; }
    Value(QuaternionValue quaternion) noexcept : _tag(Tag::Quaternion) {
        _u.quaternion = quaternion;
    }
    Value(std::shared_ptr<Array> array) noexcept {
        if (!array) return;
        new (&_u.array) std::shared_ptr<Array>(std::move(array));
        _tag = Tag::Array;
    }
    Value(std::shared_ptr<ClassInstance> instance) noexcept {
        if (!instance) return;
        new (&_u.instance) std::shared_ptr<ClassInstance>(std::move(instance));
        _tag = Tag::Class;
    }

    Value(const Value& other) {
        if (other.IsPlain()) {
            CopyPlain(other);
        } else {
            CopyFrom(other);
        }
    }
    Value(Value&& other) noexcept {
        if (other.IsPlain()) {
            CopyPlain(other);
        } else {
            MoveFrom(std::move(other));
        }
    }
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept {
        // Filling an empty or scalar slot, the common case, has nothing to release.
        if (!IsPlain() || this == &other) return MoveAssign(std::move(other));
        if (other.IsPlain()) {
            CopyPlain(other);
        } else {
            MoveFrom(std::move(other));
        }
        return *this;
    }
    ~Value() {
        if (!IsPlain()) Destroy();
    }

    static Value BackReference(const std::shared_ptr<Array>& array);
    static Value BackReference(const std::shared_ptr<ClassInstance>& instance);

    ValueKind Kind() const {
        static constexpr ValueKind kKinds[] = {
            ValueKind::Null,    ValueKind::Bool,       ValueKind::Int32,  ValueKind::Float,
            ValueKind::Vector3, ValueKind::Quaternion, ValueKind::String, ValueKind::Array,
            ValueKind::Class,   ValueKind::Array,      ValueKind::Class};
        return kKinds[static_cast<int>(_tag)];
    }
    bool IsNull() const { return _tag == Tag::Null; }

    // Each throws ValueKindError when the value is of another kind.
    bool AsBool() const {
        if (_tag != Tag::Bool) Mismatch(ValueKind::Bool);
        return _u.flag;
    }
    std::int32_t AsInt32() const {
        if (_tag != Tag::Int32) Mismatch(ValueKind::Int32);
        return _u.integer;
    }
    float AsFloat() const {
        if (_tag != Tag::Float) Mismatch(ValueKind::Float);
        return _u.single;
    }
    const std::string& AsString() const {
        if (_tag != Tag::String) Mismatch(ValueKind::String);
        return _u.text;
    }
    Vector3Value AsVector3() const {
        if (_tag != Tag::Vector3) Mismatch(ValueKind::Vector3);
        return _u.vector;
    }
    QuaternionValue AsQuaternion() const {
        if (_tag != Tag::Quaternion) Mismatch(ValueKind::Quaternion);
        return _u.quaternion;
    }
    // A back reference whose object is gone reads as an empty pointer.
    std::shared_ptr<Array> AsArray() const;
    std::shared_ptr<ClassInstance> AsClass() const;

    bool IsBackReference() const { return _tag == Tag::WeakArray || _tag == Tag::WeakClass; }
    // The object's address for arrays and class instances (identity), null for everything else.
    const void* Identity() const;
    // Turns a strong array or class slot into a back reference to the same object.
    void MakeBackReference();

    // Deep comparison: same kinds, same contents (floats bit for bit), same layouts and value-type
    // flags; a cycle compares as its unfolding. Identity is not compared: equal copies are equal.
    friend bool operator==(const Value& a, const Value& b);

private:
    // Kinds up to Quaternion are plain bytes: copied, moved and dropped without any call.
    enum class Tag : std::uint8_t {
        Null,
        Bool,
        Int32,
        Float,
        Vector3,
        Quaternion,
        String,
        Array,
        Class,
        WeakArray,
        WeakClass,
    };
    union Storage {
        Storage() : quaternion{} {}  // plain copies read these 16 bytes whatever the kind
        ~Storage() {}
        bool flag;
        std::int32_t integer;
        float single;
        Vector3Value vector;
        QuaternionValue quaternion;
        std::string text;
        std::shared_ptr<Array> array;
        std::shared_ptr<ClassInstance> instance;
        std::weak_ptr<Array> weakArray;
        std::weak_ptr<ClassInstance> weakInstance;
    };

    bool IsPlain() const { return _tag < Tag::String; }
    void CopyPlain(const Value& other) noexcept {
        _tag = other._tag;
        std::memcpy(static_cast<void*>(&_u), static_cast<const void*>(&other._u),
                    sizeof(QuaternionValue));
    }
    void CopyFrom(const Value& other);
    void MoveFrom(Value&& other) noexcept;
    Value& MoveAssign(Value&& other) noexcept;
    void Destroy() noexcept;
    [[noreturn]] void Mismatch(ValueKind wanted) const;

    Storage _u;
    Tag _tag = Tag::Null;
};

}  // namespace engine::nrbf
