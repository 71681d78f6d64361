/*
 * Gives float events and float value assets a concrete listener component class.
 */
#pragma once
#include "framework/values/EventListener.h"

namespace tarnwick::Runtime {

class FloatEventListener : public EventListener<float> {};

}  // namespace tarnwick::Runtime
