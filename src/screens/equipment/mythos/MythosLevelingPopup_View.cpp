/*
 * Spends the player's items on a mythos and celebrates the result: one popup raises its level,
 * another its level cap, and the success popups show the values before and after. In the level-up
 * popup each change of an item amount runs OnCostItemAmountChanges and SetExpBarAndLV, which only
 * preview; the confirm button sends the request. The record in the shared CharacterMythos holder
 * is replaced only when the backend has replied, and then the mythos screen is renewed from it.
 * The success popups work out the old values from the new record, so the holder must be updated
 * before they open.
 */
#include "screens/equipment/mythos/MythosLevelingPopup_View.h"

#include <cmath>

#include "app/sound/SoundManager.h"
#include "app/start/MainGameManager.h"
#include "backend/PlayfabManager.h"
#include "core/character/CharacterMythos.h"
#include "core/indexes/QvGameDataManager.h"
#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/animation/ParticleEmitter.h"
#include "platform/async/Task.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/scene/Node.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/Graphic.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "rules/equipment/MythosUtils.h"
#include "rules/general/GameState.h"
#include "screens/equipment/mythos/MythosDetailView_V3.h"
#include "screens/items/InventoryRewardItemController.h"
#include "screens/team/widgets/StatLines.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewSamples.h"
#include "views/loading/LoadingLayer.h"
#include "views/localization/LocalizationUtils.h"
#include "views/widgets/SetClick.h"

namespace {

using PC = Ulmar::Korvex::PlayfabConstants;
using Source = Ulmar::Korvex::UpgradeGearExpSource;
using CostLine = Ulmar::Korvex::StaticData::MythosStaticData::RequiredEnchantment;

// The pointer is borrowed from the pool and may be null, so callers fetch it when needed and check
// it.
const Ulmar::Korvex::StaticData::MythosConfigStaticData* Config() {
  return GameState::CurrentPool().StaticMythosConfig().get();
}

// Rarity C stands in when the static record is missing, so the experience lookups still have a
// curve to read.
PC::Rarity RarityOf(CharacterMythos& holder) {
  const auto record = holder.mythosData ? holder.mythosData->mythosStaticData() : nullptr;
  return record ? record->rarity : PC::Rarity::C;
}

void SetText(const engine::Ref<engine::ui::Label>& label, const std::string& text) {
  if (label) label->SetText(text);
}

// The opening of the mythos popups: the content fades in (through its own alpha group) while it scales along the
// curve.
void OpenAnimation(engine::Node* area, const engine::Curve& curve) {
  if (!area) return;
  auto* group = area->GetComponent<engine::ui::CanvasGroup>();
  // Without an alpha group the area is left as it was laid out, neither faded nor scaled.
  if (!group) return;
  // Set at once, so the content doesn't flash at full strength before the first tween step.
  group->alpha = 0;
  engine::Ref<engine::Node> node(area);
  engine::Ref<engine::ui::CanvasGroup> fade(group);
  engine::Tweens::To(group, 0.0f, 1.0f, 0.6f, [node, fade, curve](float t) {
    if (fade) fade->alpha = t;
    // The curve's value is the scale itself, so the content ends at its laid-out size only if the
    // curve ends at 1.
    if (node) node->localScale = engine::Vector3(1, 1, 1) * curve.Evaluate(t);
  });
}

// A holder of the player's most levelled mythos, for the success popups' samples.
std::shared_ptr<CharacterMythos> SampleHolder() {
  std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Mythos> best;
  for (const auto& [id, mythos] : GameState::CurrentPlayer().Mythoses()) {
    // Records are compared by total experience, not by level; on a tie the first one found stays.
    if (mythos && (!best || mythos->exp > best->exp)) best = mythos;
  }
  if (!best) return nullptr;
  auto holder = std::make_shared<CharacterMythos>();
  holder->EquipMythos(best);
  return holder;
}

// Only an exact 0 becomes a dash; other values keep at most one decimal, so 12.5 stays 12.5 and 12
// has no point.
std::string StatNumber(float value) {
  return value == 0 ? "-" : engine::Format("{0:0.#}", value);
}

}  // namespace

// ---- The level-up popup (2032)
// ----------------------------------------------------------------------------------------

