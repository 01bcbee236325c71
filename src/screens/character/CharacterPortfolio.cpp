/*
 * Loads one character into the portfolio screen and switches its pages. The view takes the open
 * data or a next/previous step, stores the character and starts a load; the manager then shows
 * portrait and background, fills the stat block, profile and pages, and returns to the Physique
 * page. The page toggles hold which page is on: a click on an agent button turns a toggle on, and
 * the toggle's change event leads to the page switch. Loads are coroutines that may overlap, so a
 * counter lets only the newest fill the parts after the portrait.
 */
#include "screens/character/CharacterPortfolio.h"

#include <cmath>
#include <optional>

#include "app/assets/AssetManager.h"
#include "battle/screen/hud/BattleArt.h"
#include "core/character/CharacterData.h"
#include "core/helpers/ExDictionary.h"
#include "core/indexes/QvGameDataManager.h"
#include "platform/animation/Animator.h"
#include "platform/animation/Timeline.h"
#include "platform/assets/Assets.h"
#include "platform/base/Log.h"
#include "platform/scene/Node.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonAssets.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/tween/Tween.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Toggle.h"
#include "rules/general/DebugUtils.h"
#include "screens/ScreenArt.h"
#include "screens/character/AffinityDetailPopupView_V2.h"
#include "screens/character/CP_BottomRightFunction.h"
#include "screens/character/CP_CharacterProfile.h"
#include "screens/character/CP_LevelUpPopup.h"
#include "screens/character/CP_PhysiquePage.h"
#include "screens/character/PortfolioWidgets.h"
#include "screens/team/widgets/StatLines.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewSamples.h"
#include "views/framework/ViewServices.h"
#include "views/loading/LoadingLayer.h"
#include "views/widgets/ButtonEx.h"
#include "views/widgets/QvButton.h"
#include "views/widgets/SetClick.h"

using Model = std::shared_ptr<Data::CharacterData>;

namespace {

// The stat block as every character block fills it, but hit points as their whole part: the gear page and the
// battle show the whole part, and one total must read the same on every screen.
void RenewStats(CharStatesUI& block, const Data::CharacterData& character) {
  // The full renewal comes first, because it also writes hit points; the second call then replaces
  // that one value. For example, 1532.8 hit points end up shown as 1532.
  block.RenewCharacterStateInfo(character);
  block.RenewStateInfo({{CharacterStatesType::HP, std::floor(character.hp())}});
}

// The portfolio over the first owned character, for opening it by name.
const bool portfolioSample = ViewSamples::Register(ViewIdentifier::CharacterPortfolioView_V2, [] {
  // With no owned character `first` stays null. SetupAsync accepts that data but starts no load.
  auto* indexes = QvGameDataManager::Instance();
  Model first;
  if (indexes && !indexes->GameCharacterData().empty()) first = indexes->GameCharacterData().begin()->second;
  return ViewData(PortfolioViewData{first, [] {}});
});

}  // namespace

// ---- The page base -----------------------------------------------------------------------------------------------

void CP_CharPortfolioPage::CharPortfolioPageSetup(CP_CharacterPortfolioManager* manager) {
  // The manager is stored before the renewal, so that an override of RenewPage can already read
  // it.
  portfolioManager = manager;
  RenewPage();
}

// ---- The view ------------------------------------------------------------------------------------------------------

engine::Task<void> CharacterPortfolio_view_v2::SetupAsync(ViewData obj) {
  // A manager set in the scene data wins; otherwise the one on the same node is taken. Its back
  // reference must be in place before a load starts, since the profile panel reaches the back
  // button through it.
  if (!charPortfolioManager) charPortfolioManager = GetNode()->GetComponent<CP_CharacterPortfolioManager>();
  if (charPortfolioManager) charPortfolioManager->charPortfolioView = this;
  // The pointer form of any_cast gives null for a different type instead of throwing, so wrong
  // open data ends in the log line. `data` points into `obj`, which is why `obj` is moved away
  // only in the last statement.
  if (const auto* data = std::any_cast<PortfolioViewData>(&obj)) {
    if (data->charData) RenewCharacterPortfolioData(data->charData, true);
  } else {
    DebugUtils::LogError("Character Data not available.");
  }
  if (nextCharacter) nextCharacter->clicked.Add(this, [this] { ChangeNextCharacter(); });
  if (prevCharacter) prevCharacter->clicked.Add(this, [this] { ChangePreviousCharacter(); });
  co_await View::SetupAsync(std::move(obj));
}

