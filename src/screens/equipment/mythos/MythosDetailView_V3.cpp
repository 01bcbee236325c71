#include "screens/equipment/mythos/MythosDetailView_V3.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <future>

#include "app/assets/AssetManager.h"
#include "app/sound/SoundManager.h"
#include "backend/PlayfabManager.h"
#include "core/character/CharacterData.h"
#include "core/indexes/QvGameDataManager.h"
#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/async/Scheduler.h"
#include "platform/async/Task.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/Graphic.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "rules/currency/CurrencyUtils.h"
#include "rules/equipment/InventoryUtils.h"
#include "rules/equipment/MythosUtils.h"
#include "rules/general/GameState.h"
#include "rules/general/GeneralUtils.h"
#include "screens/ScreenArt.h"
#include "screens/character/CharacterPortfolio.h"
#include "screens/equipment/mythos/MD_MythosCard.h"
#include "screens/equipment/mythos/MythosLevelingPopup_View.h"
#include "screens/inventory/FilterSortingUtils.h"
#include "screens/team/widgets/StatLines.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewSamples.h"
#include "views/loading/LoadingLayer.h"
#include "views/localization/LocalizationUtils.h"
#include "views/popups/GeneralPopups.h"
#include "views/widgets/ButtonEx.h"
#include "views/widgets/QvButton.h"

namespace {

using PC = Ulmar::Korvex::PlayfabConstants;
using Mythos = Ulmar::Korvex::PlayfabPlayer::Mythos;
using CostLine = Ulmar::Korvex::StaticData::MythosStaticData::RequiredEnchantment;
using Panel = MD_UnitEquipedMythosPanel::UnitEquipedMythosPanelEnum;

constexpr float kPanelSeconds = 0.5f;

const Ulmar::Korvex::StaticData::MythosConfigStaticData* Config() {
  return GameState::CurrentPool().StaticMythosConfig().get();
}

void ShowNode(engine::Node* node, bool on) {
  if (node) node->SetActive(on);
}
template <class T>
void ShowPart(const engine::Ref<T>& part, bool on) {
  if (part) part->GetNode()->SetActive(on);
}
void SetText(const engine::Ref<engine::ui::Label>& label, const std::string& text) {
  if (label) label->SetText(text);
}

void ShortMessage(const std::string& term) {
  (void)ViewController::ShowPopupView(
      ViewIdentifier::GeneralShortMessage_PopupView,
      GeneralShortMessage_PopupView::GeneralShortMessage_PopupView_Data{LocalizationUtils::GetLocaleByTerm(term)});
}

// Six hex digits of a colour's red, green and blue.
std::string HexRgb(engine::Color colour) {
  const auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return engine::Format("{0:X2}{1:X2}{2:X2}", byte(colour.r), byte(colour.g), byte(colour.b));
}

float FontSize(const engine::Ref<engine::ui::Label>& label) {
  return label ? label->size : 36;
}

std::string LevelOf(Mythos& mythos, float fontSize, const std::string& colour = "#C0C0C0") {
  return MythosLook::LevelLabel(mythos.level(), MythosLook::LevelCap(mythos), fontSize, colour);
}

// The player's character record of an id, or null.
std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Character> CharacterRecord(const std::string& id) {
  if (id.empty()) return nullptr;
  const auto* found = GameState::CurrentPlayer().characters.Find(id);
  return found ? *found : nullptr;
}
MythosPtr MythosRecord(const std::string& id) {
  if (id.empty()) return nullptr;
  const auto* found = GameState::CurrentPlayer().mythoses.Find(id);
  return found ? *found : nullptr;
}

// Opens a popup and hands it to `then` once it is shown.
template <class V>
engine::Task<void> OpenThen(int32_t id, std::function<void(V*)> then) {
  auto view = co_await ViewController::ShowPopupView(id);
  if (auto* popup = dynamic_cast<V*>(view.Get())) then(popup);
}

}  // namespace

// ---- The shared look
// --------------------------------------------------------------------------------------------------

namespace MythosLook {

std::string LevelLabel(int level, int cap, float fontSize, const std::string& capColour) {
  const std::string inner = engine::Format("{0}<color=" + capColour + "><size={1}>/{2}</size></color>", level,
                                           engine::Format("{0:0.#}", fontSize * 0.8f), cap);
  return engine::Format(LocalizationUtils::GetLocaleByTerm("CharacterUI/LV_Text"), inner);
}

std::string Numeral(int value) {
  const auto& numerals = GeneralUtils::m_RomanNumeralst;
  auto found = numerals.find(value);
  return found == numerals.end() ? std::to_string(value) : found->second;
}

std::string ResonanceText(int value) {
  return engine::Format(LocalizationUtils::GetLocaleByTerm("Menu/ResonateCount_Text"), value);
}

void PaintStars(const std::vector<engine::Ref<engine::ui::Graphic>>& stars, int lit, engine::Color active,
                engine::Color inactive) {
  for (size_t i = 0; i < stars.size(); ++i) {
    if (stars[i]) stars[i]->color = static_cast<int>(i) < lit ? active : inactive;
  }
}

std::vector<engine::Ref<engine::ui::Graphic>> StarsUnder(engine::Node* holder) {
  std::vector<engine::Ref<engine::ui::Graphic>> stars;
  if (!holder) return stars;
  for (const auto& child : holder->Children()) {
    if (auto* graphic = child->GetComponent<engine::ui::Graphic>()) stars.emplace_back(graphic);
  }
  return stars;
}

int CapRows() {
  const auto* config = Config();
  return config ? static_cast<int>(config->lvLimitBreakCost.size()) : 0;
}

int LevelCap(const Mythos& mythos) {
  const auto* config = Config();
  if (!config || config->lvLimitBreakCost.empty()) return 0;
  const size_t row = std::min<size_t>(static_cast<size_t>(std::max(0, mythos.lvBreakthroughCount)),
                                      config->lvLimitBreakCost.size() - 1);
  return config->lvLimitBreakCost[row].lvCap;
}

void ShowRightPanel(engine::Node* panel, engine::ui::CanvasGroup* group, engine::SequenceHandle& running, float restX) {
  if (running) running->Kill();
  if (!panel || !group) return;
  engine::Ref<engine::Node> node(panel);
  engine::Ref<engine::ui::CanvasGroup> fade(group);
  running = engine::Tweens::NewSequence(group);
  running->Append(engine::Tweens::To(group, 0.0f, 1.0f, kPanelSeconds, [node, fade, restX](float t) {
    if (fade) fade->alpha = t;
    auto* rect = node ? engine::ui::RectOf(node.Get()) : nullptr;
    if (!rect) return;
    const float o = 200 - 200 * std::min(std::max(t, 0.0f), 1.0f);
    rect->SetAnchoredPosition({restX + o, rect->AnchoredPosition().y});
  }));
}

void CaptionQuestion(GeneralConfirmButton_Popup_View_V2::PopupInfoData& info) {
  info.confirm = LocalizationUtils::GetLocaleByTerm("Menu/Confirm_Text");
  info.cancel = LocalizationUtils::GetLocaleByTerm("Menu/Cancel_Text");
}

void HideRightPanel(engine::ui::CanvasGroup* group) {
  if (!group) return;
  engine::Ref<engine::ui::CanvasGroup> fade(group);
  engine::Tweens::To(group, 1.0f, 0.0f, kPanelSeconds, [fade](float v) {
    if (fade) fade->alpha = std::min(fade->alpha, v);
  });
}

}  // namespace MythosLook

void MD_SubPage::Dismiss() {
  GetNode()->SetActive(false);
}

// ---- The Details tab
// --------------------------------------------------------------------------------------------------

void MD_EquippedDetailsPanel::Init(MythosHolder mythos, std::function<void()> onClickChange) {
  RenewPage(std::move(mythos));
  if (!m_ChangeButton) return;
  m_ChangeButton->RemoveAllListeners();
  m_ChangeButton->clicked.Add(this, [onClickChange] {
    if (onClickChange) onClickChange();
  });
}

