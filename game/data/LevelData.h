#pragma once
#include <string>
#include <string_view>
#include <vector>

// The best stars per level, saved under "Key_LevelData" as two parallel arrays.
class LevelData {
public:
    // Written and read, never consulted.
    int version = 0;
    // Level numbers.
    std::vector<int> indexArray;
    // Best stars (0 to 3) of the level at the same position.
    std::vector<int> rateArray;

    std::string Serialize() const;
    // The empty text gives a new record. What cannot be read keeps its construction value and is
    // described in `problems`, when given; rates missing at the end read as 0.
    static LevelData Deserialize(std::string_view text, std::vector<std::string>* problems = nullptr);
};
