/*
 * Runs the popups that grow a character: adding experience, the level-up display, limit break and
 * card level. Each confirm handler sends a request through AWSLambdaManager, and a successful
 * reply goes to TakeCharacter, which overwrites the player's record and refreshes the character
 * page. The experience view also updates the first-generation profile's coins and items, then
 * opens the level-up popup when the level rose. That popup, on its dismissal, either closes the
 * experience view or fades it back in. Reply handlers check their view reference first, as the
 * view may be gone by then.
 */
#include "legacy/screens/character/CharacterGrowthViews.h"

#include <any>

#include "app/services/Timing.h"
#include "core/character/CharacterData.h"
#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "legacy/client/AWSLambdaManager.h"
#include "legacy/client/FirstGenerationServices.h"
#include "legacy/model/GameDataManager.h"
#include "legacy/model/ItemData.h"
#include "legacy/model/LegacyJsonNode.h"
#include "legacy/model/PlayerProfile.h"
#include "legacy/screens/character/CharacterPageSkill.h"
#include "legacy/screens/character/CharacterPage_View.h"
#include "legacy/screens/common/InterfaceSound.h"
#include "legacy/screens/items/ItemQuantityIcon.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ParticleEmitter.h"
#include "platform/base/Log.h"
#include "platform/reflect/Json.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/tween/Tween.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/ScrollArea.h"
#include "rules/character/ExperienceCap.h"
#include "rules/general/GameState.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewSamples.h"
#include "views/widgets/BarEx.h"
#include "views/widgets/ButtonEx.h"
#include "views/widgets/NumberTextAnimation.h"

namespace legacy {

namespace {

using PC = Ulmar::Korvex::PlayfabConstants;

const engine::Color kEnabled{1, 1, 1, 1};
const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
const engine::Color kShort{1, 0, 0, 1};
// Seconds left between the end of the fade-in and the start of the level change.
constexpr float kChangeDelay = 0.1f;

void Tint(ButtonEx* button, bool enabled) {
  if (!button) return;
  // Sets the flag and the colour together. The limit break and card handlers switch only the flag
  // while a request runs, so the button's colour does not change then.
  button->interactable = enabled;
  if (auto* image = button->GetNode()->GetComponent<engine::ui::Image>()) image->color = enabled ? kEnabled : kGrey;
}

// A label whose parent lays its pieces out (a number beside its sign or icon) is placed again at once.
void RebuildParent(engine::ui::Label* label) {
  if (!label) return;
  if (engine::Node* parent = label->GetNode()->Parent())
    engine::ui::UiSystem::Main().RebuildNow(engine::ui::RectOf(parent));
}

}  // namespace

// ---- Shared ------------------------------------------------------------------------------------------------------

void CharacterGrowthView::TakeCharacter(const engine::Json& record) {
  if (!record.is_object()) return;
  Ulmar::Korvex::PlayfabPlayer::Character grown;
  // Read into a separate record first, so that a failed read leaves the player's record as it was.
  try {
    engine::ReadJson(grown, record.dump());
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("a grown character could not be read: ") + error.what());
    return;
  }
  // The record is overwritten in place, not swapped for a new one, so a view that shares it, as
  // the experience view can through characterData, sees the grown values at once. A character the
  // player does not have is ignored.
  auto& characters = GameState::CurrentPlayer().Characters();
  const auto* found = characters.Find(grown.characterId);
  if (!found || !*found) return;
  **found = std::move(grown);
  // The page is refreshed only when it is the current view and has a character selected.
  CharacterPage_View* page = dynamic_cast<CharacterPage_View*>(ViewController::GetCurrentView());
  if (page && page->selectedCharId >= 0) page->UpdateCharacter(page->selectedCharId, true);
}

void CharacterGrowthView::AfterShow() {
  View::AfterShow();
  FadeIn();
}

void CharacterGrowthView::PlayFade(engine::Animator* animator, bool in) {
  if (!animator) return;
  // One clip serves both ways: fading in starts at normalized time 0 with direction 1, fading out
  // at time 1 with direction -1.
  animator->SetFloat("direction", in ? 1.f : -1.f);
  animator->Play("FadeIn", -1, in ? 0.f : 1.f);
}

void CharacterGrowthView::FadeIn() {
  PlayFade(animator.Get(), true);
}

void CharacterGrowthView::FadeOut() {
  PlayFade(animator.Get(), false);
}

