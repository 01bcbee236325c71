/*
 * Turns a character's skill records into the cards, passives and level rows of the skill tab and
 * animates them. UpdateCharacter is the entry: it clears the running totals, has Fill build the
 * skills through SkillsOf and hand them to the buttons, picks the selected button, fills the
 * detail panel, and then starts the entrance and progress animations. Taps come back through the
 * callbacks given in Setup, and the tab then selects one button and clears the others, so at most
 * one card or passive is the choice. A button's or row's node scale doubles as its shown flag:
 * zero is hidden, one is shown, and later steps read it. PassiveAttribute parses a passive's JSON
 * and writes its texts, while the older passive panel at the end keeps its own button class and
 * state.
 */
#include "legacy/screens/character/CharacterPageSkill.h"

#include <any>
#include <cmath>
#include <cstdio>

#include "core/character/CharacterData.h"
#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "legacy/model/LegacyJsonNode.h"
#include "legacy/screens/character/CharacterPage_View.h"
#include "legacy/screens/common/BlinkIn.h"
#include "legacy/screens/common/InterfaceSound.h"
#include "legacy/screens/common/ScaleShown.h"
#include "legacy/screens/common/ScreenLookups.h"
#include "legacy/screens/items/RewardItemIconObj.h"
#include "platform/base/Text.h"
#include "platform/localization/Localization.h"
#include "platform/scene/Node.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/ScrollArea.h"
#include "rules/general/GameState.h"
#include "rules/presentation/SharedAssets.h"
#include "screens/character/CP_SkillPage.h"
#include "views/framework/ViewController.h"
#include "views/widgets/ButtonEx.h"
#include "views/widgets/NumberTextAnimation.h"

namespace Data {

namespace {

// Floats in the general form with up to seven significant digits, integers in plain decimal.
std::string General(float value) {
  // Seven significant digits hide float noise: 0.15f * 100 is slightly above 15 but prints as
  // "15", and 12.5 stays "12.5". The longest result in this form, with sign, point and exponent,
  // fits well within the 32 bytes.
  char text[32];
  std::snprintf(text, sizeof(text), "%.7g", static_cast<double>(value));
  return text;
}

}  // namespace

// Each block is read only when its member has the expected form, so a passive may carry any mix of
// stats, texts, skill, card enhancements and requirements. A part that is skipped leaves its
// fields at their defaults, which the other methods test before using them.
PassiveAttribute::PassiveAttribute(const legacy::JsonNode& node) {
  const engine::Json& json = node.value;
  using legacy::Float;
  using legacy::Int;
  using legacy::Member;
  if (const engine::Json& property = Member(json, "property"); property.is_object()) {
    hp = Int(property, "hp");
    hpPercent = Float(property, "hpPercent");
    attack = Int(property, "attack");
    attackPercent = Float(property, "attackPercent");
    speed = Int(property, "speed");
    speedPercent = Float(property, "speedPercent");
    critChance = Float(property, "critChance");
    critRate = Float(property, "critRate");
  }
  _nameKey = legacy::Text(json, "name");
  _descKey = legacy::Text(json, "desc");
  if (const engine::Json& values = Member(json, "descValues"); values.is_array()) {
    // An entry that is not a number becomes 0 instead of being dropped, so the values after it
    // keep their index.
    for (const engine::Json& value : values) descValues.push_back(value.is_number() ? value.get<float>() : 0.f);
  }
  if (const engine::Json& skillNode = Member(json, "skill"); !skillNode.is_null()) {
    skill = skillNode;
    isHide = Int(skillNode, "hide") == 1;
    if (const engine::Json& duties = Member(skillNode, "duty"); duties.is_array()) {
      // The number is cast without a range check, so dutyList may hold a value outside the named
      // duties; PanelPassiveSkillUpdate checks for 1 to 4 before it shows a mark.
      for (const engine::Json& duty : duties) dutyList.push_back(static_cast<Duty>(legacy::Number(duty)));
    }
  }
  if (const engine::Json& enhance = Member(json, "cardEnhance"); !enhance.is_null()) cardEnhance = enhance;
  // The requirement exists as soon as the member does. IsUnlock treats its absence as "no
  // condition", which differs from a requirement whose numbers happen to be 0 only in that
  // GetDescription and GetUnlockText also test for it.
  if (legacy::Has(json, "unlock")) {
    const engine::Json& unlock = Member(json, "unlock");
    unlocokRequirement = UnlocokRequirement{Int(unlock, "level"), Int(unlock, "limitBreak")};
  }
  if (legacy::Has(json, "active")) {
    ActiveRequirement requirement;
    if (const engine::Json& items = Member(Member(json, "active"), "item"); items.is_object()) {
      // Item ids are the object's keys and so arrive as text: {"1001": 3} becomes items[1001] = 3.
      // std::stoi throws on a key that does not start with a number or is too large for an int;
      // that entry alone is skipped and the loop goes on.
      for (const auto& [key, count] : items.items()) {
        try {
          requirement.items[std::stoi(key)] = static_cast<int>(legacy::Number(count));
        } catch (const std::exception&) {
        }
      }
    }
    activeRequirement = std::move(requirement);
  }
}

// Both limits must be met, and equality is enough. With level 0 and limitBreak 3, a character at
// breakthrough 2 is refused and one at 3 is accepted, whatever the level. A passive without a
// requirement is unlocked from the start.
bool PassiveAttribute::IsUnlock(int level, int breakThroughLevel) const {
  if (!unlocokRequirement) return true;
  if (level < unlocokRequirement->level) return false;
  return breakThroughLevel >= unlocokRequirement->limitBreak;
}

bool PassiveAttribute::IsUnlock(const CharacterData& charData) const {
  return IsUnlock(charData.GetLevel(0), charData.breakThroughLevel());
}

bool PassiveAttribute::IsActive(const CharacterData& charData) const {
  static_cast<void>(charData);
  return true;
}

// Tries the passive's own name key first, and the skill's name only if there is no such key. If
// the text found is empty, the description on one line stands in, so a button still has something
// to show.
std::string PassiveAttribute::GetName() const {
  std::string name;
  if (!_nameKey.empty()) {
    name = legacy::FoundText(_nameKey);
  } else if (skill) {
    name = legacy::FoundText("Passive/" + legacy::Text(*skill, "name"));
  }
  return name.empty() ? GetDescription(false) : name;
}

// A description key takes precedence over everything else: the list of skill, card and stat lines
// below is built only for a passive without one. With newline false each line break becomes a
// space, the last one included, so "Attack : 20\nSpeed : 5\n" gives "Attack : 20 Speed : 5 ".
std::string PassiveAttribute::GetDescription(bool newline) const {
  if (!_descKey.empty()) {
    std::string text = legacy::FoundText(_descKey);
    // Filling also runs when there are no values but the text still holds a '{', and the null
    // pointer tells the filler that none were given.
    if (!descValues.empty() || text.find('{') != std::string::npos)
      text = FillSkillDescription(text, "FFB266", descValues.empty() ? nullptr : &descValues);
    return newline ? text : engine::ReplaceAll(text, "\n", " ");
  }
  std::string text;
  if (skill) text += legacy::FoundText("Passive/" + legacy::Text(*skill, "desc")) + "\n";
  if (cardEnhance && cardEnhance->is_object()) {
    // The breakthrough number is part of the text key, so each breakthrough has its own wording:
    // card key "12" with limitBreak 3 looks up "Card/12_Desc_Enhance_LB3". Without a requirement
    // the key ends in LB0.
    const int limitBreak = unlocokRequirement ? unlocokRequirement->limitBreak : 0;
    for (const auto& [key, value] : cardEnhance->items()) {
      text += legacy::FoundText("Card/" + key + "_Name") + ":" +
              legacy::FoundText("Card/" + key + "_Desc_Enhance_LB" + std::to_string(limitBreak)) + "\n";
    }
  }
  // A stat gets a line only when it is above zero, so the text lists just what the passive raises.
  if (hp > 0) text += "Hp : " + std::to_string(hp) + "\n";
  // The value is a fraction, so 0.15 is written as "Hp : 15%".
  if (hpPercent > 0) text += "Hp : " + General(hpPercent * 100) + "%\n";
  if (attack > 0) text += "Attack : " + std::to_string(attack) + "\n";
  if (attackPercent > 0) text += "Attack : " + General(attackPercent * 100) + "%\n";
  if (speed > 0) text += "Speed : " + std::to_string(speed) + "\n";
  if (speedPercent > 0) text += "Speed : " + General(speedPercent) + "%\n";
  if (critChance > 0) text += "Critcal Chance : " + General(critChance) + "%\n";
  if (critRate > 0) text += "Critcal Damage : " + General(critRate) + "%\n";
  return newline ? text : engine::ReplaceAll(text, "\n", " ");
}

// Writes one line for each limit above zero, each ending in a line break, with the number put in
// place of "{0}". A passive built by SkillsOf has level 0 and so gets at most the breakthrough
// line; with nothing to meet the text is empty.
std::string PassiveAttribute::GetUnlockText() const {
  if (!unlocokRequirement) return {};
  std::string text;
  if (unlocokRequirement->level > 0)
    text += engine::ReplaceAll(legacy::FoundText("CharacterUI/Level_Unlock_Text"), "{0}",
                               std::to_string(unlocokRequirement->level)) +
            "\n";
  if (unlocokRequirement->limitBreak > 0)
    text += engine::ReplaceAll(legacy::FoundText("CharacterUI/LimitBreak_Unlock_Text"), "{0}",
                               std::to_string(unlocokRequirement->limitBreak)) +
            "\n";
  return text;
}

// The enhancements are keyed by the card id written as text, hence the conversion. No value means
// that this passive does not touch the card, which a caller can tell apart from an enhancement
// whose text is empty.
std::optional<std::string> PassiveAttribute::GetCardEnhance(int cardID) const {
  if (!cardEnhance || !cardEnhance->is_object()) return std::nullopt;
  auto found = cardEnhance->find(std::to_string(cardID));
  if (found == cardEnhance->end()) return std::nullopt;
  return legacy::Text(*found);
}

}  // namespace Data

