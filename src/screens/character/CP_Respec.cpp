/*
 * Drives the two reset buttons as a small state machine and carries a confirmed reset through to
 * the refreshed page. A tap on a gray button works out whether its reset is possible and turns it
 * glow or white, graying the other; a tap on white tells why it is refused, and a tap on glow
 * opens the cost popup. The confirm sends the skill ids with the price lines, puts the returned
 * record into the character's model and then has the Skill page renew itself. That renewal calls
 * Init again, so the stages are worked out afresh from the new levels.
 */
#include "screens/character/CP_Respec.h"

#include "backend/PlayfabManager.h"
#include "core/character/CharacterData.h"
#include "platform/base/Format.h"
#include "platform/scene/Node.h"
#include "platform/ui/core/Graphic.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "rules/currency/CurrencyUtils.h"
#include "rules/general/GeneralUtils.h"
#include "screens/character/PortfolioWidgets.h"
#include "screens/items/ConfirmConsume_Popup_View.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewServices.h"
#include "views/loading/LoadingLayer.h"
#include "views/localization/LocalizationUtils.h"
#include "views/popups/GeneralPopups.h"
#include "views/widgets/SetClick.h"

using PC = Ulmar::Korvex::PlayfabConstants;

namespace {

// The one currency whose balance is shown and tested here; the lines that are sent as payment come
// from RequirementList instead.
constexpr const char* FreeCrystal = "CUR00003";

// Takes a localization term, not finished text. Nothing waits for the popup, so callers carry on
// at once.
void ShortMessage(const std::string& term) {
  (void)ViewController::ShowPopupView(
      ViewIdentifier::GeneralShortMessage_PopupView,
      GeneralShortMessage_PopupView::GeneralShortMessage_PopupView_Data{LocalizationUtils::GetLocaleByTerm(term)});
}

// Throughout this class isCur true means the selected skill alone, and false means all the
// character's skills.
int CostOf(bool isCur) {
  return isCur ? CurrencyUtils::SingleSkillResetCost : CurrencyUtils::AllSkillResetCost;
}

bool Affordable(int cost) {
  const std::string free[] = {FreeCrystal};
  return CurrencyUtils::CheckPriceAffordableV2(free, cost);
}

}  // namespace

// Turns the price into one line per currency used to pay it. The same list feeds the popup and the
// reset request, so what is shown is what is sent.
std::vector<QvRequirementItemData> CP_Respec::RequirementList(int cost) {
  std::vector<QvRequirementItemData> lines;
  for (const auto& line : CurrencyUtils::CalculatePremiumCurrencyPurchase(cost)) {
    lines.emplace_back(line.currencyId, static_cast<int32_t>(line.amount), PC::ItemType::Currency);
  }
  return lines;
}

// Runs on each page renewal and each skill selection, so a stage from the previously selected
// skill does not survive.
void CP_Respec::Init(CP_SkillPage* page) {
  skillPage = page;
  allBtnStage = Stage::gray;
  UpdateAllBtn();
  curBtnStage = Stage::gray;
  UpdateCurBtn();
  if (allBtn) {
    SetClick(*allBtn, this, UiSound::Click, [this] { OnClickAction(false); });
  }
  if (curBtn) {
    SetClick(*curBtn, this, UiSound::Click, [this] { OnClickAction(true); });
  }
  // Both buttons must be gray before these two calls, since only the gray case works anything out.
  // The first call fills isAnySkillBeenLvUp, which the white case needs for either button. The
  // second grays the reset-all button again and leaves the current-skill button chosen, with its
  // price in costText.
  OnClickAction(false);
  OnClickAction(true);
}

