/*
 * Checks what the engine does with types through their descriptions: reading and writing JSON,
 * copying, and finding types by name. DESCRIBE lists a type's fields and its base, and the tests
 * never handle a field by hand-written code. The descriptions are visible program-wide, so the
 * second Derived at the end of the file affects lookups here too.
 */
#include <gtest/gtest.h>

#include "platform/reflect/Copy.h"
#include "platform/reflect/Json.h"
#include "platform/reflect/OrderedMap.h"
#include "platform/reflect/Types.h"

namespace {

// Legend repeats the value of SSR on purpose, to test which name a shared value gets.
enum class Rarity { N = 1, R = 2, SR = 3, SSR = 4, Legend = 4 };
DESCRIBE_ENUM(Rarity, N, R, SR, SSR, Legend)

struct Line {
  std::string itemId;
  int amount = 1;
  DESCRIBE_STRUCT(Line, itemId, amount)
};
DEFINE_DESCRIPTION(Line)

struct Record {
  // The defaults are deliberately not zero or empty: a test can then tell a field that was left
  // alone from one that was read.
  virtual ~Record() = default;
  std::string id = "none";
  float rate = 0.5f;
  Rarity rarity = Rarity::R;
  std::vector<int> levels{7};
  std::optional<std::vector<Line>> lines;
  std::shared_ptr<Line> best;
  engine::OrderedMap<std::string, Line> byName;
  engine::OrderedMap<Rarity, int> counts;
  // The `void` stands for no base. The order of the names is the order in which ToJson writes
  // them.
  DESCRIBE(Record, void, id, rate, rarity, levels, lines, best, byName, counts)
};
DEFINE_DESCRIPTION(Record)

struct Derived : Record {
  int64_t extra = 0;
  DESCRIBE(Derived, Record, extra)
};
DEFINE_DESCRIPTION(Derived)

TEST(Reflect, ReadsOverDefaultsSkippingUnknownKeysAndAppendingLists) {
  // `levels` starts as {7}, and the list in the text is added behind it. `best` starts null and is
  // made by the read, with its unmentioned `amount` at 1. Keys of `counts` may be a name or a
  // number, so "1" lands on N. `extra` needs more than 32 bits.
  auto record = engine::FromJson<Derived>(
      R"({"rate": 1.25, "unknown": {"deep": [1]}, "levels": [8, 9], "rarity": 9, "extra": 12345678901,
          "best": {"itemId": "I1"}, "byName": {"b": {"amount": 3}, "a": {}}, "counts": {"SSR": 2, "1": 5}})");
  EXPECT_EQ(record.id, "none");
  EXPECT_FLOAT_EQ(record.rate, 1.25f);
  EXPECT_EQ(record.levels, (std::vector<int>{7, 8, 9}));
  EXPECT_EQ(static_cast<int>(record.rarity), 9);  // an undeclared number survives
  EXPECT_EQ(record.extra, 12345678901);
  ASSERT_TRUE(record.best);
  EXPECT_EQ(record.best->itemId, "I1");
  EXPECT_EQ(record.best->amount, 1);
  ASSERT_EQ(record.byName.size(), 2u);
  EXPECT_EQ(record.byName.begin()->first, "b");  // insertion order, not key order
  EXPECT_EQ(record.counts.at(Rarity::SSR), 2);
  EXPECT_EQ(record.counts.at(Rarity::N), 5);
  EXPECT_FALSE(record.lines.has_value());
}

TEST(Reflect, TellsAbsentFromEmptyAndWritesInDeclarationOrderWithNulls) {
  auto absent = engine::FromJson<Record>(R"({})");
  auto empty = engine::FromJson<Record>(R"({"lines": []})");
  EXPECT_FALSE(absent.lines.has_value());
  ASSERT_TRUE(empty.lines.has_value());
  EXPECT_TRUE(empty.lines->empty());

  Record record;
  // Must come out as 0.1, the short form of the float, not the longer digits it has as a double.
  record.rate = 0.1f;
  record.counts[Rarity::SSR] = 1;
  EXPECT_EQ(
      engine::ToJson(record),
      R"({"id":"none","rate":0.1,"rarity":2,"levels":[7],"lines":null,"best":null,"byName":{},"counts":{"SSR":1}})");
  // Written alone, an enumeration gives its name, and so does a map key, while the `rarity` field
  // above gives its number.
  EXPECT_EQ(engine::ToJson(Rarity::SR), R"("SR")");
}

TEST(Reflect, ReportsTheWrongShapeWithItsPath) {
  Record record;
  EXPECT_THROW(engine::ReadJson(record, R"({"levels": {"a": 1}})"), engine::JsonError);
  try {
    engine::ReadJson(record, R"({"byName": {"x": {"amount": "many"}}})");
    FAIL();
  } catch (const engine::JsonError& error) {
    // The path starts at `$` and passes through the map key `x`, so the message points at one
    // value in a large text.
    EXPECT_NE(std::string(error.what()).find("$.byName.x.amount"), std::string::npos) << error.what();
  }
  EXPECT_THROW(engine::ReadJson(record, "{not json"), engine::JsonError);
  // The exponent is far beyond what a double holds, and must be an error rather than infinity.
  EXPECT_THROW(engine::ReadJson(record, R"({"rate": 6E6666646})"), engine::JsonError);
  // A fraction is cut toward zero; a number beyond every 64-bit integer is the wrong shape, not a value.
  EXPECT_EQ(engine::FromJson<Derived>(R"({"extra": -2.75})").extra, -2);
  Derived derived;
  EXPECT_THROW(engine::ReadJson(derived, R"({"extra": 1.5e116})"), engine::JsonError);
  // Just below the smallest 64-bit integer, about -9.22e18.
  EXPECT_THROW(engine::ReadJson(derived, R"({"levels": [-9.3e18]})"), engine::JsonError);
}

