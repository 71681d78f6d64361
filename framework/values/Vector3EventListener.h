/*
 * Gives Vector3 events and Vector3 value assets a concrete listener component class.
 */
#pragma once
#include "engine/math/Types.h"
#include "framework/values/EventListener.h"

namespace tarnwick::Runtime {

class Vector3EventListener : public EventListener<engine::Vector3> {};

}  // namespace tarnwick::Runtime