namespace legacy {

namespace {

using PC = Ulmar::Korvex::PlayfabConstants;

constexpr float kFillSeconds = 0.15f;
constexpr float kBlinkSeconds = 0.05f;
// Must stay odd: the yoyo runs alternate 0 to 1 and 1 to 0, so the fifth ends with the image
// visible, after 5 * 0.05 = 0.25 seconds. An even count would end with it transparent.
constexpr int kBlinks = 5;
// Delay between one element's start and the next in a staggered entrance: elements 0, 1 and 2
// start at 0, 0.025 and 0.05 seconds.
constexpr float kStagger = 0.025f;
constexpr float kMarkSeconds = 0.25f;
// Half of kMarkSeconds, so the large duty mark begins to appear when the small one is halfway
// through its fade.
constexpr float kMarkDelay = 0.125f;
constexpr float kProgressSeconds = 0.5f;
constexpr float kBrainStepSeconds = 0.15f;
constexpr int kBrains = 6;
constexpr float kUnlockSeconds = 0.5f;
constexpr float kErrorSeconds = 0.2f;

// Tells whether the node is one of those shown. It compares the squared distance, so 1e-10 allows
// a deviation of about 0.00001 in length and small float errors do not hide a button from the
// entrance animation.
bool ScaleIsOne(const engine::Node* node) {
  const engine::Vector3& s = node->localScale;
  const float dx = s.x - 1, dy = s.y - 1, dz = s.z - 1;
  return dx * dx + dy * dy + dz * dz < 1e-10f;
}

// Squared distance over all four channels, alpha included. No root is taken, so limits compared
// with it must be squared as well.
float ColourDistance(const engine::Color& a, const engine::Color& b) {
  const float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b, al = a.a - b.a;
  return r * r + g * g + bl * bl + al * al;
}

engine::TweenHandle Blink(engine::ui::CanvasGroup* group, float delay) {
  return BlinkIn(group, delay, false);
}

// The marks of a first-generation duty: the shared class icon of the class it stands for.
// The duty's name as the marks' resource paths carry it.
std::string DutyName(Data::Duty duty) {
  switch (duty) {
    case Data::Duty::Attacker:
      return "Attacker";
    case Data::Duty::Defender:
      return "Defender";
    case Data::Duty::Support:
      return "Support";
    case Data::Duty::Ranger:
      return "Ranger";
    default:
      return "None";
  }
}

// The first-generation duty of a class: casters have none of the four.
Data::Duty DutyOf(PC::Duty characterClass) {
  switch (characterClass) {
    case PC::Duty::Attacker:
      return Data::Duty::Attacker;
    case PC::Duty::Tank:
      return Data::Duty::Defender;
    case PC::Duty::Healer:
      return Data::Duty::Support;
    case PC::Duty::Ranger:
      return Data::Duty::Ranger;
    default:
      return static_cast<Data::Duty>(static_cast<int>(characterClass));
  }
}

// "char_001_Rage" gives "Rage".
std::string SlotOf(const std::string& skillId) {
  const size_t underscore = skillId.rfind('_');
  return underscore == std::string::npos ? skillId : skillId.substr(underscore + 1);
}

// The slot decides which column a skill lands in. SkillsOf tests this first and IsPassiveSlot
// second; a skill that fits neither is left out of the tab.
bool IsCardSlot(const std::string& slot) {
  return slot == "BasicAttack" || slot == "Rage" || slot == "SoulSkill";
}

bool IsPassiveSlot(const std::string& slot) {
  // rfind with position 0 can match only at the start, so this is a prefix test: "Passive1" and
  // "Passive2" pass. "CorePassive" does not begin with the prefix and is therefore named on its
  // own.
  return slot == "CorePassive" || slot.rfind("Passive", 0) == 0;
}

// Gives null when the current view is absent or is another kind of page.
CharacterPage_View* CurrentPage() {
  return dynamic_cast<CharacterPage_View*>(ViewController::GetCurrentView());
}

// A skill button chosen: its highlight fills in while its name turns to the chosen colour.
engine::SequenceHandle FillSelection(engine::Component* owner, const engine::SequenceHandle& running,
                                     const engine::Ref<engine::ui::Image>& highlight,
                                     const engine::Ref<engine::ui::Label>& name, engine::Color chosen) {
  // The earlier run must end first, or two sequences would write the same fill and colour.
  if (running) running->Kill();
  if (highlight) {
    highlight->GetNode()->localScale = kOne;
    highlight->fillAmount = 0;
  }
  engine::SequenceHandle sequence = engine::Tweens::NewSequence(owner);
  if (highlight) {
    engine::ui::Image* image = highlight.Get();
    sequence->Append(engine::Tweens::To(image, 0.f, 1.f, kFillSeconds, [image](float f) { image->fillAmount = f; }));
  }
  if (name) {
    engine::ui::Label* label = name.Get();
    // Join places the colour change beside the fill just appended, so both end together after 0.15
    // seconds.
    sequence->Join(
        engine::Tweens::To(label, label->color, chosen, kFillSeconds, [label](engine::Color c) { label->color = c; }));
  }
  // Sets the exact end values once the tweens are done. The references are copied into the
  // callback and tested there, because it runs later than this call.
  sequence->AppendCallback([highlight, name, chosen] {
    if (highlight) highlight->fillAmount = 1;
    if (name) name->color = chosen;
  });
  return sequence;
}

// A skill button left: no highlight, its name back to the plain colour.
void ClearSelection(const engine::SequenceHandle& running, engine::ui::Image* highlight, engine::ui::Label* name,
                    engine::Color plain) {
  if (running) running->Kill();
  if (highlight) {
    highlight->GetNode()->localScale = kZero;
    highlight->fillAmount = 0;
  }
  if (name) name->color = plain;
}

}  // namespace

// ---- Card-skill button -------------------------------------------------------------------------------------------

void CharacterPageCardSkillButton::Awake() {
  if (button) button->clicked.Add(this, [this] { OnClick(); });
}

// Hands the button its card and the tab's callback, and can be called again for a refresh. With
// resetSelected false the selected flag survives, so a later Select returns early and the
// highlight does not play again.
void CharacterPageCardSkillButton::Setup(std::shared_ptr<BaseCardData> card, bool resetSelected,
                                         std::function<void(CharacterPageCardSkillButton*)> onClick) {
  cardData = std::move(card);
  _onClick = std::move(onClick);
  if (button) button->interactable = true;
  if (_skillNameText && cardData) _skillNameText->SetText(cardData->Name(0));
  if (resetSelected) _selected = false;
}

// The guard keeps a second call from restarting the fill on a button that is already highlighted.
void CharacterPageCardSkillButton::Select() {
  if (_selected) return;
  _selected = true;
  _sequence = FillSelection(this, _sequence, _selectedImg, _skillNameText, _textSelectedColor);
}

void CharacterPageCardSkillButton::UnSelect() {
  if (!_selected) return;
  _selected = false;
  ClearSelection(_sequence, _selectedImg.Get(), _skillNameText.Get(), _textUnselectedColor);
}

// Does not mark itself as selected: the callback leads to the tab, which calls Select here and
// clears the other buttons, so the choice is made in one place.
void CharacterPageCardSkillButton::OnClick() {
  if (_selected) return;
  if (_onClick) _onClick(this);
}

// ---- Level row ---------------------------------------------------------------------------------------------------

void CharacterPageCardSkillLvUpButton::Awake() {
  if (button) button->clicked.Add(this, [this] { OnClick(); });
}

// Shows one level of the card as a row. The unlocked flag chooses the indicator text, the icon and
// the colours together, so a call with another flag switches the whole look and nothing of the
// former state has to be undone first.
void CharacterPageCardSkillLvUpButton::Setup(std::shared_ptr<BaseCardData> card, int level, bool isUnlocked,
                                             std::function<void(CharacterPageCardSkillLvUpButton*)> onClick) {
  cardData = std::move(card);
  lv = level;
  _unlocked = isUnlocked;
  _onClick = std::move(onClick);
  if (button) button->interactable = true;
  if (_lvUpDesc && cardData) _lvUpDesc->SetText(cardData->GetLvDescription(lv));
  const engine::Color text = _unlocked ? _textUnlockedColor : _textLockedColor;
  if (_textIndicator) {
    _textIndicator->SetText(_unlocked ? "UNLOCKED" : "LOCKED");
    _textIndicator->color = _unlocked ? _textIndicatorUnlockedColor : _textIndicatorLockedColor;
  }
  if (_colorIndiactorImage)
    _colorIndiactorImage->color = _unlocked ? _colorIndiactorUnlockedColor : _colorIndiactorLockedColor;
  if (_iconIndicatorImage) _iconIndicatorImage->sprite = _unlocked ? _unlockedIconSprite : _lockedIconSprite;
  // The three labels share one colour; the array lets each be absent on its own.
  for (engine::ui::Label* label : {_lvUpDesc.Get(), _lvText.Get(), _lvValueText.Get()}) {
    if (label) label->color = text;
  }
}

void CharacterPageCardSkillLvUpButton::OnClick() {
  // A row whose level is already reached ignores the tap; only locked rows pass it on.
  if (!_unlocked && _onClick) _onClick(this);
}

void CharacterPageCardSkillLvUpButton::PlayErrorAnimation() {
  if (!_bgImage) return;
  engine::ui::Image* bg = _bgImage.Get();
  // Ends a flash still in progress and puts the normal colour back, so quick repeated calls each
  // start from the same colour. The completion step below restores it again, whichever colour the
  // last loop ended on.
  engine::Tweens::Kill(bg);
  bg->color = _bgImageNormalColor;
  engine::Tweens::To(bg, _bgImageNormalColor, _bgImageErrorColor, kErrorSeconds,
                     [bg](engine::Color c) { bg->color = c; })
      ->SetLoops(2)
      ->OnComplete([bg] { bg->color = _bgImageNormalColor; });
}

// ---- Passive-skill button ----------------------------------------------------------------------------------------

void CharacterPagePassiveSkillButton::Awake() {
  if (button) button->clicked.Add(this, [this] { OnClick(); });
}

// The lock state changes only the look here: the button stays interactable, so a locked passive
// can still be chosen and read.
void CharacterPagePassiveSkillButton::Setup(std::shared_ptr<Data::PassiveAttribute> passive, bool unlocked,
                                            bool resetSelected,
                                            std::function<void(CharacterPagePassiveSkillButton*)> onClick) {
  passiveAttribute = std::move(passive);
  _onClick = std::move(onClick);
  if (button) button->interactable = true;
  if (_bgImg) _bgImg->sprite = unlocked ? _unlockedSprite : _lockedSprite;
  if (_selectedImg) _selectedImg->color = unlocked ? _unlockedColor : _lockedColor;
  if (_skillNameText && passiveAttribute) _skillNameText->SetText(passiveAttribute->GetName());
  if (resetSelected) _selected = false;
}

void CharacterPagePassiveSkillButton::Select() {
  if (_selected) return;
  _selected = true;
  _sequence = FillSelection(this, _sequence, _selectedImg, _skillNameText, _textSelectedColor);
}

void CharacterPagePassiveSkillButton::Unselect() {
  if (!_selected) return;
  _selected = false;
  ClearSelection(_sequence, _selectedImg.Get(), _skillNameText.Get(), _textUnselectedColor);
}

void CharacterPagePassiveSkillButton::OnClick() {
  if (_selected) return;
  if (_onClick) _onClick(this);
}

void CharacterPagePassiveSkillButton::PlayUnlockAnim(const std::string& charId, int index) {
  StartRoutine(UnlockAnimation(charId, index));
}

// Shows the effect first and switches to the unlocked look half a second later. The settings key
// marks an animation still owed for this character and button index; it is deleted only after the
// wait, so a routine stopped earlier leaves it in place and the animation can play at the next
// entrance.
engine::Routine CharacterPagePassiveSkillButton::UnlockAnimation(std::string charId, int index) {
  if (_unlockVfx) _unlockVfx->SetActive(true);
  co_await engine::Seconds{kUnlockSeconds};
  if (_bgImg) _bgImg->sprite = _unlockedSprite;
  if (_selectedImg) _selectedImg->color = _unlockedColor;
  engine::SettingsStore& settings = engine::SettingsStore::Shared();
  // Must be spelled exactly as in EnterAmimation, which looks the key up before starting this
  // routine.
  const std::string key = "passiveBtnAnim_" + charId + "_" + std::to_string(index);
  if (settings.Has(key)) settings.Delete(key);
}

// ---- The tab -----------------------------------------------------------------------------------------------------

CharacterPageSkill::CharacterSkills CharacterPageSkill::SkillsOf(const Character& character) {
  CharacterSkills skills;
  const auto* found = GameState::CurrentPool().StaticCharacters().Find(character.characterId);
  if (!found || !*found) return skills;
  const auto& record = **found;
  // The breakthrough level that brings each skill; 0 for those the character starts with.
  auto gainedAt = [&](const std::string& skillId) {
    for (const auto& step : record.breakThrough) {
      for (const std::string& gained : step.skill) {
        if (gained == skillId) return step.breakThroughLevel;
      }
    }
    return 0;
  };
  int cardNumber = 0;
  for (const auto& skill : record.skill) {
    const std::string slot = SlotOf(skill.skillId);
    std::vector<std::vector<float>> values;
    // Starting at 1 guarantees at least one value list, even for a skill without level entries, so
    // the lookup by current level below has something to point at.
    int levelMax = 1;
    for (const auto& level : skill.lvUpRequirement) levelMax = std::max(levelMax, level.toLv);
    values.resize(static_cast<size_t>(levelMax));
    for (const auto& level : skill.lvUpRequirement) {
      // Level n is stored at index n - 1. Entries for levels 2 and 3 alone give three lists with
      // the first one empty. A level below 1 has no place and is skipped, since subtracting 1 from
      // an unsigned 0 would wrap round.
      if (level.toLv >= 1) values[static_cast<size_t>(level.toLv) - 1] = level.skillVals;
    }
    // Keeps the index current - 1 inside the value lists: with a maximum of 5, a stored level of 0
    // counts as 1 and one of 7 counts as 5.
    const int current = std::clamp(character.GetSkillLevel(skill.skillId), 1, levelMax);
    if (IsCardSlot(slot)) {
      auto card = std::make_shared<BaseCardData>();
      // Numbers count up from 1 in the order of the cards on this tab.
      card->id = ++cardNumber;
      card->forceColor = record.forceColor;
      card->skillId = skill.skillId;
      card->skillLvMax = levelMax;
      card->lvMax = levelMax;
      card->levelValues = std::move(values);
      skills.cards.push_back(std::move(card));
      skills.cardLevels.push_back(current);
    } else if (IsPassiveSlot(slot)) {
      // A passive is written as the JSON that PassiveAttribute's constructor reads, so both
      // sources of passives share one parser; the member names here must match those read there.
      // Level is 0 because only the breakthrough gates these skills, which is also why Fill can
      // pass 0 as the level.
      engine::Json json{{"name", "CharacterSKill/" + skill.skillId + "_Name"},
                        {"desc", "CharacterSKill/" + skill.skillId + "_Desc"},
                        {"skill", {{"duty", engine::Json::array({static_cast<int>(DutyOf(record.characterClass))})}}},
                        {"unlock", {{"level", 0}, {"limitBreak", gainedAt(skill.skillId)}}}};
      // Only the current level's values go in, so the description shows what the passive does now.
      // A card instead keeps the values of all its levels for the level rows.
      const std::vector<float>& shown = values[static_cast<size_t>(current) - 1];
      json["descValues"] = shown;
      skills.passives.push_back(std::make_shared<Data::PassiveAttribute>(JsonNode{json}));
    }
  }
  return skills;
}

// Pairs buttons and skills by index and stops at the shorter list, so extra skills are not shown
// and extra buttons stay as they were. Scaling a button to one is what marks it as present for
// UpdateCharacter and EnterAmimation.
void CharacterPageSkill::Fill(const Character& character, bool resetSelected) {
  CharacterSkills skills = SkillsOf(character);
  cardLevels_ = skills.cardLevels;
  for (size_t i = 0; i < _cardSkillBtns.size() && i < skills.cards.size(); ++i) {
    CharacterPageCardSkillButton* button = _cardSkillBtns[i].Get();
    if (!button) continue;
    button->Setup(skills.cards[i], resetSelected,
                  [this](CharacterPageCardSkillButton* target) { CardSkillButtonOnClick(target); });
    button->GetNode()->localScale = kOne;
    // Adds to the totals, so they must be zeroed before each call, as UpdateCharacter does. Only
    // cards with a button count towards the progress; passives do not.
    _totalAmountOfLv += skills.cards[i]->skillLvMax;
    _curUpgradedLv += skills.cardLevels[i];
  }
  for (size_t i = 0; i < _passiveSkillBtns.size() && i < skills.passives.size(); ++i) {
    CharacterPagePassiveSkillButton* button = _passiveSkillBtns[i].Get();
    if (!button) continue;
    const bool unlocked = skills.passives[i]->IsUnlock(0, character.breakThroughLevel);
    button->Setup(skills.passives[i], unlocked, resetSelected,
                  [this](CharacterPagePassiveSkillButton* target) { PassiveSkillButtonOnClick(target); });
    button->GetNode()->localScale = kOne;
  }
}

void CharacterPageSkill::UpdateCharacter(const std::string& charId, bool resetSelected) {
  if (!_view) _view = engine::Ref<CharacterPage_View>(CurrentPage());
  _totalAmountOfLv = 0;
  _curUpgradedLv = 0;
  // For a fresh start every button is cleared and hidden, and Fill brings back just those that
  // have a skill. Without this a character with fewer skills would keep showing the former one's
  // last buttons.
  if (resetSelected) {
    _selectedCardSkillBtn = nullptr;
    _selectedPassiveSkillBtn = nullptr;
    for (const auto& button : _cardSkillBtns) {
      if (!button) continue;
      button->UnSelect();
      button->GetNode()->localScale = kZero;
    }
    for (const auto& button : _passiveSkillBtns) {
      if (!button) continue;
      button->Unselect();
      button->GetNode()->localScale = kZero;
    }
  }
  // Has to be worked out before charData is replaced below, or the ids would match and a change of
  // character would never play the entrance.
  const bool resetAnim = !charData || charData->characterId != charId;
  const auto* found = GameState::CurrentPlayer().Characters().Find(charId);
  charData = found ? *found : nullptr;
  if (charData) Fill(*charData, resetSelected);

  CharacterPageCardSkillButton* firstCard = _cardSkillBtns.empty() ? nullptr : _cardSkillBtns.front().Get();
  CharacterPagePassiveSkillButton* firstPassive = _passiveSkillBtns.empty() ? nullptr : _passiveSkillBtns.front().Get();
  if (!resetSelected && _selectedPassiveSkillBtn && !ScaleIsZero(_selectedPassiveSkillBtn->GetNode())) {
    // A passive chosen before stays the one choice: no card is chosen beside it.
    PanelPassiveSkillUpdate(_selectedPassiveSkillBtn.Get());
  } else if (firstCard && !ScaleIsZero(firstCard->GetNode())) {
    // On a refresh the card chosen before stays chosen and only its panel is rewritten; the first
    // card is taken when nothing was chosen or a reset was asked for.
    if (resetSelected || !_selectedCardSkillBtn) {
      _selectedCardSkillBtn = engine::Ref<CharacterPageCardSkillButton>(firstCard);
      firstCard->Select();
    }
    PanelCardSkillUpdate(_selectedCardSkillBtn.Get());
  } else if (firstPassive && !ScaleIsZero(firstPassive->GetNode())) {
    if (resetSelected || !_selectedPassiveSkillBtn) {
      _selectedPassiveSkillBtn = engine::Ref<CharacterPagePassiveSkillButton>(firstPassive);
      firstPassive->Select();
    }
    PanelPassiveSkillUpdate(_selectedPassiveSkillBtn.Get());
  }
  // Comes after the selection and the panel, because the entrance reads the selected card and the
  // scales of the level rows set there. A refresh of the same character skips it but still updates
  // the progress.
  if (resetAnim) EnterAmimation();
  UpdateProgress(resetAnim);
}

// Fills the panel for a card and lays out its level rows. The duty marks belong to passives, so
// they are hidden first, even when there is no card to show.
void CharacterPageSkill::PanelCardSkillUpdate(CharacterPageCardSkillButton* button) {
  if (_dutyMarkImage) _dutyMarkImage->GetNode()->localScale = kZero;
  if (_dutyMiniMarkImage) _dutyMiniMarkImage->GetNode()->localScale = kZero;
  if (!button || !button->cardData) return;
  const auto& card = button->cardData;
  if (_panelSkillName) _panelSkillName->SetText(card->Name(0));
  // The card's own description is its current level's.
  int level = 1;
  // The level is found by the button's position, as cardLevels_ runs parallel to the button list.
  // A button that is not found there counts as level 1.
  for (size_t i = 0; i < _cardSkillBtns.size() && i < cardLevels_.size(); ++i) {
    if (_cardSkillBtns[i].Get() == button) level = cardLevels_[i];
  }
  if (_panelSkillDesc) _panelSkillDesc->SetText(card->GetLvDescription(level));
  if (_panelSkillDescScrollRect) _panelSkillDescScrollRect->SetVerticalNormalizedPosition(1);
  for (size_t i = 0; i < _cardSkillLvUpBtns.size(); ++i) {
    CharacterPageCardSkillLvUpButton* row = _cardSkillLvUpBtns[i].Get();
    if (!row) continue;
    // Row i stands for level i + 1. For a card with a maximum of 5 at level 3, rows 0 to 2 are
    // unlocked, rows 3 and 4 are locked, and later rows are hidden.
    const bool shown = static_cast<int>(i) < card->skillLvMax;
    row->GetNode()->localScale = shown ? kOne : kZero;
    if (shown)
      row->Setup(card, static_cast<int>(i) + 1, static_cast<int>(i) + 1 <= level,
                 [this](CharacterPageCardSkillLvUpButton* target) { CardSkillLevelUpButtonOnClick(target); });
  }
}

// Counterpart of PanelCardSkillUpdate: a passive has no level rows, so they are all hidden first,
// and the marks of its first duty are shown instead.
void CharacterPageSkill::PanelPassiveSkillUpdate(CharacterPagePassiveSkillButton* button) {
  for (const auto& row : _cardSkillLvUpBtns) {
    if (row) row->GetNode()->localScale = kZero;
  }
  if (!button || !button->passiveAttribute) return;
  const Data::PassiveAttribute& passive = *button->passiveAttribute;
  if (_panelSkillName) _panelSkillName->SetText(passive.GetName());
  if (_panelSkillDesc) _panelSkillDesc->SetText(passive.GetDescription(true));
  if (_panelSkillDescScrollRect) _panelSkillDescScrollRect->SetVerticalNormalizedPosition(1);
  const int duty = passive.dutyList.empty() ? 0 : static_cast<int>(passive.dutyList.front());
  // Without a duty, or with one outside 1 to 4, there is no mark to load; the marks of the passive
  // shown before must then be hidden.
  if (duty < 1 || duty > 4) {
    if (_dutyMarkImage) _dutyMarkImage->GetNode()->localScale = kZero;
    if (_dutyMiniMarkImage) _dutyMiniMarkImage->GetNode()->localScale = kZero;
    return;
  }
  const Data::Duty shown = static_cast<Data::Duty>(duty);
  const std::string name = DutyName(shown);
  engine::ui::Image* large = _dutyMarkImage.Get();
  engine::ui::Image* small = _dutyMiniMarkImage.Get();
  if (large) large->sprite = "UICharChoose_Mark" + name;
  // Support has no small mark of its own: it shows its large one.
  if (small) small->sprite = (shown == Data::Duty::Support ? "UICharChoose_Mark" : "UICharChoose_MiniMark") + name;
  for (engine::ui::Image* mark : {large, small}) {
    if (!mark) continue;
    mark->GetNode()->localScale = kOne;
    // An older fade is ended before the alpha goes to zero, so that choosing passives quickly does
    // not leave two fades working on one mark.
    engine::Tweens::Kill(mark);
    mark->color = {1, 1, 1, 0};
  }
  if (small) engine::Tweens::To(small, 0.f, 1.f, kMarkSeconds, [small](float a) { small->color.a = a; });
  if (large)
    engine::Tweens::To(large, 0.f, 1.f, kMarkSeconds, [large](float a) { large->color.a = a; })->SetDelay(kMarkDelay);
}

// Clearing the other kind's reference keeps the choice single: a later refresh by UpdateCharacter
// looks at the selected passive first and would otherwise return to it. A tap on the card already
// chosen changes nothing.
void CharacterPageSkill::CardSkillButtonOnClick(CharacterPageCardSkillButton* target) {
  if (!target || target == _selectedCardSkillBtn.Get()) return;
  _selectedCardSkillBtn = engine::Ref<CharacterPageCardSkillButton>(target);
  _selectedPassiveSkillBtn = nullptr;
  for (const auto& button : _cardSkillBtns) {
    if (!button) continue;
    if (button.Get() == target) {
      button->Select();
      PanelCardSkillUpdate(target);
    } else {
      button->UnSelect();
    }
  }
  for (const auto& button : _passiveSkillBtns) {
    if (button) button->Unselect();
  }
}

// Mirror of the card handler. With the card reference cleared, EnterAmimation also leaves the
// level rows alone while a passive is shown.
void CharacterPageSkill::PassiveSkillButtonOnClick(CharacterPagePassiveSkillButton* target) {
  if (!target || target == _selectedPassiveSkillBtn.Get()) return;
  _selectedPassiveSkillBtn = engine::Ref<CharacterPagePassiveSkillButton>(target);
  _selectedCardSkillBtn = nullptr;
  for (const auto& button : _passiveSkillBtns) {
    if (!button) continue;
    if (button.Get() == target) {
      button->Select();
      PanelPassiveSkillUpdate(target);
    } else {
      button->Unselect();
    }
  }
  for (const auto& button : _cardSkillBtns) {
    if (button) button->UnSelect();
  }
}

// A level row's tap leads nowhere: the card level-up view is opened by its id.
void CharacterPageSkill::CardSkillLevelUpButtonOnClick(CharacterPageCardSkillLvUpButton*) {}

// Blinks in the shown buttons one after another and, beside them, the level rows of the chosen
// card. Sequences from an earlier entrance are killed first. Nothing happens while the tab is
// inactive.
void CharacterPageSkill::EnterAmimation() {
  if (!IsActiveAndEnabled() || !GetNode()->ActiveInHierarchy()) return;
  if (_leftBtnsSequence) _leftBtnsSequence->Kill();
  if (_rightBtnsSequence) _rightBtnsSequence->Kill();
  _leftBtnsSequence = engine::Tweens::NewSequence(this);
  int k = 0;
  for (const auto& button : _cardSkillBtns) {
    // Hidden buttons take no turn, so they leave no gap in the stagger. The count runs on into the
    // passives: after three cards at 0, 0.025 and 0.05 seconds, the first passive starts at 0.075.
    if (!button || !ScaleIsOne(button->GetNode()) || !button->_canvasGroup) continue;
    _leftBtnsSequence->Insert(0, Blink(button->_canvasGroup.Get(), static_cast<float>(k) * kStagger));
    ++k;
  }
  const std::string characterId = charData ? charData->characterId : std::string();
  for (size_t i = 0; i < _passiveSkillBtns.size(); ++i) {
    CharacterPagePassiveSkillButton* button = _passiveSkillBtns[i].Get();
    if (!button || !ScaleIsOne(button->GetNode()) || !button->_canvasGroup) continue;
    // Stops an unlock animation still waiting from an earlier entrance, so it cannot run beside
    // the one that may start below.
    button->StopAllRoutines();
    engine::Ref<CharacterPagePassiveSkillButton> target(button);
    const std::string key = "passiveBtnAnim_" + characterId + "_" + std::to_string(i);
    const int index = static_cast<int>(i);
    auto fade = Blink(button->_canvasGroup.Get(), static_cast<float>(k) * kStagger);
    // The key is looked up when the fade starts, not when it is set up, and the button may be gone
    // or inactive by then, hence the checks. The values are copied because this runs after the
    // loop has moved on.
    fade->OnStart([target, key, characterId, index] {
      if (target && target->GetNode()->ActiveInHierarchy() && engine::SettingsStore::Shared().Has(key))
        target->PlayUnlockAnim(characterId, index);
    });
    _leftBtnsSequence->Insert(0, fade);
    ++k;
  }
  _rightBtnsSequence = engine::Tweens::NewSequence(this);
  if (!_selectedCardSkillBtn) return;
  int n = 0;
  for (const auto& row : _cardSkillLvUpBtns) {
    if (!row || !ScaleIsOne(row->GetNode()) || !row->_canvasGroup) continue;
    _rightBtnsSequence->Insert(0, Blink(row->_canvasGroup.Get(), static_cast<float>(n) * kStagger));
    ++n;
  }
}

// Rounds down, so a brain lights only when its full sixth is reached: 7 of 15 levels is 0.467,
// times 6 is 2.8, which lights 2. All six need every level, and a total of 0 lights none instead
// of dividing by zero.
int CharacterPageSkill::LitBrains(int upgraded, int total) {
  const float ratio = total == 0 ? 0.f : static_cast<float>(upgraded) / static_cast<float>(total);
  return static_cast<int>(std::floor(ratio * kBrains));
}

// Shows the share of card levels reached as a percentage and as lit brains; 7 of 15 reads 46.67.
// It relies on the totals left by Fill, so it has to run after it.
void CharacterPageSkill::UpdateProgress(bool resetAnim) {
  if (!IsActiveAndEnabled() || !GetNode()->ActiveInHierarchy()) return;
  const float ratio = _totalAmountOfLv == 0 ? 0.f : static_cast<float>(_curUpgradedLv) / _totalAmountOfLv;
  if (_progressPercentText) {
    if (resetAnim && _progressPercentText->numberText) _progressPercentText->numberText->SetText("0.00");
    _progressPercentText->SetNum(ratio * 100, "F2", kProgressSeconds);
  }
  const int count = LitBrains(_curUpgradedLv, _totalAmountOfLv);
  if (_activeBrainsSequence) _activeBrainsSequence->Kill();
  _activeBrainsSequence = engine::Tweens::NewSequence(this);
  int j = 0;
  for (size_t i = 0; i < _activeBrains.size(); ++i) {
    engine::ui::Image* brain = _activeBrains[i].Get();
    if (!brain) continue;
    // Brains beyond the count are hidden, not dimmed, and take no part in the animation.
    if (static_cast<int>(i) >= count) {
      brain->GetNode()->localScale = kZero;
      continue;
    }
    brain->GetNode()->localScale = kOne;
    // For another character all lit brains go back to the starting colour, so the check below lets
    // them play again. On a refresh those already at the ending colour are passed over and only
    // newly lit ones, or ones cut off midway, animate.
    if (resetAnim) brain->color = _activeBrainsStartingColor;
    if (ColourDistance(brain->color, _activeBrainsEndingColor) < 1e-10f) continue;
    brain->color = _activeBrainsStartingColor;
    auto chain = engine::Tweens::NewSequence(brain);
    chain->Append(engine::Tweens::To(brain, _activeBrainsStartingColor, _activeBrainsPeakColor, kBrainStepSeconds,
                                     [brain](engine::Color c) { brain->color = c; }));
    chain->Append(engine::Tweens::To(brain, _activeBrainsPeakColor, _activeBrainsEndingColor, kBrainStepSeconds,
                                     [brain](engine::Color c) { brain->color = c; }));
    chain->AppendCallback([brain] { brain->color = _activeBrainsEndingColor; });
    // j counts just the brains that animate, so a single new one starts at once instead of waiting
    // for its position.
    _activeBrainsSequence->Insert(static_cast<float>(j) * kStagger, chain);
    ++j;
  }
}

// ---- The older passive panel -------------------------------------------------------------------------------------

void CharacterPagePassiveButton::Awake() {
  if (button) button->clicked.Add(this, [this] { OnClick(); });
}

// Puts the button into its unselected state for the given passive. Locked and active are separate:
// the first shows the lock icon, the second chooses the sprites and the line, and neither stops
// the button from being tapped.
void CharacterPagePassiveButton::Setup(std::shared_ptr<Data::PassiveAttribute> passive, bool isUnlocked, bool isActive,
                                       std::function<void(CharacterPagePassiveButton*)> onClick) {
  _passiveAttribute = std::move(passive);
  unlock = isUnlocked;
  active = isActive;
  _onClick = std::move(onClick);
  if (lockIcon) lockIcon->GetNode()->localScale = unlock ? kZero : kOne;
  if (button) button->interactable = true;
  if (selectImage) selectImage->GetNode()->localScale = kZero;
  if (mark) mark->GetNode()->localScale = kZero;
  if (bg) bg->sprite = active ? bgActiveSprite : bgNormalSprite;
  if (selectImage) selectImage->sprite = active ? selectActiveSprite : selectNormalSprite;
  if (directLine) directLine->fillAmount = active ? 1.f : 0.f;
  if (passiveNameText && _passiveAttribute) passiveNameText->SetText(_passiveAttribute->GetName());
  select = false;
}

// Turns the button into an empty, grey slot. Dropping the callback along with interactable means
// that OnClick has nothing to call even if it is reached another way.
void CharacterPagePassiveButton::DeactiveButton() {
  if (passiveNameText) passiveNameText->SetText("");
  _onClick = nullptr;
  unlock = false;
  active = false;
  if (bg) {
    bg->color = {0.5f, 0.5f, 0.5f, 1};
    bg->sprite = bgNormalSprite;
  }
  if (button) button->interactable = false;
  if (directLine) directLine->fillAmount = 0;
  if (selectImage) selectImage->GetNode()->localScale = kZero;
  if (mark) mark->GetNode()->localScale = kZero;
}

// Blinks the selection image while the line fills, then shows the mark.
void CharacterPagePassiveButton::Select() {
  if (select) return;
  select = true;
  if (_sequence) _sequence->Kill();
  engine::Ref<CharacterPagePassiveButton> self(this);
  _sequence = engine::Tweens::NewSequence(this);
  if (selectImage) {
    engine::ui::Image* image = selectImage.Get();
    image->color = {1, 1, 1, 0};
    image->GetNode()->localScale = kOne;
    _sequence->Append(engine::Tweens::To(image, 0.f, 1.f, kBlinkSeconds, [image](float a) {
                        image->color.a = a;
                      })->SetLoops(kBlinks, engine::LoopType::Yoyo));
  }
  if (directLine) {
    engine::ui::Image* line = directLine.Get();
    _sequence->Join(engine::Tweens::To(line, 0.f, 1.f, 0.1f, [line](float f) { line->fillAmount = f; }));
  }
  // The mark waits for the end of the blink. The reference is tested because the button may be
  // gone when this runs.
  _sequence->AppendCallback([self] {
    if (!self) return;
    if (self->directLine) self->directLine->fillAmount = 1;
    if (self->mark) self->mark->GetNode()->localScale = kOne;
  });
}

void CharacterPagePassiveButton::UnSelect() {
  if (!select) return;
  // Without this, the sequence's closing callback could show the mark and the full line again on a
  // button no longer selected.
  if (_sequence) _sequence->Kill();
  select = false;
  if (directLine) directLine->fillAmount = 0;
  if (selectImage) selectImage->GetNode()->localScale = kZero;
  if (mark) mark->GetNode()->localScale = kZero;
}

// Changes only the sprites and the flag; whether the button is selected is not affected, so the
// selection image takes its new sprite even while shown.
void CharacterPagePassiveButton::Active() {
  if (active) return;
  active = true;
  if (bg) bg->sprite = bgActiveSprite;
  if (selectImage) selectImage->sprite = selectActiveSprite;
}

void CharacterPagePassiveButton::Deactive() {
  if (!active) return;
  active = false;
  if (bg) bg->sprite = bgNormalSprite;
  if (selectImage) selectImage->sprite = selectNormalSprite;
}

// As with the other buttons, the tap is only reported; the receiver decides whether to call
// Select.
void CharacterPagePassiveButton::OnClick() {
  if (select) return;
  if (_onClick) _onClick(this);
}

void CharacterPagePassive::Awake() {
  if (activeButton) activeButton->clicked.Add(this, [this] { OnClick_Active(); });
}

// Walks over all buttons so that the target alone ends up selected. UnSelect returns at once on
// those that were not, so no sequence or image is touched without need.
void CharacterPagePassive::PassiveButtonOnClick(CharacterPagePassiveButton* target) {
  if (!target || target == _selectPassiveBtn.Get()) return;
  for (const auto& button : passiveBtns) {
    if (!button) continue;
    if (button.Get() == target) {
      button->Select();
    } else {
      button->UnSelect();
    }
  }
}

}  // namespace legacy

// The namespace is closed by now, so the component classes are named in full here.
DEFINE_DESCRIPTION(legacy::CharacterPageCardSkillButton)
DEFINE_DESCRIPTION(legacy::CharacterPageCardSkillLvUpButton)
DEFINE_DESCRIPTION(legacy::CharacterPagePassiveSkillButton)
DEFINE_DESCRIPTION(legacy::CharacterPageSkill)
DEFINE_DESCRIPTION(legacy::CharacterPagePassiveButton)
DEFINE_DESCRIPTION(legacy::CharacterPagePassive)
