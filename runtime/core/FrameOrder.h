#pragma once
#include "runtime/core/SubsystemList.h"

namespace rt {

// The servers in the order each hook of the frame calls them (Engine::Step tells where each hook sits),
// as the host, the harness and every engine built without a list of its own use them.
SubsystemList DefaultSubsystems();

}  // namespace rt
