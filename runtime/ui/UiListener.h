#pragma once
#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "runtime/core/Object.h"

namespace rt {

template <class... Args>
class UiListener;

// A callable object that is not itself a listener or a plain function pointer.
template <class F, class... Args>
concept UiListenerClosure = std::is_invocable_r_v<void, F&, Args...> && !std::is_pointer_v<F> &&
                            !std::is_same_v<std::remove_cvref_t<F>, UiListener<Args...>>;

// One listener of an interface event: a receiver with one of its operations, a free function, or a
// closure. Listeners naming the same receiver and operation are equal even when made separately (so
// RemoveListener(this, &Panel::OnClose) undoes AddListener(this, &Panel::OnClose)); a closure equals
// only copies of itself. A receiver that is a scene object or component is watched: once it is
// destroyed the listener is dead and never called.
template <class... Args>
class UiListener {
public:
    template <class C, std::derived_from<C> R>
    UiListener(R* receiver, void (C::*operation)(Args...))
        : _target(std::make_shared<Member<C>>(receiver, operation, Watch(receiver))) {}

    UiListener(void (*function)(Args...))  // NOLINT: a function reads as its listener
        : _target(std::make_shared<Function>(function)) {}

    template <UiListenerClosure<Args...> F>
    UiListener(F closure)  // NOLINT: a closure reads as its listener
        : _target(std::make_shared<Closure<F>>(std::move(closure), nullptr)) {}

    // A closure that dies with its owner.
    template <UiListenerClosure<Args...> F>
    UiListener(const Object* owner, F closure)
        : _target(std::make_shared<Closure<F>>(std::move(closure), owner ? owner->handle() : nullptr)) {}

    bool operator==(const UiListener& other) const {
        return _target == other._target || _target->Equals(*other._target);
    }
    bool alive() const { return _target->Alive(); }
    void operator()(Args... args) const {
        if (alive()) _target->Call(args...);
    }

private:
    using Handle = std::shared_ptr<const Object::Handle>;

    template <class R>
    static Handle Watch(const R* receiver) {
        if constexpr (std::is_base_of_v<Object, R>) return receiver ? receiver->handle() : nullptr;
        return nullptr;
    }

    class Target {
    public:
        Target(Handle watched, bool missing) : _watched(std::move(watched)), _missing(missing) {}
        virtual ~Target() = default;
        virtual void Call(Args... args) const = 0;
        virtual bool Equals(const Target& other) const = 0;
        bool Alive() const { return !_missing && (!_watched || _watched->alive); }

    private:
        Handle _watched;
        bool _missing;
    };

    template <class C>
    class Member final : public Target {
    public:
        Member(C* receiver, void (C::*operation)(Args...), Handle watched)
            : Target(std::move(watched), receiver == nullptr), _receiver(receiver), _operation(operation) {}
        void Call(Args... args) const override { (_receiver->*_operation)(args...); }
        bool Equals(const Target& other) const override {
            auto* member = dynamic_cast<const Member*>(&other);
            return member && member->_receiver == _receiver && member->_operation == _operation;
        }

    private:
        C* _receiver;
        void (C::*_operation)(Args...);
    };

    class Function final : public Target {
    public:
        explicit Function(void (*function)(Args...))
            : Target(nullptr, function == nullptr), _function(function) {}
        void Call(Args... args) const override { _function(args...); }
        bool Equals(const Target& other) const override {
            auto* function = dynamic_cast<const Function*>(&other);
            return function && function->_function == _function;
        }

    private:
        void (*_function)(Args...);
    };

    template <class F>
    class Closure final : public Target {
    public:
        Closure(F closure, Handle watched)
            : Target(std::move(watched), false), _closure(std::move(closure)) {}
        void Call(Args... args) const override { std::invoke(_closure, args...); }
        bool Equals(const Target&) const override { return false; }

    private:
        mutable F _closure;
    };

    std::shared_ptr<const Target> _target;
};

}  // namespace rt
