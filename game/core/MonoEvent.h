#pragma once
#include "game/core/MulticastEvent.h"

class MonoRoot;

// An event with the pooled object it is about (MonoRoot::onRecycle).
class MonoEvent : public MulticastEvent<MonoRoot*> {};
