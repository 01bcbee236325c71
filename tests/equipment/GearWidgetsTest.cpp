// The small gear displays over the veteran: the info box beside a held gear grows with its sub stats, the text
// rows compare two gears (better, equal and worse sub stats in that order, one sign before each number), a
// set-skill line takes or keeps its colour and marks its numbers, and the set-skill panel draws in green the
// skill that only a previewed piece makes active.
#include "EquipmentHarness.h"

#include <map>

#include "platform/localization/LocalizedText.h"
#include "platform/scene/Node.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "rules/general/GameState.h"
#include "screens/equipment/gear/GearDetailWidgets.h"
#include "screens/equipment/gear/GearEquipPanels.h"
#include "screens/equipment/gear/GearEquip_View_V2.h"
#include "screens/equipment/gear/GearSkillDescOneLineController.h"
#include "screens/team/widgets/TD_GearDetailPanel.h"

namespace equipmenttest {
namespace {

using PC = Ulmar::Korvex::PlayfabConstants;
using Gear = Ulmar::Korvex::PlayfabPlayer::Gear;
using Team = Ulmar::Korvex::PlayfabPlayer::Team;

class GearWidgetsTest : public EquipmentTest {
 protected:
  // A copy of one of the veteran's gears with the given sub stats, each at its first value.
  std::shared_ptr<Gear> WithSubStats(std::vector<PC::GearStatsType> types) {
    auto gear = std::make_shared<Gear>(*Player().Gears().begin()->second);
    gear->subStats.clear();
    for (auto type : types) gear->subStats.push_back({type, 0});
    return gear;
  }
  static size_t Shown(const std::vector<engine::Ref<TD_GearDetailStats>>& lines) {
    size_t shown = 0;
    for (const auto& line : lines) shown += line && line->GetNode()->ActiveSelf();
    return shown;
  }
  // Two of the veteran's gears of one set and of different types.
  std::pair<std::string, std::string> TwoPiecesOfOneSet() {
    for (const auto& [a, first] : Player().Gears()) {
      for (const auto& [b, second] : Player().Gears()) {
        if (first->gearId == second->gearId && first->gearType != second->gearType) return {a, b};
      }
    }
    return {};
  }
  GearEquip_View_V2* OpenGearEquip() {
    const Team& team = *Player().Teams().at("0");
    return OpenStatic<GearEquip_View_V2>(
        ViewIdentifier::GearEquip_View_V2,
        GearEquip_View_V2::GearEquip_View_V2_Data("", 2, team, nullptr, PC::GearType::sword));
  }
};

TEST_F(GearWidgetsTest, TheInfoBoxGrowsThirtyForEachSubStat) {
  const struct {
    std::vector<PC::GearStatsType> subStats;
    float height;
  } cases[] = {
      {{}, 200},
      {{PC::GearStatsType::hp, PC::GearStatsType::atk, PC::GearStatsType::def, PC::GearStatsType::spd}, 320},
  };
  for (const auto& each : cases) {
    auto gear = WithSubStats(each.subStats);
    gear->lv = 7;
    auto* box = OpenPopup<GearInfoMessageBox_V2>(ViewIdentifier::GearInfoMessageBox_V2, gear);
    ASSERT_NE(box, nullptr);
    EXPECT_FLOAT_EQ(box->boxHeight, each.height);
    EXPECT_FLOAT_EQ(engine::ui::RectOf(box->boxRect.Get())->SizeDelta().y, each.height);
    EXPECT_EQ(Shown(box->geaeSubStats), each.subStats.size());
    EXPECT_EQ(box->gearLvText->Text(), "<size=16>Lv</size>7");
    // Each line names its stat and writes its value as a gear stat line does.
    EXPECT_EQ(box->mainStats->statsValText->Text(),
              TD_GearDetailStats::FormatValue(gear->mainStats, gear->GetGearMainStatsVal()));
    EXPECT_FALSE(box->mainStats->statsText->Text().empty());
    for (size_t i = 0; i < each.subStats.size(); ++i) EXPECT_FALSE(box->geaeSubStats[i]->statsText->Text().empty());
    EXPECT_EQ(box->gearName->Text(), LocalizationUtils::GetGearName(gear->gearId, gear->gearType));
    ViewController::ClosePopupView(ViewIdentifier::GearInfoMessageBox_V2);
    StepSeconds(0.3);
  }
}

TEST_F(GearWidgetsTest, TextRowsListBetterThenEqualThenWorseSubStatsWithOneSignEach) {
  // A detail panel in text mode, with a row template of its own.
  engine::Node* root = managers->AddRoot("TextStats");
  auto* panel = root->AddComponent<GearStatsPreviewController>();
  panel->mainStatsGroup = root->AddChild("Main");
  panel->subStatsGroup = root->AddChild("Sub");
  engine::Node* rowNode = root->AddChild("Row");
  rowNode->AddComponent<engine::ui::Label>();
  auto* rowTemplate = rowNode->AddComponent<GearStatsTextController>();
  rowTemplate->txtStats = rowNode->GetComponent<engine::ui::Label>();
  rowNode->SetActive(false);
  panel->statsTextTemplate = rowTemplate;

  using G = PC::GearStatsType;
  // Sub stats at levels: the first gear is better in hp, equal in atk, worse in def, alone in spd; the other
  // alone in critChanceP.
  auto gear = WithSubStats({G::hp, G::atk, G::def, G::spd});
  auto other = WithSubStats({G::def, G::critChanceP, G::atk, G::hp});
  gear->subStats[0].valLv = 2;   // hp: 2 against 0
  other->subStats[0].valLv = 3;  // def: 0 against 3
  other->mainStats = gear->mainStats;
  panel->InitTextStats(*gear, other.get());

  ASSERT_EQ(panel->mainStats.size(), 1u);
  std::vector<std::string> texts;
  for (auto& row : panel->subStats) texts.push_back(row->txtStats->Text());
  ASSERT_EQ(texts.size(), 5u);
  // Better (hp, then spd that only this gear has), equal (atk), worse (def, then critChanceP only the other has).
  const std::vector<std::string> names = {"HP", "Speed", "Attack", "Defence", "Critical chance"};
  for (size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(texts[i].rfind(names[i] + " <color=#FFB266>", 0), 0u) << texts[i];
  }
  EXPECT_NE(texts[0].find("(<color=#5EF03A>+"), std::string::npos) << texts[0];
  EXPECT_EQ(texts[2].find(" ("), std::string::npos) << "an equal stat shows no difference: " << texts[2];
  // A stat only the other gear has: its value, and as the difference the same taken away.
  EXPECT_NE(texts[4].find("<color=#FFB266>+"), std::string::npos) << texts[4];
  EXPECT_NE(texts[4].find("(<color=#FF3333>-"), std::string::npos) << texts[4];
  EXPECT_NE(texts[3].find("(<color=#FF3333>-"), std::string::npos) << texts[3];
  // A falling value itself carries one minus sign before its number.
  GearStatsTextController* row = panel->subStats.front().Get();
  row->InitStats(-0.05f, G::atkP, true, 1);
  const std::string falling = row->txtStats->Text();
  EXPECT_EQ(falling.rfind("Attack <color=#FFB266>-5", 0), 0u) << falling;
  EXPECT_EQ(falling.find("--"), std::string::npos) << falling;
}

// A set-skill line shows its term's text as it stands: every set skill of the shipped gear reads in full, with
// no placeholder left for values that the line does not fill in.
TEST_F(GearWidgetsTest, EverySetSkillLineReadsWithoutPlaceholders) {
  auto* view = OpenGearEquip();
  ASSERT_NE(view, nullptr);
  GearSkillDescOneLineController* line =
      view->gearEquipPanelController->gearActiveSkillSetController->skillDescController.front().Get();
  int lines = 0;
  for (const auto& [id, gear] : GameState::CurrentPool().StaticGears()) {
    for (const auto& skill : gear->gearSetSkill) {
      line->InitItem(skill.numOfPiece, skill.effectId, engine::Color{0, 1, 0, 1});
      const std::string& text = line->i2LocDetails->Text();
      EXPECT_FALSE(text.empty()) << skill.effectId;
      EXPECT_NE(text, "GearSkillDesc/" + skill.effectId) << "no text for " << skill.effectId;
      EXPECT_EQ(text.find('{'), std::string::npos) << skill.effectId << ": " << text;
      ++lines;
    }
  }
  EXPECT_GT(lines, 0);
  // The line after another skill's shows its own text whole.
  line->InitItem(2, "GS0003_skill2", engine::Color{0, 1, 0, 1});
  EXPECT_EQ(line->i2LocDetails->Text(), "Rage skills deal 10% more damage.");
}

TEST_F(GearWidgetsTest, ASetSkillLineKeepsOrTakesItsColourAndMarksNumbersUnlessGreen) {
  auto* view = OpenGearEquip();
  ASSERT_NE(view, nullptr);
  auto* skills = view->gearEquipPanelController->gearActiveSkillSetController.Get();
  ASSERT_FALSE(skills->skillDescController.empty());
  GearSkillDescOneLineController* line = skills->skillDescController.front().Get();
  const std::string skill = GameState::CurrentPool().StaticGears().begin()->second->gearSetSkill.front().effectId;
  const engine::Color marker{0.25f, 0.5f, 0.75f, 1};
  const struct {
    engine::Color given;
    bool marked;
  } cases[] = {
      {engine::Color{0, 0, 0, 0}, true},
      {engine::Color::White(), true},
      {engine::Color{0, 1, 0, 1}, false},
  };
  for (const auto& each : cases) {
    line->txtDetails->color = marker;
    line->InitItem(2, skill, each.given);
    // Fully transparent black keeps the colour the line had.
    const engine::Color expected = each.given.a == 0 ? marker : each.given;
    EXPECT_FLOAT_EQ(line->txtDetails->color.r, expected.r);
    EXPECT_FLOAT_EQ(line->txtDetails->color.g, expected.g);
    EXPECT_FLOAT_EQ(line->txtDetails->color.b, expected.b);
    const std::string& text = line->txtDetails->Text();
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(text.find("<color") != std::string::npos, each.marked) << text;
  }
  // Two squares for two pieces; a count of 0 or 5 leaves them.
  for (int pieces : {0, 5}) {
    line->InitItem(pieces, skill, engine::Color::White());
    EXPECT_TRUE(line->p2->ActiveSelf());
    EXPECT_FALSE(line->p3->ActiveSelf());
  }
}

TEST_F(GearWidgetsTest, ASkillThatOnlyThePreviewedPieceMakesActiveIsGreen) {
  const auto [worn, preview] = TwoPiecesOfOneSet();
  ASSERT_FALSE(worn.empty());
  auto* view = OpenGearEquip();
  ASSERT_NE(view, nullptr);
  auto* skills = view->gearEquipPanelController->gearActiveSkillSetController.Get();
  const auto& wornGear = *Player().Gears().at(worn);
  const TeamGearList list = {{7, worn, wornGear.gearType}};
  skills->UpdateActiveSkill(&list, 7, {});
  EXPECT_EQ(skills->numOfActiveSkill, 0) << "one piece makes no set skill active";
  skills->UpdateActiveSkill(nullptr, 7, preview);
  ASSERT_GE(skills->numOfActiveSkill, 1);
  EXPECT_TRUE(skills->activeSkillIdDict.empty()) << "the skills active without the preview";
  GearSkillDescOneLineController* first = skills->skillDescController.front().Get();
  EXPECT_TRUE(first->GetNode()->ActiveSelf());
  EXPECT_EQ(first->txtDetails->color.g, 1);
  EXPECT_EQ(first->txtDetails->color.r, 0);
  EXPECT_EQ(first->txtDetails->Text().find("<color"), std::string::npos);
  // The set's name stands beside its first line.
  auto& label = skills->i2LocGearSkillNames.front();
  ASSERT_TRUE(label);
  EXPECT_TRUE(label->GetNode()->ActiveSelf());
  const auto& record = GameState::CurrentPool().StaticGears().at(wornGear.gearId);
  EXPECT_EQ(label->Term(), "GearSet/" + record->gearSetId);
}

// The large gear frame takes the ring and word colour of its gear's rarity from its lists, ordered orange,
// yellow, violet, blue, green; a rarity outside the tiers leaves both as they were.
TEST_F(GearWidgetsTest, TheGearFrameTakesTheRingAndWordColourOfItsRarity) {
  engine::Node* node = root->AddChild("Frame");
  auto* frame = node->AddComponent<GearFrameController>();
  frame->imgCircle = node->AddChild("Circle")->AddComponent<engine::ui::Image>();
  frame->imgWord = node->AddChild("Word")->AddComponent<engine::ui::Image>();
  frame->circleSprites = {"orange", "yellow", "violet", "blue", "green"};
  auto& [instanceId, gear] = *Player().Gears().begin();
  const PC::Rarity kept = gear->rarity;
  const struct {
    PC::Rarity rarity;
    int tier;
  } cases[] = {{PC::Rarity::C, 4},   {PC::Rarity::N, 4},  {PC::Rarity::R, 3},  {PC::Rarity::SR, 2},
               {PC::Rarity::SSR, 1}, {PC::Rarity::UR, 0}, {PC::Rarity::EX, 0}, {PC::Rarity::UR5Star, -1}};
  for (const auto& c : cases) {
    frame->imgCircle->sprite = "before";
    frame->imgWord->color = engine::Color::White();
    gear->rarity = c.rarity;
    Await(frame->InitPanel(instanceId));
    if (c.tier < 0) {
      EXPECT_EQ(frame->imgCircle->sprite, "before");
      EXPECT_EQ(frame->imgWord->color, engine::Color::White());
      continue;
    }
    EXPECT_EQ(frame->imgCircle->sprite, frame->circleSprites[size_t(c.tier)]) << static_cast<int>(c.rarity);
    EXPECT_EQ(frame->imgWord->color, frame->wordColors[size_t(c.tier)]) << static_cast<int>(c.rarity);
  }
  gear->rarity = kept;
  EXPECT_EQ(frame->wordColors.front(), engine::Color::Hex(0xDF4B11, 0.4f));
  EXPECT_EQ(frame->wordColors.back(), engine::Color::Hex(0x02CA00, 0.25f));
}

// Asked for one gear and at once for another, the frame ends on the second gear's picture: the pictures come
// from one atlas and their loads finish in the order they were asked for.
TEST_F(GearWidgetsTest, TheGearFrameEndsOnThePictureOfTheLastGearAskedFor) {
  engine::Node* node = root->AddChild("Frame");
  auto* frame = node->AddComponent<GearFrameController>();
  frame->gearImage = node->AddChild("Gear")->AddComponent<engine::ui::Image>();
  std::string first, second;
  for (const auto& [id, gear] : Player().Gears()) {
    if (first.empty()) {
      first = id;
    } else if (gear->gearId != Player().Gears().at(first)->gearId ||
               gear->gearType != Player().Gears().at(first)->gearType) {
      second = id;
      break;
    }
  }
  ASSERT_FALSE(second.empty());
  // Both asked before anything else loaded the gear atlas.
  auto one = frame->InitPanel(first);
  auto two = frame->InitPanel(second);
  Await(std::move(one));
  Await(std::move(two));
  auto picture = [this](const std::string& instanceId) {
    const auto& gear = *Player().Gears().at(instanceId);
    std::optional<engine::Sprite> sprite;
    auto load = [](std::string gearId, PC::GearType type, std::optional<engine::Sprite>* out) -> engine::Task<void> {
      *out = co_await AssetManager::Instance()->GetGearIcon(std::move(gearId), type);
    };
    Await(load(gear.gearId, gear.gearType, &sprite));
    return sprite.value_or(engine::Sprite{});
  };
  const engine::Sprite expected = picture(second);
  ASSERT_TRUE(expected);
  const auto same = [](const engine::Sprite& a, const engine::Sprite& b) {
    return a.texture == b.texture && a.pixels.x == b.pixels.x && a.pixels.y == b.pixels.y;
  };
  ASSERT_FALSE(same(picture(first), expected)) << "the two gears need pictures of their own";

  EXPECT_TRUE(same(frame->gearImage->GetSprite(), expected));
  EXPECT_TRUE(frame->gearImage->GetNode()->ActiveSelf());
}

// The wearer's card: the class ground is the sprite of the character's force colour, and an empty position
// clears the head and hides the class and both labels.
TEST_F(GearWidgetsTest, TheCharacterInfoTakesTheGroundOfItsForceColour) {
  auto* view = OpenGearEquip();
  ASSERT_NE(view, nullptr);
  auto* info = view->gearEquipPanelController->gearCharacterInfoController.Get();
  ASSERT_NE(info, nullptr);
  std::map<PC::ForceColor, std::string> grounds = {{PC::ForceColor::Red, info->sRedBg},
                                                   {PC::ForceColor::Blue, info->sBlueBg},
                                                   {PC::ForceColor::Green, info->sGreenBg},
                                                   {PC::ForceColor::Yellow, info->sYellowBg},
                                                   {PC::ForceColor::Purple, info->sPurpleBg}};
  int seen = 0;
  for (const auto& [id, character] : gameData->GameCharacterData()) {
    const auto ground = grounds.find(character->ForceColor());
    if (ground == grounds.end()) continue;
    info->InitPanel(id);
    EXPECT_TRUE(info->classObject->ActiveSelf());
    EXPECT_EQ(info->classBg->sprite, ground->second) << id;
    EXPECT_EQ(info->i2LocTitle->Term(), "Character/" + id);
    grounds.erase(ground);
    ++seen;
  }
  EXPECT_GE(seen, 3) << "the roster has characters of several colours";
  info->InitPanel("");
  EXPECT_FALSE(info->classObject->ActiveSelf());
  EXPECT_FALSE(info->i2LocTitle->GetNode()->ActiveSelf());
  EXPECT_FALSE(info->i2LocClass->GetNode()->ActiveSelf());
}

}  // namespace
}  // namespace equipmenttest
