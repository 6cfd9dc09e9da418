#pragma once
#include "game/core/MulticastEvent.h"

// An event with one number, such as a tween's progress.
class FloatEvent : public MulticastEvent<float> {};