VIEW_SAMPLE(MythosLevelUpSuccess_PopupView, ViewIdentifier::MythosLevelUpSuccess_PopupView, [] {
  auto holder = SampleHolder();
  // The gain is kept below the level so that the old level is at least 1: level 3 gives a gain of
  // 2, shown as 1 to 3, and level 20 gives 5.
  const int32_t gained = holder ? std::min(5, holder->mythosData->level() - 1) : 0;
  return holder ? ViewData(MythosLevelUpSuccess_PopupView::MythosLevelUpSuccess_PopupView_Data{holder, gained, {}})
                : ViewData{};
})
// The mythos as a breakthrough's reply gives it back: its cap just raised, its level still the old cap's.
VIEW_SAMPLE(MythosLVBreakSuccess_PopupView, ViewIdentifier::MythosLVBreakSuccess_PopupView, [] {
  auto holder = SampleHolder();
  const auto* config = Config();
  // Two rows are the least that can show an old and a new cap; the clamp below also needs its
  // upper bound to be at least 1.
  if (!holder || !config || config->lvLimitBreakCost.size() < 2) return ViewData{};
  const auto& worn = *holder->mythosData;
  // The sample fills a fresh record, because changing the worn one would alter the player's own
  // data.
  auto broken = std::make_shared<Ulmar::Korvex::PlayfabPlayer::Mythos>();
  broken->instanceId = worn.instanceId;
  broken->mythosId = worn.mythosId;
  broken->breakthroughLv = worn.breakthroughLv;
  broken->equipmentBy = worn.equipmentBy;
  // At least 1, so that a row for the old cap exists before it, and at most the last row, so that
  // the new cap exists too.
  broken->lvBreakthroughCount =
      std::clamp(worn.lvBreakthroughCount, 1, static_cast<int>(config->lvLimitBreakCost.size()) - 1);
  const int oldCap = config->lvLimitBreakCost[static_cast<size_t>(broken->lvBreakthroughCount - 1)].lvCap;
  // GetExpByLv of n is the experience at which level n + 1 begins, as the loop in SetExpBarAndLV
  // shows. With an old cap of 20, the value for 19 puts the mythos exactly at level 20.
  broken->exp = MythosUtils::GetExpByLv(RarityOf(*holder), oldCap - 1);
  holder->EquipMythos(broken);
  return ViewData(MythosLVBreakSuccess_PopupView::MythosLVBreakSuccess_PopupView_Data{holder, {}});
})
VIEW_SAMPLE(MythosResonateSuccess_PopupView, ViewIdentifier::MythosResonateSuccess_PopupView, [] {
  auto holder = SampleHolder();
  return holder ? ViewData(MythosResonateSuccess_PopupView::MythosResonateSuccess_PopupView_Data{holder, {}})
                : ViewData{};
})

int32_t MythosLevelingPopup_View::LevelCap() const {
  return m_SelectedCharacterMythos && m_SelectedCharacterMythos->mythosData
             ? MythosLook::LevelCap(*m_SelectedCharacterMythos->mythosData)
             : 0;
}

// Binds the popup to one holder and to the screen that is renewed after a level-up. The holder is
// shared, not copied, so the record put into it on confirm is seen by whoever else holds it.
void MythosLevelingPopup_View::Init(std::shared_ptr<CharacterMythos> characterMythos,
                                    MythosDetailView_V3* mythosDetailView) {
  OpenAnimation(m_SafeArea.Get(), m_AnimationCurve);
  m_SelectedCharacterMythos = std::move(characterMythos);
  m_MythosDetailView_V3 = mythosDetailView;
  // Cleared before UpdateIsLvCap below, which adds it to the level; a value left from an earlier
  // choice would count as gained levels.
  m_ExtraLevel = 0;
  if (!m_SelectedCharacterMythos || !m_SelectedCharacterMythos->mythosData) return;
  auto& record = *m_SelectedCharacterMythos->mythosData;
  m_MythosConfig = GameState::CurrentPool().StaticMythosConfig();
  UpdateIsLvCap(LevelCap());
  SetText(m_SubTitle, MythosLook::LevelLabel(record.level(), LevelCap(), m_SubTitle ? m_SubTitle->size : 36));
  m_MythosStaticData = record.mythosStaticData();
  if (m_ExpBar) m_ExpBar->fillAmount = MythosUtils::ExpBarFillAmount(record, 0);
  if (m_ExpBarGreen) m_ExpBarGreen->fillAmount = 0;
  MythosLook::PaintStars(m_AllStars, record.lvBreakthroughCount, m_ActiveStarColor, m_DeactiveStarColor);
  if (m_CharStatesUI) m_CharStatesUI->RenewMythosStateInfo(m_SelectedCharacterMythos.get(), 0, true);
  // Each button plays its sound first and then acts.
  const auto bind = [this](engine::ui::Button* button, std::function<void()> sound, std::function<void()> action) {
    if (!button) return;
    SetClick(*button, this, [sound, action] {
      sound();
      action();
    });
  };
  // The sound manager is looked up at the click and not when binding, so it may be missing at
  // either time.
  const auto sounds = [] { return SoundManager::Instance(); };
  bind(
      m_AutoFullBtn.Get(),
      [sounds] {
        if (auto* s = sounds()) s->PlayDefaultClick();
      },
      [this] { OnClickAutoFull(); });
  bind(
      m_ConfirmBtn.Get(),
      [sounds] {
        if (auto* s = sounds()) s->PlayDefaultConfirmClick();
      },
      [this] { OnClickConfirm(); });
  bind(
      m_CrossBtn.Get(),
      [sounds] {
        if (auto* s = sounds()) s->PlayDefaultBackClick();
      },
      [] { ViewController::ClosePopupView(ViewIdentifier::MythosLevelingPopup_View); });
  int k = 0;
  // The order of the experience table pairs items with cells, and the index also serves as the
  // rarity given to the cell. OnClickAutoFull walks the same table, so both must keep the same
  // pairing. Items beyond the last cell are left out.
  for (const auto& [itemId, exp] : PC::ItemId_MythosExp) {
    if (static_cast<size_t>(k) >= m_AllConsumeItems.size()) break;
    if (auto* cell = m_AllConsumeItems[static_cast<size_t>(k)].Get()) {
      cell->Init({itemId, PC::ItemType::Item, static_cast<PC::Rarity>(k), [this] { OnCostItemAmountChanges(); }});
    }
    // Counted for a null cell too, so the later items keep their places.
    ++k;
  }
}