// The character is stored before the load starts, so quick presses step on from the newest
// request. Two presses of Next from the third character ask for the fourth and then the fifth,
// even while the fourth is loading.
void CharacterPortfolio_view_v2::RenewCharacterPortfolioData(Model charDara, bool dismissLoading) {
  curCharData_ = charDara;
  (void)Load(std::move(charDara), dismissLoading);
}

// Loads the current character again and leaves the loading layer alone.
void CharacterPortfolio_view_v2::RenewCharacterPortfolioData() {
  RenewCharacterPortfolioData(curCharData_, false);
}

// The wait also ends when the manager's set-up stops early, so OnLoadedCharacter runs for an
// overtaken load too. The model is taken by value, which keeps the character alive while the
// coroutine is suspended.
engine::Task<void> CharacterPortfolio_view_v2::Load(Model charDara, bool dismissLoading) {
  if (charPortfolioManager) co_await charPortfolioManager->CharPortfolioManagerSetup(charDara);
  if (OnLoadedCharacter) OnLoadedCharacter();
  if (dismissLoading && LoadingLayer::instance) LoadingLayer::instance->Dismiss();
}

void CharacterPortfolio_view_v2::MoveCharacter(int step) {
  auto* indexes = QvGameDataManager::Instance();
  if (!indexes || !curCharData_) return;
  // The owned characters in the order they were added; one not owned is not among them, so Next shows the
  // first owned character and Previous nothing. No wrap-around.
  std::shared_ptr<Data::CharacterData> model;
  // A false result or a null model leaves the shown character as it is, so pressing Next on the
  // last one does nothing.
  if (ExDictionary::MoveIndex(indexes->GameCharacterData(), curCharData_->staticID(), step, model) && model) {
    RenewCharacterPortfolioData(model, false);
  }
}

void CharacterPortfolio_view_v2::ChangeNextCharacter() {
  MoveCharacter(+1);
}
void CharacterPortfolio_view_v2::ChangePreviousCharacter() {
  MoveCharacter(-1);
}

void CharacterPortfolio_view_v2::BackButtonClick() {
  if (ViewController::IsStaticViewExist(ViewIdentifier::CharacterPortfolioView_V2)) {
    ViewController::CloseStaticView(ViewIdentifier::CharacterPortfolioView_V2);
  }
}

// Portrait assets gather while the player steps through characters and are released together once
// the view is hidden. The view's own asset is kept until OnDestroy.
void CharacterPortfolio_view_v2::OnDisable() {
  View::OnDisable();
  if (auto* assets = AssetManager::Instance()) {
    assets->ReleaseAllCharacterPortraitAssets();
    assets->ReleaseAllCharacterPortraitSpineAssets();
  }
}

void CharacterPortfolio_view_v2::OnDestroy() {
  if (auto* assets = AssetManager::Instance()) assets->ReleaseViewAsset(ViewIdentifier::CharacterPortfolioView_V2);
  View::OnDestroy();
}

// ---- The manager ---------------------------------------------------------------------------------------------------

void CP_CharacterPortfolioManager::Start() {
  // Set-up normally fills `instance` first; this covers a manager that starts before any load. A
  // manager already registered is not replaced.
  if (!instance) instance = this;
  if (upgradePopup) upgradePopup->LevelUpPopUpSetup();
}

void CP_CharacterPortfolioManager::OnDestroy() {
  // The index is stored just before its background is requested, so this names the last one asked
  // for, or 0 if no character was loaded.
  if (auto* assets = AssetManager::Instance()) assets->ReleaseCharacterBackgroundAsset(characterBgIndex);
}

// The enum value is the index, so Mind reads pages[2]. A list that is too short or an empty entry
// gives null, which callers must check.
CP_CharPortfolioPage* CP_CharacterPortfolioManager::Page(CharacterPortfolioPage page) const {
  const size_t index = static_cast<size_t>(page);
  return index < pages.size() ? pages[index].Get() : nullptr;
}

