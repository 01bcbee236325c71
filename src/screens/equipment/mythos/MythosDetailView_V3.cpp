/*
 * Drives the mythos screen and supplies the level, star and fade helpers that the mythos popups
 * use too. SetupAsync takes either a character or a banner's preview, settles which mythos is
 * current and opens the worn page; SwitchTo then shows one page at a time and fills it. The pages
 * are fed from m_CurCharacter and m_CurEquipMythos, so after a change of the player state
 * RenewAllPageData has to run before a page is shown again. A back press goes first to
 * m_OnClickBack, then to the open sub pages, and only then leaves the screen.
 */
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
#include "screens/equipment/mythos/MythosDetailShared.h"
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

using namespace MythosPage;

// ---- The shared look
// --------------------------------------------------------------------------------------------------

namespace MythosLook {

// capColour is joined into the pattern itself, so it must hold no braces. The cap is drawn at 80%
// of the font size: level 12, cap 40 and size 36 give 12 followed by /40 at size 28.8.
std::string LevelLabel(int level, int cap, float fontSize, const std::string& capColour) {
  const std::string inner = engine::Format("{0}<color=" + capColour + "><size={1}>/{2}</size></color>", level,
                                           engine::Format("{0:0.#}", fontSize * 0.8f), cap);
  return engine::Format(LocalizationUtils::GetLocaleByTerm("CharacterUI/LV_Text"), inner);
}

// A value that the table lacks comes out in plain digits.
std::string Numeral(int value) {
  const auto& numerals = GeneralUtils::m_RomanNumeralst;
  auto found = numerals.find(value);
  return found == numerals.end() ? std::to_string(value) : found->second;
}

std::string ResonanceText(int value) {
  return engine::Format(LocalizationUtils::GetLocaleByTerm("Menu/ResonateCount_Text"), value);
}

// With lit 2 and five stars, indexes 0 and 1 get the active colour and the rest the inactive one.
// A null entry is skipped but still takes up its index; a lit of 0 or less leaves the whole row
// inactive.
void PaintStars(const std::vector<engine::Ref<engine::ui::Graphic>>& stars, int lit, engine::Color active,
                engine::Color inactive) {
  for (size_t i = 0; i < stars.size(); ++i) {
    if (stars[i]) stars[i]->color = static_cast<int>(i) < lit ? active : inactive;
  }
}

int CapRows() {
  const auto* config = Config();
  return config ? static_cast<int>(config->lvLimitBreakCost.size()) : 0;
}

// The breakthrough count picks the row and is held inside the table: with 6 rows, a count of 9
// reads row 5 and a negative one row 0. Without a table the cap is 0.
int LevelCap(const Mythos& mythos) {
  const auto* config = Config();
  if (!config || config->lvLimitBreakCost.empty()) return 0;
  const size_t row = std::min<size_t>(static_cast<size_t>(std::max(0, mythos.lvBreakthroughCount)),
                                      config->lvLimitBreakCost.size() - 1);
  return config->lvLimitBreakCost[row].lvCap;
}

void ShowRightPanel(engine::Node* panel, engine::ui::CanvasGroup* group, engine::SequenceHandle& running, float restX) {
  // The earlier entrance has to stop first, or two tweens would write the same alpha and position.
  if (running) running->Kill();
  if (!panel || !group) return;
  engine::Ref<engine::Node> node(panel);
  engine::Ref<engine::ui::CanvasGroup> fade(group);
  running = engine::Tweens::NewSequence(group);
  running->Append(engine::Tweens::To(group, 0.0f, 1.0f, kPanelSeconds, [node, fade, restX](float t) {
    if (fade) fade->alpha = t;
    auto* rect = node ? engine::ui::RectOf(node.Get()) : nullptr;
    if (!rect) return;
    // The offset runs from 200 down to 0, so with restX -35 the panel starts at x 165, stands at
    // 65 halfway and ends at -35. Its y is read back on each step and kept.
    const float o = 200 - 200 * std::min(std::max(t, 0.0f), 1.0f);
    rect->SetAnchoredPosition({restX + o, rect->AnchoredPosition().y});
  }));
}

// Only the confirm button gets an action here; the mythos is taken by onConfirm, not by this
// function.
void AskBeforeTakingFrom(const std::string& wearer, std::function<void()> onConfirm) {
  GeneralConfirmButton_Popup_View_V2::PopupInfoData info;
  info.title = LocalizationUtils::GetLocaleByTerm("Menu/Tip_Text");
  info.message = engine::Format(LocalizationUtils::GetLocaleByTerm("Menu/MythosUsed_Text"),
                                "<color=#FFA500>" + LocalizationUtils::GetCharacterName(wearer) + "</color>");
  info.confirm = LocalizationUtils::GetLocaleByTerm("Menu/Confirm_Text");
  info.cancel = LocalizationUtils::GetLocaleByTerm("Menu/Cancel_Text");
  info.onConfirm = std::move(onConfirm);
  (void)ViewController::ShowPopupView(ViewIdentifier::GeneralConfirmButton_Popup_View_V2, info);
}

void HideRightPanel(engine::ui::CanvasGroup* group) {
  if (!group) return;
  engine::Ref<engine::ui::CanvasGroup> fade(group);
  engine::Tweens::To(group, 1.0f, 0.0f, kPanelSeconds, [fade](float v) {
    // Taking the smaller value keeps the fade from brightening a group that is already dimmer: one
    // at 0.3 stays there until the tween falls below 0.3.
    if (fade) fade->alpha = std::min(fade->alpha, v);
  });
}

}  // namespace MythosLook

void MD_SubPage::Dismiss() {
  GetNode()->SetActive(false);
}