void MythosLevelingPopup_View::UpdateIsLvCap(int32_t lvCap) {
  if (!m_SelectedCharacterMythos || !m_SelectedCharacterMythos->mythosData) return;
  // The previewed levels count as well: level 38 with 2 extra levels is at a cap of 40.
  m_IsLvCap = m_SelectedCharacterMythos->mythosData->level() + m_ExtraLevel >= lvCap;
}

// Rebuilds the gain from all cells instead of adding differences, so it can be called at any time
// and in any order. With 3 items worth 100 and 1 worth 500, the gain is 800.
void MythosLevelingPopup_View::OnCostItemAmountChanges() {
  if (!m_SelectedCharacterMythos || !m_SelectedCharacterMythos->mythosData) return;
  float gain = 0;
  for (auto& cell : m_AllConsumeItems) {
    if (!cell) continue;
    const auto [amount, itemId] = cell->GetAmountAndItemId();
    // An item that the experience table doesn't know adds nothing.
    if (const int32_t* exp = PC::ItemId_MythosExp.Find(itemId)) gain += static_cast<float>(*exp) * amount;
  }
  m_IsLvCap = m_SelectedCharacterMythos->mythosData->level() >= LevelCap();
  SetExpBarAndLV(gain);
}

// Expects a holder with a record; OnCostItemAmountChanges checks that before it calls. Nothing
// here changes the record: the chosen items show up only in m_ExtraLevel and the widgets.
void MythosLevelingPopup_View::SetExpBarAndLV(float totalGainExp) {
  auto& record = *m_SelectedCharacterMythos->mythosData;
  const PC::Rarity rarity = RarityOf(*m_SelectedCharacterMythos);
  const auto* config = Config();
  // Without a config the preview stops at level 80.
  const int maxLv = config ? config->mythosMaxLv : 80;
  m_ExtraLevel = 0;
  const float exp = record.exp + totalGainExp;
  // The preview stops at the top level, not at the cap: the backend refunds what the cap leaves over.
  while (MythosUtils::GetExpByLv(rarity, record.level() + m_ExtraLevel) <= exp) {
    // From level 10, if the total reaches the values for 10 and 11 but not for 12, the loop ends
    // with 2 extra levels, so 12 is shown. This check ends it at the top level however much
    // experience is left.
    if (record.level() + m_ExtraLevel >= maxLv) break;
    ++m_ExtraLevel;
  }
  if (m_CharStatesUI) m_CharStatesUI->RenewMythosStateInfoColor(m_SelectedCharacterMythos.get(), m_ExtraLevel);
  if (m_ExpBarGreen) m_ExpBarGreen->fillAmount = MythosUtils::ExpBarFillAmount(record, totalGainExp);
  // Once a level is gained the plain bar is hidden, since its fill belongs to the old level, and
  // the green bar alone shows the progress.
  if (m_ExpBar) m_ExpBar->GetNode()->SetActive(m_ExtraLevel < 1);
  // Has to follow the loop, because the result depends on the final m_ExtraLevel.
  UpdateIsLvCap(LevelCap());
  if (m_SubTitle) {
    // The level needs a colour of its own, so the text is built here and not by LevelLabel, which
    // takes a bare number. Level 10 with 2 extra and cap 40 shows 12 in green and /40 in grey.
    const std::string level = engine::Format("<color={0}>{1}</color>", m_ExtraLevel >= 1 ? "#00FF00" : "#FFFFFF",
                                             record.level() + m_ExtraLevel);
    const std::string inner = engine::Format("{0}<color=#C0C0C0><size={1}>/{2}</size></color>", level,
                                             engine::Format("{0:0.#}", m_SubTitle->size * 0.8f), LevelCap());
    m_SubTitle->SetText(engine::Format(LocalizationUtils::GetLocaleByTerm("CharacterUI/LV_Text"), inner));
  }
}