void MD_EquippedDetailsPanel::RenewPage(MythosHolder mythos) {
  m_EquipMythos = std::move(mythos);
  const bool has = m_EquipMythos && m_EquipMythos->mythosData;
  if (m_MythosStates) m_MythosStates->RenewMythosStateInfo(m_EquipMythos.get(), 0, true);
  ShowNode(m_MythosDescParent.Get(), has);
  ShowNode(m_NoEquipMythosParent.Get(), !has);
  if (!has) {
    EmptyMythosHandle();
    return;
  }
  auto& record = *m_EquipMythos->mythosData;
  SetText(m_MythosNameText, LocalizationUtils::GetMythosName(record.mythosId));
  SetText(m_LvText, LevelOf(record, FontSize(m_LvText)));
  MythosLook::PaintStars(MythosLook::StarsUnder(m_StarHolder.Get()), record.lvBreakthroughCount + 1, m_StarActiveColor,
                         m_StarInactiveColor);
  if (m_ExpBar) m_ExpBar->fillAmount = MythosUtils::ExpBarFillAmount(record, 0);
  SetText(m_ResonateText, MythosLook::ResonanceText(record.breakthroughLv + 1));
  SetText(m_ResonateSymbolText, MythosLook::Numeral(record.breakthroughLv + 1));
  SetText(m_MythosSkillDesc, MythosUtils::GetMythosSkillDesc(record, 0, "FFA500"));
  SetText(m_MythosDesc, LocalizationUtils::GetMythosDesc(record.mythosId));
}

void MD_EquippedDetailsPanel::EmptyMythosHandle() {
  SetText(m_MythosNameText, LocalizationUtils::GetLocaleByTerm("MythosName/Unequipped_Text"));
  SetText(m_LvText, engine::Format(LocalizationUtils::GetLocaleByTerm("CharacterUI/LV_Text"), "0"));
  if (m_ExpBar) m_ExpBar->fillAmount = 0;
  MythosLook::PaintStars(MythosLook::StarsUnder(m_StarHolder.Get()), 0, m_StarActiveColor, {0.5f, 0.5f, 0.5f, 1});
  SetText(m_ResonateText, "");
  SetText(m_ResonateSymbolText, "");
  SetText(m_MythosSkillDesc, "");
  SetText(m_MythosDesc, "");
}

// ---- The Level up tab ---------------------------------------------------------------------------------------------

void MD_EquippedLevelUpDetailsPanel::Init(MythosHolder targetMythos, MythosDetailView_V3* view) {
  m_MythosDetailsView = view;
  RenewPage(std::move(targetMythos));
  if (!m_LevelUpButton) return;
  m_LevelUpButton->RemoveAllListeners();
  m_LevelUpButton->clicked.Add(this, [this] { OnClickUpgrade(); });
}

void MD_EquippedLevelUpDetailsPanel::RenewPage(MythosHolder targetMythos) {
  m_TargetMythos = std::move(targetMythos);
  if (!m_TargetMythos || !m_TargetMythos->mythosData) {
    SetPageNoMythos();
    return;
  }
  auto& record = *m_TargetMythos->mythosData;
  SetText(m_LvText, LevelOf(record, FontSize(m_LvText)));
  if (m_ExpBar) m_ExpBar->fillAmount = MythosUtils::ExpBarFillAmount(record, 0);
  MythosLook::PaintStars(MythosLook::StarsUnder(m_StarHolder.Get()), record.lvBreakthroughCount + 1, m_ActiveStarColor,
                         m_DeactiveStarColor);
  SetText(m_ResonateText, MythosLook::ResonanceText(record.breakthroughLv + 1));
  SetText(m_ResonateSymbolText, MythosLook::Numeral(record.breakthroughLv + 1));
  if (m_CharStatesUI) m_CharStatesUI->RenewMythosStateInfo(m_TargetMythos.get(), 0, true);
  SetText(m_MythosDesc, LocalizationUtils::GetMythosDesc(record.mythosId));
  SetText(m_MythosSkillDesc, MythosUtils::GetMythosSkillDesc(record, 0, "FFA500"));
}

void MD_EquippedLevelUpDetailsPanel::SetPageNoMythos() {
  if (m_LevelUpButton) m_LevelUpButton->RemoveAllListeners();
  SetText(m_LvText, "");
  MythosLook::PaintStars(MythosLook::StarsUnder(m_StarHolder.Get()), 0, m_ActiveStarColor, m_DeactiveStarColor);
  if (m_ExpBar) m_ExpBar->fillAmount = 0;
  SetText(m_ResonateText, "");
  SetText(m_ResonateSymbolText, "I");
  if (m_CharStatesUI) m_CharStatesUI->RenewMythosStateInfo(nullptr, 0, true);
  SetText(m_MythosDesc, "");
  SetText(m_MythosSkillDesc, "");
}

void MD_EquippedLevelUpDetailsPanel::OnClickUpgrade() {
  if (!m_TargetMythos || !m_TargetMythos->mythosData) return;
  auto target = m_TargetMythos;
  engine::Ref<MythosDetailView_V3> host = m_MythosDetailsView;
  (void)OpenThen<MythosLevelingPopup_View>(
      ViewIdentifier::MythosLevelingPopup_View,
      [target, host](MythosLevelingPopup_View* popup) { popup->Init(target, host.Get()); });
}

// ---- The level-limit breakthrough tab -------------------------------------------------------------------------------

void MythosLvBreakCostCell::Init(const std::string& itemId, PC::ItemType itemType, int32_t ownCount,
                                 int32_t costCount) {
  SetBaseUI(itemId, itemType);
  const engine::Color colour = ownCount < costCount ? m_NotEnoughColor : m_EnoughColor;
  const std::string owned = engine::Format("<color=#{0}>{1}", HexRgb(colour), ownCount);
  SetText(m_AmountText, engine::Format("{0}</color>/{1}", owned, costCount));
}

void MythosLvBreakCostCell::Init(const std::string& itemId, PC::ItemType itemType, int32_t costCount) {
  SetBaseUI(itemId, itemType);
  SetText(m_AmountText, std::to_string(costCount));
}

void MythosLvBreakCostCell::SetBaseUI(const std::string& itemId, PC::ItemType itemType) {
  SetMythosRarityColor(GeneralUtils::GetRarity(itemId, itemType), m_RarityGlowImage.Get(), m_LineImage.Get());
  const std::string icon = ScreenArt::IconByItemType(itemId, itemType);
  if (m_ItemImage && !icon.empty()) m_ItemImage->sprite = icon;
}

void SpawnCostCells(engine::Node* costTemplate, const std::vector<CostLine>& lines) {
  if (!costTemplate || !costTemplate->Parent()) return;
  engine::Node* parent = costTemplate->Parent();
  costTemplate->SetActive(false);
  std::vector<engine::Node*> old;
  for (const auto& child : parent->Children()) {
    if (child.get() != costTemplate) old.push_back(child.get());
  }
  for (auto* node : old) node->DestroyNow();
  for (const auto& line : lines) {
    if (line.value < 1) continue;
    int64_t held = 0;
    if (line.itemType == PC::ItemType::Currency) {
      held = CurrencyUtils::GetCurrencyAmount(line.itemId);
    } else if (line.itemType == PC::ItemType::Item) {
      held = InventoryUtils::GetItemAmount(line.itemId);
    } else {
      continue;
    }
    engine::Node* copy = engine::Clone(costTemplate, parent).get();
    copy->SetActive(true);
    if (auto* cell = copy->GetComponent<MythosLvBreakCostCell>()) {
      // A short line shows the real held amount in the not-enough colour, never 0.
      cell->Init(line.itemId, line.itemType, static_cast<int32_t>(held), line.value);
    }
  }
}

void MD_EquippedLevelBreakThroughPanel::Init(MythosHolder characterMythos, MythosDetailView_V3* view) {
  RenewPage(std::move(characterMythos));
  m_MythosDetailView = view;
  if (!m_LvBreakThroughBtn) return;
  m_LvBreakThroughBtn->RemoveAllListeners();
  m_LvBreakThroughBtn->clicked.Add(this, [this] { OnClickLevelBreakThrough(); });
}

void MD_EquippedLevelBreakThroughPanel::RenewPage(MythosHolder characterMythos) {
  m_EquipMythos = std::move(characterMythos);
  if (m_MythosStates) m_MythosStates->RenewMythosStateInfo(m_EquipMythos.get(), 0, true);
  SpawnCostCells(m_CostCellTemplate.Get(), {});
  if (m_EquipMythos && m_EquipMythos->mythosData) {
    SetMythosUI();
  } else {
    SetEmptyMythosUI();
  }
}

