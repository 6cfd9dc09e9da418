// The settings record under "Key_SettingData".
#include "fuzz/saved_record.h"
#include "game/data/SettingData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return FuzzSavedRecord<SettingData>(data, size);
}
