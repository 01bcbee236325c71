// Every shipped skill's description names its numbers from the skill's own values: one placeholder for each
// value of every level, as the skill pages fill them (a count that differs shows every number as 10%).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/assets/Assets.h"
#include "platform/localization/LanguageSource.h"
#include "platform/localization/Localization.h"
#include "platform/reflect/Json.h"
#include "platform/storage/Files.h"

namespace {

using CharacterStaticData = Ulmar::Korvex::StaticData::CharacterStaticData;

std::string Packed(const std::filesystem::path& relative) {
  std::ifstream file(engine::Assets::DefaultFolder() / relative);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(SkillTextTest, EveryDescriptionWithNumbersHasOneForEachValueOfItsSkill) {
  auto shipped = std::make_shared<engine::LanguageSource>("shipped");
  shipped->ImportCsv(Packed("text/Terms.csv"));
  engine::Localization::Main().AddSource(shipped);
  const auto characters = engine::FromJson<std::vector<CharacterStaticData>>(Packed("tables/CharacterStatic.json"));
  ASSERT_GT(characters.size(), 40u);
  int checked = 0;
  for (const auto& character : characters) {
    for (const auto& skill : character.skill) {
      const std::string term = "CharacterSKill/" + skill.skillId + "_Desc";
      const std::string text = engine::Localization::Main().Translate(term);
      if (text.empty() || text == term) continue;
      const size_t placeholders = static_cast<size_t>(std::count(text.begin(), text.end(), '{'));
      if (placeholders == 0) continue;  // a description without numbers names none
      ++checked;
      for (const auto& level : skill.lvUpRequirement) {
        EXPECT_EQ(level.skillVals.size(), placeholders)
            << skill.skillId << " at level " << level.toLv << ": \"" << text << "\"";
      }
    }
  }
  EXPECT_GT(checked, 150) << "the descriptions were found";
}

}  // namespace