void MD_EquippedLevelBreakThroughPanel::SetMythosUI() {
  auto& record = *m_EquipMythos->mythosData;
  const auto* config = Config();
  const int count = record.lvBreakthroughCount;
  const int rows = MythosLook::CapRows();
  MythosLook::PaintStars(MythosLook::StarsUnder(m_CurMythosLevelBreakThroughStars.Get()), count + 1, m_StarActiveColor,
                         m_StarInactiveColor);
  SetText(m_CurLvText, LevelOf(record, FontSize(m_CurLvText)));
  const bool hasNext = count + 1 < rows;
  ShowNode(m_NewDetails.Get(), hasNext);
  if (hasNext && config) {
    MythosLook::PaintStars(MythosLook::StarsUnder(m_NewMythosLevelBreakThroughStars.Get()), count + 2,
                           m_StarActiveColor, m_StarInactiveColor);
    SetText(m_NewLvText, MythosLook::LevelLabel(record.level(), config->lvLimitBreakCost[count + 1].lvCap,
                                                FontSize(m_NewLvText), "#FFA500"));
  }
  const int maxResonance = config ? config->maxBreakthrough : 4;
  SetText(m_ResonateText, MythosLook::ResonanceText(std::min(record.breakthroughLv + 1, maxResonance)));
  SetText(m_ResonateSymbolText, MythosLook::Numeral(record.breakthroughLv + 1));
  SetText(m_MythosSkillDesc, MythosUtils::GetMythosSkillDesc(record, 0, "FFA500"));
  SetText(m_MythosDesc, LocalizationUtils::GetMythosDesc(record.mythosId));
  m_CostList.clear();
  if (hasNext) {
    if (auto costs = MythosUtils::GetMythosLvBreakCostItemList(record)) m_CostList = *costs;
    SpawnCostCells(m_CostCellTemplate.Get(), m_CostList);
  }
}

void MD_EquippedLevelBreakThroughPanel::SetEmptyMythosUI() {
  MythosLook::PaintStars(MythosLook::StarsUnder(m_CurMythosLevelBreakThroughStars.Get()), 0, m_StarActiveColor,
                         m_StarInactiveColor);
  MythosLook::PaintStars(MythosLook::StarsUnder(m_NewMythosLevelBreakThroughStars.Get()), 0, m_StarActiveColor,
                         m_StarInactiveColor);
  const std::string none = engine::Format(LocalizationUtils::GetLocaleByTerm("CharacterUI/LV_Text"), "-/-");
  SetText(m_CurLvText, none);
  SetText(m_NewLvText, none);
  SetText(m_ResonateText, "");
  SetText(m_ResonateSymbolText, "");
  SetText(m_MythosSkillDesc, "");
  SetText(m_MythosDesc, "");
}

void MD_EquippedLevelBreakThroughPanel::OnClickLevelBreakThrough() {
  if (!m_EquipMythos || !m_EquipMythos->mythosData) return;
  if (m_EquipMythos->mythosData->lvBreakthroughCount + 1 >= MythosLook::CapRows()) {
    ShortMessage("Menu/MythosBreakThroguhMax");
    return;
  }
  auto target = m_EquipMythos;
  engine::Ref<MythosDetailView_V3> host = m_MythosDetailView;
  auto costs = m_CostList;
  (void)OpenThen<MythosLVBreakPopup_View>(
      ViewIdentifier::MythosLVBreakPopup_View,
      [target, host, costs](MythosLVBreakPopup_View* popup) { popup->Init(target, host.Get(), costs); });
}

// ---- The Resonate tab -----------------------------------------------------------------------------------------------

void MD_EquippedResonateDetailPanel::Init(MythosHolder targetMythos) {
  m_TargetMythos = std::move(targetMythos);
  const auto* config = Config();
  const int maxResonance = config ? config->maxBreakthrough : 4;
  const bool has = m_TargetMythos && m_TargetMythos->mythosData;
  if (m_ResonateBtn) {
    m_ResonateBtn->RemoveAllListeners();
    const bool atMax = has && m_TargetMythos->mythosData->breakthroughLv == maxResonance;
    m_ResonateBtn->clicked.Add(this, [this, atMax] {
      if (auto* sounds = SoundManager::Instance()) sounds->PlayDefaultConfirmClick();
      if (atMax) {
        ShortMessage("Menu/MythosBreakThroguhMax");
      } else {
        OnClickResonate();
      }
    });
  }
  if (!has) {
    SetText(m_CurSkillDescText, "");
    SetText(m_NewSkillDescText, "");
    ShowNode(m_NextResonateParent.Get(), false);
    ShowNode(m_txtMythosDesc.Get(), false);
    return;
  }
  auto& record = *m_TargetMythos->mythosData;
  SetText(m_CurSkillDescText, MythosUtils::GetMythosSkillDesc(record, 0, "FFA500"));
  SetText(m_CurResonateText, MythosLook::ResonanceText(record.breakthroughLv + 1));
  SetText(m_CurResonateSymbolText, MythosLook::Numeral(record.breakthroughLv + 1));
  const bool hasNext = record.breakthroughLv < maxResonance;
  ShowNode(m_NextResonateParent.Get(), hasNext);
  ShowNode(m_txtMythosDesc.Get(), hasNext);
  if (!hasNext) return;
  SetText(m_NewSkillDescText, MythosUtils::GetMythosSkillDesc(record, 1, "AAFF00"));
  const int next = std::clamp(record.breakthroughLv + 2, 1, maxResonance + 1);
  SetText(m_NewResonateText, MythosLook::ResonanceText(next));
  SetText(m_NewResonateSymbolText, MythosLook::Numeral(next));
}

void MD_EquippedResonateDetailPanel::OnClickResonate() {
  auto* host = m_MythosDetailView.Get();
  if (!host) return;
  host->UnitMythosPageSwitch(MythosDetailView_V3::MythosDetailType::BreakThrough);
  engine::Ref<MythosDetailView_V3> view(host);
  host->m_OnClickBack = [view] {
    if (view) view->UnitMythosPageSwitch(MythosDetailView_V3::MythosDetailType::Equip);
  };
}

// ---- The worn-mythos page
// ---------------------------------------------------------------------------------------------

void MD_UnitEquipedMythosPanel::Awake() {
  for (auto* panel : std::initializer_list<engine::Component*>{
           m_EquippedLevelBreakThroughPanel.Get(), m_EquippedLevelUpDetailsPanel.Get(),
           m_EquippedResonateDetailPanel.Get(), m_EquippedMythosDetailPanel.Get()}) {
    if (panel) panel->GetNode()->SetActive(true);
  }
  HideEquipDetail();
}

void MD_UnitEquipedMythosPanel::HideEquipDetail() {
  if (m_MythosCardShine) m_MythosCardShine->color = engine::Color{1, 1, 1, 0};
  const auto groupOf = [](engine::Node* node) -> engine::ui::CanvasGroup* {
    if (!node) return nullptr;
    auto* group = node->GetComponent<engine::ui::CanvasGroup>();
    return group ? group : node->AddComponent<engine::ui::CanvasGroup>();
  };
  if (mythosCard) m_MythosCardCanvasGroup = groupOf(mythosCard->GetNode());
  m_LeftTabCanvasGroup = groupOf(m_LeftTabsParent.Get());
  if (m_MythosCardCanvasGroup) m_MythosCardCanvasGroup->alpha = 0;
  if (m_LeftTabCanvasGroup) m_LeftTabCanvasGroup->alpha = 0;
}

void MD_UnitEquipedMythosPanel::InitGachaMythosDetail() {
  if (m_LevelUpBtn) m_LevelUpBtn->GetNode()->SetActive(false);
  if (m_ResonateBtn) m_ResonateBtn->GetNode()->SetActive(false);
  if (m_EquippedMythosDetailPanel && m_EquippedMythosDetailPanel->m_ChangeButton) {
    m_EquippedMythosDetailPanel->m_ChangeButton->GetNode()->SetActive(false);
  }
}

