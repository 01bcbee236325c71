// The character page's "Skill" tab: a column of card skills and a column of passives, the chosen one's name,
// description, class marks and one row per level, and the progress of the skill levels raised (a percentage
// and six lit "brains"). The passive record read from JSON, and the older passive panel, are here too.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "legacy/model/CardData.h"
#include "legacy/model/LegacyJson.h"
#include "platform/async/Routine.h"
#include "platform/reflect/JsonTree.h"
#include "platform/reflect/OrderedMap.h"
#include "platform/render/Color.h"
#include "platform/scene/Call.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

// Forward declarations are enough because these types are only named through Ref here; a source
// file that uses their members has to include the full headers.
class ButtonEx;
class NumberTextAnimation;
namespace engine {
class ParticleSystem;
}
namespace engine::ui {
class CanvasGroup;
class Image;
class Label;
class ScrollArea;
}  // namespace engine::ui
namespace Ulmar::Korvex::PlayfabPlayer {
class Character;
}

namespace Data {

class CharacterData;

// The numbers are written out, so reordering the names leaves every value as it is; giving a name
// a new number changes what any stored integer means.
enum class Duty : int32_t { None = 0, Attacker = 1, Defender = 2, Support = 3, Ranger = 4 };

// A passive: stat bonuses, its skill, card enhancements, and what unlocks and activates it.
class PassiveAttribute {
 public:
  // Kept in an optional by PassiveAttribute, so having no requirement at all is distinct from
  // having one whose item map is empty.
  struct ActiveRequirement {
    engine::OrderedMap<int, int> items;
  };
  struct UnlocokRequirement {
    int level = 0;
    int limitBreak = 0;
  };

  PassiveAttribute() = default;
  // Explicit, so a JsonNode passed where a passive is expected does not turn into one silently.
  explicit PassiveAttribute(const legacy::JsonNode& json);

  // Needs a whole CharacterData; the overload below takes two plain numbers, so a caller that
  // holds just the levels can ask the same question.
  bool IsUnlock(const CharacterData& charData) const;
  // The same test on a level and a limit-break level.
  bool IsUnlock(int level, int breakThroughLevel) const;
  bool IsActive(const CharacterData& charData) const;
  std::string GetName() const;
  std::string GetDescription(bool newline) const;
  std::string GetUnlockText() const;
  // The enhancement of a card as decimal text; none when there is none.
  std::optional<std::string> GetCardEnhance(int cardID) const;

  // Bonuses come in pairs, an int for the flat amount and a float for the percentage, and all
  // start at 0, so a default-built passive adds nothing.
  int hp = 0;
  float hpPercent = 0;
  int attack = 0;
  float attackPercent = 0;
  int speed = 0;
  float speedPercent = 0;
  float critChance = 0;
  float critRate = 0;
  // An empty optional means there is no such entry, which differs from holding a JSON null; test
  // it before reading.
  std::optional<engine::Json> skill;
  std::optional<engine::Json> cardEnhance;
  std::optional<ActiveRequirement> activeRequirement;
  std::optional<UnlocokRequirement> unlocokRequirement;
  bool isHide = false;
  std::vector<Duty> dutyList;
  std::string _nameKey, _descKey;
  // The values put into the description's places ("{0:P0}"), when it has them.
  std::vector<float> descValues;
};

}  // namespace Data

namespace legacy {

class CharacterPage_View;
class RewardItemIconObj;

class CharacterPageCardSkillButton : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> _selectedImg;
  engine::Ref<engine::ui::Label> _skillNameText;
  engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
  engine::Ref<ButtonEx> button;
  // Shared ownership keeps the card data alive for as long as the button refers to it, whatever
  // the caller does with its own pointer.
  std::shared_ptr<BaseCardData> cardData;
  // Channels run from 0 to 1: selected text is opaque black, unselected a mid grey (0.625 is about
  // 159 of 255).
  static constexpr engine::Color _textSelectedColor{0, 0, 0, 1};
  static constexpr engine::Color _textUnselectedColor{0.625f, 0.625f, 0.625f, 1};

  // The callback receives the button itself, so one handler can serve the whole column and tell
  // the buttons apart by the pointer. The parameter hides the field cardData, so the field has to
  // be reached through this->. Calling an empty std::function throws std::bad_function_call.
  void Setup(std::shared_ptr<BaseCardData> cardData, bool resetSelected,
             std::function<void(CharacterPageCardSkillButton*)> onClick);
  void Select();
  void UnSelect();
  void OnClick();
  bool selected() const { return _selected; }