float CharacterGrowthView::FadeSeconds() const {
  // Without an animator the length is 0, so whatever waits for the fade has no delay.
  return animator ? animator->ClipLength("FadeIn") : 0.f;
}

void CharacterGrowthView::Close() {
  FadeOut();
  const float wait = FadeSeconds();
  PlayInterfaceSound("Back");
  // Back stays blocked from here until the delayed call has closed the popup, so a second press
  // cannot act during the fade. The callback must lift the block again, or back would stay dead
  // afterwards.
  BackButtonManager::isBlocked = true;
  engine::Ref<CharacterGrowthView> self(this);
  CoroutineReceiver::Register(
      [self] {
        ViewController::ClosePopupView();
        BackButtonManager::isBlocked = false;
      },
      wait);
}

// ---- Adding experience -------------------------------------------------------------------------------------------

int CharacterAddExp_View::UsefulMaximum(int remaining, int exp) {
  // Gives how many items are needed to fill the remaining experience, rounded up: 250 left at 100
  // each gives 3, while 200 left gives 2. A full character or an item worth nothing gives 0, which
  // also keeps the division away from zero.
  if (remaining <= 0 || exp <= 0) return 0;
  return remaining / exp + (remaining % exp != 0 ? 1 : 0);
}

void CharacterAddExp_View::Setup(ViewData obj) {
  if (confirmButton) confirmButton->Setup([this] { ConfirmOnClick(); });
  if (cancelButton) cancelButton->Setup([this] { CancelOnClick(); });
  if (auto* record = std::any_cast<std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Character>>(&obj))
    characterData = *record;
  // Despite its name this holds the experience cap, not what the character has. It must be set
  // before Reset, which measures the remaining room against it.
  _currentTotalExp = CharacterExperience::Cap();
  if (currentExpText) currentExpText->SetText(std::to_string(characterData ? characterData->exp : 0));
  itemIconDict.clear();
  auto made = engine::Template::Find(itemQuantityIconTemplate);
  engine::Node* content = scrollRect && scrollRect->content ? scrollRect->content->GetNode() : nullptr;
  for (const auto& [id, item] : GameDataManager::instance().itemDataDict) {
    // Without the icon template or the scroll content no icons are made; the rest of the view is
    // still set up.
    if (!item || item->type() != PC::ItemType::UpgradeItem || !made || !content) continue;
    auto* icon = made->Instantiate(content)->GetComponent<ItemQuantityIcon>();
    if (icon) itemIconDict.emplace_back(item, engine::Ref<ItemQuantityIcon>(icon));
  }
  Reset();
  View::Setup(std::move(obj));
}

void CharacterAddExp_View::SetExtraExp(int value) {
  _extraExp = value;
  // The preview is the character's experience plus the chosen extra: 1200 owned and 300 chosen
  // give 1500. It is kept in step here because the item limits are worked out from it.
  _previewExp = (characterData ? characterData->exp : 0) + _extraExp;
  if (extraExpText) extraExpText->SetText("+ " + std::to_string(_extraExp));
  RebuildParent(extraExpText.Get());
}

void CharacterAddExp_View::SetCoinCost(int value) {
  _coinCost = value;
  if (!coinCostText) return;
  coinCostText->SetText(std::to_string(_coinCost));
  PlayerProfile* profile = FirstGenerationServices::Profile();
  // Without a profile the player counts as having 0 coins, so any positive cost turns red while a
  // cost of 0 stays white.
  const int coins = profile ? profile->playerCoin() : 0;
  coinCostText->color = coins < _coinCost ? kShort : kEnabled;
  RebuildParent(coinCostText.Get());
}

void CharacterAddExp_View::SetConfirm(bool enabled) {
  Tint(confirmButton.Get(), enabled);
}

void CharacterAddExp_View::Reset() {
  if (extraExpBar) extraExpBar->ValueUpdate(0, true);
  // Must come before the icons are set up: it brings the preview back to the character's own
  // experience, from which each icon's useful maximum is taken.
  SetExtraExp(0);
  SetCoinCost(0);
  if (extraLevelText) extraLevelText->SetText("+ 0");
  PlayerProfile* profile = FirstGenerationServices::Profile();
  for (auto& [item, icon] : itemIconDict) {
    if (!icon) continue;
    const int owned = profile ? profile->GetItemQuantity(item->id()) : 0;
    icon->Setup(GameDataManager::instance().GetItemIconName(item->type(), item->id()), owned,
                UsefulMaximum(_currentTotalExp - _previewExp, item->exp()), [this] { OnQuantityUpdate(); });
  }
  for (auto& [item, icon] : itemIconDict) {
    if (icon && icon->IncreaseButton) icon->IncreaseButton->interactable = _previewExp < _currentTotalExp;
  }
  SetConfirm(false);
}