void MD_UnitEquipedMythosPanel::WireTabs() {
  const auto wire = [this](ButtonEx* tab, std::function<void()> handler) {
    if (!tab) return;
    tab->ResetAllClickEvent(true);
    tab->clicked.Add(this, [handler] {
      if (auto* sounds = SoundManager::Instance()) sounds->PlayDefaultClick();
      handler();
    });
  };
  wire(m_DetailsBtn.Get(), [this] {
    ActivePanel(Panel::Detail);
    OnTabButtonClick(m_DetailsBtn.Get());
  });
  wire(m_LevelUpBtn.Get(), [this] {
    if (!HasMythos()) {
      ShortMessage("Menu/Mythos_HintEquip_Text");
      return;
    }
    OnClickLevelUpBtn();
    OnTabButtonClick(m_LevelUpBtn.Get());
  });
  wire(m_ResonateBtn.Get(), [this] {
    if (!HasMythos()) {
      ShortMessage("Menu/Mythos_HintEquip_Text");
      return;
    }
    ActivePanel(Panel::Resonate);
    OnTabButtonClick(m_ResonateBtn.Get());
  });
}

engine::Task<void> MD_UnitEquipedMythosPanel::Init(MythosHolder mythos) {
  for (engine::Component* panel : std::initializer_list<engine::Component*>{
           m_EquippedLevelBreakThroughPanel.Get(), m_EquippedLevelUpDetailsPanel.Get(),
           m_EquippedResonateDetailPanel.Get(), m_EquippedMythosDetailPanel.Get()}) {
    if (!panel) continue;
    if (auto* group = panel->GetNode()->GetComponent<engine::ui::CanvasGroup>()) group->alpha = 0;
  }
  WireTabs();
  if (m_EquippedResonateDetailPanel) {
    m_EquippedResonateDetailPanel->m_MythosDetailView = mythosDetailView;
    m_EquippedResonateDetailPanel->Init(mythos);
  }
  engine::Ref<MD_UnitEquipedMythosPanel> self(this);
  co_await RenewPage(mythos);
  if (!self) co_return;
  if (mythosDetailView && !mythosDetailView->isGacha) {
    if (m_EquippedLevelUpDetailsPanel) m_EquippedLevelUpDetailsPanel->Init(mythos, mythosDetailView.Get());
    if (m_EquippedLevelBreakThroughPanel) m_EquippedLevelBreakThroughPanel->Init(mythos, mythosDetailView.Get());
  }
  if (m_EquippedMythosDetailPanel) {
    m_EquippedMythosDetailPanel->Init(mythos, [self] {
      if (self) self->OnChangeBtnClick();
    });
  }
  if (m_DetailsBtn) m_DetailsBtn->DefaultEvents();
  ActivePanel(Panel::Detail);
}

void MD_UnitEquipedMythosPanel::OnClickDetailsBtn() {
  ActivePanel(Panel::Detail);
}

void MD_UnitEquipedMythosPanel::OnClickResonateBtn() {
  ActivePanel(Panel::Resonate);
}

void MD_UnitEquipedMythosPanel::OnClickLevelUpBtn() {
  if (HasMythos() && curEquipMythos->mythosData->lvBreakthroughCount < MythosLook::CapRows()) {
    auto& record = *curEquipMythos->mythosData;
    ActivePanel(record.level() < MythosLook::LevelCap(record) ? Panel::LevelUp : Panel::LevelBreakThrough);
    return;
  }
  ActivePanel(Panel::LevelUp);
}

void MD_UnitEquipedMythosPanel::ActivePanel(UnitEquipedMythosPanelEnum activePage) {
  shownPanel = activePage;
  ButtonEx* tab = activePage == Panel::Detail     ? m_DetailsBtn.Get()
                  : activePage == Panel::Resonate ? m_ResonateBtn.Get()
                                                  : m_LevelUpBtn.Get();
  OnTabButtonClick(tab);
  PanelCanvasGroupHandler(m_EquippedLevelBreakThroughPanel.Get(), activePage == Panel::LevelBreakThrough);
  PanelCanvasGroupHandler(m_EquippedLevelUpDetailsPanel.Get(), activePage == Panel::LevelUp);
  PanelCanvasGroupHandler(m_EquippedResonateDetailPanel.Get(), activePage == Panel::Resonate);
  PanelCanvasGroupHandler(m_EquippedMythosDetailPanel.Get(), activePage == Panel::Detail);
}

void MD_UnitEquipedMythosPanel::OnTabButtonClick(ButtonEx* btn) {
  if (!btn) return;
  if (selectedImg) {
    auto* marker = engine::ui::RectOf(selectedImg.Get());
    auto* tab = engine::ui::RectOf(btn->GetNode());
    if (marker && tab) marker->SetAnchoredPosition({marker->AnchoredPosition().x, tab->AnchoredPosition().y});
  }
  for (ButtonEx* each : {m_DetailsBtn.Get(), m_LevelUpBtn.Get(), m_ResonateBtn.Get()}) {
    if (!each) continue;
    if (auto* label = each->Label())
      label->color = each == btn ? engine::Color::Hex(0xFFB910, 1) : engine::Color{1, 1, 1, 1};
  }
}

void MD_UnitEquipedMythosPanel::PanelCanvasGroupHandler(engine::Component* panel, bool shouldActive) {
  if (!panel) return;
  auto* group = panel->GetNode()->GetComponent<engine::ui::CanvasGroup>();
  if (!group) group = panel->GetNode()->AddComponent<engine::ui::CanvasGroup>();
  group->interactable = shouldActive;
  group->blocksPointer = shouldActive;
  if (shouldActive) {
    MythosLook::ShowRightPanel(panel->GetNode(), group, m_RightPanelShowDoTween);
  } else {
    MythosLook::HideRightPanel(group);
  }
}

engine::Task<void> MD_UnitEquipedMythosPanel::RenewPage(MythosHolder mythos) {
  curEquipMythos = mythos;
  engine::Ref<MD_UnitEquipedMythosPanel> self(this);
  if (!mythos || !mythos->mythosData) {
    if (mythosCard) mythosCard->MythosCardSetUp(std::nullopt);
  } else {
    // A player's mythos is bound again to its current record; a preview keeps its own values.
    if (!mythos->mythosData->instanceId.empty() && MythosRecord(mythos->mythosData->instanceId)) {
      mythos->EquipMythos(mythos->mythosData->instanceId);
    }
    std::optional<engine::Sprite> portrait;
    if (auto* assets = AssetManager::Instance())
      portrait = co_await assets->GetMythosImagePortrait(mythos->mythosData->mythosId);
    if (!self) co_return;
    if (mythosCard) mythosCard->MythosCardSetUp(portrait);
  }
  // The entrance: the tab column and the card slide in; with a mythos the shine sweeps once across the card.
  if (m_MythosCardCanvasGroup) m_MythosCardCanvasGroup->alpha = 0;
  const bool shine = mythos && mythos->mythosData;
  auto sequence = engine::Tweens::NewSequence(this);
  sequence->Append(engine::Tweens::To(this, 0.0f, 1.0f, kPanelSeconds, [self](float t) {
    if (!self) return;
    const float x = 200 * std::min(t, 1.0f) - 200;
    if (self->m_LeftTabCanvasGroup) self->m_LeftTabCanvasGroup->alpha = t;
    if (auto* tabs = self->m_LeftTabsParent ? engine::ui::RectOf(self->m_LeftTabsParent.Get()) : nullptr) {
      tabs->SetAnchoredPosition({x, tabs->AnchoredPosition().y});
    }
    if (self->mythosCard) {
      if (auto* card = engine::ui::RectOf(self->mythosCard->GetNode())) {
        card->SetAnchoredPosition({x - 150, card->AnchoredPosition().y});
      }
    }
    if (self->m_MythosCardCanvasGroup) self->m_MythosCardCanvasGroup->alpha = t;
  }));
  if (shine) {
    sequence->Append(engine::Tweens::To(this, 0.0f, 1.0f, 1.5f, [self](float t) {
      if (!self || !self->m_MythosCardShine) return;
      const float strength = self->m_CardShineAlphaCurve.Evaluate(t);
      const float move = self->m_CardShineMoveCurve.Evaluate(t);
      if (auto* node = self->m_MythosCardShineRectTrans.Get()) {
        node->localScale = engine::Vector3(1, 1, 1) * strength;
        if (auto* rect = engine::ui::RectOf(node)) {
          rect->SetAnchoredPosition({move < 0 ? -200 : 400 * std::min(move, 1.0f) - 200, rect->AnchoredPosition().y});
        }
      }
      self->m_MythosCardShine->color = engine::Color{1, 1, 1, strength};
    }));
  }
}