void MythosLevelingPopup_View::OnClickAutoFull() {
  if (!m_SelectedCharacterMythos || !m_SelectedCharacterMythos->mythosData) return;
  const int32_t cap = LevelCap();
  UpdateIsLvCap(cap);
  // A choice that already reaches the cap is left as it is.
  if (m_IsLvCap) return;
  auto& record = *m_SelectedCharacterMythos->mythosData;
  // The value for cap - 1 is where the cap level begins, so this is exactly the experience still
  // missing.
  float need = MythosUtils::GetExpByLv(RarityOf(*m_SelectedCharacterMythos), cap - 1) - record.exp;
  std::vector<std::pair<ChooseItemAmountCellController*, int32_t>> cells;
  size_t k = 0;
  for (const auto& [itemId, exp] : PC::ItemId_MythosExp) {
    // The pairs follow the table's order, and the loop below relies on that order running from the
    // least to the most experience.
    if (k < m_AllConsumeItems.size() && m_AllConsumeItems[k]) cells.emplace_back(m_AllConsumeItems[k].Get(), exp);
    ++k;
  }
  // Largest item first; only the smallest is rounded up, so the choice never overshoots with larger items.
  for (size_t i = cells.size(); i-- > 0;) {
    auto [cell, value] = cells[i];
    const float quotient = need / static_cast<float>(value);
    // With 1250 missing and items worth 100, 500 and 1000, this takes one of 1000, none of 500 and
    // three of 100, since 2.5 is rounded up. The total is 1300, enough to reach the cap.
    const int32_t count = static_cast<int32_t>(i == 0 ? std::ceil(quotient) : std::floor(quotient));
    cell->SetAmount(std::max(0, count));
    // The amount is read back from the cell and not taken from count, so if the cell accepts
    // fewer, the smaller items make up the difference.
    need -= static_cast<float>(cell->m_Amount) * static_cast<float>(value);
  }
  // Refreshes the preview once more with the final amounts of all cells.
  OnCostItemAmountChanges();
}

void MythosLevelingPopup_View::OnClickConfirm() {
  (void)LevelUpSkill();
}

engine::Task<void> MythosLevelingPopup_View::LevelUpSkill() {
  auto* client = Ulmar::Korvex::PlayfabManager::Instance();
  if (!client || !m_SelectedCharacterMythos || !m_SelectedCharacterMythos->mythosData) co_return;
  if (LoadingLayer::instance) LoadingLayer::instance->ShowLitteLoading();
  std::vector<Source> sources;
  for (auto& cell : m_AllConsumeItems) {
    if (!cell) continue;
    const auto [amount, itemId] = cell->GetAmountAndItemId();
    // Cells left at zero are not sent.
    if (amount > 0) sources.push_back({itemId, PC::ItemType::Item, amount});
  }
  // With nothing chosen no request is made, and the loading cover goes away again.
  if (sources.empty()) {
    if (LoadingLayer::instance) LoadingLayer::instance->Dismiss();
    co_return;
  }
  // From the request on, the code works with these locals and not with the popup's members, since
  // the popup may be closed while it waits. The old level has to be read now, because the reply
  // replaces the record.
  auto holder = m_SelectedCharacterMythos;
  const int levelBefore = holder->mythosData->level();
  const std::string instanceId = holder->mythosData->instanceId;
  engine::Ref<MythosDetailView_V3> host = m_MythosDetailView_V3;
  auto reply = co_await client->UpgradeMythosLv(instanceId, sources);
  // Without an upgraded record the holder keeps the old one and no page is renewed.
  if (!reply || !reply->mythosUpgraded) co_return;
  engine::Log::Debug("Mythos refund lines: " +
                     std::to_string(reply->expSourceRefund ? reply->expSourceRefund->size() : 0));
  holder->EquipMythos(reply->mythosUpgraded);
  // The levels gained are the reply's, so the success popup never runs past the cap; a wearer that another
  // character is fights with the new bonuses as well.
  const int extraLevel = reply->mythosUpgraded->level() - levelBefore;
  // The wearer's model can have another holder than the popup's, so it is given the new record
  // too. An empty wearer id means nobody wears the mythos.
  if (auto* data = QvGameDataManager::Instance()) {
    const std::string wearer = reply->mythosUpgraded->equipmentBy;
    if (const auto* model = wearer.empty() ? nullptr : data->GameCharacterData().Find(wearer); model && *model) {
      if (!(*model)->charMythos) (*model)->charMythos = std::make_shared<CharacterMythos>();
      (*model)->charMythos->EquipMythos(reply->mythosUpgraded);
    }
  }
  if (host) {
    host->RenewAllPageData(host->m_CurCharacter);
    // The screen goes to the change page, and the back action set after the switch makes the next
    // back return to the worn mythos instead of leaving the screen.
    host->UnitMythosPageSwitch(MythosDetailView_V3::MythosDetailType::Change);
    engine::Ref<MythosDetailView_V3> view = host;
    host->m_OnClickBack = [view] {
      if (view) view->UnitMythosPageSwitch(MythosDetailView_V3::MythosDetailType::Equip);
    };
  }
  // A gain that doesn't reach the next level gets no celebration, and this popup closes at once.
  // Going from level 10 to 12 opens the success popup with 2, and closing that one closes this
  // popup as well.
  if (extraLevel > 0) {
    co_await ViewController::ShowPopupView(
        ViewIdentifier::MythosLevelUpSuccess_PopupView,
        MythosLevelUpSuccess_PopupView::MythosLevelUpSuccess_PopupView_Data{
            holder, extraLevel, [] { ViewController::ClosePopupView(ViewIdentifier::MythosLevelingPopup_View); }});
    // The loading cover stays until the success popup has been opened, so the player can't tap the
    // page in between.
    if (LoadingLayer::instance) LoadingLayer::instance->Dismiss();
  } else {
    ViewController::ClosePopupView(ViewIdentifier::MythosLevelingPopup_View);
    if (LoadingLayer::instance) LoadingLayer::instance->Dismiss();
  }
}

