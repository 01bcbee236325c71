// The character portfolio (static view 2100): one character, owned or not, with its portrait and background,
// the stat block, the bottom-right function row, the profile panel and three pages (Physique, Skill, Mind)
// switched by three toggles. The view reads its open data and wires next and previous; the manager on the same
// object loads a character into every part, switches the pages and is what pages and popups reach through
// `CP_CharacterPortfolioManager::instance`. Every backend action of a page ends in `RenewPages`.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/async/Task.h"
#include "platform/scene/Call.h"
#include "platform/scene/Component.h"
#include "views/framework/View.h"

namespace Data {
class CharacterData;
}
namespace engine {
class Animator;
class SkeletonGraphic;
class TimelinePlayer;
}  // namespace engine
namespace engine::ui {
class Button;
class GrayscaleEffect;
class Image;
class Toggle;
}  // namespace engine::ui
class CP_AffinityDetailPopup;
class CP_BottomRightFunction;
class CP_CharacterPortfolioManager;
class CP_CharacterProfile;
class CP_LevelUpPopup;
class CharStatesUI;
class QvButton;

// The open data of the portfolio: the character to show and the opener's callback, which the portfolio keeps
// but never calls.
struct PortfolioViewData {
  std::shared_ptr<Data::CharacterData> charData;
  std::function<void()> action;
};

// A page's index in `pages`, and of its toggle in `pageToggle`.
enum class CharacterPortfolioPage { Physique = 0, Skill = 1, Mind = 2 };

// The base of the three pages. The manager calls the set-up at every load, the renewal after every backend
// change, and the toggle and fade-out as the page toggles change.
class CP_CharPortfolioPage : public engine::Component {
 public:
  engine::Ref<CP_CharacterPortfolioManager> portfolioManager;

  virtual void CharPortfolioPageSetup(CP_CharacterPortfolioManager* manager);
  virtual void RenewPage() {}
  virtual void OnPageToggle(bool isOn) { static_cast<void>(isOn); }
  virtual void FadeOutPage() {}

  DESCRIBE(CP_CharPortfolioPage, engine::Component)
};

class CharacterPortfolio_view_v2 : public View {
 public:
  engine::Ref<CP_CharacterPortfolioManager> charPortfolioManager;
  engine::Ref<QvButton> nextCharacter, prevCharacter;
  std::function<void()> OnLoadedCharacter;

  const std::shared_ptr<Data::CharacterData>& curCharData() const { return curCharData_; }

  engine::Task<void> SetupAsync(ViewData obj) override;
  void BackButtonClick() override;
  // Loads a character into the portfolio; starts and returns at once.
  void RenewCharacterPortfolioData(std::shared_ptr<Data::CharacterData> charDara, bool dismissLoading);
  void RenewCharacterPortfolioData();
  void ChangeNextCharacter();
  void ChangePreviousCharacter();

  DESCRIBE(CharacterPortfolio_view_v2, View, charPortfolioManager, nextCharacter, prevCharacter)
  VIEW_INFO(CharacterPortfolio_view_v2, ViewIdentifier::CharacterPortfolioView_V2, "CharacterPortfolioView_V2")

 protected:
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Task<void> Load(std::shared_ptr<Data::CharacterData> charDara, bool dismissLoading);
  void MoveCharacter(int step);

  std::shared_ptr<Data::CharacterData> curCharData_;
};

class CP_CharacterPortfolioManager : public engine::Component {
 public:
  static inline engine::Ref<CP_CharacterPortfolioManager> instance;