void MD_UnitEquipedMythosPanel::OnChangeBtnClick() {
  auto* host = mythosDetailView.Get();
  if (!host) return;
  host->UnitMythosPageSwitch(MythosDetailView_V3::MythosDetailType::Change);
  engine::Ref<MythosDetailView_V3> view(host);
  host->m_OnClickBack = [view] {
    if (view) view->UnitMythosPageSwitch(MythosDetailView_V3::MythosDetailType::Equip);
  };
}

// ---- The change page: the owned list
// ------------------------------------------------------------------------------------

namespace {
constexpr size_t kListSlots = 30;
}

void MD_OwnedMythos::ShowOwnedMythos(MythosHolder worn) {
  equipMythos = std::move(worn);
  mythosItemDatas.clear();
  for (const auto& [id, mythos] : GameState::CurrentPlayer().mythoses) {
    if (!mythos) continue;
    ChangeMythosScrollViewItemData item;
    item.m_Mythos = mythos;
    mythosItemDatas.push_back(std::move(item));
  }
  while (mythosItemDatas.size() < kListSlots) mythosItemDatas.emplace_back();
  if (m_ChangeMythosScrollView) m_ChangeMythosScrollView->UpdateContents(mythosItemDatas);
}

void MD_OwnedMythos::SetupOwnedMythos(MythosHolder worn) {
  ShowOwnedMythos(std::move(worn));
  if (!m_ChangeMythosScrollView) return;
  engine::Ref<MD_OwnedMythos> self(this);
  m_ChangeMythosScrollView->OnCellClicked([self](int index, ChangeMythosScrollViewCell* cell) {
    if (self) self->OnClickCell(index, cell);
  });
  m_ChangeMythosScrollView->OnUpdateContent([](int, ChangeMythosScrollViewCell* cell) {
    if (cell) cell->Initialize();
  });
}

void MD_OwnedMythos::OnClickCell(int index, ChangeMythosScrollViewCell*) {
  if (index < 0 || static_cast<size_t>(index) >= mythosItemDatas.size() || !mythosItemDatas[index].m_Mythos) return;
  const std::string instanceId = mythosItemDatas[index].m_Mythos->instanceId;
  auto target = MythosUtils::GetCharacterMythosByInstanceId(instanceId);
  if (changeEquipPanel) changeEquipPanel->UpdateSelectedMythosInChangePanel(target);
  selectMythos = target;
  for (auto& item : mythosItemDatas) item.setIsSelected(false);
  const int found = GetTargetCellWithMythos(instanceId);
  if (found >= 0) mythosItemDatas[found].setIsSelected(true);
  if (m_ChangeMythosScrollView) m_ChangeMythosScrollView->UpdateContents(mythosItemDatas);
}

int MD_OwnedMythos::GetTargetCellWithMythos(const std::string& targetMythosInstanceId) const {
  int found = -1;
  for (size_t i = 0; i < mythosItemDatas.size(); ++i) {
    if (mythosItemDatas[i].m_Mythos && mythosItemDatas[i].m_Mythos->instanceId == targetMythosInstanceId) {
      found = static_cast<int>(i);
    }
  }
  return found;
}

std::string MD_OwnedMythos::GetTargetCellMythosInstanceId(int cellIndex) const {
  if (cellIndex < 0 || static_cast<size_t>(cellIndex) >= mythosItemDatas.size()) return "xxxxxx";
  const auto& mythos = mythosItemDatas[cellIndex].m_Mythos;
  return mythos ? mythos->instanceId : "";
}

// ---- The change page ----------------------------------------------------------------------------------------------

void MD_ChangeEquipPanel::Awake() {
  equipMythosInfo = {equipName, equipLv, equipNoEquip, equipStars};
  selectMythosInfo = {selectName, selectLv, selectNoEquip, selectStars};
  m_RightPanelCanvasGroup =
      mythosDescParent ? mythosDescParent->Parent()->GetComponent<engine::ui::CanvasGroup>() : nullptr;
  if (ownMythos) m_LeftMythosInventoryCanvasGroup = ownMythos->GetNode()->GetComponent<engine::ui::CanvasGroup>();
}

bool MD_ChangeEquipPanel::IsWorn(const MythosHolder& mythos) const {
  return mythos && mythos->mythosData && curCharacter &&
         mythos->mythosData->instanceId == curCharacter->equipedMythosId();
}

void MD_ChangeEquipPanel::Init(std::shared_ptr<Data::CharacterData> character, MythosDetailView_V3* view) {
  mythosDetailView = view;
  RenewPage(std::move(character));
  if (equipButton) {
    equipButton->RemoveAllListeners();
    equipButton->clicked.Add(this, [this] {
      if (auto* sounds = SoundManager::Instance()) sounds->PlayDefaultConfirmClick();
      (void)OnClickEquip();
    });
  }
  if (removeButton) {
    removeButton->RemoveAllListeners();
    removeButton->clicked.Add(this, [this] {
      if (auto* sounds = SoundManager::Instance()) sounds->PlayDefaultBackClick();
      OnClickRemove();
    });
  }
  if (upgradeButton) {
    upgradeButton->RemoveAllListeners();
    upgradeButton->clicked.Add(this, [this] {
      if (auto* sounds = SoundManager::Instance()) sounds->PlayDefaultClick();
      OnClickUpgrade();
    });
  }
}

void MD_ChangeEquipPanel::RenewPage(std::shared_ptr<Data::CharacterData> character) {
  curCharacter = std::move(character);
  const MythosHolder worn = curCharacter ? curCharacter->charMythos : nullptr;
  if (ownMythos) {
    ownMythos->changeEquipPanel = this;
    ownMythos->ShowOwnedMythos(worn);
    ownMythos->SetupOwnedMythos(worn);
  }
  InitChangeDetails(worn);
  InitChangeDetails(worn);
  // The entrance: the right-hand area slides in from the right and the list from the left.
  engine::Ref<MD_ChangeEquipPanel> self(this);
  engine::Tweens::To(this, 0.0f, 1.0f, kPanelSeconds, [self](float t) {
    if (!self) return;
    const float o = t < 0 ? 200 : 200 - 200 * std::min(t, 1.0f);
    if (auto* group = self->m_RightPanelCanvasGroup.Get()) {
      group->alpha = t;
      if (auto* rect = engine::ui::RectOf(group->GetNode()))
        rect->SetAnchoredPosition({self->rightRestX + o, rect->AnchoredPosition().y});
    }
    if (auto* group = self->m_LeftMythosInventoryCanvasGroup.Get()) {
      group->alpha = t;
      if (auto* rect = engine::ui::RectOf(group->GetNode())) {
        rect->SetAnchoredPosition({self->listRestX - o, rect->AnchoredPosition().y});
      }
    }
  });
}

void MD_ChangeEquipPanel::InitChangeDetails(MythosHolder worn) {
  equipMythosShown = worn;
  SetChangeMythosBaseInfo(equipMythosInfo, worn);
  UpdateSelectedMythosInChangePanel(nullptr);
  MythosHolder selection;
  auto* list = ownMythos.Get();
  const bool ownsAny = !GameState::CurrentPlayer().mythoses.empty();
  if (list && ownsAny) {
    if (worn && worn->mythosData) {
      const int index = list->GetTargetCellWithMythos(worn->mythosData->instanceId);
      if (index >= 0) {
        if (list->m_ChangeMythosScrollView) list->m_ChangeMythosScrollView->UpdateSelection(index);
        list->OnClickCell(index, nullptr);
        selection = curCharacter ? curCharacter->charMythos : nullptr;
      }
    } else {
      if (list->m_ChangeMythosScrollView) list->m_ChangeMythosScrollView->UpdateSelection(0);
      list->OnClickCell(0, nullptr);
      selection = MythosUtils::GetCharacterMythosByInstanceId(list->GetTargetCellMythosInstanceId(0));
    }
  }
  UpdateSelectedMythosInChangePanel(selection);
}

void MD_ChangeEquipPanel::SetChangeMythosBaseInfo(const ChangeMythosBaseInfo& info, const MythosHolder& mythos) {
  const bool has = mythos && mythos->mythosData;
  ShowNode(info.noEquipText.Get(), !has);
  ShowPart(info.mythosNameText, has);
  ShowPart(info.lvText, has);
  ShowNode(info.starParent.Get(), has);
  if (!has) return;
  auto& record = *mythos->mythosData;
  SetText(info.mythosNameText, LocalizationUtils::GetMythosName(record.mythosId));
  SetText(info.lvText, LevelOf(record, FontSize(info.lvText)));
  MythosLook::PaintStars(MythosLook::StarsUnder(info.starParent.Get()), record.lvBreakthroughCount + 1, starActiveColor,
                         starInactiveColor);
}