// ---- Stats before and after
// ----------------------------------------------------------------------------------------------

void StatsChangeGroup::InitMythos(const std::shared_ptr<CharacterMythos>& charMythos, int32_t extraLv) {
  for (auto& section : m_AllCells) {
    if (!section) continue;
    if (!charMythos || !charMythos->mythosData) {
      SetText(section->m_OldText, "-");
      SetText(section->m_NewText, "-");
      continue;
    }
    const auto record = charMythos->mythosData->mythosStaticData();
    // The old value is looked up for the earlier level, while the new one is read from the
    // holder's own totals. With level 12 and 2 extra levels, the left side shows the stat at level
    // 10. The holder must therefore already carry the raised record.
    const float old =
        record ? MythosUtils::GetStatValue(*record, charMythos->mythosData->level() - extraLv, section->m_StatsType)
               : 0;
    SetText(section->m_OldText, StatNumber(old));
    float now = 0;
    switch (section->m_StatsType) {
      case PC::GearStatsType::hp:
        now = charMythos->mythosHp;
        break;
      case PC::GearStatsType::atk:
        now = charMythos->mythosAtk;
        break;
      case PC::GearStatsType::critChanceP:
        now = charMythos->mythosCritRate;
        break;
      case PC::GearStatsType::critDmgP:
        now = charMythos->mythosCritDmg;
        break;
      case PC::GearStatsType::spd:
        now = charMythos->mythosSpd;
        break;
      case PC::GearStatsType::def:
        now = charMythos->mythosDef;
        break;
      default:
        // Goes on to the next cell: a stat type outside the list gets its old text only and keeps
        // whatever stands in the new one.
        continue;
    }
    SetText(section->m_NewText, StatNumber(now));
  }
}

// ---- The celebration
// ---------------------------------------------------------------------------------------------------

void MythosSuccessEffectController::Awake() {
  // The background starts invisible and at zero size, so nothing shows before ShowUpEffect runs.
  if (m_BGRectTrans && m_BGCanvasGroup) {
    m_BGCanvasGroup->alpha = 0;
    m_BGRectTrans->localScale = engine::Vector3(0, 0, 0);
  }
  const auto placeX = [](engine::Node* node, float x) {
    if (auto* rect = node ? engine::ui::RectOf(node) : nullptr)
      rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
  };
  // These places last only until the first Step, which sets x from its own starting points.
  placeX(m_ShineStarRectTrans.Get(), -600);
  placeX(m_LeftArrowsParent.Get(), -1600);
  placeX(m_RightArrowsParent.Get(), -800);
}

void MythosSuccessEffectController::ShowUpEffect() {
  if (m_SparkParticle) {
    // Stopped first, so that a repeated call begins the sparks anew.
    m_SparkParticle->Stop();
    m_SparkParticle->Play();
  }
  engine::Ref<MythosSuccessEffectController> self(this);
  // One tween of 1.5 seconds drives the whole effect; each curve in Step reads the same t, so the
  // parts stay in time with each other.
  engine::Tweens::To(this, 0.0f, 1.0f, 1.5f, [self](float t) {
    if (self) self->Step(t);
  });
}

