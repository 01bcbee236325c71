// Four first-generation popups for growing one character: adding experience with upgrade items (view 10), the
// level-up that follows it (view 11), the limit break (view 16) and a card skill's next level (view 28). Each
// fades in through its animator's "FadeIn" state and closes by playing it backwards.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/reflect/JsonTree.h"
#include "platform/reflect/OrderedMap.h"
#include "platform/scene/Call.h"
#include "views/framework/View.h"

class BarEx;
class ButtonEx;
class NumberTextAnimation;
namespace engine {
class Animator;
class ParticleEmitter;
}  // namespace engine
namespace engine::ui {
class Label;
class ScrollArea;
}  // namespace engine::ui
namespace Data {
class CharacterData;
}
namespace Ulmar::Korvex::PlayfabPlayer {
class Character;
}

namespace legacy {

class BaseCardData;
class CharacterPageCardSkillLvUpButton;
class ItemData;
class ItemQuantityIcon;

// What the four share: the fade through the "FadeIn" state and the closing after it.
class CharacterGrowthView : public View {
 public:
  // Takes a grown character record of a growth reply into the player state (the same record object, so the
  // page's views of it follow) and refreshes the character page when it is the main view.
  static void TakeCharacter(const engine::Json& record);

  engine::Ref<engine::Animator> animator;

  void AfterShow() override;
  void FadeIn();
  void FadeOut();
  // The first generation's popup fade: "direction" 1 and "FadeIn" from its start, or -1 from its end.
  static void PlayFade(engine::Animator* animator, bool in);
  virtual void Close();
  // The length of the first clip whose name holds "FadeIn"; 0 without one.
  float FadeSeconds() const;

  DESCRIBE(CharacterGrowthView, View, animator)
};

class CharacterAddExp_View : public CharacterGrowthView {
 public:
  engine::Ref<engine::ui::Label> extraLevelText, currentExpText, extraExpText, coinCostText;
  engine::Ref<BarEx> currentExpBar, extraExpBar;
  engine::Ref<ButtonEx> cancelButton, confirmButton;
  engine::Ref<engine::ui::ScrollArea> scrollRect;
  std::string itemQuantityIconTemplate = "views/legacy/ItemQuantityIcon";

  std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Character> characterData;
  std::vector<std::pair<std::shared_ptr<ItemData>, engine::Ref<ItemQuantityIcon>>> itemIconDict;
  int _oldPreviewExp = 0;
  // The experience the preview may reach: the least that reaches the highest character level.
  int _currentTotalExp = 0;

  void Setup(ViewData obj = {}) override;
  void BackButtonClick() override { Close(); }
  void Reset();
  void OnQuantityUpdate();
  engine::OrderedMap<int, int> AddExp() const;
  // Sends the selection; the reply's character and wallet are taken in, the page is refreshed and, when the
  // level rose, the level-up popup opens above this view.
  void ConfirmOnClick();
  void CancelOnClick() { Close(); }
  int extraExp() const { return _extraExp; }
  int coinCost() const { return _coinCost; }
  // The number of an item giving `exp` each that a remaining experience needs: rounded up, 0 for none left.
  static int UsefulMaximum(int remaining, int exp);

  DESCRIBE(CharacterAddExp_View, CharacterGrowthView, extraLevelText, currentExpText, extraExpText, coinCostText,
           currentExpBar, extraExpBar, cancelButton, confirmButton, scrollRect, itemQuantityIconTemplate)
  VIEW_INFO(CharacterAddExp_View, ViewIdentifier::CharacterAddExp_View, "CharacterAddExp_View")

 private:
  bool _sending = false;
  void SetExtraExp(int value);
  void SetCoinCost(int value);
  void SetConfirm(bool enabled);
  int _extraExp = 0, _previewExp = 0, _coinCost = 0;
};

class CharacterLevelUp_PopupView : public CharacterGrowthView {
 public:
  engine::Ref<engine::ui::Label> oldLevelText, levelMaxText;
  engine::Ref<NumberTextAnimation> newLevelTextAnimation;
  engine::Ref<engine::ParticleEmitter> levelUpVfx;
  int _oldLevel = 0, _newLevel = 0, _levelMax = 0;
  float aniTime = 0;

  void Setup(ViewData obj = {}) override;
  void AfterShow() override;
  void Dismiss(Action onComplete = {}, int32_t nextViewID = ViewIdentifier::NULL_VIEW) override;
  void RandomLevelAnimate();
  void Close() override;

  DESCRIBE(CharacterLevelUp_PopupView, CharacterGrowthView, oldLevelText, levelMaxText, newLevelTextAnimation,
           levelUpVfx)
  OPERATIONS(CharacterLevelUp_PopupView, RandomLevelAnimate, Close)
  VIEW_INFO(CharacterLevelUp_PopupView, ViewIdentifier::CharacterLevelUp_PopupView, "CharacterLevelUp_PopupView")
};

class CharacterLimitBreak_View : public CharacterGrowthView {
 public:
  engine::Ref<engine::ui::Label> levelMaxText, newLevelMaxText;
  engine::Ref<ButtonEx> cancelButton, confirmButton;
  std::shared_ptr<Data::CharacterData> characterData;

  void Setup(ViewData obj = {}) override;
  void BackButtonClick() override { Close(); }
  // Sends the break; the reply's character is taken in, the page refreshed and the view closed.
  void ConfirmOnClick();
  void CancelOnClick() { Close(); }

  DESCRIBE(CharacterLimitBreak_View, CharacterGrowthView, levelMaxText, newLevelMaxText, cancelButton, confirmButton)
  VIEW_INFO(CharacterLimitBreak_View, ViewIdentifier::CharacterLimitBreak_View, "CharacterLimitBreak_View")
};

class CharacterCardLevelUp_View : public CharacterGrowthView {
 public:
  engine::Ref<engine::ui::Label> _skillNameText, _lvValueText, _skillLvUpDescText, _coinCostText;
  engine::Ref<ButtonEx> cancelButton, confirmButton;
  std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Character> _characterData;
  engine::Ref<CharacterPageCardSkillLvUpButton> _lvUpBtn;
  std::shared_ptr<BaseCardData> _cardData;
  int _lv = 0;

  void Setup(ViewData obj = {}) override;
  void BackButtonClick() override { Close(); }
  // Sends the card's next level; the reply's character is taken in, the page refreshed and the view closed.
  void ConfirmOnClick();
  void CancelOnClick() { Close(); }
  // The coins the level costs in the character's table (its currency lines); 0 without one.
  static int CoinCost(const std::string& characterId, const std::string& skillId, int level);

  DESCRIBE(CharacterCardLevelUp_View, CharacterGrowthView, _skillNameText, _lvValueText, _skillLvUpDescText,
           _coinCostText, cancelButton, confirmButton)
  VIEW_INFO(CharacterCardLevelUp_View, ViewIdentifier::CharacterCardLevelUp_View, "CharacterCardLevelUp_View")
};

}  // namespace legacy