void CP_Respec::OnClickAction(bool isCur) {
  const int cost = CostOf(isCur);
  // Without an entry for the currency the text stays as it was.
  if (ownText && GameState::CurrentPlayer().Currencies().Find(FreeCrystal)) {
    ownText->SetText(
        GeneralUtils::GetStringRepresentation(static_cast<float>(CurrencyUtils::GetCurrencyAmount(FreeCrystal))));
  }
  const Stage stage = isCur ? curBtnStage : allBtnStage;
  switch (stage) {
    // Choosing a button grays the other one, so going back to that other button passes through
    // here again and tests the balance anew.
    case Stage::gray: {
      const bool affordable = Affordable(cost);
      if (costText) costText->SetText(engine::Format("/{0}", cost));
      if (isCur) {
        const int level = skillPage ? skillPage->CurrentLevel(skillPage->curSkillID) : 0;
        allBtnStage = Stage::gray;
        // Level 1 is the floor a reset returns to, so a skill needs level 2 or more. A missing
        // page or skill record reads as 0 and is refused the same way.
        isCurSkillLevelTooLow = level < 2;
        curBtnStage = affordable && level > 1 ? Stage::glow : Stage::white;
      } else {
        curBtnStage = Stage::gray;
        const int points = skillPage ? skillPage->totalSkillPoints : 0;
        // Points are levels above 1 summed by the page's last renewal, so RenewPage has to have
        // its totals ready before this runs.
        isAnySkillBeenLvUp = points > 0;
        allBtnStage = points > 0 && affordable ? Stage::glow : Stage::white;
      }
      UpdateAllBtn();
      UpdateCurBtn();
      break;
    }
    case Stage::white:
      // White has two causes. Having nothing to reset is named first; what remains is a price that
      // cannot be met. With the selected skill at level 3 and too few crystals, the second message
      // shows.
      if ((isCur && isCurSkillLevelTooLow) || !isAnySkillBeenLvUp) {
        ShortMessage("CharacterPortfo/SkillLVUp_Min_UpLV");
      } else {
        ShortMessage("CharacterPortfo/SkillLVUp_Lack_Reset");
      }
      break;
    case Stage::glow:
      ShowResetCost(isCur);
      break;
  }
}

// The look of the last entry for the button's stage: the button's picture and colour, then the label's terms and
// colour.
void CP_Respec::UpdateButton(engine::ui::Button* button, engine::ui::Label* label, Stage stage, const char* term) {
  const BtnAndImage* look = nullptr;
  for (const BtnAndImage& entry : btnAndImages) {
    if (entry.btnStage == stage) look = &entry;
  }
  // A stage without an entry in btnAndImages leaves the button and its label as they are.
  if (!look) return;
  if (button) {
    auto* frame = button->GetNode()->GetComponent<engine::ui::Graphic>();
    if (frame) {
      // The colour applies to any graphic, but a picture can be set only when the graphic is an
      // image.
      if (auto* image = dynamic_cast<engine::ui::Image*>(frame)) image->sprite = look->sprite;
      frame->color = look->imageColor;
    }
    engine::ui::UiSystem::Main().RebuildNow(engine::ui::RectOf(button->GetNode()));
  }
  if (label) {
    // The second term picks the font, so the label changes weight between glow and the other two
    // stages. The rebuild below then lays the label out with its new text.
    CharacterArt::SetTerm(label, term,
                          stage == Stage::glow ? "FontMaterial/OrbitronBold_W-OLO" : "FontMaterial/OrbitronBlack");
    label->color = look->textColor;
    engine::ui::UiSystem::Main().RebuildNow(label->Transform());
  }
}

void CP_Respec::UpdateAllBtn() {
  UpdateButton(allBtn.Get(), allBtnText.Get(), allBtnStage, "CharacterPortfo/SkillLVUp_All");
}
void CP_Respec::UpdateCurBtn() {
  UpdateButton(curBtn.Get(), curBtnText.Get(), curBtnStage, "CharacterPortfo/SkillLVUp_Current");
}

void CP_Respec::ShowResetCost(bool isCur) {
  (void)OpenResetCost(isCur);
}

