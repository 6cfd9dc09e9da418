/*
 * Numbers objects upwards from 1 and marks their shared handles dead on destruction.
 */
#include "runtime/core/Object.h"

namespace rt {
namespace {
int64_t nextId = 1;
}

Object::Object() : _id(nextId++), _handle(std::make_shared<Handle>()) {}

Object::~Object() { _handle->alive = false; }

}  // namespace rt