void MythosSuccessEffectController::Step(float t) {
  if (m_BGRectTrans && m_BGCanvasGroup) {
    // One curve gives both alpha and height. The width is 1 from the first step, so the background
    // opens vertically.
    const float v = m_BGCurve.Evaluate(t);
    m_BGCanvasGroup->alpha = v;
    m_BGRectTrans->localScale = engine::Vector3(1, v, 1);
  }
  const auto sweep = [](engine::Node* node, engine::ui::CanvasGroup* group, float c, float alpha, float from,
                        float span) {
    if (auto* rect = node ? engine::ui::RectOf(node) : nullptr) {
      // Moves x from `from` to `from` + `span` as the curve goes from 0 to 1, and holds it at
      // either end beyond that. The star runs from -800 to 600 and is at -100 for 0.5; the arrows
      // run from -1300 to 1300 and pass 0 there.
      rect->SetAnchoredPosition({c < 0 ? from : std::min(c, 1.0f) * span + from, rect->AnchoredPosition().y});
    }
    if (group) group->alpha = alpha;
  };
  // The star's alpha curve is also its scale, so it grows as it brightens.
  const float star = m_ShineStarAlphaCurve.Evaluate(t);
  sweep(m_ShineStarRectTrans.Get(), m_ShineStarCanvasGroup.Get(), m_ShineStarMove.Evaluate(t), star, -800, 1400);
  if (m_ShineStarRectTrans) m_ShineStarRectTrans->localScale = engine::Vector3(1, 1, 1) * star;
  sweep(m_LeftArrowsParent.Get(), m_LeftArrowsCanvasGroup.Get(), m_LeftArrowsMove.Evaluate(t),
        m_LeftArrowsAlphaCurve.Evaluate(t), -1300, 2600);
  sweep(m_RightArrowsParent.Get(), m_RightArrowsCanvasGroup.Get(), m_RightArrowsMove.Evaluate(t),
        m_RightArrowsAlphaCurve.Evaluate(t), -1300, 2600);
}

// ---- Success popups
// ----------------------------------------------------------------------------------------------------

void MythosSuccessPopupBase::Awake() {
  BlurBg_PopupView_V2::Awake();
  if (auto* game = MainGameManager::Instance()) {
    game->PauseSpineAnimation();
    // Remembers that this popup paused the animation, so that OnDestroy resumes it only in that
    // case.
    paused_ = true;
  }
}

void MythosSuccessPopupBase::OnDestroy() {
  // The manager is looked up again, since it may be gone by the time the popup is destroyed.
  if (auto* game = MainGameManager::Instance(); game && paused_) game->ResumeSpineAnimation();
  paused_ = false;
  BlurBg_PopupView_V2::OnDestroy();
}

void MythosSuccessPopupBase::FadeAndClose(engine::ui::CanvasGroup* page, int32_t viewId) {
  // With no group to fade, the popup closes at once.
  if (!page) {
    ViewController::ClosePopupView(viewId);
    return;
  }
  engine::Ref<engine::ui::CanvasGroup> fade(page);
  engine::Tweens::To(page, 0.0f, 1.0f, 0.5f, [fade](float t) {
    // The tween counts up while alpha goes down from 1 to 0 over half a second. The view is closed
    // on completion, by its id, so the callback needs nothing from this object.
    if (fade) fade->alpha = 1 - t;
  })->OnComplete([viewId] { ViewController::ClosePopupView(viewId); });
}

engine::Task<void> MythosLevelUpSuccess_PopupView::SetupAsync(ViewData obj) {
  if (const auto* given = std::any_cast<MythosLevelUpSuccess_PopupView_Data>(&obj)) {
    // Copied before obj is moved into the base setup below, which is why that call comes last.
    data = *given;
  } else {
    // Without a fitting payload the old one is dropped, so that a reused popup can't show an
    // earlier mythos.
    data.reset();
  }
  InitPopup();
  co_await BlurBg_PopupView_V2::SetupAsync(std::move(obj));
}

void MythosLevelUpSuccess_PopupView::InitPopup() {
  if (!data || !data->charMythos || !data->charMythos->mythosData) return;
  const int level = data->charMythos->mythosData->level();
  // The record already has the new level, so the old one is counted back: level 12 with 2 extra
  // levels reads 10 and 12.
  SetText(m_OldLevel, std::to_string(level - data->extraLevel));
  SetText(m_NewLevel, std::to_string(level));
  if (m_Stats) m_Stats->InitMythos(data->charMythos, data->extraLevel);
  if (m_MythosSuccessEffect) m_MythosSuccessEffect->ShowUpEffect();
}

void MythosLevelUpSuccess_PopupView::BackButtonClick() {
  // The caller's action runs before the fade, so the levelling popup is already closing while this
  // one fades away.
  if (data && data->onClose) data->onClose();
  FadeAndClose(m_FullPageCanvasGroup.Get(), ViewIdentifier::MythosLevelUpSuccess_PopupView);
}

// ---- The level-limit breakthrough popup (2033)
// -------------------------------------------------------------------------

