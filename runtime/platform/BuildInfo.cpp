#include "runtime/platform/BuildInfo.h"

#include "BuildCommit.h"

namespace rt {

std::string BuildInfo::Version() { return SB_VERSION; }
std::string BuildInfo::Commit() { return SB_COMMIT; }
std::string BuildInfo::Describe() { return Version() + " (commit " + Commit() + ")"; }

}  // namespace rt
