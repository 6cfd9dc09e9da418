#pragma once

namespace rt {

// Why the key-value store cannot keep what is written to it, if anything stops it.
enum class SaveProblem {
    None,
    // The file or its folder cannot be written by this user.
    ReadOnly,
    // No space is left on the disk.
    DiskFull,
    // The file is there but this user may not even read it; it is left as it is.
    NoPermission,
    // Any other failure to open or write.
    Failed,
};

}  // namespace rt
