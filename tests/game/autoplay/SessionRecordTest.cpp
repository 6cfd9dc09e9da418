#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/autoplay/SessionRecord.h"
#include "game/autoplay/SessionRecorder.h"
#include "game/data/PlayerPrefManager.h"
#include "runtime/core/Log.h"

namespace {

SessionRecord Sample() {
    SessionRecord record;
    record.seed = 4000000000u;
    record.level = 7;
    record.autoplay = true;
    record.width = 540;
    record.height = 960;
    record.language = rt::SystemLanguage::ChineseTraditional;
    record.saved = {{"Key_LevelData", std::nullopt},
                    {"Key_SettingData", std::string("{}")},
                    {"Key_UserData", std::string("{\"level\":2,\"note\":\"a \\\\ b\nc\r\"}")}};
    record.assets = "/levels/draft one";
    record.start = 1234.5678901234567;
    return record;
}

std::string Written(const SessionRecord& record) {
    std::ostringstream out;
    record.WriteHeader(out);
    rt::PlatformEvent text;
    text.kind = rt::PlatformEvent::Kind::Text;
    text.text = "é = \\n";
    SessionRecord::WriteEvent(out, 0, text);
    SessionRecord::WriteFrame(out, 1, 1234.5845567901234);
    rt::PlatformEvent press;
    press.kind = rt::PlatformEvent::Kind::MouseDown;
    press.position = {101.25f, 0.1f};
    press.timestamp = 77;
    press.button = 2;
    SessionRecord::WriteEvent(out, 1, press);
    rt::Touch touch;
    touch.fingerId = 0;
    touch.phase = rt::TouchPhase::Moved;
    touch.position = {1.0f / 3, 2.5f};
    touch.deltaPosition = {-0.1f, 0};
    touch.rawPosition = {7, 8};
    SessionRecord::WriteFinger(out, 2, touch);
    SessionRecord::WriteFrame(out, 2, 1234.6012234567901);
    return out.str();
}

rt::Result<SessionRecord> Read(const std::string& text) {
    std::istringstream in(text);
    return SessionRecord::Read(in);
}

TEST(SessionRecordTest, WhatIsWrittenReadsBackExactly) {
    const auto read = Read(Written(Sample()));
    ASSERT_TRUE(read) << read.error();
    const SessionRecord& record = *read;
    const SessionRecord sample = Sample();
    EXPECT_EQ(record.seed, sample.seed);
    EXPECT_EQ(record.level, sample.level);
    EXPECT_TRUE(record.autoplay);
    EXPECT_EQ(record.width, 540);
    EXPECT_EQ(record.height, 960);
    EXPECT_EQ(record.language, rt::SystemLanguage::ChineseTraditional);
    EXPECT_EQ(record.assets, sample.assets);
    EXPECT_EQ(record.saved, sample.saved) << "escapes and an absent record survive";
    EXPECT_EQ(record.start, sample.start) << "clock readings come back to the last bit";
    ASSERT_EQ(record.frames.size(), 2u);
    EXPECT_EQ(record.frames[0], 1234.5845567901234);
    EXPECT_EQ(record.frames[1], 1234.6012234567901);

    ASSERT_EQ(record.events.size(), 2u);
    EXPECT_EQ(record.events[0].frame, 0);
    EXPECT_EQ(record.events[0].event.kind, rt::PlatformEvent::Kind::Text);
    EXPECT_EQ(record.events[0].event.text, "é = \\n");
    const rt::PlatformEvent& press = record.events[1].event;
    EXPECT_EQ(record.events[1].frame, 1);
    EXPECT_EQ(press.kind, rt::PlatformEvent::Kind::MouseDown);
    EXPECT_EQ(press.position.x, 101.25f);
    EXPECT_EQ(press.position.y, 0.1f);
    EXPECT_EQ(press.timestamp, 77u);
    EXPECT_EQ(press.button, 2);

    ASSERT_EQ(record.fingers.size(), 1u);
    const rt::Touch& touch = record.fingers[0].touch;
    EXPECT_EQ(record.fingers[0].frame, 2);
    EXPECT_EQ(touch.phase, rt::TouchPhase::Moved);
    EXPECT_EQ(touch.position.x, 1.0f / 3);
    EXPECT_EQ(touch.deltaPosition.x, -0.1f);
    EXPECT_EQ(touch.rawPosition.y, 8);
}

TEST(SessionRecordTest, ADamagedRecordOrOneOfAnotherVersionIsRefusedNamingItsLine) {
    const std::string good = Written(Sample());
    auto lineOf = [&good](int number) {
        size_t at = 0;
        for (int i = 1; i < number; ++i) at = good.find('\n', at) + 1;
        return std::pair(at, good.find('\n', at) - at);
    };
    auto replaced = [&](int number, const std::string& line) {
        auto [at, length] = lineOf(number);
        return good.substr(0, at) + line + good.substr(at + length);
    };
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"", "line 0: empty, not a replay"},
        {replaced(1, "sweet-bounce-replay 2"), "line 1: a replay of version 2; this game plays version 1"},
        {replaced(1, "#!/bin/sh"), "line 1: not a replay (it should begin with \"sweet-bounce-replay 1\")"},
        {replaced(2, "seed -3"), "line 2: a damaged \"seed\" line"},
        {replaced(5, "size 540"), "line 5: a damaged \"size\" line"},
        {replaced(6, "language Klingon"), "line 6: a damaged \"language\" line"},
        {replaced(7, "assets ="), "line 7: a damaged \"assets\" line"},
        {replaced(10, "saved Key_UserData ={\\q}"), "line 10: a damaged \"saved\" line"},
        {replaced(10, "saved Key_LevelData -"), "line 10: a damaged \"saved\" line"},
        {good.substr(0, lineOf(5).first), "line 5: ends before its \"size\" line"},
        {replaced(13, "frame 1 soon"), "line 13: a damaged \"frame\" line"},
        {replaced(13, "frame 3 1.5"), "line 13: frame 3 where frame 1 should come"},
        {replaced(14, "event 1 Teleport 0 0 0 0 0 0 0 0 0 0 0 0 ="), "line 14: a damaged \"event\" line"},
        {replaced(14, "event 5 Quit 0 0 0 0 0 0 0 0 0 0 0 0 ="),
         "line 14: input of frame 5 among that of frame 1"},
        {replaced(15, "finger 2 0 9 1 2 3 4 5 6"), "line 15: a damaged \"finger\" line"},
        // Found by a mutation loop: numbers out of their range.
        {replaced(14, "event 1 MouseDown 0 0 0 0 1 2 0 0 0 40 0 0 ="), "line 14: a damaged \"event\" line"},
        {replaced(14, "event 1 MouseDown 0 0 0 0 1 2 0 0 0 -1 0 0 ="), "line 14: a damaged \"event\" line"},
        {replaced(14, "event 1 MouseMove 0 0 0 0 nan 2 0 0 0 0 0 0 ="), "line 14: a damaged \"event\" line"},
        {replaced(14, "event 1 Resized 0 0 0 0 0 0 0 0 0 0 99999 5 ="), "line 14: a damaged \"event\" line"},
        {replaced(5, "size 540 1000000"), "line 5: a damaged \"size\" line"},
        {replaced(15, "finger 1 0 0 inf 1 2 3 4 5"), "line 15: a damaged \"finger\" line"},
        {replaced(10, "saved Key_UserData =" + std::string(PlayerPrefManager::kLargestRecordBytes + 1, '1')),
         "line 10: a damaged \"saved\" line"},
        {replaced(16, "frame 2 1.5"), "line 16: a clock reading before the last frame's"},
        {good + std::string(SessionRecord::kLargestBytes, '\n'),
         "larger than 64 MB, more than a replay may take"},
        {replaced(15, "jump 1"), "line 15: an unknown line \"jump\""},
        {good + "\n", "line 17: an empty line"},
    };
    for (const auto& c : cases) {
        const auto read = Read(c.text);
        ASSERT_FALSE(read) << c.error;
        EXPECT_EQ(read.error(), c.error);
    }
}

}  // namespace