void MD_ChangeEquipPanel::UpdateSelectedMythosInChangePanel(MythosHolder selected) {
  SetChangeMythosBaseInfo(selectMythosInfo, selected);
  const bool has = selected && selected->mythosData;
  bool worn = false;
  if (has) {
    if (mythosStates)
      mythosStates->RenewMythosStateInfoColor(curCharacter ? curCharacter->charMythos.get() : nullptr, selected.get());
    selectMythosShown = selected;
    auto& record = *selected->mythosData;
    SetText(mythosSkillDesc, MythosUtils::GetMythosSkillDesc(record, 0, "FFA500"));
    SetText(m_ResonateSymbolText, MythosLook::Numeral(record.breakthroughLv + 1));
    SetText(mythosDesc, LocalizationUtils::GetMythosDesc(record.mythosId));
    SetText(m_ResonateText, MythosLook::ResonanceText(record.breakthroughLv + 1));
    worn = IsWorn(selected);
  } else if (mythosStates) {
    mythosStates->RenewMythosStateInfo(std::shared_ptr<Mythos>{});
  }
  ShowNode(noSelectedMythosParent.Get(), !has);
  ShowNode(mythosDescParent.Get(), has);
  ShowPart(upgradeButton, has);
  ShowPart(removeButton, has && worn);
  ShowPart(equipButton, has && !worn);
  selectMythos = std::move(selected);
}

void MD_ChangeEquipPanel::OnClickUpgrade() {
  if (!selectMythos || !selectMythos->mythosData) return;
  auto& record = *selectMythos->mythosData;
  if (record.lvBreakthroughCount >= MythosLook::CapRows() || record.level() >= MythosLook::LevelCap(record)) return;
  auto target = selectMythos;
  engine::Ref<MythosDetailView_V3> host = mythosDetailView;
  (void)OpenThen<MythosLevelingPopup_View>(
      ViewIdentifier::MythosLevelingPopup_View,
      [target, host](MythosLevelingPopup_View* popup) { popup->Init(target, host.Get()); });
}

engine::Task<void> MD_ChangeEquipPanel::OnClickEquip() {
  if (!selectMythos || !selectMythos->mythosData || IsWorn(selectMythos)) {
    if (LoadingLayer::instance) LoadingLayer::instance->Dismiss();
    co_return;
  }
  const std::string wearer = selectMythos->mythosData->equipmentBy;
  if (wearer.empty()) {
    co_await EquipStep();
    co_return;
  }
  // Worn by another character: the mythos moves only after a question naming that character.
  GeneralConfirmButton_Popup_View_V2::PopupInfoData info;
  info.title = LocalizationUtils::GetLocaleByTerm("Menu/Tip_Text");
  info.message = engine::Format(LocalizationUtils::GetLocaleByTerm("Menu/MythosUsed_Text"),
                                "<color=#FFA500>" + LocalizationUtils::GetCharacterName(wearer) + "</color>");
  MythosLook::CaptionQuestion(info);
  engine::Ref<MD_ChangeEquipPanel> self(this);
  info.onConfirm = [self] {
    if (!self) return;
    (void)[](engine::Ref<MD_ChangeEquipPanel> panel)->engine::Task<void> {
      co_await panel->EquipStep();
      if (LoadingLayer::instance) LoadingLayer::instance->Dismiss();
    }
    (self);
  };
  (void)ViewController::ShowPopupView(ViewIdentifier::GeneralConfirmButton_Popup_View_V2, info);
  if (LoadingLayer::instance) LoadingLayer::instance->Dismiss();
}

engine::Task<void> MD_ChangeEquipPanel::EquipStep() {
  auto* client = Ulmar::Korvex::PlayfabManager::Instance();
  if (!client || !curCharacter || !selectMythos || !selectMythos->mythosData) co_return;
  const std::string charId = curCharacter->staticID();
  const std::string id = selectMythos->mythosData->instanceId;
  auto selection = selectMythos;
  auto character = curCharacter;
  engine::Ref<MD_ChangeEquipPanel> self(this);
  if (LoadingLayer::instance) LoadingLayer::instance->ShowLitteLoading();
  const bool ok = co_await client->EquipMythos(charId, id);
  if (ok && self) {
    // The former wearer loses the mythos, in its record and in the model the battle reads.
    const std::string former = selection->mythosData->equipmentBy;
    if (auto record = CharacterRecord(former)) {
      record->mythosEquiped.clear();
      if (auto* data = QvGameDataManager::Instance()) {
        if (const auto* model = data->GameCharacterData().Find(former); model && *model && *model != character) {
          (*model)->charMythos = nullptr;
        }
      }
    }
    if (character->charMythos && character->charMythos->mythosData &&
        character->charMythos->mythosData->instanceId != "-1") {
      if (auto old = MythosRecord(character->charMythos->mythosData->instanceId)) old->equipmentBy.clear();
    }
    selection->mythosData->equipmentBy = charId;
    selection->EquipMythos(selection->mythosData);
    if (auto held = MythosRecord(id)) held->equipmentBy = charId;
    character->charMythos = selection;
    if (auto record = CharacterRecord(charId)) record->mythosEquiped = id;
    if (auto* host = self->mythosDetailView.Get()) {
      host->RenewAllPageData(character);
      host->UnitMythosPageSwitch(MythosDetailView_V3::MythosDetailType::Equip);
    }
  }
  if (LoadingLayer::instance) LoadingLayer::instance->Dismiss();
}

void MD_ChangeEquipPanel::OnClickRemove() {
  (void)RemoveStep();
}

engine::Task<void> MD_ChangeEquipPanel::RemoveStep() {
  auto* client = Ulmar::Korvex::PlayfabManager::Instance();
  if (!client || !curCharacter || !equipMythosShown || !equipMythosShown->mythosData) co_return;
  const std::string charId = curCharacter->staticID();
  auto worn = equipMythosShown;
  auto selection = selectMythos;
  auto character = curCharacter;
  const std::string wornId = worn->mythosData->instanceId;
  engine::Ref<MD_ChangeEquipPanel> self(this);
  if (LoadingLayer::instance) LoadingLayer::instance->ShowLitteLoading();
  // Sending the id of the mythos the character wears takes it off.
  const bool ok = co_await client->EquipMythos(charId, wornId);
  if (ok && self) {
    if (auto record = CharacterRecord(worn->mythosData->equipmentBy)) {
      if (selection && selection->mythosData) {
        if (auto held = MythosRecord(selection->mythosData->instanceId)) held->equipmentBy.clear();
      }
      record->mythosEquiped.clear();
    }
    if (auto held = MythosRecord(wornId)) held->equipmentBy.clear();
    if (selection && selection->mythosData) selection->mythosData->equipmentBy.clear();
    if (selection) selection->RemoveMythos();
    if (character->charMythos) character->charMythos->RemoveMythos();
    character->charMythos = nullptr;
    if (auto record = CharacterRecord(charId)) record->mythosEquiped.clear();
    if (auto* host = self->mythosDetailView.Get()) {
      host->RenewAllPageData(character);
      host->UnitMythosPageSwitch(MythosDetailView_V3::MythosDetailType::Equip);
    }
  }
  if (LoadingLayer::instance) LoadingLayer::instance->Dismiss();
}

// ---- The resonance page ---------------------------------------------------------------------------------------------

