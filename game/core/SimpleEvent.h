#pragma once
#include "game/core/MulticastEvent.h"

// An event without an argument.
class SimpleEvent : public MulticastEvent<> {};