  std::shared_ptr<Data::CharacterData> curCharData;
  engine::Ref<CharStatesUI> characterStateUI;
  engine::Ref<CP_LevelUpPopup> upgradePopup;
  // The in-page affinity panel, where the page has one.
  engine::Ref<CP_AffinityDetailPopup> affinityDetailPopup;
  engine::Ref<CP_BottomRightFunction> bottomRightFunction;
  bool isControlByCode = true;
  engine::Ref<engine::ui::Image> imgBackground;
  std::string sBg4b, sBg6;
  std::string sDefaultSpineAnim = "idle";
  engine::Ref<engine::ui::Image> charBg;
  // Greys the character background for a character not owned.
  engine::Ref<engine::ui::GrayscaleEffect> ueCharBg;
  engine::Ref<engine::ui::Image> charPortraitImg;
  engine::Ref<engine::SkeletonGraphic> charPortraitSpine;
  engine::Ref<engine::ui::Image> imgTopBlocker;
  // The mask over the page background and the character background, faded by their triggers as the Mind page
  // comes and goes.
  engine::Ref<engine::Animator> bgMaskAnimator;
  engine::Ref<engine::Animator> charBgAnimator;
  std::string aBGMaskFadeIn = "FadeIn", aBGMaskFadeOut = "FadeOut";
  std::string aSwitchPageFadeIn = "FadeIn", aSwitchPageFadeOut = "FadeOut";
  // The manager's timelines, by address: the intro after the first load and the breakthrough preview in and out.
  engine::Ref<engine::TimelinePlayer> playableDirector;
  std::string tlDefaultFadeInAsset;
  std::string tlBreakthroughPreviewFadeIn, tlBreakthroughPreviewFadeOut;
  engine::Ref<CP_CharacterProfile> characterProfile;
  // Physique, Skill and Mind, in that order, with their toggles; exactly one toggle is on at a time.
  std::vector<engine::Ref<CP_CharPortfolioPage>> pages;
  std::vector<engine::Ref<engine::ui::Toggle>> pageToggle;
  engine::Ref<engine::ui::Button> btnPhysiqueToggleAgent, btnSkillToggleAgent, btnMindToggleAgent;
  CharacterPortfolioPage curPage = CharacterPortfolioPage::Physique;
  engine::Ref<CharacterPortfolio_view_v2> charPortfolioView;
  bool firstSetup = true;
  int characterBgIndex = 0;

  engine::Task<void> CharPortfolioManagerSetup(std::shared_ptr<Data::CharacterData> selectedCharData);
  void RenewPages();
  void OnPageChange(bool isOn);
  void ChangeSpaceBackground(CharacterPortfolioPage toPage, CharacterPortfolioPage fromPage);
  void CharacterBgFade(bool fadeIn);
  engine::Task<void> LoadCharacterPortrait(std::shared_ptr<Data::CharacterData> charData);
  void PlaySpineAnimation();
  void EnableCharacter(bool val);
  void ShowAffinityDetail();
  void ShowMythosDetail();
  // Shows the profile panel (the panel's own button).
  void ShowProfile();
  void PlayBreakthroughPreviewAnimation(bool isFadeIn);
  void OnCharacterProfileEnable();
  void OnCharacterProfileDisable();
  void OnFadeInAnimationStart();
  void OnFadeInAnimationEnd();
  void OnFadeOutAnimationStart();
  void OnFadeOutAnimationEnd();
  void PrintStats();
  CP_CharPortfolioPage* Page(CharacterPortfolioPage page) const;
  // The still portrait's grey filter, taken from its object on first use.
  engine::ui::GrayscaleEffect* CharImgUIEffect();

  DESCRIBE(CP_CharacterPortfolioManager, engine::Component, characterStateUI, upgradePopup, affinityDetailPopup,
           bottomRightFunction, isControlByCode, imgBackground, sBg4b, sBg6, sDefaultSpineAnim, charBg, ueCharBg,
           charPortraitImg, charPortraitSpine, imgTopBlocker, bgMaskAnimator, charBgAnimator, aBGMaskFadeIn,
           aBGMaskFadeOut, aSwitchPageFadeIn, aSwitchPageFadeOut, playableDirector, tlDefaultFadeInAsset,
           tlBreakthroughPreviewFadeIn, tlBreakthroughPreviewFadeOut, characterProfile, pages, pageToggle,
           btnPhysiqueToggleAgent, btnSkillToggleAgent, btnMindToggleAgent)
  OPERATIONS(CP_CharacterPortfolioManager, ShowAffinityDetail, ShowMythosDetail, ShowProfile, PrintStats,
             OnFadeInAnimationStart, OnFadeInAnimationEnd, OnFadeOutAnimationStart, OnFadeOutAnimationEnd)

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void PlayTimeline(const std::string& address);
  engine::Node* PageToggleParent() const;

  engine::Ref<engine::ui::GrayscaleEffect> charImgUIEffect;
  int loadGeneration_ = 0;
};
