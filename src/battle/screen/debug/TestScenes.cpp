/*
 * Small components for trying out interface widgets, figure clips and effects. The status row
 * redraws its icons from a list and, once that outgrows its places, pages through it by routines
 * that each start the next. The figure test turns keys and names into clips and queues follow-ups
 * behind them. The scroll test wraps texts as items that its cells unpack, and the browser turns
 * clicks and keys into an index that both its label and its spawning read.
 */
#include "battle/screen/debug/TestScenes.h"

#include "platform/tween/Tween.h"

#include "platform/base/Format.h"

#include "platform/scene/SceneLoader.h"

#include <algorithm>

#include "battle/screen/hud/BattleArt.h"
#include "platform/async/Waits.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/input/EventSystem.h"
#include "platform/input/Physics.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "views/scroll/CellScroll.h"

// ---- paging status row ------------------------------------------------------------------------------------

void statusChanageTest::Start() {
  // A list that is already filled is kept. Otherwise the places are the direct children with an
  // Image, in child order, and their number is the page size for the paging below.
  if (imgList.empty()) {
    engine::Node* row = cg ? &cg->node() : &node();
    for (const auto& child : row->Children()) {
      if (auto* image = child->GetComponent<engine::ui::Image>()) imgList.emplace_back(image);
    }
  }
  for (const auto& image : imgList) image->node().SetActive(false);
}

void statusChanageTest::AddNewStatus() {
  statusData.push_back({addStatusenum, 2});
  StatusAnimationCheck();
}

void statusChanageTest::SetAddStatus(int statusValue) {
  addStatusenum = static_cast<BattleViewEnum::StatusEnum>(statusValue);
}

void statusChanageTest::RemoveStatus() {
  if (!statusData.empty()) statusData.pop_back();
  StatusAnimationCheck();
}

// Paging runs only while there are more statuses than places. With three places, the fourth status
// starts the cycle, further ones merely redraw the page on show, and a removal that brings the
// count back to three stops the current routine and returns to the first page at alpha 1.
void statusChanageTest::StatusAnimationCheck() {
  if (static_cast<int>(statusData.size()) > showCount()) {
    if (isFading) {
      RefreahImage();
      return;
    }
    isFading = true;
    RefreahImage();
    enumerator = StartRoutine(Fade(1, 0.5f));
    return;
  }
  if (enumerator) StopRoutine(enumerator);
  enumerator = 0;
  isFading = false;
  fadingIndex = 0;
  RefreahImage();
  if (cg) cg->alpha = 1;
}

void statusChanageTest::RefreahImage() {
  // An index past the end wraps to the first page. With five statuses and three places it runs 0,
  // 3, then 6, which becomes 0; the page at 3 shows statuses 3 and 4 and hides the third place.
  if (fadingIndex >= static_cast<int>(statusData.size())) fadingIndex = 0;
  for (int place = 0; place < showCount(); ++place) {
    engine::ui::Image* image = imgList[static_cast<size_t>(place)].Get();
    if (!image) continue;
    const size_t index = static_cast<size_t>(fadingIndex + place);
    if (index >= statusData.size()) {
      image->node().SetActive(false);
      continue;
    }
    const auto value = static_cast<size_t>(statusData[index].statusEnum);
    engine::Log::Debug("status " + std::to_string(value));
    if (value < icon.size()) BattleArt::Apply(image, icon[value]);
    image->node().SetActive(true);
  }
}

// Alpha moves in a straight line from its present value: from 1 to 0 over 0.5 seconds it stands at
// 0.5 after 0.25. The loop can end short of the target, so the exact value is written afterwards.
engine::Routine statusChanageTest::Fade(float to, float seconds) {
  const float from = cg ? cg->alpha : to;
  for (float t = 0; t < seconds; t += static_cast<float>(engine::World::Main().DeltaTime())) {
    if (cg) cg->alpha = from + (to - from) * (t / seconds);
    co_await engine::NextFrame{};
  }
  if (cg) cg->alpha = to;
  // The target tells which half of the cycle has ended. Storing the new id keeps `enumerator` on
  // the live routine, the one StatusAnimationCheck has to stop.
  enumerator = StartRoutine(to > 0.5f ? FadeInComplete() : FadeOutComplete());
}

engine::Routine statusChanageTest::FadeInComplete() {
  co_await engine::Seconds{3};
  enumerator = StartRoutine(Fade(0, 0.5f));
}

