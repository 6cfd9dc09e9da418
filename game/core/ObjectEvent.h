#pragma once
#include <any>

#include "runtime/core/Event.h"

// An event with one value of any type; listeners take it with std::any_cast.
class ObjectEvent : public rt::Event<const std::any&> {};
