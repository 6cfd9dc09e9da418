#pragma once
#include "runtime/core/Event.h"

// An event without an argument.
class SimpleEvent : public rt::Event<> {};
