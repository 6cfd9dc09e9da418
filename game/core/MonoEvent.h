#pragma once
#include "runtime/core/Event.h"

class MonoRoot;

// An event with the pooled object it is about (MonoRoot::onRecycle).
class MonoEvent : public rt::Event<MonoRoot*> {};