engine::Task<void> MD_BreakThroughResonatePanel::Init(MythosHolder targetMythos, MythosDetailView_V3* view) {
  if (selectedPanel) {
    selectedPanel->SetActive(false);
    MythosLook::HideRightPanel(selectedPanel->GetComponent<engine::ui::CanvasGroup>());
  }
  if (equippedPanel) {
    if (auto* group = equippedPanel->GetComponent<engine::ui::CanvasGroup>()) {
      group->alpha = 0;
      MythosLook::ShowRightPanel(equippedPanel.Get(), group, m_RightPanelShowDoTween, rightRestX);
    }
  }
  m_MythosDetailView_V3 = view;
  m_EquipMythos = targetMythos;
  m_SelectedMythos = nullptr;
  if (!targetMythos || !targetMythos->mythosData) co_return;
  auto& record = *targetMythos->mythosData;
  SetText(curSkillDescText, MythosUtils::GetMythosSkillDesc(record, 0, "FFA500"));
  SetText(curResonateText, MythosLook::ResonanceText(record.breakthroughLv + 1));
  SetText(curResonateSymbolText, MythosLook::Numeral(record.breakthroughLv + 1));
  SetText(newSkillDescText, MythosUtils::GetMythosSkillDesc(record, 1, "AAFF00"));
  SetText(newResonateText, MythosLook::ResonanceText(record.breakthroughLv + 2));
  SetText(newResonateSymbolText, MythosLook::Numeral(record.breakthroughLv + 2));

  // The other copies of the same mythos: worn copies first, then free ones, each by rarity. The ordering runs on a
  // worker over copies taken here, so it reads nothing the main thread can change meanwhile; the page waits for it
  // frame by frame and then installs the list.
  FilterSortingUtils::MythosList copies;
  bool skippedSelf = false;
  for (const auto& [id, mythos] : GameState::CurrentPlayer().mythoses) {
    if (!mythos || mythos->mythosId != record.mythosId) continue;
    if (!skippedSelf && mythos->instanceId == record.instanceId) {
      skippedSelf = true;
      continue;
    }
    copies.push_back(mythos);
  }
  engine::Ref<MD_BreakThroughResonatePanel> self(this);
  const uint64_t build = ++listBuilds_;
  auto ordered = std::async(std::launch::async, [owned = GeneralUtils::DeepCloneViaJson(copies)] {
    return FilterSortingUtils::FilterSortMythosData(owned, nullptr);
  });
  while (ordered.wait_for(std::chrono::seconds(0)) != std::future_status::ready) co_await engine::NextFrame();
  const auto rows = ordered.get();
  // A page gone or entered again meanwhile keeps what it has.
  if (!self || build != listBuilds_) co_return;
  std::vector<ChangeMythosScrollViewItemData> items;
  for (const auto& row : rows) {
    ChangeMythosScrollViewItemData item;
    item.m_Mythos = MythosRecord(row.instanceId);
    if (!item.m_Mythos) continue;  // consumed while the list was ordered
    items.push_back(std::move(item));
  }
  while (items.size() < kListSlots) items.emplace_back();
  mythosItemDatas = std::move(items);
  if (m_ChangeMythosScrollView) {
    m_ChangeMythosScrollView->UpdateContents(mythosItemDatas);
    engine::Ref<MD_BreakThroughResonatePanel> self(this);
    m_ChangeMythosScrollView->OnCellClicked([self](int index, ChangeMythosScrollViewCell* cell) {
      if (self) self->OnClickCell(index, cell);
    });
    m_ChangeMythosScrollView->OnUpdateContent([](int, ChangeMythosScrollViewCell* cell) {
      if (cell) cell->Initialize();
    });
  }
  if (m_ResonateBtn) {
    m_ResonateBtn->RemoveAllListeners();
    m_ResonateBtn->clicked.Add(this, [this] { (void)OnClickResonateBtn(); });
  }
  if (auto* group = m_LeftMythosInventoryCanvasGroup.Get()) {
    engine::Ref<engine::ui::CanvasGroup> fade(group);
    const float restX = listRestX;
    engine::Tweens::To(group, 0.0f, 1.0f, kPanelSeconds, [fade, restX](float t) {
      if (!fade) return;
      fade->alpha = t;
      if (auto* rect = engine::ui::RectOf(fade->GetNode()))
        rect->SetAnchoredPosition({restX, rect->AnchoredPosition().y});
    });
  }
}

void MD_BreakThroughResonatePanel::OnClickCell(int index, ChangeMythosScrollViewCell*) {
  if (index < 0 || static_cast<size_t>(index) >= mythosItemDatas.size() || !mythosItemDatas[index].m_Mythos) return;
  if (selectedPanel) {
    selectedPanel->SetActive(true);
    MythosLook::ShowRightPanel(selectedPanel.Get(), selectedPanel->GetComponent<engine::ui::CanvasGroup>(),
                               m_RightPanelShowDoTween, rightRestX);
  }
  if (equippedPanel) MythosLook::HideRightPanel(equippedPanel->GetComponent<engine::ui::CanvasGroup>());
  auto chosen = MythosUtils::GetCharacterMythosByInstanceId(mythosItemDatas[index].m_Mythos->instanceId);
  for (auto& item : mythosItemDatas) item.setIsSelected(false);
  mythosItemDatas[index].setIsSelected(true);
  m_SelectedMythos = chosen;
  while (mythosItemDatas.size() < kListSlots) mythosItemDatas.emplace_back();
  if (m_ChangeMythosScrollView) m_ChangeMythosScrollView->UpdateContents(mythosItemDatas);
  InitSelectedMythosPanel(chosen);
}

void MD_BreakThroughResonatePanel::InitSelectedMythosPanel(const MythosHolder& mythos) {
  if (selectedPanel) selectedPanel->SetActive(true);
  if (!mythos || !mythos->mythosData) return;
  auto& record = *mythos->mythosData;
  const auto staticRecord = record.mythosStaticData();
  const PC::Rarity rarity = staticRecord ? staticRecord->rarity : PC::Rarity::C;
  SetText(selectedName, LocalizationUtils::GetLocaleByTerm("MythosName/" + record.mythosId));
  SetText(selectedLevel, engine::Format(LocalizationUtils::GetLocaleByTerm("CharacterUI/LV_Text"),
                                        MythosUtils::GetLvByExp(rarity, record.exp)));
  MythosLook::PaintStars(MythosLook::StarsUnder(selectedStars.Get()), record.breakthroughLv, m_StarActiveColor,
                         m_StarDeactiveColor);
  if (m_StatsInfo) m_StatsInfo->RenewMythosStateInfo(mythos.get(), 0, true);
  SetText(selectedResonateText, MythosLook::ResonanceText(record.breakthroughLv + 1));
  SetText(selectedResonateSymbolText, MythosLook::Numeral(record.breakthroughLv + 1));
  SetMythosRarityColor(rarity, m_RarityGlow.Get(), m_RarityLine.Get());
  SetText(selectedSkillDescText, MythosUtils::GetMythosSkillDesc(record, 0, "FFA500"));
  SetText(selectedDescText, LocalizationUtils::GetMythosDesc(record.mythosId));
}

engine::Task<void> MD_BreakThroughResonatePanel::OnClickResonateBtn() {
  if (!m_SelectedMythos || !m_SelectedMythos->mythosData || !m_EquipMythos || !m_EquipMythos->mythosData) co_return;
  const std::string wearer = m_SelectedMythos->mythosData->equipmentBy;
  if (wearer.empty()) {
    co_await ResonanceStep();
    co_return;
  }
  GeneralConfirmButton_Popup_View_V2::PopupInfoData info;
  info.title = LocalizationUtils::GetLocaleByTerm("Menu/Tip_Text");
  info.message = engine::Format(LocalizationUtils::GetLocaleByTerm("Menu/MythosUsed_Text"),
                                "<color=#FFA500>" + LocalizationUtils::GetCharacterName(wearer) + "</color>");
  MythosLook::CaptionQuestion(info);
  engine::Ref<MD_BreakThroughResonatePanel> self(this);
  info.onConfirm = [self] {
    if (self) (void)self->ResonanceStep();
  };
  (void)ViewController::ShowPopupView(ViewIdentifier::GeneralConfirmButton_Popup_View_V2, info);
}