// Takes the parent of the first toggle that is set, so one SetActive hides the whole row. This
// relies on the toggles sharing one parent.
engine::Node* CP_CharacterPortfolioManager::PageToggleParent() const {
  for (const auto& toggle : pageToggle) {
    if (toggle) return toggle->GetNode()->Parent();
  }
  return nullptr;
}

// The lookup runs only until it finds the filter; while the portrait has none, it is repeated at
// each call and null is returned.
engine::ui::GrayscaleEffect* CP_CharacterPortfolioManager::CharImgUIEffect() {
  if (!charImgUIEffect && charPortraitImg) {
    charImgUIEffect = charPortraitImg->GetNode()->GetComponent<engine::ui::GrayscaleEffect>();
  }
  return charImgUIEffect.Get();
}

engine::Task<void> CP_CharacterPortfolioManager::CharPortfolioManagerSetup(Model selectedCharData) {
  // The asset loads here finish within the call, so the first load runs before the manager's Start: the pages
  // and the profile read the live manager from it.
  if (!instance) instance = this;
  // Each load takes the next number. If load 1 is still waiting when load 2 starts, the counter is
  // 2, and load 1 stops at the comparison after its wait.
  const int generation = ++loadGeneration_;
  if (firstSetup && imgTopBlocker) imgTopBlocker->GetNode()->SetActive(true);
  // This must be set before the portrait loads, because LoadCharacterPortrait reads `curCharData`
  // to decide whether the animated figure may be shown.
  curCharData = selectedCharData;
  co_await LoadCharacterPortrait(selectedCharData);
  // The newest load wins: an older one stops here when a newer one started while it waited.
  if (generation != loadGeneration_ || !selectedCharData) co_return;
  if (bottomRightFunction) bottomRightFunction->CP_BR_Setup();
  if (characterStateUI) RenewStats(*characterStateUI, *selectedCharData);
  if (characterProfile) characterProfile->CharacterProfileSetup(selectedCharData);
  // The profile panel hides these three parts while it is open, so a load shows them again.
  if (characterStateUI) characterStateUI->GetNode()->SetActive(true);
  if (auto* toggles = PageToggleParent()) toggles->SetActive(true);
  if (bottomRightFunction) bottomRightFunction->GetNode()->SetActive(true);
  for (auto& page : pages) {
    if (page) page->CharPortfolioPageSetup(this);
  }
  // Pages are switched only after all of them were set up, so the hidden ones hold the new
  // character too.
  for (size_t i = 0; i < pages.size(); ++i) {
    if (pages[i]) pages[i]->GetNode()->SetActive(i == 0);
  }
  if (auto* physique = Page(CharacterPortfolioPage::Physique)) physique->OnPageToggle(true);
  // From the second load on, the listener of the load before is still attached, so this can
  // already run OnPageChange. The first load has none yet, hence the direct calls to the page and
  // the function row around it.
  if (!pageToggle.empty() && pageToggle[0]) pageToggle[0]->SetIsOn(true);
  if (bottomRightFunction) bottomRightFunction->OnPageChange(CharacterPortfolioPage::Physique, curCharData);
  for (auto& toggle : pageToggle) {
    if (!toggle) continue;
    // Without the clear, every further load would add one more listener, and a single toggle
    // change would run OnPageChange several times.
    toggle->changed.Clear();
    toggle->changed.Add(this, [this](bool isOn) { OnPageChange(isOn); });
  }
  const std::pair<engine::ui::Button*, size_t> agents[] = {
      {btnPhysiqueToggleAgent.Get(), 0}, {btnSkillToggleAgent.Get(), 1}, {btnMindToggleAgent.Get(), 2}};
  for (const auto& [button, index] : agents) {
    if (!button) continue;
    // The click only turns the toggle on, and the page follows from the toggle's event, so toggle
    // and page stay in step. `index` is copied because the loop variable is gone by the time of a
    // click.
    SetClick(*button, this, [this, index] {
      if (index < pageToggle.size() && pageToggle[index]) pageToggle[index]->SetIsOn(true);
      ViewServices::Main().Play(UiSound::Click);
    });
  }
  if (characterProfile) characterProfile->GetNode()->SetActive(false);
  // A load that stopped early never gets here and leaves `firstSetup` true, so the intro belongs
  // to the first load that completes.
  if (firstSetup) {
    if (playableDirector) PlayTimeline(tlDefaultFadeInAsset);
    firstSetup = false;
  }
}

