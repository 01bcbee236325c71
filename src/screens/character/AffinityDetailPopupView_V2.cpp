/*
 * Shows a character's affiliations, in the popup and in an older panel. In the popup, SetupAsync
 * takes the character out of the view data and InitPopup makes one block for each affiliation with
 * a target; ParseTarget splits that target into partners, and the block hands each one to an icon.
 * Head icons load on their own after the block has been filled, so they may appear later than the
 * texts. The older panel instead treats a whole target as one character id and uses its hidden
 * rows again before making new ones.
 */
#include "screens/character/AffinityDetailPopupView_V2.h"

#include <cstdio>

#include "app/assets/AssetManager.h"
#include "app/start/MainGameManager.h"
#include "core/character/CharacterData.h"
#include "core/helpers/ExList.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Text.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "rules/character/CharacterUtils.h"
#include "views/framework/ViewController.h"
#include "views/localization/LocalizationUtils.h"

using PC = Ulmar::Korvex::PlayfabConstants;

namespace {
// The block stops here even when its target names more partners or its template lists more icons.
constexpr size_t MostIcons = 3;

// "Red" and "Force_Red" both name the red force.
PC::ForceColor ColourOf(std::string_view entry) {
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  // "Force_Red" loses its six characters and becomes "Red". The comparison is case-sensitive, and
  // an unknown name gives None.
  if (entry.rfind("Force_", 0) == 0) entry.remove_prefix(6);
  if (entry == "Red") return PC::ForceColor::Red;
  if (entry == "Blue") return PC::ForceColor::Blue;
  if (entry == "Green") return PC::ForceColor::Green;
  if (entry == "Yellow") return PC::ForceColor::Yellow;
  if (entry == "Purple") return PC::ForceColor::Purple;
  return PC::ForceColor::None;
}
}  // namespace

// A character id takes precedence: forceColor is looked at only when there is none.
void AffinityDetailPopupItemHeaderIconController::InitItem(const AffinityDetailPopupItemData& itemData) {
  if (!imgHeadIcon) return;
  if (itemData.charId) {
    (void)LoadHeadIcon(*itemData.charId);
    return;
  }
  // A colour entry shows its colour's name picture.
  if (!characterSharedAssets) return;
  const CharacterSharedAssets& shared = *characterSharedAssets;
  // The starting choice, kept for None and for any colour without a case below.
  const std::string* sprite = &shared.affinityColorNameNA;
  switch (itemData.forceColor) {
    case PC::ForceColor::Red:
      sprite = &shared.affinityColorNameRed;
      break;
    case PC::ForceColor::Blue:
      sprite = &shared.affinityColorNameBlue;
      break;
    case PC::ForceColor::Green:
      sprite = &shared.affinityColorNameGreen;
      break;
    case PC::ForceColor::Yellow:
      sprite = &shared.affinityColorNameYellow;
      break;
    case PC::ForceColor::Purple:
      sprite = &shared.affinityColorNamePurple;
      break;
    default:
      break;
  }
  imgHeadIcon->sprite = *sprite;
}

// The partner's head icon from the asset manager; a missing one keeps the sprite shown before.
engine::Task<void> AffinityDetailPopupItemHeaderIconController::LoadHeadIcon(std::string charId) {
  // The id is a copy because InitItem does not wait for the load, and the list it came from is a
  // temporary of InitPopup that is gone when the load resumes.
  AssetManager* assets = AssetManager::Instance();
  if (!assets) co_return;
  engine::Ref<AffinityDetailPopupItemHeaderIconController> self(this);
  const std::optional<engine::Sprite> head = co_await assets->GetCharacterHeadIconSprite(charId, "0");
  // The component or its image may have been destroyed during the wait.
  if (!self || !imgHeadIcon || !head) co_return;
  imgHeadIcon->SetSprite(*head);
}

