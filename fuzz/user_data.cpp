// The progress record under "Key_UserData".
#include "fuzz/saved_record.h"
#include "game/data/UserData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return FuzzSavedRecord<UserData>(data, size);
}