  // Lists the widget references alone; cardData and the private state are left out because Setup
  // and the selection calls supply them at run time. A new widget field has to be added here to be
  // described with the rest.
  DESCRIBE(CharacterPageCardSkillButton, engine::Component, _selectedImg, _skillNameText, _canvasGroup, button)

 protected:
  void Awake() override;

 private:
  std::function<void(CharacterPageCardSkillButton*)> _onClick;
  // Held as a member so that the sequence can still be reached after the call that started it has
  // returned.
  engine::SequenceHandle _sequence;
  bool _selected = false;
};

class CharacterPageCardSkillLvUpButton : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> _bgImage;
  engine::Ref<engine::ui::Label> _lvUpDesc, _textIndicator, _lvText, _lvValueText;
  engine::Ref<engine::ui::Image> _colorIndiactorImage, _iconIndicatorImage;
  std::string _unlockedIconSprite, _lockedIconSprite;
  engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
  engine::Ref<ButtonEx> button;
  // The f suffix matters: 87 / 255.f is about 0.341, while 87 / 255 would be integer division and
  // give 0.
  static constexpr engine::Color _colorIndiactorUnlockedColor{87 / 255.f, 1, 0, 1};
  static constexpr engine::Color _colorIndiactorLockedColor{1, 126 / 255.f, 0, 1};
  static constexpr engine::Color _textIndicatorUnlockedColor{44 / 255.f, 120 / 255.f, 13 / 255.f, 1};
  static constexpr engine::Color _textIndicatorLockedColor{0.625f, 0.625f, 0.625f, 1};
  static constexpr engine::Color _textUnlockedColor{1, 1, 1, 1};
  static constexpr engine::Color _textLockedColor{0.625f, 0.625f, 0.625f, 1};
  // The normal and error backgrounds share alpha 0.7 and differ in red alone (0 against 0.5), so
  // moving between them tints the row without changing its transparency.
  static constexpr engine::Color _bgImageNormalColor{0, 0, 0, 0.7f};
  static constexpr engine::Color _bgImageErrorColor{0.5f, 0, 0, 0.7f};

  // Card and level together say which upgrade the row stands for; both are public, so a click
  // handler given the row's pointer can read them.
  std::shared_ptr<BaseCardData> cardData;
  int lv = 0;

  void Setup(std::shared_ptr<BaseCardData> cardData, int lv, bool unlocked,
             std::function<void(CharacterPageCardSkillLvUpButton*)> onClick);
  void PlayErrorAnimation();
  void OnClick();
  // Read-only from outside: the flag is private and starts false, so a row counts as locked until
  // its own class changes it.
  bool unlocked() const { return _unlocked; }

  DESCRIBE(CharacterPageCardSkillLvUpButton, engine::Component, _bgImage, _lvUpDesc, _textIndicator, _lvText,
           _lvValueText, _colorIndiactorImage, _iconIndicatorImage, _unlockedIconSprite, _lockedIconSprite,
           _canvasGroup, button)

 protected:
  void Awake() override;

 private:
  std::function<void(CharacterPageCardSkillLvUpButton*)> _onClick;
  bool _unlocked = false;
};

class CharacterPagePassiveSkillButton : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> _bgImg, _selectedImg;
  engine::Ref<engine::ui::Label> _skillNameText;
  std::string _unlockedSprite, _lockedSprite;
  engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
  engine::Ref<engine::Node> _unlockVfx;
  engine::Ref<ButtonEx> button;
  // Green marks an unlocked passive and red a locked one; the text colours further down follow
  // selection instead, so the two states can be shown at once.
  static constexpr engine::Color _unlockedColor{0.57f, 1, 0.36f, 1};
  static constexpr engine::Color _lockedColor{0.88f, 0.207f, 0.207f, 1};
  static constexpr engine::Color _textUnselectedColor{0.625f, 0.625f, 0.625f, 1};
  static constexpr engine::Color _textSelectedColor{0, 0, 0, 1};

  std::shared_ptr<Data::PassiveAttribute> passiveAttribute;

  // Whether the passive is unlocked is decided by the caller and passed in. The button stores no
  // unlocked flag, just its selection, so it cannot be asked later.
  void Setup(std::shared_ptr<Data::PassiveAttribute> passiveAttribute, bool unlocked, bool resetSelected,
             std::function<void(CharacterPagePassiveSkillButton*)> onClick);
  void Select();
  // Spelt with a small s, unlike UnSelect on the card skill button, so code written for both
  // columns cannot use one name.
  void Unselect();
  // Plays the unlock effect, then shows the button unlocked and forgets the pending unlock; a routine of the
  // button, so that a new entrance animation stops it.
  void PlayUnlockAnim(const std::string& charId, int index);
  void OnClick();
  bool selected() const { return _selected; }

  DESCRIBE(CharacterPagePassiveSkillButton, engine::Component, _bgImg, _selectedImg, _skillNameText, _unlockedSprite,
           _lockedSprite, _canvasGroup, _unlockVfx, button)

 protected:
  void Awake() override;

 private:
  // Takes the id by value, unlike PlayUnlockAnim: a routine goes on after the call that started
  // it, when a reference to the caller's string might no longer be valid.
  engine::Routine UnlockAnimation(std::string charId, int index);
  std::function<void(CharacterPagePassiveSkillButton*)> _onClick;
  engine::SequenceHandle _sequence;
  bool _selected = false;
};

