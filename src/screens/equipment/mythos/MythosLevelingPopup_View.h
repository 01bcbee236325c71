// The mythos level-up popup (2032): how many of each of the four mythos exp items to feed, with the level and
// stats the choice reaches shown in advance; its success popup (2108) with the stats before and after and the
// celebration effect that the resonance success popup shares.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <optional>

#include "core/character/CharacterMythos.h"
#include "core/constants/PlayfabConstants.h"
#include "core/static_data/MythosStaticData.h"
#include "platform/render/Color.h"
#include "platform/tween/Curve.h"
#include "views/popups/GeneralPopups.h"

class CharStatesUI;
class ChooseItemAmountCellController;
class MythosDetailView_V3;
namespace engine {
class ParticleEmitter;
}
namespace engine::ui {
class Button;
class CanvasGroup;
class Graphic;
class Image;
class Label;
}  // namespace engine::ui

// Its openers set it up with `Init` once it is shown.
class MythosLevelingPopup_View : public View {
 public:
  engine::Ref<engine::ui::Label> m_Title, m_SubTitle;
  engine::Ref<engine::ui::Button> m_CrossBtn, m_AutoFullBtn, m_ConfirmBtn;
  engine::Ref<engine::ui::Image> m_ExpBar, m_ExpBarGreen;
  // The level-limit stars and the four exp item cells (one per exp item, in table order), listed in the template.
  std::vector<engine::Ref<engine::ui::Graphic>> m_AllStars;
  engine::Color m_ActiveStarColor{1, 1, 1, 1}, m_DeactiveStarColor{1, 1, 1, 1};
  engine::Ref<CharStatesUI> m_CharStatesUI;
  std::vector<engine::Ref<ChooseItemAmountCellController>> m_AllConsumeItems;
  engine::Curve m_AnimationCurve = engine::Curve::Polyline({{0, 0.8f}, {0.6f, 1.04f}, {1, 1}});
  engine::Ref<engine::Node> m_SafeArea;

  std::shared_ptr<CharacterMythos> m_SelectedCharacterMythos;
  engine::Ref<MythosDetailView_V3> m_MythosDetailView_V3;
  std::shared_ptr<Ulmar::Korvex::StaticData::MythosConfigStaticData> m_MythosConfig;
  std::shared_ptr<Ulmar::Korvex::StaticData::MythosStaticData> m_MythosStaticData;
  int32_t m_ExtraLevel = 0;
  // True while the current choice already reaches the level cap; the amount cells refuse to add then.
  static inline bool m_IsLvCap = false;

  void Init(std::shared_ptr<CharacterMythos> characterMythos, MythosDetailView_V3* mythosDetailView);
  void OnCostItemAmountChanges();
  void OnClickAutoFull();
  void OnClickConfirm();
  void UpdateIsLvCap(int32_t lvCap);
  void SetExpBarAndLV(float totalGainExp);
  engine::Task<void> LevelUpSkill();
  int32_t LevelCap() const;

  DESCRIBE(MythosLevelingPopup_View, View, m_Title, m_SubTitle, m_CrossBtn, m_AutoFullBtn, m_ConfirmBtn, m_ExpBar,
           m_ExpBarGreen, m_AllStars, m_ActiveStarColor, m_DeactiveStarColor, m_CharStatesUI, m_AllConsumeItems,
           m_AnimationCurve, m_SafeArea)
  VIEW_INFO(MythosLevelingPopup_View, ViewIdentifier::MythosLevelingPopup_View, "MythosLevelingPopup_View")
};

// One stat of the success popups: its value before and after.
class StatChangesSection : public engine::Component {
 public:
  Ulmar::Korvex::PlayfabConstants::GearStatsType m_StatsType = Ulmar::Korvex::PlayfabConstants::GearStatsType::hp;
  engine::Ref<engine::ui::Label> m_OldText, m_NewText;
  DESCRIBE(StatChangesSection, engine::Component, m_StatsType, m_OldText, m_NewText)
};

class StatsChangeGroup : public engine::Component {
 public:
  std::vector<engine::Ref<StatChangesSection>> m_AllCells;
  void InitMythos(const std::shared_ptr<CharacterMythos>& charMythos, int32_t extraLv);
  DESCRIBE(StatsChangeGroup, engine::Component, m_AllCells)
};