void MythosLVBreakPopup_View::Init(std::shared_ptr<CharacterMythos> characterMythos, MythosDetailView_V3* view,
                                   const std::vector<CostLine>& costList) {
  m_SelectedCharacterMythos = std::move(characterMythos);
  m_MythosDetailView_V3 = view;
  // The template is hidden, so that only the cells made from it for the cost list are seen.
  if (m_CostCellTemplate) m_CostCellTemplate->SetActive(false);
  OpenAnimation(m_SafeArea.Get(), m_AnimationCurve);
  m_MythosConfig = GameState::CurrentPool().StaticMythosConfig();
  const auto* config = m_MythosConfig.get();
  if (!m_SelectedCharacterMythos || !m_SelectedCharacterMythos->mythosData || !config) return;
  auto& record = *m_SelectedCharacterMythos->mythosData;
  m_MythosStaticData = record.mythosStaticData();
  const int count = record.lvBreakthroughCount;
  // One star more than the count is lit, because the count starts at 0 for the first cap. A count
  // of 1 shows 2 stars and the cap of row 1 on the left, 3 stars and the cap of row 2 on the
  // right.
  MythosLook::PaintStars(m_CurMythosLevelBreakThroughStars, count + 1, m_StarActiveColor, m_StarInactiveColor);
  SetText(m_CurLvText, MythosLook::LevelLabel(record.level(), config->lvLimitBreakCost[count].lvCap,
                                              m_CurLvText ? m_CurLvText->size : 36));
  // On the last row there is no next cap, and the right side stays as it was laid out.
  if (count + 1 < static_cast<int>(config->lvLimitBreakCost.size())) {
    MythosLook::PaintStars(m_NewMythosLevelBreakThroughStars, count + 2, m_StarActiveColor, m_StarInactiveColor);
    SetText(m_NewLvText, MythosLook::LevelLabel(record.level(), config->lvLimitBreakCost[count + 1].lvCap,
                                                m_NewLvText ? m_NewLvText->size : 36, "#FFA500"));
  }
  SpawnCostCells(m_CostCellTemplate.Get(), costList);
  if (m_ConfirmBtn) {
    SetClick(*m_ConfirmBtn, this, [this] { OnClickConfirm(); });
  }
  if (m_CrossBtn) {
    SetClick(*m_CrossBtn, this, [] { ViewController::ClosePopupView(ViewIdentifier::MythosLVBreakPopup_View); });
  }
}

// Checks that a next cap exists, that the current one is reached and that the cost can be paid,
// and only then asks the backend. A failed check logs the reason and leaves the popup open with
// nothing changed.
engine::Task<void> MythosLVBreakPopup_View::LevelBreak() {
  auto* client = Ulmar::Korvex::PlayfabManager::Instance();
  const auto* config = Config();
  if (!client || !config || !m_SelectedCharacterMythos || !m_SelectedCharacterMythos->mythosData) co_return;
  // Refers to the record the holder has now. EquipMythos below puts another one in its place, so
  // this reference must not be used after that call.
  auto& record = *m_SelectedCharacterMythos->mythosData;
  const int count = record.lvBreakthroughCount;
  // The count is an index: with 6 rows, a count of 5 is already the last cap.
  if (count + 1 >= static_cast<int>(config->lvLimitBreakCost.size())) {
    engine::Log::Debug("The mythos has no further level cap.");
    co_return;
  }
  if (record.level() < config->lvLimitBreakCost[count].lvCap) {
    engine::Log::Debug("The mythos has not reached its level cap.");
    co_return;
  }
  const auto [enough, shortItem] = MythosUtils::CheckEnoughLvBreakthroughResource(record);
  if (!enough) {
    engine::Log::Debug("Not enough for the level-limit breakthrough: " + shortItem);
    co_return;
  }
  auto holder = m_SelectedCharacterMythos;
  engine::Ref<MythosDetailView_V3> host = m_MythosDetailView_V3;
  if (LoadingLayer::instance) LoadingLayer::instance->ShowLitteLoading();
  auto reply = co_await client->MythosLvBreakthrough(record.instanceId);
  if (!reply) co_return;
  // Comes before the success popup, which reads the raised count from this holder.
  holder->EquipMythos(reply->mythosUpgraded);
  co_await ViewController::ShowPopupView(
      ViewIdentifier::MythosLVBreakSuccess_PopupView,
      MythosLVBreakSuccess_PopupView::MythosLVBreakSuccess_PopupView_Data{
          holder, [] { ViewController::ClosePopupView(ViewIdentifier::MythosLVBreakSuccess_PopupView); }});
  if (LoadingLayer::instance) LoadingLayer::instance->Dismiss();
  if (host) {
    if (host->m_CurCharacter && host->m_CurCharacter->charMythos) {
      // The character's holder may be a different object from the popup's, and the pages are
      // renewed from the character, so it needs the new record first.
      host->m_CurCharacter->charMythos->EquipMythos(reply->mythosUpgraded);
    }
    host->RenewAllPageData(host->m_CurCharacter);
    host->UnitMythosPageSwitch(MythosDetailView_V3::MythosDetailType::Equip);
  }
  // Closed last, once the page behind it already shows the new cap.
  ViewController::ClosePopupView(ViewIdentifier::MythosLVBreakPopup_View);
}

