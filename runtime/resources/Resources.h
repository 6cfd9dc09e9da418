#pragma once
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace rt {

// Resources are addressed by a slash-separated path without extension, relative to the resource roots,
// searched in order. The roots are the host's to give (the game gives its assets folder and its build's
// generated assets): the runtime has none of its own, so a program that gives none finds nothing. Loads
// are cached per kind.
//
// A kind T is any class with
//   static std::vector<std::string> Suffixes();   // e.g. {".prefab.json"}, tried in order
//   static std::shared_ptr<T> LoadFile(const std::filesystem::path& file, const std::string& path);
// and is registered once with RegisterKind<T>() so that LoadAll knows it.
class Resources {
public:
    static bool IsValidPath(std::string_view path);
    static std::optional<std::filesystem::path> Find(std::string_view path,
                                                     std::initializer_list<std::string_view> suffixes);
    static std::optional<std::filesystem::path> Find(std::string_view path,
                                                     const std::vector<std::string>& suffixes);

    template <class T>
    static std::shared_ptr<T> Load(std::string_view path);

    // Loads every resource of every registered kind below the folder, in both roots. Returns how many.
    static size_t LoadAll(std::string_view folder);

    template <class T>
    static void RegisterKind();
    // Files that belong to another resource ("X.sprite.json" beside "X.svg"): never loaded on their own.
    static void RegisterSidecar(std::string suffix);

    static void SetRoots(std::vector<std::filesystem::path> roots);
    static const std::vector<std::filesystem::path>& Roots();
    static void ClearCache();

private:
    struct Kind {
        std::type_index type;
        std::vector<std::string> suffixes;
        std::function<std::shared_ptr<void>(const std::filesystem::path&, const std::string&)> load;
    };
    static std::shared_ptr<void> FindCached(std::type_index type, std::string_view path);
    static std::shared_ptr<void> LoadCached(
        std::type_index type, std::string_view path, const std::vector<std::string>& suffixes,
        const std::function<std::shared_ptr<void>(const std::filesystem::path&, const std::string&)>& load);
    static std::vector<Kind>& Kinds();
    static std::vector<std::string>& Sidecars();
    static void AddKind(Kind kind);
};

template <class T>
std::shared_ptr<T> Resources::Load(std::string_view path) {
    // A hit asks for no suffixes and makes no loader: nothing is allocated.
    if (auto cached = FindCached(typeid(T), path)) return std::static_pointer_cast<T>(cached);
    return std::static_pointer_cast<T>(LoadCached(
        typeid(T), path, T::Suffixes(),
        [](const std::filesystem::path& file, const std::string& resourcePath) -> std::shared_ptr<void> {
            return T::LoadFile(file, resourcePath);
        }));
}

template <class T>
void Resources::RegisterKind() {
    AddKind(
        Kind{typeid(T), T::Suffixes(),
             [](const std::filesystem::path& file, const std::string& resourcePath) -> std::shared_ptr<void> {
                 return T::LoadFile(file, resourcePath);
             }});
}

}  // namespace rt
