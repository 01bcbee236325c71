/*
 * Fills the first-generation lobby from the current player state and sends its buttons to the
 * other screens. Setup writes the texts, picks the character and binds the buttons;
 * PreAnimatonSetup zeroes the counters and hides the stars, and PlayShowAnimation fills both again
 * from current data. _charData links these steps: UpdateCharacter stores the record that
 * UpdateCharRarity reads later. The speech bubble has no state flag: its horizontal scale tells
 * CharImageOnClick and Update whether it is closed, open or moving. MainMenu_View is a separate
 * screen with one button.
 */
#include "legacy/screens/lobby/Lobby_View.h"

#include <cstdio>

#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "legacy/client/AWSLambdaManager.h"
#include "legacy/client/FirstGenerationServices.h"
#include "legacy/model/ItemData.h"
#include "legacy/model/LegacyJsonNode.h"
#include "legacy/model/PlayerProfile.h"
#include "legacy/screens/common/InterfaceSound.h"
#include "legacy/screens/common/PageSwitch.h"
#include "legacy/screens/events/LoginRewardViews.h"
#include "legacy/screens/settings/SystemSettingMenu.h"
#include "legacy/screens/tutorial/LobbyTutorial.h"
#include "platform/input/EventSystem.h"
#include "platform/localization/LocalizedText.h"
#include "platform/reflect/Json.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "rules/general/DebugUtils.h"
#include "rules/general/GameState.h"
#include "rules/player/PlayerUtils.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewSamples.h"
#include "views/loading/LoadingLayer.h"
#include "views/widgets/ButtonEx.h"
#include "views/widgets/NumberTextAnimation.h"

