#include "runtime/ui/EventSystem.h"

#include "runtime/resources/ComponentClass.h"
#include "runtime/ui/UiServer.h"

namespace rt {
namespace {

const ComponentClass<EventSystem> kEventSystemClass("EventSystem");

}  // namespace

EventSystem* EventSystem::current() {
    UiServer* server = UiServer::Find();
    if (!server || server->Registered<EventSystem>().empty()) return nullptr;
    return server->Registered<EventSystem>().front();
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
    return UiServer::Get().RaycastAll(screenPoint);
}

void EventSystem::OnEnable() { UiServer::Get().Register(this); }

void EventSystem::OnDisable() {
    if (UiServer* server = UiServer::Find()) server->Unregister(this);
}

void EventSystem::OnRemoved() { OnDisable(); }

}  // namespace rt
