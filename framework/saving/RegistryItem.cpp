/*
 * Supplies the empty object that stands for a never-stored saveable when a package collects its
 * values.
 */
#include "framework/saving/RegistryItem.h"

#include <memory>

#include "framework/saving/SystemObject.h"

namespace tarnwick::Runtime::GameData::Saving {

engine::Boxed RegistryItem::GetFileWithoutType() {
    return engine::Boxed(std::make_shared<SystemObject>());
}

}  // namespace tarnwick::Runtime::GameData::Saving