namespace legacy {

namespace {

using PC = Ulmar::Korvex::PlayfabConstants;

constexpr float kMaskMargin = 150;
constexpr float kStarBlinkSeconds = 0.1f;
constexpr int kStarBlinks = 5;
constexpr float kStarStagger = 0.05f;
constexpr float kBubbleSeconds = 0.2f;
constexpr float kBubbleTextSeconds = 0.1f;

void SetAlpha(engine::ui::Graphic* graphic, float alpha) {
  graphic->color.a = alpha;
}

// A first-generation screen as the main view. Opened on its own, the lobby is a page over the main views:
// it makes way for the screen, which comes back to the lobby as the main view.
void ShowMainView(ViewIdentifier id) {
  // A screen that cannot open leaves the lobby where it is.
  if (ViewController::GetPrefabMapViewName(id) && ViewController::IsStaticViewExist(ViewIdentifier::Lobby_View))
    ViewController::CloseStaticView(ViewIdentifier::Lobby_View, {}, false, false, false);
  // Reached whether or not the lobby page was closed above, so the request to show the screen is
  // the same in both cases.
  ViewController::Show(id, {}, true, true);
}

// Behind the switch-page overlay, once it has faded in.
void ShowAfterSwitchPage(ViewIdentifier id) {
  // The id is copied into the callback, which may run after this function has returned.
  AfterSwitchPage([id] { ShowMainView(id); });
}

}  // namespace

void Lobby_View::Setup(ViewData obj) {
  const PlayfabPlayer& player = GameState::CurrentPlayer();
  if (playerNameTxt) playerNameTxt->SetText(player.PlayerName());
  if (playerCurrentExpText) playerCurrentExpText->SetText(std::to_string(player.Exp()));
  if (playerNextLvExpText) playerNextLvExpText->SetText(std::to_string(PlayerUtils::GetCurrentLvExp()));
  if (playerLvText) playerLvText->SetText(std::to_string(player.Lv()));

  SizeCharacter();
  std::string secretary;
  // The first entry that holds a record wins, in the map's own order; null records are passed
  // over.
  for (const auto& [key, record] : player.Secretaries()) {
    if (record) {
      secretary = record->characterId;
      break;
    }
  }
  // An empty name means that no usable record was found. The panel is hidden and _charData is left
  // alone, so on a new view UpdateCharRarity stops at its null check.
  if (secretary.empty()) {
    if (characterObj) characterObj->SetActive(false);
  } else {
    UpdateCharacter(secretary);
  }
  BindButtons();
  AnimationView::Setup(std::move(obj));
}

void Lobby_View::SizeCharacter() {
  if (!charImgMask || !charImg) return;
  // The portrait is a square derived from the mask's height: a mask 750 high gives 750 - 150 = 600
  // for the mask's width and for both sides of the image. The mask's height is only read here, not
  // changed.
  const float side = charImgMask->Transform()->Size().y - kMaskMargin;
  charImgMask->Transform()->SetWidth(side);
  charImg->Transform()->SetWidth(side);
  charImg->Transform()->SetHeight(side);
}

void Lobby_View::UpdateCurrency() {
  const PlayfabPlayer& player = GameState::CurrentPlayer();
  int coins = 0;
  // The coin entry may be absent or hold null; either way the counter shows 0.
  if (const auto* coin = player.Currencies().Find(PC::CurrencyId_CoinGold); coin && *coin) coins = (*coin)->amount;
  if (playerCoinTxt) playerCoinTxt->SetNum(static_cast<float>(coins), "0", -1, 0);
  if (playerCrystalTxt)
    playerCrystalTxt->SetNum(static_cast<float>(PlayerUtils::GetPlayerTotalNumberOfCrystal()), "0", -1, 0);
}

// An empty id, an id the player does not own and a null record end alike: the panel is hidden and
// _charData keeps its earlier value.
void Lobby_View::UpdateCharacter(const std::string& characterId) {
  const PlayfabPlayer& player = GameState::CurrentPlayer();
  const auto* owned = characterId.empty() ? nullptr : player.Characters().Find(characterId);
  if (!owned || !*owned) {
    if (characterObj) characterObj->SetActive(false);
    return;
  }
  _charData = *owned;
  if (characterObj) characterObj->SetActive(true);
  const size_t underscore = characterId.find('_');
  // The number is the part after the first underscore, or the whole id if there is none. An id
  // "Char_7" gives "7", which is padded to "007" for the sprite address but stays "7" in the name
  // term "Character/Char_7". Numbers of three or more characters are not padded.
  const std::string number = underscore == std::string::npos ? characterId : characterId.substr(underscore + 1);
  std::string padded = number;
  while (padded.size() < 3) padded.insert(padded.begin(), '0');
  if (charImg) {
    charImg->sprite = "CharFullBody/CharFullBody_" + padded;
    charImg->preserveAspect = true;
  }
  if (charNameText) charNameText->SetTerm("Character/Char_" + number);
  UpdateCharRarity();
}

// Runs from UpdateCharacter and again from PlayShowAnimation, so it has to cope with stars that
// are already lit or still blinking.
void Lobby_View::UpdateCharRarity() {
  if (!_charData) return;
  // The rarity comes from the static character table, not from the player's record. If the table
  // has no entry, the stars stay as they are.
  const auto* record = GameState::CurrentPool().StaticCharacters().Find(_charData->characterId);
  if (!record || !*record) return;
  const int rarity = static_cast<int>((*record)->rarity);
  for (size_t i = 0; i < charRarityImgList.size(); ++i) {
    engine::ui::Graphic* star = charRarityImgList[i].Get();
    if (!star) continue;
    // The earlier blink is ended first; otherwise two tweens would write the same star's alpha.
    engine::Tweens::Kill(star);
    // With a rarity of 3, indices 0, 1 and 2 light up and the rest are hidden. A rarity above the
    // list's size simply lights every star in it.
    if (static_cast<int>(i) < rarity) {
      star->GetNode()->SetActive(true);
      // Invisible from the start, so the star does not flash at full alpha while its delay runs.
      SetAlpha(star, 0);
      // Each star starts 0.05 s after the one before: index 0 at once, index 2 after 0.1 s. Five
      // loops of 0.1 s make a blink of half a second.
      engine::Tweens::To(star, 0.f, 1.f, kStarBlinkSeconds, [star](float alpha) { SetAlpha(star, alpha); })
          ->SetLoops(kStarBlinks)
          ->SetDelay(static_cast<float>(i) * kStarStagger);
    } else {
      star->GetNode()->SetActive(false);
    }
  }
}

float Lobby_View::BubbleScale() const {
  // Without a dialog box the result is 0, the same as for a closed bubble.
  return dialogBox ? dialogBox->GetNode()->localScale.x : 0;
}

void Lobby_View::CharImageOnClick() {
  if (!dialogBox) return;
  // CloseBubble switches the node off when it ends, so the node must be active again before the
  // bubble can widen.
  dialogBox->GetNode()->SetActive(true);
  // Only a fully closed bubble opens. A tap while the scale is 0.4 or 1 starts no second tween.
  if (BubbleScale() != 0) return;
  engine::Node* box = dialogBox->GetNode();
  engine::ui::Label* text = dialogBoxText.Get();
  if (text) {
    // Undoes the zero scale that CloseBubble leaves on the text. The alpha of 0 keeps the text
    // hidden until the box is fully open.
    text->GetNode()->localScale = {1, 1, 1};
    SetAlpha(text, 0);
  }
  // Only the x scale moves, so the bubble widens sideways. Its end value of 1 is what Update waits
  // for before it may close the bubble.
  engine::Tweens::To(box, 0.f, 1.f, kBubbleSeconds, [box](float x) { box->localScale.x = x; })
      ->SetEase(engine::Ease::OutCubic)
      ->OnComplete([text] {
        if (text) engine::Tweens::To(text, 0.f, 1.f, kBubbleTextSeconds, [text](float a) { SetAlpha(text, a); });
      });
}

// Needs dialogBox to be set; Update checks that before it calls.
void Lobby_View::CloseBubble() {
  engine::Node* box = dialogBox->GetNode();
  engine::Tweens::Kill(box);
  if (dialogBoxText) {
    // The text fades in for 0.1 s after the box has reached full width, so the bubble can be told
    // to close while that fade is still running.
    engine::Tweens::Kill(dialogBoxText.Get());
    dialogBoxText->GetNode()->localScale = {0, 0, 0};
  }
  // Once x has left 1, the test in Update fails, so the closing does not start over on later
  // frames. The node is switched off only at the end, or the shrinking would not be seen.
  engine::Tweens::To(box, 1.f, 0.f, kBubbleSeconds, [box](float x) { box->localScale.x = x; })->OnComplete([box] {
    box->SetActive(false);
  });
}

void Lobby_View::Update() {
  // The exact comparison with 1 leaves a bubble alone while it is opening or closing.
  if (!dialogBox || !dialogBox->GetNode()->ActiveInHierarchy() || BubbleScale() != 1) return;
  engine::Node* selected = engine::ui::EventSystem::Main().Selected();
  // Selecting another node, or nothing at all, closes the bubble; it stays open while the
  // character remains selected.
  if (selected != charClickableObj.Get()) CloseBubble();
}

// Combat and team switch screens directly, while shop and inventory wait for the switch-page
// overlay. Announcements, the daily reward and gifts first fetch their data and open a popup from
// the reply. The reply callbacks capture nothing from the lobby, so they do not depend on it still
// being there.
void Lobby_View::BindButtons() {
  if (combatButton)
    combatButton->Setup([] {
      PlayInterfaceSound("Confirm");
      ShowMainView(ViewIdentifier::StageSelect_View);
    });
  if (teamButton)
    teamButton->Setup([] {
      PlayInterfaceSound("Confirm");
      ShowMainView(ViewIdentifier::CharacterPage_View);
    });
  if (shopButton)
    shopButton->Setup([] {
      PlayInterfaceSound("Confirm");
      ShowAfterSwitchPage(ViewIdentifier::Shop_View);
    });
  if (inventoryButton)
    inventoryButton->Setup([] {
      PlayInterfaceSound("Click");
      ShowAfterSwitchPage(ViewIdentifier::Inventory_View);
    });
  if (announcementButton)
    announcementButton->Setup([] {
      PlayInterfaceSound("Click");
      // Without the client the tap only plays its sound; a failed reply likewise opens nothing.
      if (!AWSLambdaManager::instance) return;
      AWSLambdaManager::instance->GetAnnouncementList([](bool success, const JsonNode& reply) {
        if (!success) return;
        auto list = ReadRecords<AnnouncementData>(Member(reply.value, "announcementList"));
        static_cast<void>(ViewController::ShowPopupView(ViewIdentifier::Announcement_View, std::move(list)));
      });
    });
  if (dailyRewardButton)
    dailyRewardButton->Setup([] {
      PlayInterfaceSound("Click");
      if (!AWSLambdaManager::instance) return;
      AWSLambdaManager::instance->GetBonusLoginData([](bool success, const JsonNode& reply) {
        if (!success) return;
        // The services pay today's rewards when they count the day: their totals replace the profile's.
        PlayerProfile* profile = FirstGenerationServices::Profile();
        // The presence of newDiamond decides for both totals: without it neither crystals nor
        // coins are written. The popup opens in either case.
        if (profile && reply.value.is_object() && reply.value.contains("newDiamond")) {
          profile->SetCrystal(Int(reply.value, "newDiamond"));
          profile->SetCoin(Int(reply.value, "newCoin"));
        }
        static_cast<void>(
            ViewController::ShowPopupView(ViewIdentifier::SevenDailyLogin_View, ReadSevenDayLoginData(reply)));
      });
    });
  if (menuButton)
    menuButton->Setup([] {
      PlayInterfaceSound("Click");
      SystemSettingMenu::CreateMenu();
    });
  if (giftButton)
    giftButton->Setup([] {
      PlayInterfaceSound("Click");
      if (!AWSLambdaManager::instance) return;
      AWSLambdaManager::instance->GetMails([](bool success, const JsonNode& reply) {
        if (!success) return;
        auto mails = ReadRecords<MailData>(Member(reply.value, "publicMails"));
        // Mail_View::Setup looks for exactly std::vector<MailData> in the view data; with another
        // type it would open with an empty list.
        static_cast<void>(ViewController::ShowPopupView(ViewIdentifier::Mail_View, std::move(mails)));
      });
    });
}

void Lobby_View::Show(Action onComplete) {
  AnimationView::Show(std::move(onComplete));
  LoadingLayer* loading = LoadingLayer::instance.Get();
  // With no loading layer, or in switch-page mode, the check runs at once. In other modes it is
  // handed to the layer as its progress-end callback, and that happens before Dismiss is called
  // below.
  if (!loading || loading->currentLoadingMode == LoadingLayer::LoadingMode::SwitchPage) {
    CheckNewDateLogin();
  } else {
    loading->SetProgressEnd([this] { CheckNewDateLogin(); }, 0.2f, false);
  }
  if (loading) loading->Dismiss();
  // A commander new to the old lobby is shown around it.
  LobbyTutorial::Start(this);
}

void Lobby_View::Dismiss(Action onComplete, int32_t nextViewID) {
  AnimationView::Dismiss(std::move(onComplete), nextViewID);
}

void Lobby_View::CheckNewDateLogin() {
  DebugUtils::Log("CheckNewDateLogin");
}

void Lobby_View::PreAnimatonSetup() {
  for (NumberTextAnimation* number : {playerCoinTxt.Get(), playerCrystalTxt.Get()}) {
    if (!number) continue;
    // A count that is still running would write its next number over the "0" set below.
    number->StopAllRoutines();
    if (number->numberText) number->numberText->SetText("0");
  }
  // Every star is hidden here; UpdateCharRarity switches on those the character's rarity calls
  // for.
  for (const auto& star : charRarityImgList) {
    if (star) star->GetNode()->SetActive(false);
  }
}

void Lobby_View::PlayShowAnimation() {
  AnimationView::PlayShowAnimation();
  // The counters and stars that PreAnimatonSetup cleared are filled from the player state as it is
  // now, not as it was in Setup.
  UpdateCurrency();
  UpdateCharRarity();
}

void Lobby_View::PlayDismissAnimation() {
  AnimationView::PlayDismissAnimation();
  // Blinks may still be running or waiting for their delay; ending them stops further alpha writes
  // to the stars.
  for (auto star = charRarityImgList.rbegin(); star != charRarityImgList.rend(); ++star) {
    if (*star) engine::Tweens::Kill(star->Get());
  }
}

void MainMenu_View::Setup(ViewData obj) {
  if (startButton)
    startButton->Setup([] {
      // Without a loading layer the button does nothing, since the battle view is requested only
      // from the layer's callback.
      if (!LoadingLayer::instance) return;
      LoadingLayer::instance->ShowSwitchPageLoading(
          [] { ViewController::Show(ViewIdentifier::GamePlay_View, {}, true, true); });
    });
  View::Setup(std::move(obj));
}

// Opened on its own, the first-generation screens place their client and sign the device account in.
VIEW_SAMPLE(Lobby_View, ViewIdentifier::Lobby_View, [] {
  FirstGenerationServices::Place();
  return ViewData();
})

}  // namespace legacy

DEFINE_DESCRIPTION(legacy::Lobby_View)
DEFINE_DESCRIPTION(legacy::MainMenu_View)
