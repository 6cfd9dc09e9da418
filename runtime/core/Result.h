#pragma once
#include <string>
#include <utility>
#include <variant>

#include "runtime/core/Check.h"

// How every reader of outside input (files, saved records, recorded sessions, command lines) answers:
// what it made, or one line that names what is wrong with the input. Readers that read past faults
// report those in a problem list beside the value instead. Bad input is never a failed check; asking a
// failure for its value, or a value for its error, is.
namespace rt {

// The error of a failed read; turns into the Result of any type.
struct Failure {
    std::string error;
};

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : _state(std::in_place_index<0>, std::move(value)) {}
    Result(Failure failure) : _state(std::in_place_index<1>, std::move(failure.error)) {}

    bool ok() const { return _state.index() == 0; }
    explicit operator bool() const { return ok(); }

    const T& value() const& {
        SB_CHECK(ok(), "the value of a failed read");
        return std::get<0>(_state);
    }
    T& value() & {
        SB_CHECK(ok(), "the value of a failed read");
        return std::get<0>(_state);
    }
    T&& value() && {
        SB_CHECK(ok(), "the value of a failed read");
        return std::get<0>(std::move(_state));
    }
    const T& operator*() const& { return value(); }
    T& operator*() & { return value(); }
    T&& operator*() && { return std::move(*this).value(); }
    const T* operator->() const { return &value(); }
    T* operator->() { return &value(); }

    const std::string& error() const {
        SB_CHECK(!ok(), "the error of a read that succeeded");
        return std::get<1>(_state);
    }
    // The same failure, to pass on as the Result of another type.
    Failure failure() const { return {error()}; }

private:
    std::variant<T, std::string> _state;
};

// A check of input that makes nothing: it holds, or the line saying why not.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : _error(std::move(failure.error)), _ok(false) {}

    bool ok() const { return _ok; }
    explicit operator bool() const { return ok(); }
    const std::string& error() const {
        SB_CHECK(!ok(), "the error of a check that held");
        return _error;
    }
    Failure failure() const { return {error()}; }

private:
    std::string _error;
    bool _ok = true;
};

}  // namespace rt
