#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// Shared between an object and every Ref to it, so that a Ref can tell that its target is gone
// even after the memory was released.
struct ObjectLife {
    bool alive = true;
};

// Anything with a name and an identity that can be destroyed: scene objects, components, scenes
// and data assets. A destroyed object is absent at once (every Ref to it reads empty); its memory
// stays valid until the end of the frame, so code that still holds a plain pointer within the
// current step does not crash.
class Object {
public:
    explicit Object(std::string name = {});
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    std::int32_t ObjectId() const { return _id; }
    bool IsAlive() const { return _alive; }
    // Made on the first request: most objects are never referred to (a shard's parts), and a
    // tower of them need not allocate a token each. Objects and their Refs belong to the game's
    // thread.
    const std::shared_ptr<ObjectLife>& Life() const {
        if (!_life) MakeLife();
        return _life;
    }

protected:
    // Runs once, right after the object became absent; subclasses schedule their teardown.
    virtual void OnDestructionRequested() {}

private:
    friend void Destroy(Object* object);

    void MakeLife() const;

    std::string _name;
    std::int32_t _id;
    bool _alive = true;
    // Kept in step with _alive once it exists.
    mutable std::shared_ptr<ObjectLife> _life;
};

// Makes the object absent now and releases it at the end of the frame. Null or already destroyed
// objects are ignored.
void Destroy(Object* object);
inline void Destroy(Object& object) {
    Destroy(&object);
}

}  // namespace engine