namespace {

// A session far longer than a replay may be: the recorder stops at a whole frame under the limit, and
// what it wrote plays back.
TEST(SessionRecorderTest, ARecordStopsBeforeTheLargestReplayAndStaysReadable) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("sb-recorder-" + std::to_string(getpid()) + ".replay");
    rt::Log::Capture log;
    long long frames = 0;
    {
        SessionRecorder recorder({file}, Sample());
        rt::PlatformEvent typed;
        typed.kind = rt::PlatformEvent::Kind::Text;
        const std::string text(4000, 'x');
        typed.text = text;
        for (long long frame = 1; frame <= 20'000; ++frame) {
            recorder.Event(frame, typed);
            recorder.Frame(frame, 1234.6 + static_cast<double>(frame));
        }
    }
    EXPECT_LE(std::filesystem::file_size(file), SessionRecord::kLargestBytes);
    EXPECT_GT(std::filesystem::file_size(file), SessionRecord::kLargestBytes - 8000);
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "the most a replay may take"));
    std::ifstream in(file);
    const auto read = SessionRecord::Read(in);
    ASSERT_TRUE(read) << read.error();
    frames = static_cast<long long>(read->frames.size());
    EXPECT_EQ(read->events.size(), static_cast<size_t>(frames));
    EXPECT_GT(frames, 16'000);
    std::filesystem::remove(file);
}

}  // namespace