// ---- The screen
// --------------------------------------------------------------------------------------------------------

VIEW_SAMPLE(MythosDetailView_V3, ViewIdentifier::MythosDetail_View_V3, [] {
  // The first character that wears a mythos.
  if (auto* data = QvGameDataManager::Instance()) {
    // Without such a character the sample is empty data, which SetupAsync logs as an error.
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
  // The pointer form of any_cast gives null on another type instead of throwing, so the payload's
  // type chooses the branch. A null character matches neither branch.
  if (const auto* character = std::any_cast<std::shared_ptr<Data::CharacterData>>(&data); character && *character) {
    // This writes to the shared character model, so a leftover holder disappears for its other
    // users as well.
    if ((*character)->equipedMythosId().empty()) (*character)->charMythos = nullptr;
    m_CurCharacter = *character;
    m_CurEquipMythos = m_CurCharacter->charMythos;
  } else if (const auto* preview = std::any_cast<GachaMythosDetailPanelData>(&data)) {
    isGacha = true;
    const auto* record = GameState::CurrentPool().StaticMythoses().Find(preview->mythosId);
    const auto* config = Config();
    // The preview gets a record of its own, built here, so the player's records stay untouched.
    m_CurEquipMythos = std::make_shared<CharacterMythos>();
    auto shown = std::make_shared<Mythos>();
    shown->mythosId = preview->mythosId;
    // A record stores experience and not a level, so the wanted level is turned into experience on
    // the rarity's curve.
    if (record && *record) shown->exp = MythosUtils::GetExpByLv((*record)->rarity, preview->lv);
    const int maxResonance = config ? config->maxBreakthrough : 4;
    shown->breakthroughLv = std::min(preview->breakThroughCount, maxResonance);
    // The count is a row index, so with 6 rows it stops at 5; the inner max keeps the limit at 0
    // when there are no rows.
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
  // Each page is active only for its own type, so Lv, which has no page here, hides all three.
  if (changeEquipPanel) changeEquipPanel->GetNode()->SetActive(pageType == MythosDetailType::Change);
  if (m_UnitEquipedMythosPanel) m_UnitEquipedMythosPanel->GetNode()->SetActive(pageType == MythosDetailType::Equip);
  if (m_BreakThroughResonatePanel) {
    m_BreakThroughResonatePanel->GetNode()->SetActive(pageType == MythosDetailType::BreakThrough);
  }
  // Init is awaited below and the view may be gone when it resumes, hence the check of self.
  engine::Ref<MythosDetailView_V3> self(this);
  switch (pageType) {
    case MythosDetailType::Equip:
      if (!m_UnitEquipedMythosPanel) co_return;
      m_UnitEquipedMythosPanel->HideEquipDetail();
      co_await m_UnitEquipedMythosPanel->Init(m_CurEquipMythos);
      // A preview keeps its back action, which came with the data. For a character the action is
      // dropped, so the next back leaves the screen.
      if (self && !isGacha) m_OnClickBack = nullptr;
      break;
    case MythosDetailType::Change:
      if (changeEquipPanel) changeEquipPanel->Init(m_CurCharacter, this);
      // m_OnClickBack is left alone here; a caller that wants back to return to the worn page sets
      // it after the switch.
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
    // Invoked from a copy, then cleared: whatever the action set meanwhile is cleared with it.
    auto back = m_OnClickBack;
    // The action may close this screen, so the member is touched afterwards only if the view still
    // exists.
    engine::Ref<MythosDetailView_V3> self(this);
    back();
    if (self) m_OnClickBack = nullptr;
    return;
  }
  BackToCharacterPhysicPage();
}

void MythosDetailView_V3::BackToCharacterPhysicPage() {
  // With sub pages open, back only returns to the worn mythos; a further press leaves the screen.
  if (!subPageObj.empty()) {
    BackDetailPanel();
    return;
  }
  engine::Scheduler::Main().Delay(
      this, 0.5f,
      [] {
        // The portfolio is renewed before this view closes, so it already shows the new mythos
        // when it is uncovered.
        if (auto* portfolio =
                ViewController::GetStaticView<CharacterPortfolio_view_v2>(ViewIdentifier::CharacterPortfolioView_V2)) {
          portfolio->RenewCharacterPortfolioData();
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
  // The list has to end up empty, or the next back would land here again and never leave the
  // screen.
  subPageObj.clear();
}

// The argument is taken by value, so callers can pass this view's own m_CurCharacter. No page is
// shown or hidden here; callers follow up with UnitMythosPageSwitch.
void MythosDetailView_V3::RenewAllPageData(std::shared_ptr<Data::CharacterData> unitData) {
  m_CurCharacter = std::move(unitData);
  // The equipped id decides, not the holder: with an empty id the character counts as wearing
  // nothing even if charMythos is still set.
  m_CurEquipMythos =
      m_CurCharacter && !m_CurCharacter->equipedMythosId().empty() ? m_CurCharacter->charMythos : nullptr;
  if (m_UnitEquipedMythosPanel) (void)m_UnitEquipedMythosPanel->RenewPage(m_CurEquipMythos);
  if (changeEquipPanel) changeEquipPanel->RenewPage(m_CurCharacter);
  if (m_UnitEquipedMythosPanel) (void)m_UnitEquipedMythosPanel->Init(m_CurEquipMythos);
  if (changeEquipPanel) changeEquipPanel->Init(m_CurCharacter, this);
  if (m_BreakThroughResonatePanel) (void)m_BreakThroughResonatePanel->Init(m_CurEquipMythos, this);
}

DEFINE_DESCRIPTION(MD_SubPage)
DEFINE_DESCRIPTION(MythosDetailView_V3)