engine::Task<void> CP_CharacterPortfolioManager::LoadCharacterPortrait(Model charData) {
  // Both portraits are hidden first, and at most one is shown at the end. A null character or a
  // missing portrait image leaves both hidden.
  if (charPortraitSpine) charPortraitSpine->GetNode()->SetActive(false);
  if (charPortraitImg) charPortraitImg->GetNode()->SetActive(false);
  if (!charData) co_return;
  // The manager may be destroyed during a wait. This reference then turns empty, and it is checked
  // after every wait before a member is touched.
  engine::Ref<CP_CharacterPortfolioManager> self(this);
  auto* assets = AssetManager::Instance();
  const std::string number = std::to_string(charData->characterNumID);
  std::optional<engine::Sprite> portrait;
  if (assets) portrait = co_await assets->GetCharacterPortraitAsset(number, "0");
  if (!self) co_return;
  // Index 0 is replaced by background 1; any other value is used as it is, so 5 stays 5.
  characterBgIndex = charData->staticData->backgroundIndex == 0 ? 1 : charData->staticData->backgroundIndex;
  std::optional<engine::Sprite> background;
  if (assets) background = co_await assets->GetCharacterBGSprite(characterBgIndex);
  if (!self) co_return;
  // A background that was not found sets an empty sprite, so the previous character's picture does
  // not remain.
  if (charBg) charBg->SetSprite(background ? *background : engine::Sprite{});
  if (!portrait) {
    DebugUtils::Log("<color=red>Error</color> Can not find " + number + " full body image");
    co_return;
  }
  // Portrait and background turn grey together for a character not owned; the flag is written both
  // ways, so an owned character clears the grey left by the one before.
  const bool grey = !charData->IsOwnChar;
  if (charPortraitImg) charPortraitImg->SetSprite(*portrait);
  if (auto* effect = CharImgUIEffect()) effect->SetEnabled(grey);
  if (ueCharBg) ueCharBg->SetEnabled(grey);
  std::optional<std::string> figure;
  if (assets) figure = co_await assets->GetCharacterPortraitSpine(number, "0");
  if (!self) co_return;
  // The getter tells that the animated portrait is there; the figure comes with its atlas by its address.
  std::shared_ptr<const engine::SkeletonData> skeleton;
  if (figure) skeleton = engine::LoadSkeletonAsset(ScreenArt::PortraitSkeleton(charData->staticID(), "0"));
  // The animated figure is for owned characters only. A character not owned, or one without a
  // skeleton, falls back to the still portrait set above.
  if (skeleton && charPortraitSpine && curCharData && curCharData->IsOwnChar) {
    // What the figure held goes before the new data is bound.
    if (charPortraitSpine->Data()) charPortraitSpine->SetSkeletonData(nullptr);
    QvSpineUtils::SkeletonMaterialHandle(skeleton, charPortraitSpine.Get());
    // PlaySpineAnimation does nothing while the figure has no data, so it has to follow the
    // binding.
    PlaySpineAnimation();
    charPortraitSpine->GetNode()->SetActive(true);
  } else if (charPortraitImg) {
    charPortraitImg->GetNode()->SetActive(true);
  }
}

void CP_CharacterPortfolioManager::PlaySpineAnimation() {
  if (charPortraitSpine && charPortraitSpine->Data()) charPortraitSpine->SetAnimation(sDefaultSpineAnim, true);
}

