// Reading a client's fields without building its JSON gives what parsing it whole and looking each field up gives,
// refusals and their reasons included.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/ClientJson.h"

namespace Ulmar::Korvex::Server {
namespace {

using Json = nlohmann::ordered_json;

// Feeds tables of texts to ReadClientFields and ReadClientTexts and takes the result of
// ParseClientJson on the same text as the expected answer, so no expectation is written by hand.
// Nested builds the deep entries: with depth 2 and inside 1 it gives [[1]]. In a body the
// enclosing object adds a level, so Nested(62, "1") reaches 63 levels and Nested(63, "1") reaches
// 64.
std::string Nested(int depth, const std::string& inside) {
  return std::string(static_cast<size_t>(depth), '[') + inside + std::string(static_cast<size_t>(depth), ']');
}

// As the services read a field from the parsed value: its text, or empty when absent or of another type.
std::string TextOf(const Json& object, const char* key) {
  // An absent key, a number and an empty text all come back as empty, so the comparison cannot
  // tell them apart.
  auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// For a repeated key, whichever value ParseClientJson keeps is the one required.
const std::vector<std::string> kBodies = {
    R"({"sessionToken":"T","playerId":"P","keys":"[\"currency\"]"})",
    R"({"playerId":"P"})",
    R"({})",
    R"({"playerId":7,"sessionToken":null,"keys":["a"]})",
    R"({"playerId":"first","playerId":"last"})",
    R"({"playerId":"first","playerId":3})",
    R"({"outer":{"playerId":"inner"},"playerId":"top"})",
    R"({"outer":{"playerId":"inner"}})",
    R"({"playerId":"P\u00e9\n\"q\""})",
    R"({"playerId":"P",})",
    R"({"playerId":"P"} trailing)",
    R"({"playerId":"P")",
    R"(["playerId","P"])",
    R"("playerId")",
    R"(null)",
    "",
    "{\"playerId\":\"\xff\"}",
    R"({"deep":)" + Nested(62, "1") + R"(,"playerId":"P"})",
    R"({"deep":)" + Nested(63, "1") + R"(,"playerId":"P"})",
    R"({"deep":)" + Nested(70, "1") + R"(,"playerId":"P"})",
    R"({"deep":)" + Nested(70, "1") + R"(,"playerId":"P")",
    Nested(80, "1"),
    R"({"a":[)" + Nested(100, "") + R"(],"playerId":"P"})",
    R"({"keys":"[1,\"a\",[\"b\"],{\"c\":\"d\"},\"e\"]"})",
};

TEST(ClientJsonTest, FieldsReadAsTheParsedValueGivesThem) {
  const std::vector<std::string_view> names = {"sessionToken", "playerId", "keys"};
  for (const std::string& body : kBodies) {
    SCOPED_TRACE(body.substr(0, 120));
    bool parsedDeep = false;
    const Json parsed = ParseClientJson(body, &parsedDeep);
    std::vector<std::string> values;
    bool deep = false;
    const bool read = ReadClientFields(body, names, values, &deep);
    EXPECT_EQ(read, parsed.is_object());
    EXPECT_EQ(deep, parsedDeep);
    // After a refusal the two flags above have been compared, but what is left in values is not.
    if (!read || !parsed.is_object()) continue;
    // Values are matched to names by index. The name is copied to a string because a string_view
    // does not promise the terminator TextOf needs.
    for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(values[i], TextOf(parsed, std::string(names[i]).c_str()));
  }
}

TEST(ClientJsonTest, TextsOfAnArrayAreTheOnesTheParsedArrayHolds) {
  const std::vector<std::string> lists = {
      R"(["currency","inventory"])",
      R"([])",
      R"([1,"a",null,["b"],{"c":"d"},"e"])",
      R"(["a",])",
      R"({"a":"b"})",
      R"("a")",
      "",
      Nested(63, R"("a")"),
      Nested(64, R"("a")"),
      R"(["a",)" + Nested(70, "") + "]",
  };
  for (const std::string& list : lists) {
    SCOPED_TRACE(list.substr(0, 120));
    const Json parsed = ParseClientJson(list);
    std::vector<std::string> expected;
    // For anything but an array expected stays empty, so texts collected before a refusal would
    // fail the comparison below.
    if (parsed.is_array()) {
      for (const auto& element : parsed)
        if (element.is_string()) expected.push_back(element.get<std::string>());
    }
    std::vector<std::string> texts;
    EXPECT_EQ(ReadClientTexts(list, texts), parsed.is_array());
    EXPECT_EQ(texts, expected);
  }
}

}  // namespace
}  // namespace Ulmar::Korvex::Server