// The cost popup opens without open data, then takes its texts, the crystal lines and the confirm that resets.
engine::Task<void> CP_Respec::OpenResetCost(bool isCur) {
  // The price is tested again because the balance may have changed since the button began to glow.
  const int cost = CostOf(isCur);
  if (!Affordable(cost)) {
    ShortMessage("CharacterPortfo/SkillLVUp_Lack_Reset");
    co_return;
  }
  // The lines and the skill's name are taken before the wait, so the popup describes the choice
  // made at the tap.
  const auto lines = RequirementList(cost);
  const std::string skillName = skillPage ? LocalizationUtils::GetCharacterSkillName(skillPage->curSkillID) : "";
  engine::Ref<CP_Respec> self(this);
  engine::Ref<View> opened = co_await ViewController::ShowPopupView(ViewIdentifier::ConfirmConsume_Popup_View);
  auto* popup = dynamic_cast<ConfirmConsume_Popup_View*>(opened.Get());
  // The popup opens asynchronously, so both this panel and the view are tested before either is
  // used.
  if (!self || !popup) co_return;
  const std::string title = LocalizationUtils::GetLocaleByTerm(isCur ? "CharacterPortfo/SkillLVUp_Title_Warn_CurReset"
                                                                     : "CharacterPortfo/SkillLVUp_Title_Warn_AllReset");
  const std::string message =
      isCur ? engine::Format(LocalizationUtils::GetLocaleByTerm("CharacterPortfo/SkillLVUp_Desc_Warn_CurReset"),
                             "<color=orange>" + skillName + "</color>")
            : LocalizationUtils::GetLocaleByTerm("CharacterPortfo/SkillLVUp_Desc_Warn_AllReset");
  popup->SetUpContent(title, message);
  // This pass must finish before the lines are built: one currency falling short changes how all
  // the lines are written.
  bool allEnough = true;
  for (const auto& line : lines) {
    allEnough =
        allEnough && GeneralUtils::HasEnoughItem(line.itemId, line.itemType, static_cast<float>(line.itemReqVal));
  }
  std::vector<ConfirmConsumePopupItemsConfig> items;
  for (const auto& line : lines) {
    ConfirmConsumePopupItemsConfig config;
    config.itemId = line.itemId;
    config.itemType = line.itemType;
    config.rarity = GeneralUtils::GetRarity(line.itemId, line.itemType);
    config.amount = line.itemReqVal;
    // When all is held, the amount alone is passed on. Otherwise each line spells out held and
    // needed amounts: with 30 held of 50 needed it is red, while a line that is covered stays
    // white.
    if (!allEnough) {
      const bool held = GeneralUtils::HasEnoughItem(line.itemId, line.itemType, static_cast<float>(line.itemReqVal));
      config.amountString = std::string("<color=") + (held ? "white" : "red") + ">" +
                            GeneralUtils::GetStringRepresentation(
                                static_cast<float>(GeneralUtils::GetPlayerOwnItemAmount(line.itemId, line.itemType))) +
                            "/" + GeneralUtils::GetStringRepresentation(static_cast<float>(line.itemReqVal)) +
                            "</color>";
    }
    items.push_back(std::move(config));
  }
  popup->SetItems(items);
  // The confirm keeps its own copy of the lines, since the local list is gone by the time the
  // player taps.
  popup->AddOnClickConfirmAction([self, isCur, lines] {
    if (self) self->SkillLevelReset(isCur, lines);
  });
}

void CP_Respec::SkillLevelReset(bool isCur, std::vector<QvRequirementItemData> requiredEnchantments) {
  (void)Reset(isCur, std::move(requiredEnchantments));
}

engine::Task<void> CP_Respec::Reset(bool isCur, std::vector<QvRequirementItemData> requiredEnchantments) {
  auto* manager = CP_CharacterPortfolioManager::instance.Get();
  auto* client = Ulmar::Korvex::PlayfabManager::Instance();
  // Tested before the loading sign is shown, so leaving here does not leave it on screen.
  if (!manager || !manager->curCharData || !client || !skillPage) co_return;
  if (LoadingLayer::instance) LoadingLayer::instance->ShowLitteLoading();
  // Holds its own handle across the wait, so the record is applied to the character that was reset
  // even if the portfolio has moved to another.
  auto character = manager->curCharData;
  std::vector<std::string> skillIds;
  if (isCur) {
    skillIds.push_back(skillPage->curSkillID);
  } else {
    for (const auto& skill : character->GetAllSkill()) skillIds.push_back(skill.skillId);
  }
  auto record = co_await client->CharacterSkillLevelReset(character->staticID(), skillIds, requiredEnchantments);
  if (!record) co_return;
  // The model must be renewed first, because the page reads the skill levels back from it in the
  // next step.
  character->RenewPlayerCharacterData(record);
  OnLevelUpResponse(isCur);
}

void CP_Respec::OnLevelUpResponse(bool isCur) {
  if (!skillPage) return;
  // The name in the closing message comes from the id as it stood before the renewal, which
  // changes the selection on its way.
  const std::string kept = skillPage->curSkillID;
  if (LoadingLayer::instance) LoadingLayer::instance->Dismiss();
  skillPage->RenewKeepingSelection();
  const std::string message =
      isCur ? engine::Format(LocalizationUtils::GetLocaleByTerm("CharacterPortfo/SkillLVUp_Desc_End_CurReset"),
                             "<color=orange>" + LocalizationUtils::GetCharacterSkillName(kept) + "</color>")
            : LocalizationUtils::GetLocaleByTerm("CharacterPortfo/SkillLVUp_Desc_End_AllReset");
  (void)ViewController::ShowPopupView(ViewIdentifier::GeneralShortMessage_PopupView,
                                      GeneralShortMessage_PopupView::GeneralShortMessage_PopupView_Data{message});
}

DEFINE_DESCRIPTION(CP_Respec::BtnAndImage)
DEFINE_DESCRIPTION(CP_Respec)