class CharacterPageSkill : public engine::Component {
 public:
  using Character = Ulmar::Korvex::PlayfabPlayer::Character;

  std::vector<engine::Ref<CharacterPageCardSkillButton>> _cardSkillBtns;
  std::vector<engine::Ref<CharacterPagePassiveSkillButton>> _passiveSkillBtns;
  // The lit count can reach 6 when every level is raised, so code that indexes this list by that
  // count relies on six images being here.
  std::vector<engine::Ref<engine::ui::Image>> _activeBrains;
  engine::Ref<NumberTextAnimation> _progressPercentText;
  engine::Ref<engine::ui::Label> _panelSkillName, _panelSkillDesc;
  engine::Ref<engine::ui::ScrollArea> _panelSkillDescScrollRect;
  std::vector<engine::Ref<CharacterPageCardSkillLvUpButton>> _cardSkillLvUpBtns;
  engine::Ref<engine::ui::Image> _dutyMarkImage, _dutyMiniMarkImage;
  // Starting and peak are both white and differ in alpha alone, so going from one to the other is
  // a pure fade-in; ending stays opaque and shifts the colour to orange.
  static constexpr engine::Color _activeBrainsStartingColor{1, 1, 1, 0};
  static constexpr engine::Color _activeBrainsPeakColor{1, 1, 1, 1};
  static constexpr engine::Color _activeBrainsEndingColor{1, 0.635f, 0.375f, 1};

  // The fields from here to _curUpgradedLv are not in DESCRIBE, so code has to fill them in at run
  // time.
  engine::Ref<CharacterPage_View> _view;
  // Selection is recorded twice, here and in the button's own flag, so both have to change
  // together or the tab and the button will disagree.
  engine::Ref<CharacterPageCardSkillButton> _selectedCardSkillBtn;
  engine::Ref<CharacterPagePassiveSkillButton> _selectedPassiveSkillBtn;
  std::shared_ptr<Character> charData;
  // Together with _curUpgradedLv this gives the progress share. With 20 levels, 3 raised give 0.15
  // × 6 = 0.9 and no brain, 4 give 1.2 and one brain, 7 give 2.1 and two. Both are ints, and 7 /
  // 20 in integer arithmetic is 0.
  int _totalAmountOfLv = 0;
  int _curUpgradedLv = 0;

  void UpdateCharacter(const std::string& charId, bool resetSelected);
  void EnterAmimation();
  void UpdateProgress(bool resetAnim);
  // Shares the single name and description labels with PanelPassiveSkillUpdate, so whichever runs
  // last decides what the panel shows.
  void PanelCardSkillUpdate(CharacterPageCardSkillButton* button);
  void PanelPassiveSkillUpdate(CharacterPagePassiveSkillButton* button);
  // The three click handlers match the buttons' callback signatures; the pointer is borrowed, and
  // the button lists above keep the references.
  void CardSkillButtonOnClick(CharacterPageCardSkillButton* target);
  void PassiveSkillButtonOnClick(CharacterPagePassiveSkillButton* target);
  void CardSkillLevelUpButtonOnClick(CharacterPageCardSkillLvUpButton* target);
  // The lit brains: floor(share × 6) of them.
  static int LitBrains(int upgraded, int total);

