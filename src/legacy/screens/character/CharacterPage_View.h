// The first generation's character page (view 9): the owned characters in a carousel of head icons, and the
// chosen one on three tabs: "Physique" (portrait, figure, stars, description, stats with the worn gear's
// bonuses, level and the four gear slots), "Skill" (its skills and passives) and "Mind" (the gear panel).
// It reads the current player state and the character table; the purse counts up to the first-generation
// profile's coins and crystals.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/constants/PlayfabConstants.h"
#include "platform/async/Routine.h"
#include "platform/scene/Call.h"
#include "platform/ui/lists/Carousel.h"
#include "views/framework/View.h"

class ButtonEx;
class GearCellUI;
class NumberTextAnimation;
namespace engine {
class Animator;
class SkeletonGraphic;
}  // namespace engine
namespace engine::ui {
class Button;
class Graphic;
class Image;
class Label;
class ScrollArea;
class Toggle;
}  // namespace engine::ui
namespace Ulmar::Korvex::PlayfabPlayer {
class Character;
class Gear;
}  // namespace Ulmar::Korvex::PlayfabPlayer

namespace legacy {

class CharacterPage_View;
class CharacterPageGear;
class CharacterPageSkill;

// One carousel item: the character and its head icon.
struct CharacterPageItemData {
  CharacterPageItemData() = default;
  CharacterPageItemData(std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Character> charData, std::string charImg)
      : charData(std::move(charData)), charImg(std::move(charImg)) {}
  std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Character> charData;
  std::string charImg;
};

struct CharacterPageScrollViewContext {
  int SelectedIndex = -1;
  std::function<void(int, class CharacterPageScrollViewCell*)> OnCellClicked;
};

// The carousel of owned characters: a tap selects and scrolls to a cell, a drag snaps to one; each step
// across an item plays "Scroll".
class CharacterPageScrollView : public engine::ui::Carousel {
 public:
  void Initialize();
  void UpdateSelection(int index);
  void UpdatePosition(float position);
  void UpdateData(std::vector<CharacterPageItemData> items);
  void OnSelectionChanged(std::function<void(int)> callback) { onSelectionChanged = std::move(callback); }
  void SelectCell(int index, CharacterPageScrollViewCell* selectedCell);
  void OnCellSelected(CharacterPageScrollViewCell* selectedCell);

  std::function<void(int)> onSelectionChanged;
  engine::Ref<CharacterPage_View> _view;

  DESCRIBE(CharacterPageScrollView, engine::ui::Carousel)

 protected:
  void OnDestroy() override;

 private:
  bool initialized_ = false;
  float lastPosition_ = 0;
};

class CharacterPageScrollViewCell : public engine::ui::RecycledCell {
 public:
  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::ui::Image> _charImg;
  engine::Ref<engine::ui::Button> _button;
  engine::Ref<engine::ui::Label> _lvText;
  engine::Ref<engine::ui::CanvasGroup> _canvasGroup, _onOffCanvasGroup;
  std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Character> _charData;
  engine::Ref<CharacterPage_View> _view;
  float currentPosition = 0;

  void Initialize() override;
  void UpdateContent(int index) override;
  void UpdatePosition(float position) override;

  DESCRIBE(CharacterPageScrollViewCell, engine::ui::RecycledCell, _animator, _charImg, _button, _lvText, _canvasGroup,
           _onOffCanvasGroup)

 protected:
  void OnEnable() override;
};

// The "Physique" tab.
class CharacterPageMain : public engine::Component {
 public:
  using Character = Ulmar::Korvex::PlayfabPlayer::Character;

  engine::Ref<engine::Node> spineRoot;
  std::vector<engine::Ref<engine::ui::Graphic>> _charRarityImgList;
  engine::Ref<engine::ui::Label> _charDescText;
  engine::Ref<engine::ui::ScrollArea> _charDescSrollRect;
  engine::Ref<NumberTextAnimation> _charHpText, _charAtkText, _charSpdText, _charCritRateText, _charCritDmgText;
  engine::Ref<NumberTextAnimation> _buffHpText, _buffAtkText, _buffSpdText, _buffCritRateText, _buffCritDmgText;
  engine::Ref<NumberTextAnimation> _charLvText, _charLvMaxText, _charNextExpText;
  engine::Ref<engine::ui::Image> _charExpBar;
  engine::Ref<ButtonEx> _addExpButton, setLobbyBtn;
  engine::Ref<GearCellUI> _cupGearUI, _swordGearUI, _staffGearUI, _coinGearUI;
  engine::Ref<engine::Node> _cupGearOff, _swordGearOff, _staffGearOff, _coinGearOff;

  engine::Ref<engine::SkeletonGraphic> charSpine;
  engine::Ref<CharacterPage_View> _view;
  int _spineCharId = -1;
  std::shared_ptr<Character> charData;

