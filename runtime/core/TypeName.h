#pragma once
#include <string>
#include <typeinfo>

namespace rt {

// A class's name as written, for logs: "ScoreText", "InputServer" (the runtime's namespace and anonymous
// namespaces left out).
std::string ReadableTypeName(const std::type_info& type);

}  // namespace rt
