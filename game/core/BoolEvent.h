#pragma once
#include "runtime/core/Event.h"

// An event with one boolean.
class BoolEvent : public rt::Event<bool> {};