  void UpdateCharacter(const std::string& charId, bool skipExpBarUpdate);
  void UpdateCharacter(bool skipExpBarUpdate);
  void UpdateCharRarity();
  void UpdateGears(const Character& charData);
  void UpdateSpine(const std::string& charId);
  void DoExpBarAnimation(int oldExp, int newExp, int oldLv, int newLv);
  void PreAnimationSetup();
  void PlayShowAnimation();
  void PlayDismissAnimation();
  // Plays the click; the page has no way into the growth views.
  void AddExp_OnClick();
  void MainPageGearOnClick(GearCellUI* gearUI);
  void MainPageEmptyGearOnClick(int index);
  void SetLobbyButtonOnClick();

  // The gear bonuses shown, by stat: HP, ATK, SPD, crit rate and crit damage (fractions as the gear holds them).
  struct Bonuses {
    float hp = 0, atk = 0, spd = 0, critRate = 0, critDmg = 0;
  };
  static Bonuses SumGearBonuses(const Character& charData);

  DESCRIBE(CharacterPageMain, engine::Component, spineRoot, _charRarityImgList, _charDescText, _charDescSrollRect,
           _charHpText, _charAtkText, _charSpdText, _charCritRateText, _charCritDmgText, _buffHpText, _buffAtkText,
           _buffSpdText, _buffCritRateText, _buffCritDmgText, _charLvText, _charLvMaxText, _charNextExpText,
           _charExpBar, _addExpButton, setLobbyBtn, _cupGearUI, _swordGearUI, _staffGearUI, _coinGearUI, _cupGearOff,
           _swordGearOff, _staffGearOff, _coinGearOff)
  OPERATIONS(CharacterPageMain, AddExp_OnClick, SetLobbyButtonOnClick)

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  engine::Routine ExpBarAnimation(int oldExp, int newExp, int oldLv, int newLv);
  void BindGearSlot(GearCellUI* cell, engine::Node* off, int index);
  engine::RoutineId _expBarAnimation = 0;
  bool started_ = false;
};

class CharacterPage_View : public AnimationView {
 public:
  using GearType = Ulmar::Korvex::PlayfabConstants::GearType;

  static inline engine::Ref<CharacterPage_View> instance;

  engine::Ref<NumberTextAnimation> playerCrystalTextAnim, playerCoinTextAnim;
  engine::Ref<CharacterPageScrollView> _charPageScrollView;
  engine::Ref<engine::ui::Image> _charImgMask, _charImg;
  engine::Ref<engine::ui::Label> _charNameText, _charIdText;
  engine::Ref<engine::Node> _colorGroupObj, _categoryObj;
  std::vector<engine::Ref<engine::ui::Toggle>> _categoryToggles;
  engine::Ref<engine::Animator> _charMaskAnimator;
  engine::Ref<CharacterPageMain> charPageMain;
  engine::Ref<CharacterPageSkill> charPageSkill;
  engine::Ref<CharacterPageGear> charPageGear;
  engine::Ref<engine::Node> charPageScrollViewBgRectTF;

  int selectedCharId = -1;
  GearType forceUpdateGearTabType = GearType::chalice;
  int lastIndex = -1;
  int itemsCount = -1;
  engine::Ref<engine::ui::Toggle> _curSelectedToggle;
  bool _ignoreSameToggle = false;
  bool _excludeSpecificAnim = false;

  void OnAwake() override;
  void Setup(ViewData obj = {}) override;
  void BackButtonClick() override;
  void HomeButtonOnClick() override;
  void PreAnimatonSetup() override;
  void PlayShowAnimation() override;
  void PlayDismissAnimation() override;

  void OnSelectionChanged(int index);
  void ForceCategoryUpdate(const std::string& name, GearType gearTabType);
  void CategoryToggleChanged(engine::ui::Toggle* toggle);
  void UpdateCategoryContent(engine::ui::Toggle* toggle);
  void UpdateCharacter(int charId, bool forceUpdate);
  void UpdateCharScrollView();
  void UpdateCurrency();
  void HideSpecificObjectsInGearLevelUp();
  void UnhideSpecificObjectsInGearLevelUp();
  // The tab's name ("Physique", "Skill", "Mind"); empty without one.
  std::string CurrentTabName() const;

  DESCRIBE(CharacterPage_View, AnimationView, playerCrystalTextAnim, playerCoinTextAnim, _charPageScrollView,
           _charImgMask, _charImg, _charNameText, _charIdText, _colorGroupObj, _categoryObj, _categoryToggles,
           _charMaskAnimator, charPageMain, charPageSkill, charPageGear, charPageScrollViewBgRectTF)
  VIEW_INFO(CharacterPage_View, ViewIdentifier::CharacterPage_View, "CharacterPage_View")

 private:
  std::vector<CharacterPageItemData> Items() const;
  void ReplayMask(float direction, float from);
  void FadeName(float from, float to);
  void BindToggles();
  bool togglesBound_ = false;
};

// The number after the last "_" of an id ("Char_7" is 7); -1 without one.
int CharacterNumber(const std::string& id);

}  // namespace legacy
