#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

// Handler classes by name, for state machines that find a state's handler by a name rule. Each handler
// class registers itself once, with a static registrar in its .cpp:
//   namespace { const HandlerRegistry<GameHandler>::Registrar<GameBattleHandler>
//   kRegistrar("GameBattleHandler"); }
template <class Base>
class HandlerRegistry {
public:
    using Factory = std::function<std::unique_ptr<Base>()>;

    // A new handler of the class registered under the name, or null when there is none.
    static std::unique_ptr<Base> Create(std::string_view name) {
        auto found = Factories().find(name);
        return found != Factories().end() && found->second ? found->second() : nullptr;
    }

    // Puts a factory (or, when empty, none) under the name while it lives, and puts back what was there
    // before when it goes, so a test can stand in for a handler.
    class Registration {
    public:
        Registration(std::string name, Factory factory) : _name(std::move(name)) {
            auto [entry, added] = Factories().try_emplace(_name);
            if (!added) _previous = std::move(entry->second);
            entry->second = std::move(factory);
        }
        ~Registration() { Factories()[_name] = std::move(_previous); }
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;

    private:
        std::string _name;
        Factory _previous;
    };

    template <class T>
    class Registrar : public Registration {
    public:
        explicit Registrar(std::string name)
            : Registration(std::move(name), [] { return std::make_unique<T>(); }) {}
    };

private:
    // Made on first use, so registrars of any translation unit may run first.
    static std::map<std::string, Factory, std::less<>>& Factories() {
        static std::map<std::string, Factory, std::less<>> factories;
        return factories;
    }
};
