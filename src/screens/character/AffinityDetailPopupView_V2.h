// The affinity popup (2026): one block per affiliation of a character, with the partners' head icons and the
// affiliation skill's name and description. Opened from the portfolio and from team formation for a
// character with at least one affiliation.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/constants/PlayfabConstants.h"
#include "platform/async/Task.h"
#include "platform/scene/Component.h"
#include "rules/presentation/SharedAssets.h"
#include "views/framework/View.h"

namespace Data {
class CharacterData;
}
namespace engine::ui {
class Button;
class Image;
class Label;
}  // namespace engine::ui

// One partner of an affiliation: a character, or a force colour.
struct AffinityDetailPopupItemData {
  std::optional<std::string> charId;
  Ulmar::Korvex::PlayfabConstants::ForceColor forceColor = Ulmar::Korvex::PlayfabConstants::ForceColor::None;
};

// One header icon of a block: the partner's head, or the colour's flag.
class AffinityDetailPopupItemHeaderIconController : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> imgHeadIcon;
  // The shared character sprites, whose colour-name pictures show a colour entry.
  const CharacterSharedAssets* characterSharedAssets = &CharacterSharedAssets::Shared();
  // Starts the icon's load and returns at once.
  void InitItem(const AffinityDetailPopupItemData& itemData);
  DESCRIBE(AffinityDetailPopupItemHeaderIconController, engine::Component, imgHeadIcon)

 private:
  engine::Task<void> LoadHeadIcon(std::string charId);
};

// One affiliation: its partners' icons (up to three) and its skill's name and description.
class AffinityDetailPopupItemController : public engine::Component {
 public:
  engine::Ref<engine::ui::Label> txtSkillName, txtSkillDesc;
  // The block's header icons, listed in the template; used up to the third.
  std::vector<engine::Ref<AffinityDetailPopupItemHeaderIconController>> controllers;
  void InitItem(const std::vector<AffinityDetailPopupItemData>& datas);
  DESCRIBE(AffinityDetailPopupItemController, engine::Component, txtSkillName, txtSkillDesc, controllers)
};

class AffinityDetailPopupView_V2 : public View {
 public:
  engine::Ref<engine::Node> skillContent;
  std::string itemTemplate = "views/character/AffinityBlock";

  engine::Task<void> SetupAsync(ViewData obj) override;
  void InitPopup(const std::shared_ptr<Data::CharacterData>& characterData);
  void BackButtonClick() override;
  // The partners named by one condition target.
  static std::vector<AffinityDetailPopupItemData> ParseTarget(const std::string& conditionTarget);
  const std::vector<engine::Ref<AffinityDetailPopupItemController>>& Blocks() const { return blocks_; }

  DESCRIBE(AffinityDetailPopupView_V2, View, skillContent, itemTemplate)
  VIEW_INFO(AffinityDetailPopupView_V2, ViewIdentifier::AffinityDetailPopupView_V2, "AffinityDetailPopupView_V2")

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<engine::Ref<AffinityDetailPopupItemController>> blocks_;
};

// A row of the older in-page affinity panel: the condition's head icon, the affiliation's name and text.
class CP_AffinitySlot : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> charImg;
  engine::Ref<engine::ui::Label> descText, skillNameText;
  std::string charID;
  // Starts the icon's load and returns at once.
  void AffinitySlotSetUP(std::string conditionTarget, std::string skillName, std::string desc);
  DESCRIBE(CP_AffinitySlot, engine::Component, charImg, descText, skillNameText)

 private:
  engine::Task<void> FillSlot(std::string skillName, std::string desc);
};

// The older in-page affinity panel that the portfolio's layout carries: one row per affiliation with a target.
// The portfolio opens popup 2026 instead; nothing runs this panel's set-up.
class CP_AffinityDetailPopup : public engine::Component {
 public:
  engine::Ref<engine::Node> slotTemple, slotParent;
  engine::Ref<engine::ui::Button> closeBtn;
  std::vector<engine::Ref<CP_AffinitySlot>> slotList;
  void AffinityDetailSetup(const std::shared_ptr<Data::CharacterData>& charData);
  DESCRIBE(CP_AffinityDetailPopup, engine::Component, slotTemple, slotParent, closeBtn)

 protected:
  void OnEnable() override;
};
