// A formation cell of the team screen, one per team position: the character's content with its drag handle,
// the position's gear, and the rarity and break-bar looks. Dragging a character onto another cell exchanges
// the two cells' characters; the gear stays with the positions. The dim list darkens the rest of the screen
// while something is dragged.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/constants/PlayfabConstants.h"
#include "platform/async/Task.h"
#include "platform/input/PointerEvents.h"
#include "platform/render/Color.h"
#include "platform/scene/Call.h"
#include "platform/scene/Component.h"
#include "platform/scene/Vectors.h"
#include "screens/team/TeamDeployTypes.h"
#include "views/widgets/Toggles.h"

namespace Data {
class CharacterData;
}
namespace engine {
class Animator;
}
namespace engine::ui {
class CanvasGroup;
class Image;
class Label;
class RectTransform;
}  // namespace engine::ui
namespace Ulmar::Korvex {
class TD_CharComponent;
class TD_CharIcon;
class TD_CharStatsGroup;
}  // namespace Ulmar::Korvex
class AffinityUI;
class CharacterSharedAssets;
class GeneralBottomButton;
class QvButton;
class RaritySharedAssets;
class CharacterHUD_V2_TenacityV2GroupController;
class CharacterTenacityControl;
class TD_CharDeployContent;
class TD_CharGearGroup;
class TD_CharTeamDeployManager;
class TD_CharTeamDeployCell;

class TD_Dim : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> _dimgImg;
  void SetDim(bool val);
  DESCRIBE(TD_Dim, engine::Component, _dimgImg)
};

class TD_DimHandle : public engine::Component {
 public:
  TD_DimHandle() { dimList.reserve(32); }
  // Overlays that dim on every drag.
  std::vector<engine::Ref<TD_Dim>> fixed_DimList;
  std::vector<engine::Ref<TD_Dim>> dimList;
  void RegisterDimHandle(TD_Dim* dim);
  void Dim();
  void Release();
  DESCRIBE(TD_DimHandle, engine::Component, fixed_DimList)
};

class TD_DragCharDeployButton : public engine::Component,
                                public engine::ui::BeginDragHandler,
                                public engine::ui::DragHandler,
                                public engine::ui::EndDragHandler {
 public:
  engine::Ref<TD_CharDeployContent> m_content;
  bool enableInput = true;
  engine::Ref<engine::Node> m_dragParent;
  // The team editor, taken from its `instance` when the handle first runs.
  engine::Ref<TD_CharTeamDeployManager> deployManager;
  engine::Ref<engine::ui::Image> _img;
  engine::Ref<engine::ui::CanvasGroup> m_canvasGroup;

  void TeamDeployDragBtnSetup(TD_CharDeployContent* content);
  void RenewDragButtonActive(bool active);
  void Toggle(bool activate);
  void SwitchRaycastTarget(bool val);
  void ResetPosition(bool useTween);
  TD_CharDeployContent* content() const { return m_content.Get(); }
  // The image that catches the pointer: the first image among the handle's children, inactive ones included,
  // found on first use.
  engine::ui::Image* img();
  TD_CharTeamDeployCell* cellContainer() const;
  TD_CharTeamDeployCell* m_cellContainer() const { return cellContainer(); }
  engine::Node* m_contentTransform() const;

  void OnBeginDrag(engine::ui::PointerEvent& event) override;
  void OnDrag(engine::ui::PointerEvent& event) override;
  void OnEndDrag(engine::ui::PointerEvent& event) override;

  DESCRIBE(TD_DragCharDeployButton, engine::Component, m_content, enableInput, _img, m_canvasGroup)

 protected:
  void Start() override;

 private:
  engine::Vector2 _offset{0, 0};
  bool dragging_ = false;
};

