#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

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
    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool value) : _data(value) {}
    Value(std::int32_t value) : _data(value) {}
    Value(float value) : _data(value) {}
    Value(const char* text) : _data(std::string(text)) {}
    Value(std::string text) : _data(std::move(text)) {}
    Value(std::string_view text) : _data(std::string(text)) {}
    Value(Vector3Value vector) : _data(vector) {}
    Value(QuaternionValue quaternion) : _data(quaternion) {}
    Value(std::shared_ptr<Array> array);
    Value(std::shared_ptr<ClassInstance> instance);

    static Value BackReference(const std::shared_ptr<Array>& array);
    static Value BackReference(const std::shared_ptr<ClassInstance>& instance);

    ValueKind Kind() const;
    bool IsNull() const { return _data.index() == 0; }

    // Each throws ValueKindError when the value is of another kind.
    bool AsBool() const;
    std::int32_t AsInt32() const;
    float AsFloat() const;
    const std::string& AsString() const;
    Vector3Value AsVector3() const;
    QuaternionValue AsQuaternion() const;
    // A back reference whose object is gone reads as an empty pointer.
    std::shared_ptr<Array> AsArray() const;
    std::shared_ptr<ClassInstance> AsClass() const;

    bool IsBackReference() const;
    // The object's address for arrays and class instances (identity), null for everything else.
    const void* Identity() const;
    // Turns a strong array or class slot into a back reference to the same object.
    void MakeBackReference();

    // Deep comparison: same kinds, same contents (floats bit for bit), same layouts and value-type
    // flags; a cycle compares as its unfolding. Identity is not compared: equal copies are equal.
    friend bool operator==(const Value& a, const Value& b);

private:
    using Data = std::variant<std::monostate, bool, std::int32_t, float, std::string, Vector3Value,
                              QuaternionValue, std::shared_ptr<Array>,
                              std::shared_ptr<ClassInstance>, std::weak_ptr<Array>,
                              std::weak_ptr<ClassInstance>>;
    [[noreturn]] void Mismatch(ValueKind wanted) const;

    Data _data;
};

}  // namespace engine::nrbf
