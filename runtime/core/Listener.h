#pragma once
#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "runtime/core/Object.h"
#include "runtime/core/SafeCall.h"
#include "runtime/core/TypeName.h"

namespace rt {

template <class... Args>
class Listener;

// A lambda or other callable object; plain functions are compared as functions instead.
template <class F, class... Args>
concept ListenerClosure = std::is_invocable_r_v<void, F&, Args...> && !std::is_pointer_v<F> &&
                          !std::is_same_v<F, Listener<Args...>>;

// One listener of an event: a receiver with one of its operations, a free function, or a closure.
//
// Two listeners of the same receiver and operation are equal even when built separately, and so are
// two of the same free function; a closure is equal only to copies of its own listener, so keep the
// listener that registered it to remove it. A receiver that is a scene object or component is watched:
// once it is destroyed the listener is no longer alive and is never called again. A closure may name
// such an owner for the same protection.
template <class... Args>
class Listener {
public:
    template <class C, std::derived_from<C> R>
    Listener(R* receiver, void (C::*operation)(Args...))
        : _target(
              std::make_shared<Member<C, void (C::*)(Args...)>>(receiver, operation, HandleOf(receiver))) {}

    template <class C, std::derived_from<C> R>
    Listener(const R* receiver, void (C::*operation)(Args...) const)
        : _target(std::make_shared<Member<const C, void (C::*)(Args...) const>>(receiver, operation,
                                                                                HandleOf(receiver))) {}

    Listener(void (*function)(Args...))  // NOLINT: a function reads as its listener
        : _target(std::make_shared<Function>(function)) {}

    template <ListenerClosure<Args...> F>
    Listener(F closure)  // NOLINT: a closure reads as its listener
        : _target(std::make_shared<ClosureTarget<F>>(std::move(closure), nullptr)) {}

    template <ListenerClosure<Args...> F>
    Listener(const Object* owner, F closure)
        : _target(std::make_shared<ClosureTarget<F>>(std::move(closure), owner)) {}

    bool operator==(const Listener& other) const {
        return _target == other._target || _target->Equals(*other._target);
    }
    // Equal to Listener(receiver, operation), without making one.
    template <class C, std::derived_from<C> R>
    bool Is(R* receiver, void (C::*operation)(Args...)) const {
        return _target->Equals(Member<C, void (C::*)(Args...)>(receiver, operation, nullptr));
    }
    template <class C, std::derived_from<C> R>
    bool Is(const R* receiver, void (C::*operation)(Args...) const) const {
        return _target->Equals(Member<const C, void (C::*)(Args...) const>(receiver, operation, nullptr));
    }

    // False once the watched receiver or owner is destroyed.
    bool alive() const { return _target->Alive(); }

    // Who listens, for logs: the receiver's component (or object), or what kind of listener it is.
    std::string receiver() const { return _target->Receiver(); }

    // Does nothing once the listener is no longer alive.
    void operator()(Args... args) const {
        if (alive()) _target->Call(std::forward<Args>(args)...);
    }

private:
    using Handle = std::shared_ptr<const Object::Handle>;

    template <class R>
    static Handle HandleOf(const R* receiver) {
        if constexpr (std::is_base_of_v<Object, R>) {
            return receiver ? receiver->handle() : nullptr;
        } else {
            return nullptr;
        }
    }

    class Target {
    public:
        Target(Handle watched, bool missing) : _watched(std::move(watched)), _missing(missing) {}
        virtual ~Target() = default;
        virtual void Call(Args... args) const = 0;
        virtual bool Equals(const Target& other) const = 0;
        virtual std::string Receiver() const = 0;
        bool Alive() const { return !_missing && (!_watched || _watched->alive); }

    private:
        Handle _watched;
        bool _missing;
    };

    template <class C, class M>
    class Member final : public Target {
    public:
        Member(C* receiver, M operation, Handle watched)
            : Target(std::move(watched), receiver == nullptr), _receiver(receiver), _operation(operation) {}
        void Call(Args... args) const override { (_receiver->*_operation)(std::forward<Args>(args)...); }
        bool Equals(const Target& other) const override {
            auto* member = dynamic_cast<const Member*>(&other);
            return member && member->_receiver == _receiver && member->_operation == _operation;
        }
        std::string Receiver() const override {
            if constexpr (std::is_base_of_v<Object, std::remove_const_t<C>>) {
                return DescribeObject(_receiver);
            } else {
                return ReadableTypeName(typeid(C));
            }
        }

    private:
        C* _receiver;
        M _operation;
    };

    class Function final : public Target {
    public:
        explicit Function(void (*function)(Args...))
            : Target(nullptr, function == nullptr), _function(function) {}
        void Call(Args... args) const override { _function(std::forward<Args>(args)...); }
        bool Equals(const Target& other) const override {
            auto* function = dynamic_cast<const Function*>(&other);
            return function && function->_function == _function;
        }
        std::string Receiver() const override { return "a function"; }

    private:
        void (*_function)(Args...);
    };

    template <class F>
    class ClosureTarget final : public Target {
    public:
        ClosureTarget(F closure, const Object* owner)
            : Target(owner ? owner->handle() : nullptr, false), _closure(std::move(closure)), _owner(owner) {}
        void Call(Args... args) const override { std::invoke(_closure, std::forward<Args>(args)...); }
        bool Equals(const Target& /*other*/) const override { return false; }
        std::string Receiver() const override { return _owner ? DescribeObject(_owner) : "a closure"; }

    private:
        mutable F _closure;
        const Object* _owner;
    };

    std::shared_ptr<const Target> _target;
};

}  // namespace rt