engine::Task<void> MythosLVBreakSuccess_PopupView::SetupAsync(ViewData obj) {
  if (const auto* given = std::any_cast<MythosLVBreakSuccess_PopupView_Data>(&obj)) {
    data = *given;
  } else {
    data.reset();
  }
  InitPopup();
  co_await BlurBg_PopupView_V2::SetupAsync(std::move(obj));
}

void MythosLVBreakSuccess_PopupView::InitPopup() {
  m_StaticMythosConfig = GameState::CurrentPool().StaticMythosConfig();
  const auto* config = m_StaticMythosConfig.get();
  if (!data || !data->charMythos || !data->charMythos->mythosData || !config || config->lvLimitBreakCost.empty()) {
    return;
  }
  auto& record = *data->charMythos->mythosData;
  const int count = record.lvBreakthroughCount;
  const auto& rows = config->lvLimitBreakCost;
  // The record comes with the raised count, so the old cap is one row back. The clamp keeps a
  // count of 0 on row 0 and a too large one on the last row.
  const int oldCap = rows[static_cast<size_t>(std::clamp(count - 1, 0, static_cast<int>(rows.size()) - 1))].lvCap;
  // With 6 rows, a count of 5 reads row 5; a count of 6 has no row, and the new cap then equals
  // the old one.
  const int newCap = static_cast<int>(rows.size()) >= count + 1 ? rows[static_cast<size_t>(count)].lvCap : oldCap;
  // The count is already raised, so it lights as many stars as the breakthrough popup did with
  // count + 1 before: going from 1 to 2 shows 2 and 3 stars here, as it did there.
  MythosLook::PaintStars(m_CurMythosLevelBreakThroughStars, count, m_StarActiveColor, m_StarInactiveColor);
  SetText(m_CurLvText, MythosLook::LevelLabel(record.level(), oldCap, m_CurLvText ? m_CurLvText->size : 36));
  MythosLook::PaintStars(m_NewMythosLevelBreakThroughStars, count + 1, m_StarActiveColor, m_StarInactiveColor);
  SetText(m_NewLvText, MythosLook::LevelLabel(record.level(), newCap, m_NewLvText ? m_NewLvText->size : 36, "#FFA500"));
}

void MythosLVBreakSuccess_PopupView::BackButtonClick() {
  if (data && data->onClose) data->onClose();
  ViewController::ClosePopupView(ViewIdentifier::MythosLVBreakSuccess_PopupView);
}

// ---- The resonance success popup (2110) -----------------------------------------------------------------------------

engine::Task<void> MythosResonateSuccess_PopupView::SetupAsync(ViewData obj) {
  if (const auto* given = std::any_cast<MythosResonateSuccess_PopupView_Data>(&obj)) {
    data = *given;
  } else {
    data.reset();
  }
  if (data && data->charMythos && data->charMythos->mythosData) {
    auto& record = *data->charMythos->mythosData;
    // breakthroughLv starts at 0, so a mythos without any resonance counts as 1, and one raised to
    // 2 shows 3 in both labels.
    SetText(m_ResonateText, MythosLook::ResonanceText(record.breakthroughLv + 1));
    SetText(m_ResonateSymbolText, MythosLook::Numeral(record.breakthroughLv + 1));
    SetText(m_MythosSkillDesc, MythosUtils::GetMythosSkillDesc(record, 0, "FFA500"));
  }
  // Plays even without data, unlike in the level-up popup, where InitPopup returns before the
  // effect.
  if (m_MythosSuccessEffect) m_MythosSuccessEffect->ShowUpEffect();
  co_await BlurBg_PopupView_V2::SetupAsync(std::move(obj));
}

void MythosResonateSuccess_PopupView::BackButtonClick() {
  if (data && data->onClose) data->onClose();
  FadeAndClose(m_FullPageCanvasGroup.Get(), ViewIdentifier::MythosResonateSuccess_PopupView);
}

DEFINE_DESCRIPTION(MythosLevelingPopup_View)
DEFINE_DESCRIPTION(StatChangesSection)
DEFINE_DESCRIPTION(StatsChangeGroup)
DEFINE_DESCRIPTION(MythosSuccessEffectController)
DEFINE_DESCRIPTION(MythosLevelUpSuccess_PopupView)
DEFINE_DESCRIPTION(MythosLVBreakPopup_View)
DEFINE_DESCRIPTION(MythosLVBreakSuccess_PopupView)
DEFINE_DESCRIPTION(MythosResonateSuccess_PopupView)