void CharacterAddExp_View::OnQuantityUpdate() {
  _oldPreviewExp = _previewExp;
  // Both totals are rebuilt from zero over all icons, not adjusted by the last change, so the
  // order in which the player picks items does not matter.
  SetExtraExp(0);
  SetCoinCost(0);
  for (const auto& [item, icon] : itemIconDict) {
    if (!icon || icon->quantity() < 1) continue;
    SetExtraExp(_extraExp + icon->quantity() * item->exp());
    SetCoinCost(_coinCost + item->coinCost() * icon->quantity());
  }
  for (const auto& [item, icon] : itemIconDict) {
    if (!icon) continue;
    // The limits need the final preview, hence the separate loop. An icon's own share is added
    // back to the room left, or its present choice would count against itself. With a cap of 1000,
    // 700 owned and two items of 100 chosen, the preview is 900: the room is 200 + 1000 - 900 =
    // 300, so this icon may go up to 3.
    icon->SetAmountMax(UsefulMaximum(item->exp() * icon->quantity() + _currentTotalExp - _previewExp, item->exp()));
  }
  PlayerProfile* profile = FirstGenerationServices::Profile();
  const int coins = profile ? profile->playerCoin() : 0;
  // Confirming needs at least 1 experience chosen and enough coins, the same comparison that
  // colours the cost.
  SetConfirm(_extraExp >= 1 && coins >= _coinCost);
  for (const auto& [item, icon] : itemIconDict) {
    // Once the preview reaches the cap, no icon can be increased further, whatever its own
    // maximum.
    if (icon && icon->IncreaseButton) icon->IncreaseButton->interactable = _previewExp < _currentTotalExp;
  }
}

void CharacterAddExp_View::ConfirmOnClick() {
  AWSLambdaManager* client = AWSLambdaManager::instance.Get();
  // Taken once and copied into the reply handler, so the counts deducted are the ones sent even if
  // the icons change in between.
  const engine::OrderedMap<int, int> items = AddExp();
  if (!client || !characterData || items.empty() || _sending) return;
  PlayInterfaceSound("Confirm");
  // Holds back a second request until the reply arrives; the handler clears it on failure too, so
  // the player can try again.
  _sending = true;
  engine::Ref<CharacterAddExp_View> self(this);
  client->CharacterAddExp(
      CharacterNumber(characterData->characterId), items, [self, items](bool success, const JsonNode& reply) {
        if (!self) return;
        self->_sending = false;
        if (!success) return;
        if (PlayerProfile* profile = FirstGenerationServices::Profile()) {
          // The reply carries coins as a new total, which is set, while item counts are lowered
          // here by the amounts sent.
          profile->SetCoin(Int(reply.value, "playerCoin"));
          for (const auto& [id, count] : items) profile->UpdateItemQuantity(id, -count);
        }
        // Comes before the experience label and Reset, since both read the character's experience
        // again.
        TakeCharacter(Member(reply.value, "character"));
        if (auto* page = dynamic_cast<CharacterPage_View*>(ViewController::GetCurrentView())) page->UpdateCurrency();
        if (self->currentExpText && self->characterData)
          self->currentExpText->SetText(std::to_string(self->characterData->exp));
        self->Reset();
        const int oldLevel = Int(reply.value, "oldLevel"), newLevel = Int(reply.value, "newLevel");
        if (newLevel > oldLevel) {
          // This view fades out but stays open under the level-up popup, whose Dismiss decides
          // what becomes of it.
          self->FadeOut();
          static_cast<void>(
              ViewController::ShowPopupView(ViewIdentifier::CharacterLevelUp_PopupView,
                                            std::vector<int>{oldLevel, newLevel, Int(reply.value, "levelMax")}));
        }
      });
}

engine::OrderedMap<int, int> CharacterAddExp_View::AddExp() const {
  engine::OrderedMap<int, int> items;
  // Maps item number to chosen count and leaves out untouched icons, so an empty result means
  // there is nothing to send.
  for (const auto& [item, icon] : itemIconDict) {
    if (icon && icon->quantity() > 0) items[item->id()] = icon->quantity();
  }
  return items;
}

