#pragma once
#include <memory>
#include <string>
#include <vector>

namespace rt {
class Collider2D;
class Sprite;
}  // namespace rt

// Lollipop pictures, and telling a lollipop's collider from others.
class LollipopUtil {
public:
    // One of the seven pictures at random; none, logged, when it is missing.
    static std::shared_ptr<rt::Sprite> GetSprite();
    static std::shared_ptr<rt::Sprite> GetSprite(const std::string& name);
    // The collider's object carries a Lollipop.
    static bool IsLollipop(const rt::Collider2D* collider);

    static inline const std::vector<std::string> _names{"LollipopWhite", "LollipopBlue", "LollipopYellow",
                                                        "LollipopGreen", "LollipopPink", "LollipopBrown",
                                                        "LollipopPurple"};
};
