#pragma once
#include "runtime/core/Event.h"

// An event with one number, such as a tween's progress.
class FloatEvent : public rt::Event<float> {};
