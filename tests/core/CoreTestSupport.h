// Shared set-up of the data-model tests: the table fixtures, read as the static-data archive holds them.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "core/static_data/PlayfabStaticDataPool.h"

namespace core_test {

inline std::string ReadFixture(const std::string& relative) {
  std::ifstream file(std::string(KORVEX_SOURCE_DIR) + "/tests/core/fixtures/" + relative);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Every table's text, keyed by kind, from tests/core/fixtures/tables/<TitleDataType name>.json.
inline Ulmar::Korvex::StaticData::TitleDataTexts AllTableTexts() {
  using Kind = Ulmar::Korvex::PlayfabConstants::TitleDataType;
  Ulmar::Korvex::StaticData::TitleDataTexts texts;
  for (const auto& entry : DescribeEnum(static_cast<Kind*>(nullptr)).entries) {
    texts[static_cast<Kind>(entry.value)] = ReadFixture("tables/" + std::string(entry.name) + ".json");
  }
  return texts;
}

// A time between the fixtures' expired store (1000) and the one that lasts (2000000000).
constexpr int64_t kNow = 1800000000;

}  // namespace core_test
