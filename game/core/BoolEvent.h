#pragma once
#include "game/core/MulticastEvent.h"

// An event with one boolean.
class BoolEvent : public MulticastEvent<bool> {};
