#include "screens/character/AffinityDetailPopupView_V2.h"

#include <cstdio>

#include "app/start/MainGameManager.h"
#include "core/character/CharacterData.h"
#include "platform/base/Text.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "rules/character/CharacterUtils.h"
#include "screens/ScreenArt.h"
#include "screens/character/PortfolioWidgets.h"
#include "views/framework/ViewController.h"
#include "views/localization/LocalizationUtils.h"

using PC = Ulmar::Korvex::PlayfabConstants;

namespace {
constexpr size_t MostIcons = 3;

// "Red" and "Force_Red" both name the red force.
PC::ForceColor ColourOf(std::string_view entry) {
  if (entry.rfind("Force_", 0) == 0) entry.remove_prefix(6);
  if (entry == "Red") return PC::ForceColor::Red;
  if (entry == "Blue") return PC::ForceColor::Blue;
  if (entry == "Green") return PC::ForceColor::Green;
  if (entry == "Yellow") return PC::ForceColor::Yellow;
  if (entry == "Purple") return PC::ForceColor::Purple;
  return PC::ForceColor::None;
}
}  // namespace

void AffinityDetailPopupItemHeaderIconController::InitItem(const AffinityDetailPopupItemData& itemData) {
  if (!imgHeadIcon) return;
  // A colour entry shows its colour's flag.
  const std::string sprite =
      itemData.charId ? ScreenArt::CharacterHeadIcon(*itemData.charId) : CharacterArt::ForceIcon(itemData.forceColor);
  if (!sprite.empty()) imgHeadIcon->sprite = sprite;
}

std::vector<AffinityDetailPopupItemHeaderIconController*> AffinityDetailPopupItemController::controllers() const {
  std::vector<AffinityDetailPopupItemHeaderIconController*> found;
  if (!icons) return found;
  for (const auto& child : icons->Children()) {
    if (auto* icon = child->GetComponent<AffinityDetailPopupItemHeaderIconController>()) found.push_back(icon);
  }
  return found;
}

void AffinityDetailPopupItemController::InitItem(const std::vector<AffinityDetailPopupItemData>& datas) {
  const auto icons = controllers();
  for (auto* icon : icons) icon->GetNode()->SetActive(false);
  size_t shown = 0;
  for (size_t i = 0; i < datas.size() && i < MostIcons && shown < icons.size(); ++i) {
    const auto& entry = datas[i];
    if (entry.charId) {
      std::string number = CharacterUtils::GetNumericalPartOfCharacterId(*entry.charId);
      while (!number.empty() && number.size() < 3) number.insert(number.begin(), '0');
      // Every partner names the same texts, keyed by the partner's number; the last one shown wins.
      if (txtSkillDesc)
        txtSkillDesc->SetText(LocalizationUtils::GetCharacterSkillDesc("char_" + number + "_Affiliation_Desc"));
      if (txtSkillName)
        txtSkillName->SetText(LocalizationUtils::GetCharacterSkillDesc("char_" + number + "_Affiliation_Name"));
    }
    icons[shown]->InitItem(entry);
    icons[shown]->GetNode()->SetActive(true);
    ++shown;
  }
}

std::vector<AffinityDetailPopupItemData> AffinityDetailPopupView_V2::ParseTarget(const std::string& conditionTarget) {
  std::vector<AffinityDetailPopupItemData> entries;
  for (std::string_view entry : engine::Split(conditionTarget, ',')) {
    AffinityDetailPopupItemData data;
    const auto first = entry.substr(0, entry.find('_'));
    if (first == "Char" || first == "char") {
      data.charId = std::string(entry);
    } else {
      data.forceColor = ColourOf(entry);
    }
    entries.push_back(std::move(data));
  }
  return entries;
}

void AffinityDetailPopupView_V2::Start() {
  if (auto* game = MainGameManager::Instance()) {
    game->PauseSpineAnimation();
    paused_ = true;
  }
}

void AffinityDetailPopupView_V2::OnDestroy() {
  if (auto* game = MainGameManager::Instance(); game && paused_) game->ResumeSpineAnimation();
  paused_ = false;
  View::OnDestroy();
}

engine::Task<void> AffinityDetailPopupView_V2::SetupAsync(ViewData obj) {
  if (const auto* character = std::any_cast<std::shared_ptr<Data::CharacterData>>(&obj)) InitPopup(*character);
  co_await View::SetupAsync(std::move(obj));
}

void AffinityDetailPopupView_V2::InitPopup(const std::shared_ptr<Data::CharacterData>& characterData) {
  if (!characterData) return;
  const auto prototype = engine::Template::Find(itemTemplate);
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

DEFINE_DESCRIPTION(AffinityDetailPopupItemHeaderIconController)
DEFINE_DESCRIPTION(AffinityDetailPopupItemController)
DEFINE_DESCRIPTION(AffinityDetailPopupView_V2)
