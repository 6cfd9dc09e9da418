#pragma once
#include <string>

#include "runtime/core/Component.h"

// The pool's mark on every object it made: the template path it was made from.
class GameObjectPoolInfo : public rt::Component {
public:
    std::string path;
    // Set once the object is being destroyed, so it is never handed out again.
    bool isCache = false;

    // The object (or this mark) is being destroyed: the pool forgets it.
    void OnRemoved() override;
};
