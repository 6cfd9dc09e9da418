#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "game/core/GameGlobals.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Ref.h"

class GameObjectPoolInfo;

// The process-wide pool of scene objects, keyed by template path. Game code never destroys what the
// pool made: it recycles it, and the next request for the same path takes the object parked longest
// ago. A reused object gets its template's placement back; everything else it keeps, and each pooled
// class re-initialises itself in its own Init.
class GameObjectPool {
public:
    struct Count {
        size_t parked = 0;
        // Handed out and not recycled since.
        size_t live = 0;
    };

    // A parked object of the path, else a new copy of the template. Null, with the path logged as the
    // error, when the template is missing or cannot be built.
    static rt::GameObject* Instantiate(std::string_view path, rt::Transform* parent = nullptr);

    // The first T on the object, or a new one added to it; null when no object could be had.
    template <class T>
    static T* Instantiate(std::string_view path, rt::Transform* parent = nullptr) {
        rt::GameObject* object = Instantiate(path, parent);
        if (!object) return nullptr;
        if (T* found = object->GetComponent<T>()) return found;
        return object->AddComponent<T>();
    }

    static void Recycle(rt::Component* component);
    // Parks the object inactive under the parking object "GameObjectPool" (an object at the scene root
    // stays there). An object the pool did not make is parked the same way but never handed out.
    static void Recycle(rt::GameObject* object);
    // Forgets an object that is being destroyed.
    static void Remove(rt::GameObject* object);
    // How many objects of the path are parked, ready to be handed out.
    static size_t ParkedCount(std::string_view path);
    // Per template path, the pool's objects parked and out: what a long run watches for growth.
    static std::map<std::string, Count, std::less<>> Counts();

private:
    static rt::GameObject* GetFromCache(std::string_view path, rt::Transform* parent);
    static rt::GameObject* Create(std::string_view path, rt::Transform* parent);
    static rt::GameObject* ParentObject();

    // Parked objects per path, oldest first.
    static inline std::map<std::string, std::deque<rt::Ref<rt::GameObject>>, std::less<>> objDict;
    // Every object the pool made that is not destroyed, parked or in use, by identity number.
    static inline std::unordered_map<int64_t, rt::Ref<GameObjectPoolInfo>> infoDict;
    static inline rt::Ref<rt::GameObject> parentObject;

    friend void ResetGameGlobals();
};
