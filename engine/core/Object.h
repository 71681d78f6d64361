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
    std::int32_t InstanceId() const { return _id; }
    bool IsAlive() const { return _life->alive; }
    const std::shared_ptr<ObjectLife>& Life() const { return _life; }

protected:
    // Runs once, right after the object became absent; subclasses schedule their teardown.
    virtual void OnDestroyRequested() {}

private:
    friend void Destroy(Object* object);

    std::string _name;
    std::int32_t _id;
    std::shared_ptr<ObjectLife> _life;
};

// Makes the object absent now and releases it at the end of the frame. Null or already destroyed
// objects are ignored.
void Destroy(Object* object);
inline void Destroy(Object& object) {
    Destroy(&object);
}

}  // namespace engine
