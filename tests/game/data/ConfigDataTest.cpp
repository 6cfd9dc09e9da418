/*
 * Covers reading typed values from XML attributes through ConfigData, and the XmlDocument parser
 * underneath it. Reads do not fail: absent, malformed or out-of-range text gives zero, false, an
 * empty result or the enum's zero value. The fixture parses one row whose attributes hold good and
 * bad samples, and the tests read them by name. The last two tests use XmlDocument directly for
 * navigation and fault positions.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/battle/TargetType.h"
#include "game/data/ConfigData.h"
#include "runtime/resources/XmlDocument.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Vantora::ConfigData;

class ConfigDataTest : public ::testing::Test {
protected:
    rt::XmlDocument document = rt::XmlDocument::Parse(
        R"(<row id="r7" flag="TRUE" count="42" big="9000000000" ratio="0.3" half="50%" part="12.5%" bad="abc"
                badPercent="x%" target="6" targetName="Cake" list="1,2,,4" words="a|b" targets="6,1,9"
                lines="one&amp;#xA;two&#xA;three" nan="nan" inf="-Infinity" infPercent="inf%"/>)");
    // Obtained from the document above, so it has to be declared after it.
    rt::XmlDocument::Element row = document.root();
};

TEST_F(ConfigDataTest, TypedReadsOfAttributes) {
    ASSERT_TRUE(document.ok());
    EXPECT_EQ(ConfigData::GetString(row, "id"), "r7");
    EXPECT_TRUE(ConfigData::GetBool(row, "flag"));
    // A non-zero number counts as true, and so does "TRUE" in capitals, while other text such as
    // "abc" is false.
    EXPECT_TRUE(ConfigData::GetBool(row, "count"));
    EXPECT_FALSE(ConfigData::GetBool(row, "bad"));
    EXPECT_EQ(ConfigData::GetInt(row, "count"), 42);
    // 9000000000 is beyond the int limit of 2147483647 and gives 0 rather than a wrapped or
    // clamped number.
    EXPECT_EQ(ConfigData::GetInt(row, "big"), 0);  // overflow
    EXPECT_EQ(ConfigData::GetLong(row, "big"), 9000000000LL);
    EXPECT_FLOAT_EQ(ConfigData::GetFloat(row, "ratio"), 0.3f);
    EXPECT_DOUBLE_EQ(ConfigData::GetDouble(row, "ratio"), 0.3);
    // Text that spells NaN or infinity is turned into 0, which keeps non-finite numbers out of
    // later arithmetic.
    EXPECT_EQ(ConfigData::GetFloat(row, "nan"), 0);
    EXPECT_EQ(ConfigData::GetFloat(row, "inf"), 0);
    // GetEnum goes by the numeric code, here 6, and GetEnumByKey by the name.
    EXPECT_EQ(ConfigData::GetEnum<TargetType>(row, "target"), TargetType::Star);
    EXPECT_EQ(ConfigData::GetEnumByKey<TargetType>(row, "targetName"), TargetType::Cake);
    EXPECT_TRUE(ConfigData::HasAttribute(row, "bad"));
    EXPECT_FALSE(ConfigData::HasAttribute(row, "absent"));
}

TEST_F(ConfigDataTest, AnAbsentAttributeReadsAsTheEmptyText) {
    EXPECT_EQ(ConfigData::GetString(row, "absent"), "");
    EXPECT_FALSE(ConfigData::GetBool(row, "absent"));
    EXPECT_EQ(ConfigData::GetInt(row, "absent"), 0);
    EXPECT_EQ(ConfigData::GetFloat(row, "absent"), 0);
    EXPECT_EQ(ConfigData::GetPercent(row, "absent"), 0);
    EXPECT_EQ(ConfigData::GetEnum<TargetType>(row, "absent"), TargetType::Spiral);
    // An empty text splits into no parts at all, not into one empty part.
    EXPECT_THAT(ConfigData::GetSplit(row, "absent", U','), IsEmpty());
}

TEST_F(ConfigDataTest, Percentages) {
    // With a percent sign the number is divided by 100, so "12.5%" gives 0.125. Without one it is
    // taken as it is, so "0.3" stays 0.3.
    const std::pair<const char*, float> cases[] = {{"half", 0.5f}, {"part", 0.125f},  {"ratio", 0.3f},
                                                   {"bad", 0},     {"badPercent", 0}, {"nan", 0},
                                                   {"inf", 0},     {"infPercent", 0}};
    for (const auto& [key, expected] : cases)
        EXPECT_FLOAT_EQ(ConfigData::GetPercent(row, key), expected) << key;
}

TEST_F(ConfigDataTest, SplitReads) {
    EXPECT_THAT(ConfigData::GetSplit(row, "words", U'|'), ElementsAre("a", "b"));
    // The gap in "1,2,,4" keeps its place as 0, so later numbers do not shift to a lower index.
    EXPECT_THAT(ConfigData::GetSplitInt(row, "list", U','), ElementsAre(1, 2, 0, 4));
    EXPECT_THAT(ConfigData::GetSplitFloat(row, "list", U','), ElementsAre(1, 2, 0, 4));
    // 9 is not a code of TargetType and falls back to Spiral.
    EXPECT_THAT(ConfigData::GetSplitEnum<TargetType>(row, "targets", U','),
                ElementsAre(TargetType::Star, TargetType::Cake, TargetType::Spiral));
}

TEST_F(ConfigDataTest, LineBreaksWrittenEitherWay) {
    std::string lines = ConfigData::GetString(row, "lines");
    // The parser decodes once. "&amp;#xA;" becomes the literal text "&#xA;", while a plain "&#xA;"
    // becomes a real newline. GetString leaves the literal form in place, and the line break
    // helpers accept both.
    EXPECT_EQ(lines, "one&#xA;two\nthree");
    EXPECT_THAT(ConfigData::SplitLineBreak(lines), ElementsAre("one", "two", "three"));
    EXPECT_EQ(ConfigData::ReplaceLineBreak(lines, " / "), "one / two / three");
    EXPECT_THAT(ConfigData::SplitLineBreak(""), IsEmpty());
}

TEST_F(ConfigDataTest, InitReadsTheId) {
    ConfigData fromXml;
    fromXml.Init(row);
    EXPECT_EQ(fromXml.id(), "r7");
    ConfigData fromJson;
    fromJson.Init(nlohmann::json{{"id", "j1"}});
    EXPECT_EQ(fromJson.id(), "j1");
    // Reusing the object with a record that has no id must clear the earlier "j1" instead of
    // keeping it.
    fromJson.Init(nlohmann::json::object());
    EXPECT_EQ(fromJson.id(), "");
}

TEST(XmlDocumentTest, ElementsChildrenAndText) {
    rt::XmlDocument document = rt::XmlDocument::Parse(
        "<data><item name='a'>first</item><!-- note --><other/><item name='b'><![CDATA[x<y]]></item></data>");
    ASSERT_TRUE(document.ok());
    rt::XmlDocument::Element data = document.root();
    EXPECT_EQ(data.name(), "data");
    auto items = data.Children("item");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].text(), "first");
    // CDATA content is delivered as text, with its "<" intact.
    EXPECT_EQ(items[1].text(), "x<y");
    // Counts the two items and "other". The XML comment between them is not a child element.
    EXPECT_EQ(data.Children().size(), 3u);
    EXPECT_EQ(data.Child("other").name(), "other");
    EXPECT_FALSE(data.Child("none"));
    // A failed lookup gives an empty element that can still be queried, so calls can be chained
    // without a check in between.
    EXPECT_EQ(data.Child("none").Attribute("x"), std::nullopt);
    EXPECT_EQ(items[1].AttributeOr("name"), "b");
}

TEST(XmlDocumentTest, AFaultIsPlacedByLineAndColumn) {
    rt::XmlDocument document = rt::XmlDocument::Parse("<data>\n  <item a='1'/>\n  <item a='2'></data>");
    ASSERT_FALSE(document.ok());
    // At the name of the end tag that does not match.
    EXPECT_EQ(document.error()->line, 3);
    EXPECT_EQ(document.error()->offset, 39u);
    EXPECT_EQ(document.error()->column, 17);
    // Elements read before the fault stay available, including the second item, whose end tag is
    // missing.
    EXPECT_EQ(document.root().Children("item").size(), 2u);
}

}  // namespace
