/*
 * Follows the battle through bus events and redraws the counter, banner, turn marker and order
 * strip. LateUpdate tries to join the bus until there is one; after that the events trigger the
 * redraws, while LateUpdate keeps the marker above its unit. Counter and strip are rebuilt from
 * the director's state each time, not patched, so many handlers simply call the same two methods.
 */
#include "battle/screen/hud/BattleBanner.h"

#include "battle/engine/director/BattleManager.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/screen/hud/BattleArt.h"
#include "battle/screen/hud/BattleBus.h"
#include "battle/screen/hud/BossBarV2.h"
#include "battle/screen/view/BattleUnitFigure.h"
#include "platform/async/Waits.h"
#include "platform/base/Format.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "views/localization/LocalizationUtils.h"

void BattleBanner::Bind() {
  // This runs every frame from LateUpdate. It does nothing until the bus exists and returns at
  // once after joining, so the component may come up before the battle does.
  if (_bound || !BattleBus()) return;
  JoinBattleBus(this);
  _bound = true;
  if (banner) banner->alpha = 0;
  // The strip's places are its children, each showing its unit in its "Icon".
  if (orderIcons.empty() && orderStrip) {
    for (const auto& child : orderStrip->Children()) {
      if (engine::Node* icon = child->Find("Icon")) {
        if (auto* image = icon->GetComponent<engine::ui::Image>()) orderIcons.emplace_back(image);
      }
      child->SetActive(false);  // until the first round's order is known
    }
  }
  if (turnMarker) turnMarker->SetActive(false);
  RenewCounter();
}

void BattleBanner::OnDestroy() {
  LeaveBattleBus(this);
}

namespace {
std::string Words(std::string_view term) {
  return LocalizationUtils::GetLocaleByTerm(term);
}
}  // namespace

void BattleBanner::RenewCounter() {
  BattleManager* director = BattleManager::instance();
  if (!director || !txtCounter) return;
  const int waves = static_cast<int>(director->battleWaves.size());
  _countedWave = director->currentWaveIndex;
  // The index counts from 0: index 1 of three waves shows 2 and 3. The lower bounds of 1 cover an
  // index of -1 and an empty wave list.
  const int wave = std::max(1, director->currentWaveIndex + 1);
  std::string text = engine::Format(Words("BattleScreen/WaveCount_Text"), wave, std::max(1, waves));
  if (director->roundCount > 0) text += "   " + engine::Format(Words("BattleScreen/Round_Text"), director->roundCount);
  txtCounter->SetText(text);
}

void BattleBanner::OnWaveStart() {
  RenewCounter();
  BattleManager* director = BattleManager::instance();
  if (!director) return;
  const int waves = static_cast<int>(director->battleWaves.size());
  const int wave = director->currentWaveIndex + 1;
  bool boss = false;
  for (const auto& unit : director->GetAllCharacters(true)) {
    if (!unit->IsSelfTeam() && unit->characterData()) {
      // An active boss bar decides this, not a property of the unit; the loop only makes sure
      // there is an enemy with character data.
      if (director->bossBarV2 && director->bossBarV2->node().ActiveSelf()) boss = true;
    }
  }
  // The last wave is called final only when there are several. Index 2 of 3 gives wave 3 and the
  // final title, while a battle of one wave gets the plain wave title.
  ShowBanner(
      wave >= waves && waves > 1 ? Words("BattleScreen/FinalWave_Text")
                                 : engine::Format(Words("BattleScreen/Wave_Text"), wave),
      boss ? Words("BattleScreen/BossWave_Text") : engine::Format(Words("BattleScreen/WaveOf_Text"), wave, waves),
      1.6f);
}

void BattleBanner::OnStartRoundAfterOrderList() {
  RenewCounter();
  RenewOrder();
  BattleManager* director = BattleManager::instance();
  // Round 1 gets no banner, which would cut short one still running; the counter and strip are
  // renewed regardless.
  if (director && director->roundCount > 1)
    ShowBanner(engine::Format(Words("BattleScreen/Round_Text"), director->roundCount), "", 0.9f);
}

void BattleBanner::OnCharacterTurnStart(CharacterUnitBase* character) {
  turnUnit = character;
  if (turnMarker) turnMarker->SetActive(character != nullptr);
  RenewOrder();
}

void BattleBanner::OnCharacterTurnEnd(CharacterUnitBase* character) {
  // Only the end of the marked unit's own turn clears the marker, so an end that arrives after
  // another unit has started leaves the new marker alone.
  if (turnUnit && character == turnUnit.Get()) {
    turnUnit = nullptr;
    if (turnMarker) turnMarker->SetActive(false);
  }
}

void BattleBanner::OnAfterDefaultActOrderReset() {
  RenewOrder();
}

