#pragma once
#include <string>
#include <string_view>
#include <vector>

// The best stars per level, saved under "Key_LevelData" as two parallel arrays.
class LevelData {
public:
    static constexpr int kMostStars = 3;

    // Written and read, never consulted.
    int version = 0;
    // Level numbers.
    std::vector<int> indexArray;
    // Best stars (0 to 3) of the level at the same position.
    std::vector<int> rateArray;

    std::string Serialize() const;
    // The empty text gives a new record. What cannot be read keeps its construction value and is
    // described in `problems`, when given; rates missing at the end read as 0, rates outside 0..3 are
    // clamped into it, and a level listed twice keeps its first place with the higher rate.
    static LevelData Deserialize(std::string_view text, std::vector<std::string>* problems = nullptr);
    // Every level of either, in stored order then the new ones of `mine`, each with its higher rate.
    static LevelData Merged(const LevelData& stored, const LevelData& mine);

private:
    void MergeRepeatedLevels(std::vector<std::string>& problems);
};
