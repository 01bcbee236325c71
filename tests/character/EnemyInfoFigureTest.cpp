// The enemy information popup's authored figure size shows every boss and mini-boss the shipped stages field
// whole, giants included: drawn with and without the figure, the pixels that differ stay clear of the picture's
// edges, and the figure still fills most of its height.
#include "CharacterHarness.h"

#include <set>

#include "core/static_data/BattleViewEnum.h"
#include "core/static_data/DungeonStaticData.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/ui/core/RectTransform.h"
#include "rules/general/GameState.h"
#include "screens/missions/Mission_EnemyInfo_PopupView_V2.h"

namespace charactertest {
namespace {

// Walks each wave of each stage in the current pool and keeps the ids of enemies ranked above or
// apart from Minion. The set drops repeats, so a boss fielded in several stages is checked once.
std::set<std::string> FieldedBosses() {
  std::set<std::string> bosses;
  for (const auto& [id, dungeon] : GameState::CurrentPool().StaticDungeons()) {
    if (!dungeon) continue;
    for (const auto& wave : dungeon->enemy) {
      for (const auto& enemy : wave.enemies) {
        if (enemy.battleRank != BattleRank::Minion) bosses.insert(enemy.enemyId);
      }
    }
  }
  return bosses;
}

// Pixel bounds with both ends inclusive. It starts inside out, so the first point merged by min
// and max sets all four sides, and a right side still at -1 means no point was merged.
struct Box {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  bool Empty() const { return right < 0; }
};

// The window pixels of a node's rectangle.
Box ScreenBox(engine::Node* node) {
  auto* rect = node->GetComponent<engine::ui::RectTransform>();
  const engine::ui::UiRect local = rect->Rect();
  const engine::Affine2 toScreen = rect->ToScreen();
  Box box;
  // Two opposite corners are enough while the rectangle is not rotated on screen; min and max sort
  // them even if the transform flips an axis.
  for (const engine::Vector2 corner : {local.min, local.Max()}) {
    const engine::Vector2 point = toScreen.Apply(corner);
    box.left = std::min(box.left, int(point.x));
    box.right = std::max(box.right, int(point.x));
    box.top = std::min(box.top, int(point.y));
    box.bottom = std::max(box.bottom, int(point.y));
  }
  return box;
}

// Where two pictures differ inside a box.
Box Difference(const engine::Image& a, const engine::Image& b, const Box& within) {
  Box found;
  // The scan is clamped to the first picture's size, and the second is read at the same
  // coordinates, so it must be at least as large.
  for (int y = std::max(0, within.top); y <= std::min(a.height - 1, within.bottom); ++y) {
    for (int x = std::max(0, within.left); x <= std::min(a.width - 1, within.right); ++x) {
      const auto p = a.At(x, y), q = b.At(x, y);
      // Small colour noise is ignored: channel differences of 4, 4 and 3 sum to 11 and are
      // skipped, while 4, 4 and 4 reach 12 and count.
      if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) < 12) continue;
      found.left = std::min(found.left, x);
      found.right = std::max(found.right, x);
      found.top = std::min(found.top, y);
      found.bottom = std::max(found.bottom, y);
    }
  }
  return found;
}

class EnemyInfoPicture : public CharacterPicture, public ::testing::WithParamInterface<engine::Vector2> {
 protected:
  void SetUp() override {
    windowSize = GetParam();
    CharacterPicture::SetUp();
  }
};

TEST_P(EnemyInfoPicture, EveryBossShowsWholeAndLarge) {
  const auto bosses = FieldedBosses();
  // An empty set would let the loop below pass without checking anything.
  ASSERT_GE(bosses.size(), 4u);
  const std::string size = std::to_string(int(windowSize.x)) + "x" + std::to_string(int(windowSize.y));
  for (const std::string& id : bosses) {
    SCOPED_TRACE(id);
    auto* popup = OpenPopup<Mission_EnemyInfo_PopupView_V2>(
        ViewIdentifier::Mission_EnemyInfo_PopupView_V2,
        Mission_EnemyInfo_PopupView_V2::Mission_EnemyInfo_PopupView_V2_Data{id});
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->sgEnemySpine && popup->sgEnemySpine->GetNode()->ActiveSelf()) << "no figure";
    Step(2);
    const engine::Image with = Save("enemy-info-" + id + "-" + size);
    // Only the figure is switched off between the two pictures, so the pixels that change are
    // taken as its own.
    popup->sgEnemySpine->GetNode()->SetActive(false);
    Step(2);
    const engine::Image without = Save("enemy-info-" + id + "-" + size + "-bare");
    // The search stops at the parent's rectangle, so a figure cropped by it shows up as changed
    // pixels right at the edge, which the margin below rejects.
    const Box picture = ScreenBox(popup->sgEnemySpine->GetNode()->Parent());
    const Box figure = Difference(with, without, picture);
    ASSERT_FALSE(figure.Empty());
    // A sixtieth of the picture's height but at least 4 pixels: 600 high gives 10, 180 would give
    // 3 and is raised to 4.
    const int margin = std::max(4, (picture.bottom - picture.top) / 60);
    EXPECT_GE(figure.top, picture.top + margin) << "the head is cut off";
    EXPECT_GE(figure.left, picture.left + margin);
    EXPECT_LE(figure.right, picture.right - margin);
    EXPECT_GE(figure.bottom - figure.top, (picture.bottom - picture.top) / 2) << "the figure is too small";
    // Closed and given time to go before the next boss's popup opens.
    popup->BackButtonClick();
    StepSeconds(0.6);
  }
}

// A 16:9 and a 4:3 window, each running the whole list of bosses.
INSTANTIATE_TEST_SUITE_P(Shapes, EnemyInfoPicture,
                         ::testing::Values(engine::Vector2{1280, 720}, engine::Vector2{1024, 768}));

}  // namespace
}  // namespace charactertest
