#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace rt {

// Surface settings shared by colliders, a resource "X.physicsmaterial.json":
//   {"friction": 0.4, "bounciness": 0}
// Two touching surfaces use the geometric mean of their frictions and the larger bounciness.
class PhysicsMaterial2D {
public:
    float friction = 0.4f;
    float bounciness = 0;

    static std::vector<std::string> Suffixes() { return {".physicsmaterial.json"}; }
    static std::shared_ptr<PhysicsMaterial2D> LoadFile(const std::filesystem::path& file,
                                                       const std::string& path);
};

}  // namespace rt