// ---- Level-up ----------------------------------------------------------------------------------------------------

void CharacterLevelUp_PopupView::Setup(ViewData obj) {
  // Expects old level, new level and highest level, in the order the experience view passes them.
  // A shorter list or another type leaves the three fields unchanged.
  if (auto* levels = std::any_cast<std::vector<int>>(&obj); levels && levels->size() >= 3) {
    _oldLevel = (*levels)[0];
    _newLevel = (*levels)[1];
    _levelMax = (*levels)[2];
  }
  if (oldLevelText) oldLevelText->SetText(std::to_string(_oldLevel));
  // The number starts at the old level; RandomLevelAnimate later moves it on to the new one.
  if (newLevelTextAnimation) newLevelTextAnimation->SetNum(static_cast<float>(_oldLevel), "0", -1);
  if (levelMaxText) levelMaxText->SetText("MAX " + std::to_string(_levelMax));
  View::Setup(std::move(obj));
}

void CharacterLevelUp_PopupView::AfterShow() {
  CharacterGrowthView::AfterShow();
  // Kept in a field because Close uses the same length as its wait.
  aniTime = FadeSeconds();
  engine::Ref<CharacterLevelUp_PopupView> self(this);
  // A fade of 0.5 seconds starts the level change after 0.6. The popup may close before that,
  // hence the check of the reference.
  engine::Tweens::DelayedCall(this, aniTime + kChangeDelay, [self] {
    if (self && self->animator) self->animator->Play("ChangingLevel");
  });
  if (levelUpVfx) levelUpVfx->Play();
}

void CharacterLevelUp_PopupView::RandomLevelAnimate() {
  if (newLevelTextAnimation) newLevelTextAnimation->SetNumRandomAnim(static_cast<float>(_newLevel), "0", 0, 99, 1);
}

void CharacterLevelUp_PopupView::Close() {
  // Replaces the shared Close: no fade-out, no sound and no block on the back button, just a
  // delayed closing.
  CoroutineReceiver::Register([] { ViewController::ClosePopupView(); }, aniTime);
}

void CharacterLevelUp_PopupView::Dismiss(Action onComplete, int32_t nextViewID) {
  // At the highest level there is nothing more to add, so the experience view closes as well: 29
  // to 30 of 30 closes it, while 28 to 29 fades it back in after ConfirmOnClick had faded it out.
  if (_newLevel == _levelMax) {
    ViewController::ClosePopupView(ViewIdentifier::CharacterAddExp_View);
  } else if (auto* adding = ViewController::GetPopupView<CharacterAddExp_View>(ViewIdentifier::CharacterAddExp_View)) {
    adding->FadeIn();
  }
  View::Dismiss(std::move(onComplete), nextViewID);
}

// ---- Limit break and card level --------------------------------------------------------------------------------

void CharacterLimitBreak_View::Setup(ViewData obj) {
  if (confirmButton) confirmButton->Setup([this] { ConfirmOnClick(); });
  if (cancelButton) cancelButton->Setup([this] { CancelOnClick(); });
  if (auto* model = std::any_cast<std::shared_ptr<Data::CharacterData>>(&obj)) characterData = *model;
  if (characterData) {
    if (levelMaxText) levelMaxText->SetText(std::to_string(characterData->GetLevelMax(false)));
    if (newLevelMaxText) newLevelMaxText->SetText(std::to_string(characterData->GetLevelMax(true)));
  }
  Tint(confirmButton.Get(), true);
  View::Setup(std::move(obj));
}

void CharacterLimitBreak_View::ConfirmOnClick() {
  AWSLambdaManager* client = AWSLambdaManager::instance.Get();
  if (!client || !characterData) return;
  PlayInterfaceSound("Confirm");
  // Disabled before the request goes out so that a second press cannot send another. The reply
  // enables it again before looking at success, which lets a failed attempt be repeated.
  if (confirmButton) confirmButton->interactable = false;
  engine::Ref<CharacterLimitBreak_View> self(this);
  client->CharacterLimitBreak(CharacterNumber(characterData->staticID()), [self](bool success, const JsonNode& reply) {
    if (!self) return;
    if (self->confirmButton) self->confirmButton->interactable = true;
    if (!success) return;
    TakeCharacter(Member(reply.value, "character"));
    self->Close();
  });
}

