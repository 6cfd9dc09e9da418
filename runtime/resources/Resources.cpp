#include "runtime/resources/Resources.h"

#include <algorithm>
#include <system_error>

#include "runtime/core/Log.h"

namespace rt {
namespace {

std::vector<std::filesystem::path>& RootList() {
    static std::vector<std::filesystem::path> roots;
    return roots;
}

using CacheKey = std::pair<std::type_index, std::string>;
// Looks keys up by a path view, so a hit builds no string.
struct CacheKeyLess {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
        return std::pair<std::type_index, std::string_view>(a.first, a.second) <
               std::pair<std::type_index, std::string_view>(b.first, b.second);
    }
};
std::map<CacheKey, std::shared_ptr<void>, CacheKeyLess>& Cache() {
    static std::map<CacheKey, std::shared_ptr<void>, CacheKeyLess> cache;
    return cache;
}

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace

bool Resources::IsValidPath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = std::min(path.find('/', start), path.size());
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::filesystem::path> Resources::Find(std::string_view path,
                                                     std::initializer_list<std::string_view> suffixes) {
    return Find(path, std::vector<std::string>(suffixes.begin(), suffixes.end()));
}

std::optional<std::filesystem::path> Resources::Find(std::string_view path,
                                                     const std::vector<std::string>& suffixes) {
    if (!IsValidPath(path)) {
        Log::Error("Refused resource path \"" + std::string(path) + "\"");
        return std::nullopt;
    }
    for (const auto& root : RootList()) {
        for (const auto& suffix : suffixes) {
            std::filesystem::path file = root / (std::string(path) + suffix);
            std::error_code error;
            if (std::filesystem::is_regular_file(file, error)) return file;
        }
    }
    return std::nullopt;
}

std::shared_ptr<void> Resources::FindCached(std::type_index type, std::string_view path) {
    auto& cache = Cache();
    auto hit = cache.find(std::pair<std::type_index, std::string_view>(type, path));
    return hit != cache.end() ? hit->second : nullptr;
}

std::shared_ptr<void> Resources::LoadCached(
    std::type_index type, std::string_view path, const std::vector<std::string>& suffixes,
    const std::function<std::shared_ptr<void>(const std::filesystem::path&, const std::string&)>& load) {
    if (auto cached = FindCached(type, path)) return cached;
    CacheKey key{type, std::string(path)};
    auto& cache = Cache();
    auto file = Find(path, suffixes);
    if (!file) return nullptr;
    std::shared_ptr<void> loaded;
    try {
        loaded = load(*file, key.second);
    } catch (const std::exception& error) {
        Log::Error("Could not load \"" + key.second + "\": " + error.what());
    }
    // Failed loads are not cached, so a fixed file loads on the next try.
    if (loaded) cache.emplace(std::move(key), loaded);
    return loaded;
}

size_t Resources::LoadAll(std::string_view folder) {
    if (!folder.empty() && !IsValidPath(folder)) {
        Log::Error("Refused resource folder \"" + std::string(folder) + "\"");
        return 0;
    }
    size_t count = 0;
    for (const auto& root : RootList()) {
        std::filesystem::path base = root / std::string(folder);
        std::error_code error;
        if (!std::filesystem::is_directory(base, error)) continue;
        std::vector<std::filesystem::path> files;
        for (auto it = std::filesystem::recursive_directory_iterator(base, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            if (it->is_regular_file(error)) files.push_back(it->path());
        }
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            std::string relative = std::filesystem::relative(file, root, error).generic_string();
            // The longest matching suffix decides the kind, so "X.prefab.json" is a template, not a text.
            const Kind* best = nullptr;
            size_t bestLength = 0;
            for (const auto& kind : Kinds()) {
                for (const auto& suffix : kind.suffixes) {
                    if (EndsWith(relative, suffix) && suffix.size() > bestLength) {
                        best = &kind;
                        bestLength = suffix.size();
                    }
                }
            }
            bool sidecar = std::any_of(Sidecars().begin(), Sidecars().end(), [&](const std::string& suffix) {
                return EndsWith(relative, suffix) && suffix.size() >= bestLength;
            });
            if (!best || sidecar) continue;
            std::string path = relative.substr(0, relative.size() - bestLength);
            if (LoadCached(best->type, path, best->suffixes, best->load)) ++count;
        }
    }
    return count;
}

std::vector<Resources::Kind>& Resources::Kinds() {
    static std::vector<Kind> kinds;
    return kinds;
}

std::vector<std::string>& Resources::Sidecars() {
    static std::vector<std::string> sidecars;
    return sidecars;
}

void Resources::RegisterSidecar(std::string suffix) {
    if (std::find(Sidecars().begin(), Sidecars().end(), suffix) == Sidecars().end())
        Sidecars().push_back(std::move(suffix));
}

void Resources::AddKind(Kind kind) {
    auto& kinds = Kinds();
    auto same = std::find_if(kinds.begin(), kinds.end(), [&](const Kind& k) { return k.type == kind.type; });
    if (same == kinds.end()) kinds.push_back(std::move(kind));
}

void Resources::SetRoots(std::vector<std::filesystem::path> roots) {
    RootList() = std::move(roots);
    ClearCache();
}

const std::vector<std::filesystem::path>& Resources::Roots() { return RootList(); }

void Resources::ClearCache() { Cache().clear(); }

}  // namespace rt