// The celebration of the mythos success popups: sparks, a band that opens, a star and two arrow rows sweeping by.
class MythosSuccessEffectController : public engine::Component {
 public:
  engine::Ref<engine::ParticleEmitter> m_SparkParticle;
  engine::Ref<engine::Node> m_BGRectTrans, m_ShineStarRectTrans, m_LeftArrowsParent, m_RightArrowsParent;
  engine::Ref<engine::ui::CanvasGroup> m_BGCanvasGroup, m_ShineStarCanvasGroup, m_LeftArrowsCanvasGroup,
      m_RightArrowsCanvasGroup;
  engine::Curve m_BGCurve = engine::Curve::Polyline({{0, 0}, {0.2f, 1}, {0.85f, 1}, {1, 0}});
  engine::Curve m_ShineStarMove = engine::Curve::Linear(0, 0, 1, 1);
  engine::Curve m_ShineStarAlphaCurve = engine::Curve::Polyline({{0, 0}, {0.3f, 1}, {0.8f, 1}, {1, 0}});
  engine::Curve m_LeftArrowsMove = engine::Curve::Linear(0, 0, 1, 1);
  engine::Curve m_LeftArrowsAlphaCurve = engine::Curve::Polyline({{0, 0}, {0.3f, 0.8f}, {1, 0}});
  engine::Curve m_RightArrowsMove = engine::Curve::Linear(0.1f, 0, 1, 1);
  engine::Curve m_RightArrowsAlphaCurve = engine::Curve::Polyline({{0, 0}, {0.4f, 0.8f}, {1, 0}});

  void ShowUpEffect();

  DESCRIBE(MythosSuccessEffectController, engine::Component, m_SparkParticle, m_BGRectTrans, m_ShineStarRectTrans,
           m_LeftArrowsParent, m_RightArrowsParent, m_BGCanvasGroup, m_ShineStarCanvasGroup, m_LeftArrowsCanvasGroup,
           m_RightArrowsCanvasGroup)

 protected:
  void Awake() override;

 private:
  void Step(float t);
};

// Pauses the figures behind a success popup while it lives.
class MythosSuccessPopupBase : public BlurBg_PopupView_V2 {
 protected:
  void Awake() override;
  void OnDestroy() override;
  // Fades the whole page out over half a second, then closes the popup.
  void FadeAndClose(engine::ui::CanvasGroup* page, int32_t viewId);

 private:
  bool paused_ = false;
};

class MythosLevelUpSuccess_PopupView : public MythosSuccessPopupBase {
 public:
  struct MythosLevelUpSuccess_PopupView_Data {
    std::shared_ptr<CharacterMythos> charMythos;
    int32_t extraLevel = 0;
    std::function<void()> onClose;
  };
  engine::Ref<engine::ui::Label> m_OldLevel, m_NewLevel;
  engine::Ref<StatsChangeGroup> m_Stats;
  engine::Ref<engine::ui::CanvasGroup> m_FullPageCanvasGroup;
  engine::Ref<MythosSuccessEffectController> m_MythosSuccessEffect;
  std::optional<MythosLevelUpSuccess_PopupView_Data> data;

  engine::Task<void> SetupAsync(ViewData obj) override;
  void BackButtonClick() override;
  void InitPopup();

  DESCRIBE(MythosLevelUpSuccess_PopupView, BlurBg_PopupView_V2, m_OldLevel, m_NewLevel, m_Stats, m_FullPageCanvasGroup,
           m_MythosSuccessEffect)
  VIEW_INFO(MythosLevelUpSuccess_PopupView, ViewIdentifier::MythosLevelUpSuccess_PopupView,
            "MythosLevelUpSuccess_PopupView")
};

