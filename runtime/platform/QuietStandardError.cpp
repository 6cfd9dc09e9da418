#include "runtime/platform/QuietStandardError.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace rt {

QuietStandardError::QuietStandardError() {
    std::fflush(stderr);
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere < 0) return;
    _saved = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (_saved >= 0 && dup2(nowhere, STDERR_FILENO) < 0) {
        close(_saved);
        _saved = -1;
    }
    close(nowhere);
}

QuietStandardError::~QuietStandardError() {
    if (_saved < 0) return;
    std::fflush(stderr);
    dup2(_saved, STDERR_FILENO);
    close(_saved);
}

}  // namespace rt