  // A character's card skills (its active skills) and passives, as the tab shows them.
  struct CharacterSkills {
    std::vector<std::shared_ptr<BaseCardData>> cards;
    // Runs parallel to cards: the level at an index belongs to the card at the same index, so the
    // two must be filled, sorted or trimmed together.
    std::vector<int> cardLevels;
    std::vector<std::shared_ptr<Data::PassiveAttribute>> passives;
  };
  // Static, so it works from the character passed in and can be called without a tab on screen.
  static CharacterSkills SkillsOf(const Character& character);

  DESCRIBE(CharacterPageSkill, engine::Component, _cardSkillBtns, _passiveSkillBtns, _activeBrains,
           _progressPercentText, _panelSkillName, _panelSkillDesc, _panelSkillDescScrollRect, _cardSkillLvUpBtns,
           _dutyMarkImage, _dutyMiniMarkImage)

 private:
  void Fill(const Character& character, bool resetSelected);
  // Separate handles let the left buttons, the right buttons and the brains be animated or stopped
  // independently.
  engine::SequenceHandle _leftBtnsSequence, _rightBtnsSequence, _activeBrainsSequence;
  // Outlives the CharacterSkills value it matches in type, so it has to be refreshed when the
  // character changes or it would describe the previous one.
  std::vector<int> cardLevels_;
};

// The older passive panel and its buttons.
class CharacterPagePassiveButton : public engine::Component {
 public:
  engine::Ref<ButtonEx> button;
  engine::Ref<engine::ui::Image> bg, selectImage, arrow, mark, directLine, lockIcon;
  // Two sprites each for the background and the selection image, since being active and being
  // selected are separate states that can occur together.
  std::string bgNormalSprite, bgActiveSprite, selectNormalSprite, selectActiveSprite;
  // Run-time state, absent from DESCRIBE; all three start false.
  bool unlock = false, active = false, select = false;
  engine::Ref<engine::ui::Label> passiveNameText;

  void Setup(std::shared_ptr<Data::PassiveAttribute> passiveAttribute, bool unlock, bool active,
             std::function<void(CharacterPagePassiveButton*)> onClick);
  void DeactiveButton();
  void Select();
  void UnSelect();
  void Active();
  void Deactive();
  void OnClick();

  DESCRIBE(CharacterPagePassiveButton, engine::Component, button, bg, selectImage, arrow, mark, directLine, lockIcon,
           bgNormalSprite, bgActiveSprite, selectNormalSprite, selectActiveSprite, passiveNameText)

 protected:
  void Awake() override;

 private:
  // Private, unlike the newer button's passiveAttribute, so a click handler cannot read the
  // passive from the button and has to identify it another way.
  std::shared_ptr<Data::PassiveAttribute> _passiveAttribute;
  std::function<void(CharacterPagePassiveButton*)> _onClick;
  engine::SequenceHandle _sequence;
};

class CharacterPagePassive : public engine::Component {
 public:
  std::vector<engine::Ref<CharacterPagePassiveButton>> passiveBtns;
  std::vector<engine::Ref<engine::ui::Image>> activeBrains;
  // Instance fields listed in DESCRIBE, unlike the constants of the newer tab, so they can differ
  // per panel; both default to opaque white and look alike until set.
  engine::Color unlockColor{1, 1, 1, 1}, activeColor{1, 1, 1, 1};
  engine::Ref<engine::ui::Label> nameText, descText, indexText, UnlockText;
  engine::Ref<ButtonEx> activeButton;
  engine::Ref<engine::ui::ScrollArea> scrollRect;
  // The icons of the items an active requirement asks for, and the template they are made from.
  std::vector<engine::Ref<RewardItemIconObj>> itemIcons;
  std::string itemIconTemplate = "views/legacy/RewardItemIconObj";
  // The type that PassiveAttribute's IsUnlock and IsActive accept; the newer tab holds a Character
  // instead.
  std::shared_ptr<Data::CharacterData> charData;

  void UpdateCharacter(int charId) { static_cast<void>(charId); }
  void ViewUpdate(int index) { static_cast<void>(index); }
  void SaveSetting() {}
  void PassiveButtonOnClick(CharacterPagePassiveButton* target);
  void OnClick_Active() {}

  DESCRIBE(CharacterPagePassive, engine::Component, passiveBtns, activeBrains, unlockColor, activeColor, nameText,
           descText, indexText, UnlockText, activeButton, scrollRect, itemIcons, itemIconTemplate)

 protected:
  void Awake() override;

 private:
  // Refers to nothing until a button is chosen, so the first selection has no previous button to
  // clear.
  engine::Ref<CharacterPagePassiveButton> _selectPassiveBtn;
};

}  // namespace legacy
