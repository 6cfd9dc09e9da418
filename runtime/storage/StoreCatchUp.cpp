#include "runtime/storage/StoreCatchUp.h"

#include "runtime/core/PlatformEvent.h"
#include "runtime/storage/PlayerPrefs.h"

namespace rt {

void StoreCatchUp::OnPlatformEvent(const PlatformEvent& event) {
    if (event.kind == PlatformEvent::Kind::FocusGained) PlayerPrefs::CatchUp();
}

}  // namespace rt
