#include "engine/core/Object.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<std::int32_t> nextId{1};
}

Object::Object(std::string name)
    : _name(std::move(name)), _id(nextId.fetch_add(1)), _life(std::make_shared<ObjectLife>()) {}

Object::~Object() {
    _life->alive = false;
}

void Destroy(Object* object) {
    if (object == nullptr || !object->_life->alive) return;
    object->_life->alive = false;
    object->OnDestroyRequested();
}

}  // namespace engine
