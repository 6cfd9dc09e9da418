#pragma once
#include <any>

#include "game/core/MulticastEvent.h"

// An event with one value of any type; listeners take it with std::any_cast.
class ObjectEvent : public MulticastEvent<const std::any&> {};
