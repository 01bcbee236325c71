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
class SkeletonGraphic;
}
namespace engine::ui {
class Button;
class Image;
class Toggle;
}  // namespace engine::ui
class CP_BottomRightFunction;
class CP_CharacterPortfolioManager;
class CP_CharacterProfile;
class CP_LevelUpPopup;
class CP_StatesUI;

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
  engine::Ref<engine::ui::Button> nextCharacter, prevCharacter;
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
  engine::Ref<CP_StatesUI> characterStateUI;
  engine::Ref<CP_LevelUpPopup> upgradePopup;
  engine::Ref<CP_BottomRightFunction> bottomRightFunction;
  bool isControlByCode = true;
  engine::Ref<engine::ui::Image> imgBackground;
  std::string sBg4b, sBg6;
  std::string sDefaultSpineAnim = "idle";
  engine::Ref<engine::ui::Image> charBg;
  engine::Ref<engine::ui::Image> charPortraitImg;
  engine::Ref<engine::SkeletonGraphic> charPortraitSpine;
  engine::Ref<engine::ui::Image> imgTopBlocker;
  // The mask over the page background and the character background: both fade (the animators' FadeIn and
  // FadeOut) as the Mind page comes and goes.
  engine::Ref<engine::Node> bgMask;
  float fadeSeconds = 0.3f;
  float introSeconds = 0.45f;
  engine::Ref<CP_CharacterProfile> characterProfile;
  // Physique, Skill and Mind, in that order, with their toggles (filled from the three named references).
  std::vector<engine::Ref<CP_CharPortfolioPage>> pages;
  std::vector<engine::Ref<engine::ui::Toggle>> pageToggle;
  engine::Ref<CP_CharPortfolioPage> physiquePage, skillPage, mindPage;
  engine::Ref<engine::ui::Toggle> physiqueToggle, skillToggle, mindToggle;
  engine::Ref<engine::Node> pageToggleParent;
  engine::Ref<engine::ui::Button> btnPhysiqueToggleAgent, btnSkillToggleAgent, btnMindToggleAgent;
  engine::Ref<engine::ui::Button> btnProfile, btnAffinity, btnMythos;
  CharacterPortfolioPage curPage = CharacterPortfolioPage::Physique;
  engine::Ref<CharacterPortfolio_view_v2> charPortfolioView;
  bool firstSetup = true;
  int characterBgIndex = 1;
  // The page's parts that fade aside while the breakthrough preview is open.
  engine::Ref<engine::Node> breakthroughPreviewHidden;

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
  void ShowProfile();
  // Plays the breakthrough preview in or out; `onEnd` runs when it has played.
  void PlayBreakthroughPreviewAnimation(bool isFadeIn, std::function<void()> onEnd = {});
  void OnCharacterProfileEnable();
  void OnCharacterProfileDisable();
  void OnFadeInAnimationStart();
  void OnFadeInAnimationEnd();
  void OnFadeOutAnimationStart();
  void OnFadeOutAnimationEnd();
  void PrintStats();
  CP_CharPortfolioPage* Page(CharacterPortfolioPage page) const;

  DESCRIBE(CP_CharacterPortfolioManager, engine::Component, characterStateUI, upgradePopup, bottomRightFunction,
           isControlByCode, imgBackground, sBg4b, sBg6, sDefaultSpineAnim, charBg, charPortraitImg, charPortraitSpine,
           imgTopBlocker, bgMask, fadeSeconds, introSeconds, characterProfile, physiquePage, skillPage, mindPage,
           physiqueToggle, skillToggle, mindToggle, pageToggleParent, btnPhysiqueToggleAgent, btnSkillToggleAgent,
           btnMindToggleAgent, btnProfile, btnAffinity, btnMythos, breakthroughPreviewHidden)
  OPERATIONS(CP_CharacterPortfolioManager, ShowAffinityDetail, ShowMythosDetail, ShowProfile, PrintStats,
             OnFadeInAnimationStart, OnFadeInAnimationEnd, OnFadeOutAnimationStart, OnFadeOutAnimationEnd)

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void PlayIntro();
  void FadeAlpha(engine::Node* node, float to);

  int loadGeneration_ = 0;
};