TEST(Reflect, EnumerationNamesBothWays) {
  // The null pointer is never read; its type alone picks the right DescribeEnum.
  const auto& info = DescribeEnum(static_cast<Rarity*>(nullptr));
  EXPECT_EQ(info.NameOf(4), "SSR");  // repeated values give the first name
  // Parsing ignores case and accepts the second name of a value, so "Legend" can be read but is
  // written back as SSR. Numbers pass even when undeclared, while an unknown word gives no value.
  EXPECT_EQ(info.Parse("legend"), 4);
  EXPECT_EQ(info.Parse("17"), 17);
  EXPECT_FALSE(info.Parse("mythic").has_value());
}

TEST(Reflect, DeepCopySharesNothing) {
  Record source;
  source.best = std::make_shared<Line>(Line{"I9", 2});
  source.lines = std::vector<Line>{{"I1", 1}};
  Record copy = engine::DeepCopy(source);
  ASSERT_TRUE(copy.best);
  EXPECT_NE(copy.best.get(), source.best.get());
  EXPECT_EQ(copy.best->itemId, "I9");
  copy.best->amount = 5;
  EXPECT_EQ(source.best->amount, 2);
}

struct Shares {
  std::shared_ptr<Line> first, second;
  std::vector<std::shared_ptr<Line>> all;
  DESCRIBE_STRUCT(Shares, first, second, all)
};
DEFINE_DESCRIPTION(Shares)

TEST(Reflect, DeepCopyGraphKeepsWhatTheSourceShares) {
  Shares source;
  source.first = source.second = std::make_shared<Line>(Line{"I9", 2});
  // Five references to two records: `first`, `second`, `all[0]` and `all[2]` share one, `all[1]`
  // has its own. The graph copy must repeat exactly this pattern with new records.
  source.all = {source.first, std::make_shared<Line>(Line{"I8", 3}), source.first};
  // A plain deep copy gives each reference a record of its own.
  const Shares apart = engine::DeepCopy(source);
  EXPECT_NE(apart.first.get(), apart.second.get());
  EXPECT_NE(apart.first.get(), source.first.get());

  const Shares copy = engine::DeepCopyGraph(source);
  ASSERT_TRUE(copy.first);
  EXPECT_NE(copy.first.get(), source.first.get());
  EXPECT_EQ(copy.second.get(), copy.first.get());
  ASSERT_EQ(copy.all.size(), 3u);
  EXPECT_EQ(copy.all[0].get(), copy.first.get());
  EXPECT_EQ(copy.all[2].get(), copy.first.get());
  EXPECT_NE(copy.all[1].get(), source.all[1].get());
  copy.second->amount = 7;  // one record in the copy, changed through either reference
  EXPECT_EQ(copy.all[0]->amount, 7);
  EXPECT_EQ(source.first->amount, 2);
}

TEST(Reflect, FindsTypesByNameAndKnowsInheritance) {
  // Another namespace below describes a "Derived" too: the base tells them apart.
  const engine::TypeInfo* type = engine::FindType("Derived", &Record::StaticType());
  ASSERT_NE(type, nullptr);
  // Is goes from a type up to its bases, never down.
  EXPECT_TRUE(type->Is(Record::StaticType()));
  EXPECT_FALSE(Record::StaticType().Is(*type));
  // `id` is declared in Record, so the search must cover inherited fields.
  ASSERT_NE(type->FindField("id"), nullptr);
  Derived derived;
  const Record& asBase = derived;
  // Asked through the base, the object still names its real type.
  EXPECT_EQ(&asBase.GetType(), type);
}

TEST(OrderedMap, KeepsOrderThroughRemoval) {
  engine::OrderedMap<int, std::string> map;
  for (int key : {5, 1, 9, 3}) map[key] = std::to_string(key);
  EXPECT_TRUE(map.erase(1));
  EXPECT_FALSE(map.erase(1));
  // A key that was removed and comes back goes to the end, not to its old place: 5, 1, 9, 3
  // becomes 5, 9, 3 and then 5, 9, 3, 1.
  map[1] = "again";
  std::vector<int> keys;
  for (auto& [key, value] : map) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<int>{5, 9, 3, 1}));
  EXPECT_EQ(*map.Find(3), "3");
  EXPECT_EQ(map.Find(4), nullptr);
}

}  // namespace

namespace shadow {
// A record that shares its short name with a type of another namespace.
struct Derived {
  int other = 0;
  DESCRIBE_STRUCT(Derived, other)
};
DEFINE_DESCRIPTION(Derived)
}  // namespace shadow

namespace {
TEST(Reflect, TypesSharingAShortNameAreFoundByWhatTheyDeriveFrom) {
  (void)shadow::Derived::StaticType();
  // Without a base either of the two may be found, so only the presence of a result is checked.
  const engine::TypeInfo* any = engine::FindType("Derived");
  ASSERT_NE(any, nullptr);
  EXPECT_EQ(engine::FindType("Derived", &Record::StaticType()), &Derived::StaticType());
  int seen = 0;
  engine::ForEachType([&](const engine::TypeInfo& type) { seen += type.name == "Derived"; });
  // Counts over the whole program: a third described type named Derived, in any file linked in,
  // would break this number.
  EXPECT_EQ(seen, 2);
}
}  // namespace