engine::Routine statusChanageTest::FadeOutComplete() {
  // The page turns here because the group has just faded to 0, so the icons change unseen.
  fadingIndex += showCount();
  RefreahImage();
  co_await engine::Seconds{0.5f};
  enumerator = StartRoutine(Fade(1, 0.5f));
}

// ---- figure from the number keys --------------------------------------------------------------------------

void CharacterSpineAnimationTest::Start() {
  keyboard = &engine::ui::EventSystem::Main();
  if (!charSpine || !charSpine->Data()) return;
  charSklData = charSpine->SharedData();
  for (const auto& clip : charSklData->Animations()) animationNameList.push_back(clip.name);
}

void CharacterSpineAnimationTest::Update() {
  // A key's position is the clip index: "1" plays clip 0 and "0", last in the row, plays clip 9.
  static const char* kKeys[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};
  if (!keyboard) return;
  for (int index = 0; index < 10; ++index) {
    if (keyboard->KeyHeld(kKeys[index])) PlayAnimation(index);
  }
}

void CharacterSpineAnimationTest::PlayAnimation(int animationIndex) {
  if (animationIndex < 0 || animationIndex >= static_cast<int>(animationNameList.size())) return;
  PlayAnimation(animationNameList[static_cast<size_t>(animationIndex)]);
  // Idle is queued after the clip has been set, so it follows the clip instead of being replaced
  // by it.
  SetToIdle();
}

// A step of a move ("skill1.3") that the figure does not draw as its own plays the move itself.
std::string CharacterSpineAnimationTest::Playable(const std::string& animeName) const {
  // In "skill1.3" the dot is at position 6, so the fallback is "skill1". When neither exists the
  // name comes back unchanged, which is why the callers test HasAnimation again.
  if (!charSpine || charSpine->HasAnimation(animeName)) return animeName;
  const size_t step = animeName.find('.');
  if (step != std::string::npos && charSpine->HasAnimation(animeName.substr(0, step))) return animeName.substr(0, step);
  return animeName;
}

void CharacterSpineAnimationTest::PlayAnimation(const std::string& animeName) {
  const std::string name = Playable(animeName);
  if (charSpine && charSpine->HasAnimation(name)) charSpine->SetAnimation(name, false);
}

void CharacterSpineAnimationTest::AddAnimation(const std::string& animeName, float delay, float duration) {
  const std::string name = Playable(animeName);
  if (!charSpine || !charSpine->HasAnimation(name)) return;
  if (auto entry = charSpine->AddAnimation(name, false, delay)) entry->mixDuration = duration;
}

void CharacterSpineAnimationTest::SetToIdle() {
  if (!charSpine) return;
  if (charSpine->Current()) engine::Log::Debug("track time " + std::to_string(charSpine->Current()->TrackTime()));
  if (!charSpine->HasAnimation("idle")) return;
  if (auto entry = charSpine->AddAnimation("idle", true, 0)) entry->mixDuration = 0.2f;
}

// Never the same skill twice in a row: the last one picked waits in `used` until the next pick.
void CharacterSpineAnimationTest::TestChar10Animation() {
  std::vector<std::string> pool{"skill1.2", "skill1.3", "skill1.4"};
  std::vector<std::string> used;
  used.reserve(3);
  // The chain is an opening step, ten random middle steps and a closing step, all handed to the
  // figure within this one call.
  PlayAnimation("skill1.1");
  engine::Random& random = engine::Random::Looks();
  for (int i = 0; i < 10; ++i) {
    const int pick = random.Range(0, static_cast<int>(pool.size()));
    const std::string picked = pool[static_cast<size_t>(pick)];
    // The earlier pick goes back only after the new one is drawn. If skill1.3 came first and
    // skill1.4 is drawn now, the pool goes from {1.2, 1.4} to {1.2, 1.4, 1.3} and then to {1.2,
    // 1.3}. `picked` is a copy because these edits move the pool's strings.
    if (!used.empty()) {
      const int back = random.Range(0, static_cast<int>(used.size()));
      pool.push_back(used[static_cast<size_t>(back)]);
      used.erase(used.begin() + back);
    }
    pool.erase(std::find(pool.begin(), pool.end(), picked));
    used.push_back(picked);
    AddAnimation(picked, 0.4f, 0);
  }
  AddAnimation("skill1.5", 0.4f, 0);
}

// ---- shadow, list, effects --------------------------------------------------------------------------------

void CharacterSpineShadowTest::LateUpdate() {
  if (!shadowImg) return;
  engine::Vector3 at = shadowImg->WorldPosition();
  // Only the height comes from this node; x and z stay the shadow's own.
  at.y = node().WorldPosition().y;
  shadowImg->SetWorldPosition(at);
}

