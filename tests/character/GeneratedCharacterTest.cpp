// A character whose skills, breakthrough steps and mind tree come from `korvex-data generate`: its record is
// written by the tool, read back and loaded over the shipped one, and the character screens show what the
// generator wrote.
#include "CharacterHarness.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/reflect/Json.h"
#include "platform/ui/widgets/Toggle.h"
#include "screens/character/CP_BreakThroughControl.h"
#include "screens/character/CP_MindPage.h"
#include "screens/character/CP_PhysiquePage.h"
#include "screens/character/CP_SkillPage.h"
#include "screens/items/ConfirmConsume_Popup_View.h"
#include "tools/SheetCommands.h"

namespace charactertest {
namespace {

using CharacterStaticData = Ulmar::Korvex::StaticData::CharacterStaticData;

constexpr const char* Hero = "Char_47";

class GeneratedCharacter : public CharacterPicture {
 protected:
  void SetUp() override {
    windowSize = {1280, 720};
    CharacterPicture::SetUp();
  }

  // Runs the generator for the hero as the roster has it and loads its record over the shipped one.
  CharacterStaticData Generate() {
    const auto path = std::filesystem::path(testing::TempDir()) / "generated-char_47.json";
    tools::GenerateRequest request;
    request.characterId = Hero;
    request.rarity = "SSR";
    request.characterClass = "Attacker";
    request.color = "Red";
    request.morality = "Good";
    request.output = path.string();
    std::string error;
    EXPECT_EQ(tools::RunGenerate(request, error), 0) << error;
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    auto generated = engine::FromJson<CharacterStaticData>(text.str());
    auto& shipped = *client->StaticDataPool().StaticCharacters().at(Hero);
    shipped.initialSkill = generated.initialSkill;
    shipped.skill = generated.skill;
    shipped.breakThrough = generated.breakThrough;
    shipped.maxBreakThroughLevel = generated.maxBreakThroughLevel;
    shipped.potentialSkill = generated.potentialSkill;
    return generated;
  }
};

TEST_F(GeneratedCharacter, TheScreensShowTheGeneratedSkillCostsBreakthroughsAndMindTree) {
  const CharacterStaticData generated = Generate();
  ASSERT_EQ(generated.skill.size(), 15u);

  // Skills: the rage skill's next level costs what the generator wrote for a red character.
  Portfolio(Owned(Hero));
  Manager()->pageToggle[1]->SetIsOn(true);
  StepSeconds(1);
  auto* skills = dynamic_cast<CP_SkillPage*>(Manager()->Page(CharacterPortfolioPage::Skill));
  ASSERT_NE(skills, nullptr);
  skills->OnSkillButtonClick("char_047_Rage");
  StepSeconds(0.5);
  const auto* costs = skills->CostList();
  ASSERT_NE(costs, nullptr);
  const int level = skills->CurrentLevel("char_047_Rage");
  const auto& rage = *std::find_if(generated.skill.begin(), generated.skill.end(),
                                   [](const auto& skill) { return skill.skillId == "char_047_Rage"; });
  ASSERT_EQ(costs->size(), rage.lvUpRequirement.at(level).enchantment.size());
  for (size_t i = 0; i < costs->size(); ++i) {
    EXPECT_EQ((*costs)[i].itemId, rage.lvUpRequirement.at(level).enchantment[i].itemId);
    EXPECT_EQ((*costs)[i].value, rage.lvUpRequirement.at(level).enchantment[i].value);
  }
  EXPECT_EQ(costs->front().itemId, "I100015");  // the red emblem comes first
  // The generated slots the page has no cell for (affiliation, fifth passive, extra actions, tenacity)
  // stay off the page.
  for (auto& ref : skills->skillBtns) {
    auto* cell = ref.Get();
    if (!cell->GetNode()->ActiveSelf()) continue;
    for (const char* hidden : {"Affiliation", "Passive5", "ExtraAction", "Tenacity"}) {
      EXPECT_EQ(cell->skillID.find(hidden), std::string::npos) << cell->skillID;
    }
  }
  Shot("generated-skills");
  // The level-up lists those items, each against what the player holds.
  skills->SetupSkillLevelUpButton();
  Press(skills->skillLvUp->btnLvUp.Get());
  StepSeconds(0.8);
  auto* confirm = ViewController::GetPopupView<ConfirmConsume_Popup_View>(ViewIdentifier::ConfirmConsume_Popup_View);
  ASSERT_NE(confirm, nullptr);
  ASSERT_EQ(confirm->Items().size(), costs->size());
  EXPECT_EQ(confirm->Items().front().amount, costs->front().value);
  Shot("generated-skill-costs");
  confirm->CloseView();
  StepSeconds(0.8);

  // Breakthrough: the SSR steps with the hero's pieces and crowns.
  Manager()->pageToggle[0]->SetIsOn(true);
  StepSeconds(1);
  auto* physique = dynamic_cast<CP_PhysiquePage*>(Manager()->Page(CharacterPortfolioPage::Physique));
  ASSERT_NE(physique, nullptr);
  const auto& steps = Manager()->curCharData->StaticBreakThroughData();
  ASSERT_EQ(steps.size(), generated.breakThrough.size());
  ASSERT_FALSE(steps.empty());
  EXPECT_EQ(steps.front().enchantment.front().value, generated.breakThrough.front().enchantment.front().value);
  EXPECT_EQ(steps.front().enchantment.back().itemId, "I100022");
  Press(physique->breakThroughBtn.Get());
  StepSeconds(1);
  Shot("generated-breakthrough");
  physique->breakThroughCtrl->Close();
  StepSeconds(1);

  // Mind tree: the attacker's groups, each cell costing its group's pieces.
  Manager()->pageToggle[2]->SetIsOn(true);
  StepSeconds(1);
  auto* tree = dynamic_cast<CP_MindPage*>(Manager()->Page(CharacterPortfolioPage::Mind))->mindCtrl.Get();
  ASSERT_NE(tree, nullptr);
  ASSERT_TRUE(tree->slotSkillDict.contains(0));
  EXPECT_EQ(tree->slotSkillDict.at(0).skillId, "PS_Attacker_RageGain1");
  EXPECT_EQ(tree->slotSkillDict.at(0).enchantment.front().value, 120);
  ASSERT_TRUE(tree->slotSkillDict.contains(15));
  EXPECT_EQ(tree->slotSkillDict.at(15).skillId, "PS_Adaptability1");
  EXPECT_EQ(tree->slotSkillDict.at(15).enchantment.front().value, 50);
  Shot("generated-mind");
}

}  // namespace
}  // namespace charactertest