class TD_CharTeamDeployCell : public engine::Component,
                              public engine::ui::PointerClickHandler,
                              public engine::ui::PointerEnterHandler,
                              public engine::ui::PointerExitHandler,
                              public engine::ui::DropHandler {
 public:
  using PC = Ulmar::Korvex::PlayfabConstants;

  int teamPos = 0;
  engine::Ref<Ulmar::Korvex::TD_CharComponent> emptyCharacterGroup;
  engine::Ref<TD_CharDeployContent> charDeployContent;
  // The cell's anchor object; the cell's operations do not use it.
  engine::Ref<engine::Node> anchorPoint;
  engine::Ref<engine::Node> highlight, LockImage;
  engine::Ref<Ulmar::Korvex::TD_CharComponent> emptyGearBg;
  engine::Ref<TD_CharGearGroup> gearGroup;
  // The break bar of the character shown: a cell per colour, and the emblem with its break count.
  engine::Ref<CharacterTenacityControl> tenacityV2Control;
  engine::Ref<CharacterHUD_V2_TenacityV2GroupController> tenacityV2GroupController;
  engine::Ref<engine::ui::Image> imgRarity, imgDiv, imgSlotDesigbColor, _image;
  engine::Ref<engine::Node> m_contentAnchor;
  std::string sSlotR, sSlotSR, sSlotSSR, sSlotUR, sSlotDefault;
  // The team editor, taken from its `instance`.
  engine::Ref<TD_CharTeamDeployManager> TDManager;
  engine::Ref<engine::Animator> m_animator;
  engine::Color cDivUR = engine::Color::Hex(0xFFFFFF), cDivSSR = engine::Color::Hex(0xFFF49E),
                cDivSR = engine::Color::Hex(0xE1DAFF), cDivR = engine::Color::Hex(0x9DFBFF);
  bool isOverride = false;
  bool isPreset = false;
  // The shared character pictures; the game's shared set unless one is given.
  const CharacterSharedAssets* characterSharedAssets = nullptr;
  // The overlays a character drag dims on this cell: the whole cell of a preset teammate, else its content.
  engine::Ref<TD_Dim> dimAllImg, dimContentImg;

  const std::shared_ptr<Data::CharacterData>& characterData() const { return m_characterData; }
  engine::Node* contentAnchor() const { return m_contentAnchor.Get(); }
  bool characterExist() const { return m_characterData != nullptr; }

  void InitDeployUICell(int pos, bool isOverride, bool isPreset);
  void CharTeamDeployUISetup(std::shared_ptr<Data::CharacterData> model, int pos, bool isOverride, bool isPreset);
  void UpdateData(std::shared_ptr<Data::CharacterData> model);
  void ChangeDeployContent(TeamDeployCellContentType type);
  void ToggleCharacter();
  void TriggerShowAnimation(bool isActive);
  void ToggleHightLight(bool val);
  void SwitchDragBtn(bool val);
  void SetSwappable(bool val);
  void SetSlotSprite(PC::Rarity rarity);
  engine::Color GetDivColor(PC::Rarity rarity) const;
  void RefreshView();
  // Exchanges the characters of two cells; flags, positions and gear stay.
  void Swap(TD_CharTeamDeployCell* other);

  void OnPointerClick(engine::ui::PointerEvent& event) override;
  void OnPointerEnter(engine::ui::PointerEvent& event) override;
  void OnPointerExit(engine::ui::PointerEvent& event) override;
  void OnDrop(engine::ui::PointerEvent& event) override;

  DESCRIBE(TD_CharTeamDeployCell, engine::Component, teamPos, emptyCharacterGroup, charDeployContent, anchorPoint,
           highlight, LockImage, emptyGearBg, gearGroup, tenacityV2Control, tenacityV2GroupController, imgRarity,
           imgDiv, imgSlotDesigbColor, _image, m_contentAnchor, sSlotR, sSlotSR, sSlotSSR, sSlotUR, sSlotDefault,
           m_animator, cDivUR, cDivSSR, cDivSR, cDivR, dimAllImg, dimContentImg)

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  std::shared_ptr<Data::CharacterData> m_characterData;
};

// The support slot group that a cell shows under the Support tab; the cell shows and hides it, and it has no
// behaviour of its own.
class TD_CharSupportGroup : public engine::Component {
 public:
  DESCRIBE(TD_CharSupportGroup, engine::Component)
};

// A picker cell's state marks, set in the template; it has no behaviour of its own.
class TD_CharSelectState : public engine::Component {
 public:
  engine::Ref<engine::ui::Label> stateText;
  engine::Ref<engine::ui::Image> blockImg;
  engine::Ref<engine::Node> multiSelectObj;
  engine::Ref<engine::ui::Label> multiSelectText;
  DESCRIBE(TD_CharSelectState, engine::Component, stateText, blockImg, multiSelectObj, multiSelectText)
};

// Which of a cell's contents shows: the line-up card, the affiliation strip, the support slot or the stat
// overlay; and the character's card.
class TD_CharDeployContent : public engine::Component {
 public:
  using PC = Ulmar::Korvex::PlayfabConstants;

