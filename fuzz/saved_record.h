#pragma once
// One saved record's reader: whatever the text, the record read from it is written back in a form that
// reads again without a problem and writes the same text, and every problem is one short line.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzCheck.h"

template <class Record>
int FuzzSavedRecord(const uint8_t* data, size_t size) {
    static const int quiet = QuietLog();
    (void)quiet;
    std::vector<std::string> problems;
    const Record record = Record::Deserialize(AsText(data, size), &problems);
    for (const std::string& problem : problems) {
        FuzzRequire(problem.size() < 1000, "a problem is one short line: " + problem.substr(0, 200));
        FuzzRequire(problem.find('\n') == std::string::npos, "a problem is one line");
    }
    const std::string written = record.Serialize();
    std::vector<std::string> again;
    const Record reread = Record::Deserialize(written, &again);
    FuzzRequire(again.empty(), "the record written back reads without a problem: " + written);
    FuzzRequire(reread.Serialize() == written, "the record written back reads the same: " + written);
    return 0;
}