void BattleBanner::OnEndRound() {
  RenewOrder();
}

void BattleBanner::OnCharacterDeath(CharacterUnitBase*, CharacterUnitBase*) {
  RenewOrder();
}

void BattleBanner::OnMoveToNextWave() {
  RenewOrder();
}

void BattleBanner::OnEndGame() {
  if (turnMarker) turnMarker->SetActive(false);
  BattleManager* director = BattleManager::instance();
  if (!director) return;
  // Any status other than Victory is announced as a defeat.
  const bool won = director->gameStatus == BattleManager::GameStatus::Victory;
  ShowBanner(won ? "VICTORY" : "DEFEAT", won ? "Every enemy has fallen" : "Your squad has fallen", 2.5f);
}

// The next units to act, from the one acting now, as head icons; own units on a blue ground, enemies on red.
void BattleBanner::RenewOrder() {
  BattleManager* director = BattleManager::instance();
  if (!director) return;
  std::vector<CharacterUnitBase*> next;
  // With nobody acting, the whole order is taken. Otherwise the units ahead of the acting one are
  // passed over: in A, B, C, D with C acting, the strip shows C and D.
  bool seenCurrent = !director->currentTurnCharacter;
  for (const auto& unit : director->charTurnOrderList) {
    CharacterUnitBase* live = unit.Get();
    if (!live || live->IsDead()) continue;
    if (!seenCurrent) {
      if (live == director->currentTurnCharacter.Get())
        seenCurrent = true;
      else
        continue;
    }
    next.push_back(live);
  }
  for (size_t i = 0; i < orderIcons.size(); ++i) {
    engine::ui::Image* icon = orderIcons[i].Get();
    if (!icon) continue;
    engine::Node& slot = *icon->node().Parent();
    // Places beyond the remaining units are hidden; units beyond the places are not shown.
    if (i >= next.size()) {
      slot.SetActive(false);
      continue;
    }
    slot.SetActive(true);
    BattleArt::ApplyOrFigure(icon, BattleArt::HeadIcon()(next[i]->CharacterID()), next[i]->CharacterID());
    if (auto* ground = slot.GetComponent<engine::ui::Image>()) {
      ground->color = next[i]->IsSelfTeam() ? engine::Color::Hex(0x2E6FD8) : engine::Color::Hex(0xC8424F);
    }
  }
}

void BattleBanner::ShowBanner(const std::string& title, const std::string& subtitle, float seconds) {
  if (!banner) return;
  if (txtBannerTitle) txtBannerTitle->SetText(title);
  if (txtBannerSubtitle) txtBannerSubtitle->SetText(subtitle);
  // Two running routines would both write the alpha each frame, so the old one is stopped first.
  if (_banner) StopRoutine(_banner);
  _banner = StartRoutine(Banner(seconds));
}

engine::Routine BattleBanner::Banner(float seconds) {
  constexpr float kFade = 0.25f;
  engine::Ref<engine::ui::CanvasGroup> group = banner;
  float t = 0;
  while (t < seconds && group) {
    // The lower of the two ramps is the alpha. A banner of 1.6 seconds has 0.4 at 0.1, 1 from 0.25
    // to 1.35, and 0.4 again at 1.5.
    const float in = std::min(1.0f, t / kFade);
    const float out = std::min(1.0f, (seconds - t) / kFade);
    group->alpha = std::min(in, out);
    co_await engine::NextFrame{};
    t += static_cast<float>(engine::World::Main().DeltaTime());
  }
  // The last step may leave some alpha, so 0 is set outright. The group is tested again after each
  // wait because it can be destroyed in between.
  if (group) group->alpha = 0;
}

void BattleBanner::LateUpdate() {
  Bind();
  // The counter names the coming wave as soon as its change begins, before its enemies (and its boss's bar)
  // come up.
  if (BattleManager* director = BattleManager::instance(); director && director->currentWaveIndex != _countedWave)
    RenewCounter();
  CharacterUnitBase* unit = turnUnit.Get();
  BattleManager* battle = BattleManager::instance();
  if (!turnMarker || !unit || !battle) return;
  auto* figure = unit->GetComponent<BattleUnitFigure>();
  const float height = figure ? figure->Height() : 2.0f;
  const engine::Vector2 at =
      battle->ConvertWorldToCanvasPos(unit->node().WorldPosition() + engine::Vector3(0, height, 0));
  // Placed anew each frame so that the marker follows a moving unit. The 64 is added after the
  // conversion, so the gap is in canvas units and does not depend on the camera's distance.
  engine::ui::RectOf(turnMarker.Get())->SetAnchoredPosition({at.x, at.y + 64});
}

DEFINE_DESCRIPTION(BattleBanner)
