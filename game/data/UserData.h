#pragma once
#include <string>
#include <string_view>
#include <vector>

// The player's progress, saved under "Key_UserData".
class UserData {
public:
    // Written and read, never consulted.
    int version = 0;
    // The playlist track to start with at the next launch.
    int music = 0;
    // The newest unlocked level: lower ones are completed, higher ones locked.
    int level = 1;
    // The first-run tutorial is still to be shown.
    bool tutorial = true;

    std::string Serialize() const;
    // The empty text gives a new record. What cannot be read keeps its construction value and is
    // described in `problems`, when given; a `level` below 1 reads as 1.
    static UserData Deserialize(std::string_view text, std::vector<std::string>* problems = nullptr);
    // Brings `level` into 1..highest, describing a change in `problems`, when given.
    void ClampLevel(int highest, std::vector<std::string>* problems);
    // Where two instances' progress meets: the higher level, the tutorial done once either did it, and
    // the music index of `mine` only when it changed since `lastRead`, else the stored one.
    static UserData Merged(const UserData& stored, const UserData& lastRead, const UserData& mine);

    // Each assigns and saves the record.
    void SetMusic(int value);
    void SetLevel(int value);
    void SetTutorial(bool value);
    void AddLevel();
};
