// A template "X.prefab.json", built with the runtime's own components: any text either builds a tree
// or is refused saying why, and a refused one leaves no object behind.
#include "runtime/resources/Template.h"

#include "fuzz/FuzzCheck.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const int quiet = QuietLog();
    (void)quiet;
    static rt::Engine engine;
    const size_t before = engine.objectCount();
    rt::Log::Capture log;
    rt::Result<std::shared_ptr<rt::Template>> parsed =
        rt::Template::Parse(AsText(data, size), "Fuzz/Template");
    rt::GameObject* root = parsed ? (*parsed)->Instantiate() : nullptr;
    const bool saysWhy = parsed ? log.Count(rt::LogLevel::Error) > 0 : !parsed.error().empty();
    FuzzRequire(root != nullptr || saysWhy, "a refused template says why");
    if (root) rt::Destroy(root);
    engine.manualClock()->Advance(1.0 / 60);
    engine.Step();
    FuzzRequire(engine.objectCount() == before, "nothing is left behind");
    return 0;
}
