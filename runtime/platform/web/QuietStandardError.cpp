#include "runtime/platform/QuietStandardError.h"

namespace rt {

// The browser's sound needs no device probing that complains, and its standard error is the page's
// console, which the page's own descriptors cannot be swapped for.
QuietStandardError::QuietStandardError() { (void)_saved; }
QuietStandardError::~QuietStandardError() = default;

}  // namespace rt