engine::Task<void> MD_BreakThroughResonatePanel::ResonanceStep() {
  auto* client = Ulmar::Korvex::PlayfabManager::Instance();
  if (!client || !m_SelectedMythos || !m_EquipMythos) co_return;
  auto copy = m_SelectedMythos;
  auto target = m_EquipMythos;
  engine::Ref<MD_BreakThroughResonatePanel> self(this);
  engine::Ref<MythosDetailView_V3> host = m_MythosDetailView_V3;
  const std::string copyId = copy->mythosData->instanceId;
  const std::string wearer = copy->mythosData->equipmentBy;
  if (!wearer.empty()) {
    // A worn copy is first taken off its wearer, in its record and in the model the battle reads.
    if (LoadingLayer::instance) LoadingLayer::instance->ShowLitteLoading();
    const bool off = co_await client->EquipMythos(wearer, copyId);
    if (LoadingLayer::instance) LoadingLayer::instance->Dismiss();
    if (!off) co_return;
    if (auto record = CharacterRecord(wearer)) record->mythosEquiped.clear();
    if (auto* data = QvGameDataManager::Instance()) {
      if (const auto* model = data->GameCharacterData().Find(wearer); model && *model) (*model)->charMythos = nullptr;
    }
  }
  if (LoadingLayer::instance) LoadingLayer::instance->ShowLitteLoading();
  auto reply = co_await client->MythosBreakthrough(target->mythosData->instanceId, {{copyId, PC::ItemType::Mythos, 1}});
  if (!reply || !reply->mythosUpgraded) {
    if (LoadingLayer::instance) LoadingLayer::instance->Dismiss();
    co_return;
  }
  target->mythosData->breakthroughLv = reply->mythosUpgraded->breakthroughLv;
  target->EquipMythos(target->mythosData);
  if (host && host->m_CurCharacter) host->m_CurCharacter->charMythos = target;
  co_await ViewController::ShowPopupView(
      ViewIdentifier::MythosResonateSuccess_PopupView,
      MythosResonateSuccess_PopupView::MythosResonateSuccess_PopupView_Data{target, [] {}});
  if (host) {
    host->RenewAllPageData(host->m_CurCharacter);
    host->UnitMythosPageSwitch(MythosDetailView_V3::MythosDetailType::Equip);
  }
  if (LoadingLayer::instance) LoadingLayer::instance->Dismiss();
}

// ---- The screen
// --------------------------------------------------------------------------------------------------------

VIEW_SAMPLE(MythosDetailView_V3, ViewIdentifier::MythosDetail_View_V3, [] {
  // The first character that wears a mythos.
  if (auto* data = QvGameDataManager::Instance()) {
    for (const auto& [id, model] : data->GameCharacterData()) {
      if (model && model->IsOwnChar && !model->equipedMythosId().empty()) return ViewData(model);
    }
  }
  return ViewData{};
})

engine::Task<void> MythosDetailView_V3::SetupAsync(ViewData data) {
  if (!data.has_value()) {
    m_CurEquipMythos = nullptr;
    engine::Log::Error("The mythos screen was opened without data.", GetNode()->Path());
    co_return;
  }
  if (const auto* character = std::any_cast<std::shared_ptr<Data::CharacterData>>(&data); character && *character) {
    if ((*character)->equipedMythosId().empty()) (*character)->charMythos = nullptr;
    m_CurCharacter = *character;
    m_CurEquipMythos = m_CurCharacter->charMythos;
  } else if (const auto* preview = std::any_cast<GachaMythosDetailPanelData>(&data)) {
    isGacha = true;
    const auto* record = GameState::CurrentPool().StaticMythoses().Find(preview->mythosId);
    const auto* config = Config();
    m_CurEquipMythos = std::make_shared<CharacterMythos>();
    auto shown = std::make_shared<Mythos>();
    shown->mythosId = preview->mythosId;
    if (record && *record) shown->exp = MythosUtils::GetExpByLv((*record)->rarity, preview->lv);
    const int maxResonance = config ? config->maxBreakthrough : 4;
    shown->breakthroughLv = std::min(preview->breakThroughCount, maxResonance);
    shown->lvBreakthroughCount = std::min(preview->lvBreakThrough, std::max(0, MythosLook::CapRows() - 1));
    m_OnClickBack = preview->onClickBack;
    m_CurEquipMythos->EquipMythos(shown);
    if (m_UnitEquipedMythosPanel) m_UnitEquipedMythosPanel->InitGachaMythosDetail();
  }
  UnitMythosPageSwitch(MythosDetailType::Equip);
  co_await View::SetupAsync(std::move(data));
}

void MythosDetailView_V3::UnitMythosPageSwitch(MythosDetailType pageType) {
  (void)SwitchTo(pageType);
}

engine::Task<void> MythosDetailView_V3::SwitchTo(MythosDetailType pageType) {
  shownPage = pageType;
  if (changeEquipPanel) changeEquipPanel->GetNode()->SetActive(pageType == MythosDetailType::Change);
  if (m_UnitEquipedMythosPanel) m_UnitEquipedMythosPanel->GetNode()->SetActive(pageType == MythosDetailType::Equip);
  if (m_BreakThroughResonatePanel) {
    m_BreakThroughResonatePanel->GetNode()->SetActive(pageType == MythosDetailType::BreakThrough);
  }
  engine::Ref<MythosDetailView_V3> self(this);
  switch (pageType) {
    case MythosDetailType::Equip:
      if (!m_UnitEquipedMythosPanel) co_return;
      m_UnitEquipedMythosPanel->HideEquipDetail();
      co_await m_UnitEquipedMythosPanel->Init(m_CurEquipMythos);
      if (self && !isGacha) m_OnClickBack = nullptr;
      break;
    case MythosDetailType::Change:
      if (changeEquipPanel) changeEquipPanel->Init(m_CurCharacter, this);
      break;
    case MythosDetailType::BreakThrough:
      if (m_CurEquipMythos && m_BreakThroughResonatePanel) {
        (void)m_BreakThroughResonatePanel->Init(m_CurEquipMythos, this);
        m_OnClickBack = nullptr;
      }
      break;
    case MythosDetailType::Lv:
      break;
  }
}

void MythosDetailView_V3::BackButtonClick() {
  if (m_OnClickBack) {
    auto back = std::move(m_OnClickBack);
    m_OnClickBack = nullptr;
    back();
    return;
  }
  BackToCharacterPhysicPage();
}

void MythosDetailView_V3::BackToCharacterPhysicPage() {
  if (!subPageObj.empty()) {
    BackDetailPanel();
    return;
  }
  auto character = m_CurCharacter;
  engine::Scheduler::Main().Delay(
      this, 0.5f,
      [character] {
        if (auto* portfolio =
                ViewController::GetStaticView<CharacterPortfolio_view_v2>(ViewIdentifier::CharacterPortfolioView_V2)) {
          if (character) portfolio->RenewCharacterPortfolioData(character, false);
        }
        ViewController::CloseStaticView(ViewIdentifier::MythosDetail_View_V3);
      },
      true);
}

void MythosDetailView_V3::BackDetailPanel() {
  UnitMythosPageSwitch(MythosDetailType::Equip);
  for (auto& page : subPageObj) {
    if (page) page->Dismiss();
  }
  subPageObj.clear();
}

void MythosDetailView_V3::RenewAllPageData(std::shared_ptr<Data::CharacterData> unitData) {
  m_CurCharacter = std::move(unitData);
  m_CurEquipMythos =
      m_CurCharacter && !m_CurCharacter->equipedMythosId().empty() ? m_CurCharacter->charMythos : nullptr;
  if (m_UnitEquipedMythosPanel) (void)m_UnitEquipedMythosPanel->RenewPage(m_CurEquipMythos);
  if (changeEquipPanel) changeEquipPanel->RenewPage(m_CurCharacter);
  if (m_UnitEquipedMythosPanel) (void)m_UnitEquipedMythosPanel->Init(m_CurEquipMythos);
  if (changeEquipPanel) changeEquipPanel->Init(m_CurCharacter, this);
  if (m_BreakThroughResonatePanel) (void)m_BreakThroughResonatePanel->Init(m_CurEquipMythos, this);
}

DEFINE_DESCRIPTION(MD_SubPage)
DEFINE_DESCRIPTION(MD_EquippedDetailsPanel)
DEFINE_DESCRIPTION(MD_EquippedLevelUpDetailsPanel)
DEFINE_DESCRIPTION(MythosLvBreakCostCell)
DEFINE_DESCRIPTION(MD_EquippedLevelBreakThroughPanel)
DEFINE_DESCRIPTION(MD_EquippedResonateDetailPanel)
DEFINE_DESCRIPTION(MD_UnitEquipedMythosPanel)
DEFINE_DESCRIPTION(MD_OwnedMythos)
DEFINE_DESCRIPTION(MD_ChangeEquipPanel)
DEFINE_DESCRIPTION(MD_BreakThroughResonatePanel)
DEFINE_DESCRIPTION(MythosDetailView_V3)
