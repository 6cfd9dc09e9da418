#pragma once
#include <exception>
#include <string>
#include <string_view>

#include "runtime/core/Log.h"

namespace rt {

class Component;
class Object;

// The runtime's boundary for game callbacks: an escaping exception is logged with its context and the
// frame goes on. Returns false when the callback threw.
template <class F>
bool SafeCall(std::string_view context, F&& callback) {
    try {
        callback();
        return true;
    } catch (const std::exception& error) {
        Log::Error("Exception in " + std::string(context) + ": " + error.what());
    } catch (...) {
        Log::Error("Exception in " + std::string(context) + ": unknown exception");
    }
    return false;
}

// "Exception in Spinner.Update on 'Battle/Spinner': what"
void LogCallbackException(const Component* component, const char* callback, const char* what);

// "ScoreText on 'UI/Top/Score'", "'UI/Top'" or the class of another object: for logs.
std::string DescribeObject(const Object* object);

// "Exception in ScoreText on 'UI/Top/Score' listening to Button.onClick: what"; an event without a name
// reads as "an event".
void LogListenerException(const char* eventName, const std::string& receiver, const char* what);

// The same boundary for a component's lifecycle callback; the context is only built when it threw.
template <class F>
bool GuardCallback(const Component* component, const char* callback, F&& body) {
    try {
        body();
        return true;
    } catch (const std::exception& error) {
        LogCallbackException(component, callback, error.what());
    } catch (...) {
        LogCallbackException(component, callback, "unknown exception");
    }
    return false;
}

}  // namespace rt
