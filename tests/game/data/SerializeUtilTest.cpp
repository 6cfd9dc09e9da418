#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/data/SerializeUtil.h"

namespace {

struct Progress {
    std::string name;
    int level = 0;
    std::vector<int> stars;
    bool operator==(const Progress&) const = default;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Progress, name, level, stars)

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(SerializeUtilTest, Base64MatchesTheStandardVectors) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(SerializeUtil::ToBase64(Bytes(plain)), encoded);
        EXPECT_EQ(SerializeUtil::FromBase64(encoded), Bytes(plain)) << encoded;
    }
    std::vector<std::uint8_t> every(256);
    for (size_t i = 0; i < every.size(); ++i) every[i] = static_cast<std::uint8_t>(i);
    EXPECT_EQ(SerializeUtil::FromBase64(SerializeUtil::ToBase64(every)), every);
}

TEST(SerializeUtilTest, RefusesTextThatIsNotCanonicalBase64) {
    for (const char* bad : {"Zg=", "Zm9", "Zm9v!A==", "Zg==Zm8=", "Z===", "Zh==", "Zm9=", "=Zg=", "Zm 9v"})
        EXPECT_EQ(SerializeUtil::FromBase64(bad), std::nullopt) << bad;
}

TEST(SerializeUtilTest, ObjectsComeBackAsTheyWent) {
    const Progress progress{"Sweet", 7, {3, 2, 0}};
    const rt::Result<Progress> read =
        SerializeUtil::Deserialize<Progress>(SerializeUtil::Serialize(progress));
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(*read, progress);
    const std::map<std::string, double> speeds{{"slow", 1.5}, {"fast", 2}};
    const auto readSpeeds =
        SerializeUtil::Deserialize<std::map<std::string, double>>(SerializeUtil::Serialize(speeds));
    ASSERT_TRUE(readSpeeds) << readSpeeds.error();
    EXPECT_EQ(*readSpeeds, speeds);
}

TEST(SerializeUtilTest, DamagedOrForeignDataFailsNamingWhatIsWrong) {
    const std::string text = SerializeUtil::Serialize(Progress{"Sweet", 7, {3, 2, 0}});
    std::vector<std::uint8_t> bytes = *SerializeUtil::FromBase64(text);
    std::vector<std::uint8_t> truncated(bytes.begin(), bytes.end() - 1);
    std::vector<std::uint8_t> trailing = bytes;
    trailing.push_back(0);

    const std::pair<std::string, std::string> damaged[] = {
        {SerializeUtil::ToBase64(truncated), "is not one whole CBOR value"},
        {SerializeUtil::ToBase64(trailing), "is not one whole CBOR value"},
        {text.substr(0, text.size() - 4), "is not one whole CBOR value"},
        {"not base64", "is not canonical padded Base64"},
        {"", "is not one whole CBOR value"},
        // Well-formed data of another shape.
        {SerializeUtil::Serialize(std::vector<int>{1, 2}), "holds data of another shape"},
    };
    for (const auto& [bad, error] : damaged) {
        const rt::Result<Progress> read = SerializeUtil::Deserialize<Progress>(bad);
        ASSERT_FALSE(read) << bad;
        EXPECT_THAT(read.error(), ::testing::StartsWith(error)) << bad;
    }
    const rt::Result<int> seven = SerializeUtil::Deserialize<int>(SerializeUtil::Serialize(std::string("7")));
    ASSERT_FALSE(seven);
    EXPECT_THAT(seven.error(), ::testing::HasSubstr("type must be number"));
}

}  // namespace
