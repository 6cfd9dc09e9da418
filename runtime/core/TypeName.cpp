#include "runtime/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace rt {

std::string ReadableTypeName(const std::type_info& type) {
    const char* mangled = type.name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    for (std::string_view noise : {"(anonymous namespace)::", "rt::"})
        for (size_t at; (at = name.find(noise)) != std::string::npos;) name.erase(at, noise.size());
    return name;
}

}  // namespace rt