// The level-limit breakthrough popup (2033): the current and next cap with the costs, and the confirm. Its opener
// sets it up with `Init` once it is shown.
class MythosLVBreakPopup_View : public View {
 public:
  using CostLine = Ulmar::Korvex::StaticData::MythosStaticData::RequiredEnchantment;
  using Stars = std::vector<engine::Ref<engine::ui::Graphic>>;
  engine::Ref<engine::ui::Label> m_Title, m_SubTitle;
  engine::Ref<engine::ui::Button> m_CrossBtn, m_ConfirmBtn;
  engine::Curve m_AnimationCurve = engine::Curve::Polyline({{0, 0.8f}, {0.6f, 1.04f}, {1, 1}});
  engine::Ref<engine::Node> m_SafeArea;
  // The star rows (listed in the template) and level texts of the current and the next state.
  Stars m_CurMythosLevelBreakThroughStars;
  engine::Ref<engine::ui::Label> m_CurLvText;
  Stars m_NewMythosLevelBreakThroughStars;
  engine::Ref<engine::ui::Label> m_NewLvText;
  engine::Color m_StarActiveColor{1, 1, 1, 1}, m_StarInactiveColor{0.5f, 0.5f, 0.5f, 1};
  engine::Ref<engine::Node> m_CostCellTemplate;
  std::shared_ptr<CharacterMythos> m_SelectedCharacterMythos;
  engine::Ref<MythosDetailView_V3> m_MythosDetailView_V3;
  std::shared_ptr<Ulmar::Korvex::StaticData::MythosConfigStaticData> m_MythosConfig;
  std::shared_ptr<Ulmar::Korvex::StaticData::MythosStaticData> m_MythosStaticData;

  void Init(std::shared_ptr<CharacterMythos> characterMythos, MythosDetailView_V3* view,
            const std::vector<CostLine>& costList);
  void OnClickConfirm() { (void)LevelBreak(); }
  engine::Task<void> LevelBreak();

  DESCRIBE(MythosLVBreakPopup_View, View, m_Title, m_SubTitle, m_CrossBtn, m_ConfirmBtn, m_AnimationCurve, m_SafeArea,
           m_CurMythosLevelBreakThroughStars, m_CurLvText, m_NewMythosLevelBreakThroughStars, m_NewLvText,
           m_StarActiveColor, m_StarInactiveColor, m_CostCellTemplate)
  VIEW_INFO(MythosLVBreakPopup_View, ViewIdentifier::MythosLVBreakPopup_View, "MythosLVBreakPopup_View")
};

class MythosLVBreakSuccess_PopupView : public MythosSuccessPopupBase {
 public:
  using Stars = std::vector<engine::Ref<engine::ui::Graphic>>;
  struct MythosLVBreakSuccess_PopupView_Data {
    std::shared_ptr<CharacterMythos> charMythos;
    std::function<void()> onClose;
  };
  Stars m_CurMythosLevelBreakThroughStars;
  engine::Ref<engine::ui::Label> m_CurLvText;
  Stars m_NewMythosLevelBreakThroughStars;
  engine::Ref<engine::ui::Label> m_NewLvText;
  engine::Color m_StarActiveColor{1, 1, 1, 1}, m_StarInactiveColor{0.5f, 0.5f, 0.5f, 1};
  std::shared_ptr<Ulmar::Korvex::StaticData::MythosConfigStaticData> m_StaticMythosConfig;
  std::optional<MythosLVBreakSuccess_PopupView_Data> data;

  engine::Task<void> SetupAsync(ViewData obj) override;
  void BackButtonClick() override;
  void InitPopup();

  DESCRIBE(MythosLVBreakSuccess_PopupView, BlurBg_PopupView_V2, m_CurMythosLevelBreakThroughStars, m_CurLvText,
           m_NewMythosLevelBreakThroughStars, m_NewLvText, m_StarActiveColor, m_StarInactiveColor)
  VIEW_INFO(MythosLVBreakSuccess_PopupView, ViewIdentifier::MythosLVBreakSuccess_PopupView,
            "MythosLVBreakSuccess_PopupView")
};

class MythosResonateSuccess_PopupView : public MythosSuccessPopupBase {
 public:
  struct MythosResonateSuccess_PopupView_Data {
    std::shared_ptr<CharacterMythos> charMythos;
    std::function<void()> onClose;
  };
  engine::Ref<engine::ui::Label> m_ResonateText, m_ResonateSymbolText, m_MythosSkillDesc;
  engine::Ref<engine::ui::CanvasGroup> m_FullPageCanvasGroup;
  engine::Ref<MythosSuccessEffectController> m_MythosSuccessEffect;
  std::optional<MythosResonateSuccess_PopupView_Data> data;

  engine::Task<void> SetupAsync(ViewData obj) override;
  void BackButtonClick() override;

  DESCRIBE(MythosResonateSuccess_PopupView, BlurBg_PopupView_V2, m_ResonateText, m_ResonateSymbolText,
           m_MythosSkillDesc, m_FullPageCanvasGroup, m_MythosSuccessEffect)
  VIEW_INFO(MythosResonateSuccess_PopupView, ViewIdentifier::MythosResonateSuccess_PopupView,
            "MythosResonateSuccess_PopupView")
};
