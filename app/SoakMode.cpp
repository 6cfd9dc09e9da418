#include <iostream>

#include "app/SessionMode.h"
#include "app/SoakReport.h"

namespace {

// The automatic player's demonstration, battle after battle, with what the process holds printed on
// the way.
class SoakMode : public SessionMode {
public:
    std::optional<int> Prepare(Session& session) override {
        session.flags.autoplay = true;
        return std::nullopt;
    }
    std::optional<int> Start(Session& session) override {
        _report.emplace(*session.flags.soak, session.flags.reportEvery, std::cout);
        return std::nullopt;
    }
    void AfterFrame(Session&) override { _report->Frame(); }

private:
    std::optional<SoakReport> _report;
};

}  // namespace

std::unique_ptr<SessionMode> MakeSoakMode() { return std::make_unique<SoakMode>(); }
