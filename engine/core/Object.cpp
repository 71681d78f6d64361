/*
 * Numbers objects from 1 upwards and marks them destroyed, flipping both the object's flag and its
 * shared token before the teardown hook runs.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<std::int32_t> nextId{1};
}

Object::Object(std::string name) : _name(std::move(name)), _id(nextId.fetch_add(1)) {}

Object::~Object() {
    if (_life) _life->alive = false;
}

void Object::MakeLife() const {
    // Copies _alive, so a token first requested after destruction starts out dead.
    _life = std::make_shared<ObjectLife>(ObjectLife{_alive});
}

void Destroy(Object* object) {
    if (object == nullptr || !object->_alive) return;
    object->_alive = false;
    if (object->_life) object->_life->alive = false;
    object->OnDestructionRequested();
}

}  // namespace engine
