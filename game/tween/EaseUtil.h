#pragma once
#include "runtime/core/GameObject.h"
#include "runtime/core/Ref.h"

// Owns the carrier object "EaseUtil" that every tween player lives on.
class EaseUtil {
public:
    // Made on first need, and again if it was destroyed.
    static rt::Ref<rt::GameObject> gameObject;

    static rt::GameObject* GetObject();

    template <class T>
    static T* Add() {
        return GetObject()->AddComponent<T>();
    }
};