void CellScrollTestCell::UpdateContent(int) {
  const auto& item = Item<ScrollCellData>();
  if (!label || item.obj().empty()) return;
  // The pointer form of any_cast gives null when the payload is not a std::string, so such an item
  // leaves the label as it was instead of throwing.
  if (const auto* text = std::any_cast<std::string>(&item.obj().front())) label->SetText(*text);
}

void CellScrollTest::Start() {
  if (!scrollView) return;
  std::vector<ScrollCellData> cells;
  for (int i = 0; i < 8; ++i) cells.emplace_back(std::any(engine::Format("Cell {0}", i)));
  // The data goes in before the selection, so there is a cell 0 to select.
  scrollView->UpdateData(std::move(cells));
  scrollView->SelectCell(0);
}

void GameManager::RefreshLabel() {
  if (!text_fx_name || effects.empty()) return;
  text_fx_name->SetText("[" + std::to_string(index_fx + 1) + "] " + effects[static_cast<size_t>(index_fx)]);
}

void EffectsBrowserArrow::Go() {
  engine::Node* arrow = &node();
  arrow->localScale = engine::Vector3(1.2f, 1.2f, 1);
  engine::Tweens::To(this, 1.2f, 1.0f, 0.2f, [arrow](float s) { arrow->localScale = engine::Vector3(s, s, 1); });
}

void GameManager::Next() {
  // The arrow is told before the empty check, so it pulses even with no effects to step through,
  // and does so for key presses as well as clicks.
  engine::SendMessage(engine::FindNodeInScenes("UI-arrow-right"), "Go");
  if (effects.empty()) return;
  index_fx = (index_fx + 1) % static_cast<int>(effects.size());
  RefreshLabel();
}

void GameManager::Previous() {
  engine::SendMessage(engine::FindNodeInScenes("UI-arrow-left"), "Go");
  if (effects.empty()) return;
  // Stepping back from 0 needs its own case because % keeps the sign in C++: -1 % 4 is -1, while
  // with four effects the index must become 3.
  index_fx = index_fx - 1 < 0 ? static_cast<int>(effects.size()) - 1 : index_fx - 1;
  RefreshLabel();
}

void GameManager::Spawn(engine::Vector3 at) {
  if (effects.empty()) return;
  auto found = engine::Template::Find(effects[static_cast<size_t>(index_fx)]);
  if (!found) return;
  engine::Node* made = found->Instantiate(nullptr, node().GetScene());
  made->SetWorldPosition(at);
}

void GameManager::Update() {
  auto& input = engine::ui::EventSystem::Main();
  // A press on the interface (the arrows) places nothing.
  if (input.Pointer().pressedThisFrame && !engine::ui::UiSystem::Main().IsPointerOverUi(input.Pointer().position)) {
    if (const auto& camera = engine::ui::UiSystem::Main().WorldCamera()) {
      ray = camera->ScreenPointToRay(input.Pointer().position);
      ray_cast_hit = engine::Physics::Raycast(ray);
      if (ray_cast_hit) {
        engine::Node* hit = ray_cast_hit->node;
        const std::string& name = hit->Name();
        // The hit node's name decides what a click means. On the background the hit's z is
        // dropped, so effects stand at z = 0, as those from the space key do.
        if (name == "BG")
          Spawn({ray_cast_hit->point.x, ray_cast_hit->point.y, 0});
        else if (name == "UI-arrow-right")
          Next();
        else if (name == "UI-arrow-left")
          Previous();
        else if (name == "Instructions")
          hit->Destroy();
      }
    }
  }
  if (input.KeyPressedThisFrame("Z") || input.KeyPressedThisFrame("Left")) Previous();
  if (input.KeyPressedThisFrame("X") || input.KeyPressedThisFrame("Right")) Next();
  if (input.KeyPressedThisFrame("Space")) Spawn({0, 0, 0});
}

DEFINE_DESCRIPTION(TestStutsData)
DEFINE_DESCRIPTION(statusChanageTest)
DEFINE_DESCRIPTION(CharacterSpineAnimationTest)
DEFINE_DESCRIPTION(CharacterSpineShadowTest)
DEFINE_DESCRIPTION(CellScrollTestCell)
DEFINE_DESCRIPTION(CellScrollTest)
DEFINE_DESCRIPTION(EffectsBrowserArrow)
DEFINE_DESCRIPTION(GameManager)