  engine::Ref<Ulmar::Korvex::TD_CharComponent> lineUpGroup;
  engine::Ref<Ulmar::Korvex::TD_CharStatsGroup> statsGroup;
  engine::Ref<AffinityUI> allifiationGroup;
  engine::Ref<TD_CharSupportGroup> supportGroup;
  // The breakthrough stars.
  engine::Ref<ToggleGroupCtrl> limitBreakGroup;
  // Images tinted with the rarity colour, and the rarity frames of the card and of the affiliation strip.
  std::vector<engine::Ref<engine::ui::Image>> rairtyImg;
  engine::Ref<engine::ui::Image> rarityGlow, imgAffinityRarityGlow;
  // The shared rarity pictures and colours; the game's shared set unless one is given.
  const RaritySharedAssets* raritySharedAssets = nullptr;
  engine::Ref<engine::ui::Label> lvText;
  engine::Ref<Ulmar::Korvex::TD_CharIcon> m_charIcon;
  // The class icon with its caption.
  engine::Ref<engine::ui::Image> imgClass;
  engine::Ref<TD_DragCharDeployButton> dragDeployBtn;
  engine::Ref<engine::ui::Image> highlightImg;
  engine::Ref<engine::ui::CanvasGroup> m_canvasGroup;
  engine::Ref<TD_CharTeamDeployCell> m_deployCell;
  int curTeamPos = -1;
  bool isLocked = false;

  void CharContentSetup(TD_CharTeamDeployCell* deployCell, std::shared_ptr<Data::CharacterData> data, int pos,
                        bool locked);
  // Fills the card from a character; its pictures arrive after their loads, then the affiliation strip.
  engine::Task<void> UpdateCharacterData(std::shared_ptr<Data::CharacterData> data);
  void Toggle(bool activate);
  void ToggleDragging(bool enabled);
  void ChangeDeployContent(TeamDeployCellContentType state);
  void SwitchHighlight(bool val);
  void ForceActivateCharacter();
  // Opens the affiliation details of the cell's character, when it has any affiliation.
  void ShowAffinityDetail();
  TD_CharTeamDeployCell* deployCell() const { return m_deployCell.Get(); }
  // The character of the owning cell, or none.
  std::shared_ptr<Data::CharacterData> m_characterData() const;

  DESCRIBE(TD_CharDeployContent, engine::Component, lineUpGroup, statsGroup, allifiationGroup, supportGroup,
           limitBreakGroup, rairtyImg, rarityGlow, imgAffinityRarityGlow, lvText, m_charIcon, imgClass, dragDeployBtn,
           highlightImg, m_canvasGroup)
  OPERATIONS(TD_CharDeployContent, ShowAffinityDetail)
};

// The marker of a cell's affiliation content.
class TD_CharAllifiationGroup : public engine::Component {
 public:
  DESCRIBE(TD_CharAllifiationGroup, engine::Component)
};

// The tab bar that switches what every cell shows, and the stats button that lays the stat overlay over them.
class TD_ChangeDeployContentTab : public engine::Component {
 public:
  // Button i selects content type i.
  std::vector<engine::Ref<GeneralBottomButton>> tabBtns;
  engine::Ref<QvButton> statsToggle;
  engine::Ref<engine::ui::Image> imgStatsActiveImg;
  engine::Ref<engine::ui::Label> txtStats;
  engine::Color txtStatsOnColor{0, 0, 0, 1}, txtStatsOffColor{1, 1, 1, 1};
  // Input-blocking dim over the rest of the screen while the overlay is on.
  engine::Ref<engine::Node> goDimTopBgWithRaycastBlocker;
  // While the overlay is on the stats button draws in this layer and order, above the dim.
  std::string statsActiveLayerName = "UI";
  int statsActiveLayer = 150;
  bool isStatsOn = false;
  // The content type the overlay returns to.
  int curTabIdx = 0;

  void DeployContentTabSetup();
  void SwitchCellContent(int contentTypeIndex);
  TD_CharTeamDeployManager* TDManager();

  DESCRIBE(TD_ChangeDeployContentTab, engine::Component, tabBtns, statsToggle, imgStatsActiveImg, txtStats,
           txtStatsOnColor, txtStatsOffColor, goDimTopBgWithRaycastBlocker, statsActiveLayerName, statsActiveLayer)

 private:
  void OnStatsClick();
  void HideStatsTargetGraphic();
  engine::Ref<TD_CharTeamDeployManager> tdManager_;
};
