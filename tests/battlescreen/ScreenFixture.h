// The battle screen on the real engine, headless: the packed content, the interface root, a window that
// takes pictures, a roster of sample characters with cut-out figures and simple skills, and a stage of
// waves. A test opens the battle view with a stage and a team, steps the frames and looks.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "battle/engine/director/BattleAssets.h"
#include "battle/engine/director/BattleManager.h"
#include "battle/engine/side/TeamController.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/screen/view/BattleScreen.h"
#include "battle/screen/view/GamePlay_View.h"
#include "battle/skills/QvActiveSkill.h"
#include "battle/skills/QvDamageData.h"
#include "core/player/GameDataRoot.h"
#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "packer/Packer.h"
#include "platform/assets/Assets.h"
#include "platform/input/EventSystem.h"
#include "platform/render/Image.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/tween/Tween.h"
#include "platform/ui/core/UiSystem.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewServices.h"
#include "views/loading/LoadingLayer.h"

namespace screentest {

namespace fs = std::filesystem;
using PC = Ulmar::Korvex::PlayfabConstants;
using SkillType = PC::SkillType;
using DungeonStaticData = Ulmar::Korvex::StaticData::DungeonStaticData;
using CharacterStaticData = Ulmar::Korvex::StaticData::CharacterStaticData;

// An attack that deals `scale` times the caster's attack to each target at every hurt key.
// The running total goes to the battle's total-damage display, as attack skills report it.
class ShowcaseStrike : public QvActiveSkill {
 public:
  void SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) override;
  void TextDisplay(int dmgCount) override;
  float scale = 1;
  float total = 0;
  DESCRIBE(ShowcaseStrike, QvActiveSkill, scale)
};

struct Member {
  int number;
  const char* name;
  PC::ForceColor color;
  float hp, atk, def, spd;
  int soulCost = 3;
  bool cutIn = false;
  bool soulAll = false;
  // The soul skill's target is picked by the player on the field.
  bool pick = false;
};

inline std::string Formatted(int number) {
  char text[8];
  std::snprintf(text, sizeof(text), "%03d", number);
  return text;
}

// A cut-out figure in a character's colours: a shadow, legs, a coat, a head with hair, and a weapon arm;
// it breathes, lunges and strikes (its hurt keys land on the swing), flinches, guards and falls.
std::string FigureJson(const std::string& name, const std::string& coat, const std::string& hair, float size);

class ScreenTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine::World::Main().Step(1.0 / 30);
  }
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 30 + 0.5)); }
  // Steps until `done` holds or `seconds` of game time pass; false when it never held.
  template <class F>
  bool StepUntil(F&& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 30); ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  engine::Image Save(const std::string& name);

  void Add(const Member& member);
  std::shared_ptr<DungeonStaticData> Stage(const std::string& id, std::vector<std::vector<std::pair<int, int>>> waves,
                                           int bossNumber = 0);
  std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Team> Team(std::vector<std::pair<int, int>> slots);
  // Loads the pool with the roster and opens the battle view; false when it did not come up.
  bool OpenBattle(std::shared_ptr<DungeonStaticData> stage, std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Team> team);
  BattleManager* Director() const { return BattleManager::instance(); }
  BattleScreen* Screen() const { return BattleScreen::instance(); }
  CharacterUnitBase* Unit(bool enemy, int slot) const;

  static inline fs::path output;
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::Renderer> renderer;
  engine::Scene* scene = nullptr;
  std::shared_ptr<Ulmar::Korvex::StaticData::PlayfabStaticDataPool> pool;
  std::shared_ptr<PlayfabPlayer> player;
  std::map<int, Member> roster;
  std::vector<std::shared_ptr<CharacterStaticData>> records;
  std::vector<std::shared_ptr<DungeonStaticData>> stages;
  std::map<std::string, std::shared_ptr<const engine::SkeletonData>> figures;
  engine::Vector2 screenSize{1920, 1080};
  std::string pictureSuffix;
  std::string names;
};

// A battle screen in a window of the shape given; its pictures carry the size in their names.
class WindowShapeTest : public ScreenTest, public ::testing::WithParamInterface<engine::Vector2> {
 protected:
  WindowShapeTest() {
    screenSize = GetParam();
    pictureSuffix =
        "-" + std::to_string(static_cast<int>(screenSize.x)) + "x" + std::to_string(static_cast<int>(screenSize.y));
  }
};

}  // namespace screentest