int CharacterCardLevelUp_View::CoinCost(const std::string& characterId, const std::string& skillId, int level) {
  // The level is the one being reached, matched against toLv, and only the first matching step
  // counts. Its gold coin lines are summed: lines of 100 and 50 give 150, and lines for other
  // items are skipped. The result is 0 for an unknown character, skill or level as well as for a
  // step without coins.
  const auto* found = GameState::CurrentPool().StaticCharacters().Find(characterId);
  if (!found || !*found) return 0;
  for (const auto& skill : (*found)->skill) {
    if (skill.skillId != skillId) continue;
    for (const auto& step : skill.lvUpRequirement) {
      if (step.toLv != level) continue;
      int coins = 0;
      for (const auto& line : step.enchantment) {
        if (line.itemType == PC::ItemType::Currency && line.itemId == PC::CurrencyId_CoinGold) coins += line.value;
      }
      return coins;
    }
  }
  return 0;
}

void CharacterCardLevelUp_View::ConfirmOnClick() {
  AWSLambdaManager* client = AWSLambdaManager::instance.Get();
  if (!client || !_characterData || !_cardData) return;
  PlayInterfaceSound("Confirm");
  // Works as in the limit break view: locked while the request runs, then released on success and
  // failure alike.
  if (confirmButton) confirmButton->interactable = false;
  engine::Ref<CharacterCardLevelUp_View> self(this);
  client->CharacterCardLevelUp(CharacterNumber(_characterData->characterId), _cardData->id,
                               [self](bool success, const JsonNode& reply) {
                                 if (!self) return;
                                 if (self->confirmButton) self->confirmButton->interactable = true;
                                 if (!success) return;
                                 TakeCharacter(Member(reply.value, "character"));
                                 self->Close();
                               });
}

void CharacterCardLevelUp_View::Setup(ViewData obj) {
  if (confirmButton) confirmButton->Setup([this] { ConfirmOnClick(); });
  if (cancelButton) cancelButton->Setup([this] { CancelOnClick(); });
  if (auto* list = std::any_cast<std::vector<std::any>>(&obj); list && list->size() >= 2) {
    // The two entries are cast separately, so a wrong type in one does not stop the other from
    // being taken.
    if (auto* record = std::any_cast<std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Character>>(&(*list)[0]))
      _characterData = *record;
    if (auto* button = std::any_cast<engine::Ref<CharacterPageCardSkillLvUpButton>>(&(*list)[1])) _lvUpBtn = *button;
  }
  // The button supplies both the card and the level, so this must come before the texts and the
  // cost, which are worked out from them.
  if (_lvUpBtn) {
    _cardData = _lvUpBtn->cardData;
    // The level shown is the row's own.
    _lv = _lvUpBtn->lv;
  }
  if (_cardData) {
    if (_skillNameText) _skillNameText->SetText(_cardData->Name(0));
    if (_skillLvUpDescText) _skillLvUpDescText->SetText(_cardData->GetLvDescription(_lv));
  }
  if (_lvValueText) _lvValueText->SetText(std::to_string(_lv));
  // The row's level goes in as the level to reach, so the cost is that of the step ending at it.
  if (_coinCostText && _cardData && _characterData)
    _coinCostText->SetText(std::to_string(CoinCost(_characterData->characterId, _cardData->skillId, _lv)));
  RebuildParent(_coinCostText.Get());
  Tint(confirmButton.Get(), true);
  View::Setup(std::move(obj));
}

// Opened on their own: the first owned character.
VIEW_SAMPLE(CharacterAddExp_View, ViewIdentifier::CharacterAddExp_View, [] {
  // Placed first because the view's Setup asks these services for the profile.
  FirstGenerationServices::Place();
  const auto& characters = GameState::CurrentPlayer().Characters();
  // With no characters the view gets empty data, finds no record in it and shows 0 experience.
  return characters.empty() ? ViewData() : ViewData(characters.begin()->second);
})

}  // namespace legacy

DEFINE_DESCRIPTION(legacy::CharacterGrowthView)
DEFINE_DESCRIPTION(legacy::CharacterAddExp_View)
DEFINE_DESCRIPTION(legacy::CharacterLevelUp_PopupView)
DEFINE_DESCRIPTION(legacy::CharacterLimitBreak_View)
DEFINE_DESCRIPTION(legacy::CharacterCardLevelUp_View)
