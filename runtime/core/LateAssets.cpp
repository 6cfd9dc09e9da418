#include "runtime/core/LateAssets.h"

#include <algorithm>

namespace rt {

bool LateAssets::IsPending(std::string_view path) {
    return std::any_of(_pending.begin(), _pending.end(),
                       [&](const std::string& prefix) { return path.substr(0, prefix.size()) == prefix; });
}

void LateAssets::WhenArrived(std::function<void()> callback) {
    if (_pending.empty()) return callback();
    _waiting.push_back(std::move(callback));
}

void LateAssets::Expect(const std::vector<std::string>& prefixes) {
    _pending.insert(_pending.end(), prefixes.begin(), prefixes.end());
}

void LateAssets::Arrive(const std::vector<std::string>& prefixes) {
    std::erase_if(_pending, [&](const std::string& pending) {
        return std::find(prefixes.begin(), prefixes.end(), pending) != prefixes.end();
    });
    if (!_pending.empty()) return;
    // A callback may wait again (for resources expected later): it joins a fresh list.
    std::vector<std::function<void()>> waiting;
    waiting.swap(_waiting);
    for (auto& callback : waiting) callback();
}

}  // namespace rt
