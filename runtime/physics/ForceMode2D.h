#pragma once

namespace rt {

enum class ForceMode2D {
    Force = 0,    // applied over the next step
    Impulse = 1,  // changes the velocity at once
};

}  // namespace rt