// Finds the active page by scanning the toggles instead of trusting `isOn`, which only tells what
// the reporting toggle did. If the same toggle is still on at a second call, `fromPage` equals
// `curPage`, and neither the background nor the mask changes again.
void CP_CharacterPortfolioManager::OnPageChange(bool isOn) {
  const CharacterPortfolioPage fromPage = curPage;
  curPage = CharacterPortfolioPage::Physique;
  for (size_t i = 0; i < pageToggle.size() && i < pages.size(); ++i) {
    if (!pageToggle[i] || !pages[i]) continue;
    if (pageToggle[i]->IsOn()) {
      pages[i]->GetNode()->SetActive(true);
      curPage = static_cast<CharacterPortfolioPage>(i);
      ChangeSpaceBackground(curPage, fromPage);
      if (bottomRightFunction) bottomRightFunction->OnPageChange(curPage, curCharData);
      const bool toMind = curPage == CharacterPortfolioPage::Mind;
      const bool fromMind = fromPage == CharacterPortfolioPage::Mind;
      // The mask and the character background move only when the Mind page is entered or left.
      // Skill to Mind fades out, Mind to Physique fades in, and Physique to Skill does neither.
      if (toMind && !fromMind) {
        if (bgMaskAnimator) bgMaskAnimator->SetTrigger(aBGMaskFadeOut);
        CharacterBgFade(false);
      } else if (!toMind && fromMind) {
        if (bgMaskAnimator) bgMaskAnimator->SetTrigger(aBGMaskFadeIn);
        CharacterBgFade(true);
      }
      pages[i]->OnPageToggle(isOn);
    } else {
      pages[i]->FadeOutPage();
    }
  }
}

void CP_CharacterPortfolioManager::ChangeSpaceBackground(CharacterPortfolioPage toPage,
                                                         CharacterPortfolioPage fromPage) {
  if (!isControlByCode || !imgBackground) return;
  std::string sprite;
  // Only crossing the border of the Physique page swaps the sprite: Physique to Skill gives sBg4b,
  // Mind to Physique gives sBg6, and Skill to Mind returns without a change.
  if (toPage == CharacterPortfolioPage::Physique && fromPage != CharacterPortfolioPage::Physique) {
    sprite = sBg6;
  } else if (toPage != CharacterPortfolioPage::Physique && fromPage == CharacterPortfolioPage::Physique) {
    sprite = sBg4b;
  } else {
    return;
  }
  engine::ui::Image* image = imgBackground.Get();
  // Tweens still running from an earlier switch would go on writing the alpha, so they are stopped
  // before new ones start.
  engine::Tweens::Kill(image);
  // The tween callbacks hold this reference, not the raw pointer, so they do nothing once the
  // image is gone.
  engine::Ref<engine::ui::Image> fading(image);
  // The fade out and the fade in start together, as the sprite changes at once.
  const float alpha = image->color.a;
  engine::Tweens::To(image, alpha, 0.0f, 0.3f, [fading](float a) {
    if (fading) fading->color.a = a;
  });
  image->sprite = sprite;
  engine::Tweens::To(image, 0.0f, 1.0f, 0.3f, [fading](float a) {
    if (fading) fading->color.a = a;
  });
}

void CP_CharacterPortfolioManager::CharacterBgFade(bool fadeIn) {
  // Running tweens on the background are stopped even when there is no animator to take the fade
  // over.
  if (charBg) engine::Tweens::Kill(charBg.Get());
  if (!charBgAnimator) return;
  const std::string& trigger = fadeIn ? aSwitchPageFadeIn : aSwitchPageFadeOut;
  // Only the trigger about to be set is reset; the opposite one is left untouched.
  charBgAnimator->ResetTrigger(trigger);
  charBgAnimator->SetTrigger(trigger);
}

void CP_CharacterPortfolioManager::PlayTimeline(const std::string& address) {
  if (!playableDirector) return;
  std::shared_ptr<const engine::TimelineAsset> timeline;
  if (!address.empty()) {
    if (auto text = engine::Assets::Main().Read(address)) {
      timeline = engine::TimelineAsset::Parse(*text);
    } else {
      engine::Log::Error("no timeline at " + address);
    }
  }
  // An empty or unreadable address leaves `timeline` null, and that null still replaces the asset,
  // so the timeline of an earlier call is not played again.
  playableDirector->SetAsset(std::move(timeline));
  playableDirector->Play();
}

// Refreshes the numbers and pages from the current character without loading its portrait again,
// and keeps the active page.
void CP_CharacterPortfolioManager::RenewPages() {
  if (!curCharData) return;
  if (characterStateUI) RenewStats(*characterStateUI, *curCharData);
  for (auto& page : pages) {
    if (page) page->RenewPage();
  }
}

void CP_CharacterPortfolioManager::EnableCharacter(bool val) {
  // Switches the parent, not the portrait itself, so the choice between still and animated
  // portrait made at loading is kept.
  if (charPortraitImg && charPortraitImg->GetNode()->Parent()) charPortraitImg->GetNode()->Parent()->SetActive(val);
}