void AffinityDetailPopupItemController::InitItem(const std::vector<AffinityDetailPopupItemData>& datas) {
  // Three limits hold at once. Five partners with four icons show three; two partners with three
  // icons fill two and leave the third as the template has it.
  for (size_t i = 0; i < datas.size() && i < MostIcons && i < controllers.size(); ++i) {
    const auto& entry = datas[i];
    if (entry.charId) {
      // The text keys use a number of at least three digits, so "45" is padded to "045" and gives
      // "char_045_Affiliation_Desc".
      std::string number = CharacterUtils::GetNumericalPartOfCharacterId(*entry.charId);
      while (number.size() < 3) number.insert(number.begin(), '0');
      // Every partner names the same texts, keyed by the partner's number; the last one shown wins.
      if (txtSkillDesc)
        txtSkillDesc->SetText(LocalizationUtils::GetCharacterSkillDesc("char_" + number + "_Affiliation_Desc"));
      if (txtSkillName)
        txtSkillName->SetText(LocalizationUtils::GetCharacterSkillDesc("char_" + number + "_Affiliation_Name"));
    }
    // Tested after the texts are set, so a gap in the icon list does not cost the block its name
    // and description.
    AffinityDetailPopupItemHeaderIconController* icon = controllers[i].Get();
    if (!icon) continue;
    icon->InitItem(entry);
    // Icons may be switched off in the template; those that received an entry are switched on.
    icon->GetNode()->SetActive(true);
  }
}

// Keeps the order of the target, which decides the icon each partner gets. "Char_045,Force_Red"
// gives the id "Char_045" and then the colour red.
std::vector<AffinityDetailPopupItemData> AffinityDetailPopupView_V2::ParseTarget(const std::string& conditionTarget) {
  std::vector<AffinityDetailPopupItemData> entries;
  for (std::string_view entry : engine::Split(conditionTarget, ',')) {
    AffinityDetailPopupItemData data;
    // Without an underscore, find gives npos and the whole entry is taken, so "Red" goes on to the
    // colour branch.
    const auto first = entry.substr(0, entry.find('_'));
    if (first == "Char" || first == "char") {
      // The full entry is kept, prefix included, and copied because entry is only a view.
      data.charId = std::string(entry);
    } else {
      data.forceColor = ColourOf(entry);
    }
    entries.push_back(std::move(data));
  }
  return entries;
}

// Paused while the popup lives. OnDestroy holds the matching resume, so the two must stay a pair.
void AffinityDetailPopupView_V2::Start() {
  if (auto* game = MainGameManager::Instance()) game->PauseSpineAnimation();
}

void AffinityDetailPopupView_V2::OnDestroy() {
  if (auto* game = MainGameManager::Instance()) game->ResumeSpineAnimation();
  View::OnDestroy();
}

engine::Task<void> AffinityDetailPopupView_V2::SetupAsync(ViewData obj) {
  // The pointer form of any_cast gives null for another type instead of throwing, and the popup
  // then stays without blocks. The character must be read before obj is moved into the base
  // set-up.
  if (const auto* character = std::any_cast<std::shared_ptr<Data::CharacterData>>(&obj)) InitPopup(*character);
  co_await View::SetupAsync(std::move(obj));
}

void AffinityDetailPopupView_V2::InitPopup(const std::shared_ptr<Data::CharacterData>& characterData) {
  if (!characterData) return;
  const auto prototype = engine::Template::Find(itemTemplate);
  // Without a template or a parent node no block can be made, and the popup opens empty.
  if (!prototype || !skillContent) return;
  for (const auto& affiliation : characterData->affiliations()) {
    // An affiliation without a target has no partner to show.
    if (affiliation.conditionTarget.empty()) continue;
    engine::Node* node = prototype->Instantiate(skillContent.Get());
    auto* block = node->GetComponent<AffinityDetailPopupItemController>();
    if (!block) continue;
    block->InitItem(ParseTarget(affiliation.conditionTarget));
    blocks_.push_back(block);
  }
}

void AffinityDetailPopupView_V2::BackButtonClick() {
  ViewController::ClosePopupView(ViewIdentifier::AffinityDetailPopupView_V2);
}

// ---- The older in-page panel -----------------------------------------------------------------------------------

