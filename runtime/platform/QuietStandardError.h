#pragma once

namespace rt {

// Sends the process's standard error to /dev/null while it lives, for library calls that print their
// own complaints there (ALSA, JACK) when the runtime logs the outcome itself. Restored on destruction;
// does nothing when the descriptors cannot be had. One thread: nothing else may log meanwhile.
class QuietStandardError {
public:
    QuietStandardError();
    ~QuietStandardError();
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int _saved = -1;
};

}  // namespace rt