void CP_CharacterPortfolioManager::ShowAffinityDetail() {
  // A character without affiliations opens no popup.
  if (!curCharData || curCharData->affiliations().empty()) return;
  (void)ViewController::ShowPopupView(ViewIdentifier::AffinityDetailPopupView_V2, curCharData);
}

void CP_CharacterPortfolioManager::ShowMythosDetail() {
  (void)ViewController::ShowStaticView(ViewIdentifier::MythosDetail_View_V3, curCharData, false, true, true);
}

void CP_CharacterPortfolioManager::ShowProfile() {
  ViewServices::Main().Play(UiSound::Click);
  // This only turns the panel on; OnCharacterProfileEnable hides the other parts and takes over
  // the back button.
  if (characterProfile) characterProfile->GetNode()->SetActive(true);
}

void CP_CharacterPortfolioManager::PlayBreakthroughPreviewAnimation(bool isFadeIn) {
  PlayTimeline(isFadeIn ? tlBreakthroughPreviewFadeIn : tlBreakthroughPreviewFadeOut);
}

void CP_CharacterPortfolioManager::OnCharacterProfileEnable() {
  if (charPortfolioView && charPortfolioView->backBtn) {
    // While the profile is open, the back button closes the panel instead of the portfolio.
    // OnCharacterProfileDisable must follow to give the button back to the view.
    SetClick(*charPortfolioView->backBtn, this, [this] {
      if (characterProfile) characterProfile->GetNode()->SetActive(false);
    });
  }
  if (characterStateUI) characterStateUI->GetNode()->SetActive(false);
  if (bottomRightFunction) bottomRightFunction->GetNode()->SetActive(false);
  if (auto* toggles = PageToggleParent()) toggles->SetActive(false);
  // `pages` holds the base type, and RightPanel exists only on the Physique page class, so another
  // type or a missing page is skipped.
  if (auto* physique = dynamic_cast<CP_PhysiquePage*>(Page(CharacterPortfolioPage::Physique));
      physique && physique->RightPanel) {
    physique->RightPanel->SetActive(false);
  }
}

void CP_CharacterPortfolioManager::OnCharacterProfileDisable() {
  if (charPortfolioView && charPortfolioView->backBtn) {
    // The click handler keeps a reference to the view and checks it, so a click after the view is
    // gone does nothing.
    engine::Ref<CharacterPortfolio_view_v2> view = charPortfolioView;
    SetClick(*charPortfolioView->backBtn, this, [view] {
      if (view) view->OnBackButtonClick();
    });
  }
  if (characterStateUI) characterStateUI->GetNode()->SetActive(true);
  if (auto* toggles = PageToggleParent()) toggles->SetActive(true);
  if (bottomRightFunction) bottomRightFunction->GetNode()->SetActive(true);
  if (auto* physique = dynamic_cast<CP_PhysiquePage*>(Page(CharacterPortfolioPage::Physique));
      physique && physique->RightPanel) {
    physique->RightPanel->SetActive(true);
  }
}

void CP_CharacterPortfolioManager::OnFadeInAnimationStart() {
  // The blocker lets input through from the first moment of the fade in, not just at its end.
  if (imgTopBlocker) imgTopBlocker->raycastTarget = false;
}
void CP_CharacterPortfolioManager::OnFadeInAnimationEnd() {
  if (imgTopBlocker) imgTopBlocker->raycastTarget = false;
}
void CP_CharacterPortfolioManager::OnFadeOutAnimationStart() {
  // The blocker catches input only while the fade out runs; the end handler must follow, or the
  // screen beneath it stays unreachable.
  if (imgTopBlocker) imgTopBlocker->raycastTarget = true;
}
void CP_CharacterPortfolioManager::OnFadeOutAnimationEnd() {
  if (imgTopBlocker) imgTopBlocker->raycastTarget = false;
}

void CP_CharacterPortfolioManager::PrintStats() {
  if (curCharData) curCharData->PrintStats();
}

DEFINE_DESCRIPTION(CP_CharPortfolioPage)
DEFINE_DESCRIPTION(CharacterPortfolio_view_v2)
DEFINE_DESCRIPTION(CP_CharacterPortfolioManager)