void CP_AffinitySlot::AffinitySlotSetUP(std::string conditionTarget, std::string skillName, std::string desc) {
  // Stored first, because FillSlot reads the id from the member and not from a parameter.
  charID = std::move(conditionTarget);
  (void)FillSlot(std::move(skillName), std::move(desc));
}

engine::Task<void> CP_AffinitySlot::FillSlot(std::string skillName, std::string desc) {
  engine::Ref<CP_AffinitySlot> self(this);
  std::optional<engine::Sprite> head;
  // head stays empty without an asset manager, and the texts below are still filled.
  if (AssetManager* assets = AssetManager::Instance()) head = co_await assets->GetCharacterHeadIconSprite(charID, "0");
  if (!self) co_return;
  if (charImg) {
    if (head) {
      // The image turns about the sprite's own pivot (sprite pivots count from the top-left).
      charImg->SetSprite(*head);
      // The rect's pivot counts from the bottom, so y is turned round: a sprite pivot of (0.5,
      // 0.25) becomes (0.5, 0.75).
      engine::ui::RectOf(charImg->GetNode())->SetPivot({head->pivot.x, 1 - head->pivot.y});
    }
    // Done after the pivot is set, as the anchored position places the pivot point.
    engine::ui::RectOf(charImg->GetNode())->SetAnchoredPosition({0, 0});
  }
  if (skillNameText) skillNameText->SetText(skillName);
  if (descText) descText->SetText(desc);
}

void CP_AffinityDetailPopup::AffinityDetailSetup(const std::shared_ptr<Data::CharacterData>& charData) {
  // Hiding the rows first frees them for use again below, and rows beyond the new count stay
  // hidden. A null character therefore leaves an empty panel.
  for (const auto& slot : slotList) {
    if (slot) slot->GetNode()->SetActive(false);
  }
  if (!charData) return;
  char number[16];
  // The key comes from the character itself, not from the partner as in the popup: number 45 gives
  // "char_045_Affiliation_Name". Every row shows the same two texts.
  std::snprintf(number, sizeof number, "%03d", charData->characterNumID);
  const std::string name =
      LocalizationUtils::GetCharacterSkillDesc("char_" + std::string(number) + "_Affiliation_Name");
  const std::string desc =
      LocalizationUtils::GetCharacterSkillDesc("char_" + std::string(number) + "_Affiliation_Desc");
  for (const auto& affiliation : charData->affiliations()) {
    if (affiliation.conditionTarget.empty()) continue;
    CP_AffinitySlot* row = nullptr;
    // A hidden row is taken first, and the template is copied only when none is free.
    if (!ExList::TryGetDisable(slotList, row)) {
      if (!slotTemple) continue;
      row = ExList::initObject(slotList, slotTemple.Get(), slotParent.Get());
      if (!row) continue;
      row->GetNode()->localPosition = {0, 0, 0};
      row->GetNode()->localScale = {1, 1, 1};
    }
    row->AffinitySlotSetUP(affiliation.conditionTarget, name, desc);
    // Switching the row on also takes it out of the hidden ones, so the next affiliation does not
    // pick it again.
    row->GetNode()->SetActive(true);
  }
  // Closing hides the panel and keeps its rows for the next set-up.
  if (closeBtn) closeBtn->clicked.Add(this, [this] { GetNode()->SetActive(false); });
}

// The rows are laid out again a moment after the panel shows.
void CP_AffinityDetailPopup::OnEnable() {
  engine::Ref<CP_AffinityDetailPopup> self(this);
  // The panel may be destroyed within the 0.05 seconds, so both it and the row parent are tested
  // when the delay ends.
  engine::Scheduler::Main().Delay(this, 0.05, [self] {
    if (self && self->slotParent) engine::ui::UiSystem::Main().RebuildNow(engine::ui::RectOf(self->slotParent.Get()));
  });
}

DEFINE_DESCRIPTION(CP_AffinitySlot)
DEFINE_DESCRIPTION(CP_AffinityDetailPopup)
DEFINE_DESCRIPTION(AffinityDetailPopupItemHeaderIconController)
DEFINE_DESCRIPTION(AffinityDetailPopupItemController)
DEFINE_DESCRIPTION(AffinityDetailPopupView_V2)
