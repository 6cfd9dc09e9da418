#pragma once

namespace rt {

// Tells the resource layer every kind the runtime can load, so that loading a folder finds them all.
void RegisterResourceKinds();

}  // namespace rt
