// The reveal card: one obtained reward at full screen (a character, new or turned into pieces, an emblem or a
// mythos) with its pictures, names, rarity colours and effects, played in by one of three timelines: the full
// one for SSR and better, the short one for SR and lower, and the tease, which opens on a lower rarity and then
// shows the true one. The timelines call the card's public steps at their moments. The whole card is a button
// whose tap action the caller gives; the draw scene reuses one card for every line of a pull.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/constants/PlayfabConstants.h"
#include "core/player/PlayerRecords.h"
#include "platform/async/Task.h"
#include "platform/render/Color.h"
#include "platform/scene/Call.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"
#include "rules/presentation/SharedAssets.h"

namespace engine {
class Animator;
class LocalizedText;
class Node;
class ParticleEmitter;
class SkeletonGraphic;
class TimelineAsset;
class TimelinePlayer;
}  // namespace engine
namespace engine::ui {
class Graphic;
class Image;
class Label;
}  // namespace engine::ui
class ButtonEx;
class MD_MythosCard;

class DrawMachineResult : public engine::Component {
 public:
  using PC = Ulmar::Korvex::PlayfabConstants;
  using Rarity = PC::Rarity;
  using Result = Ulmar::Korvex::GachaResponseResult;
  using Images = std::vector<engine::Ref<engine::ui::Image>>;
  using Nodes = std::vector<engine::Ref<engine::Node>>;

  // main
  engine::Ref<engine::Node> _charImgMask;
  engine::Ref<engine::ui::Image> _charImg, _rewardImg;
  engine::Ref<engine::LocalizedText> _i2LocRewardNametext;
  engine::Ref<engine::ui::Label> _rewardIdText;
  engine::Ref<engine::Node> _colorGroupObj;
  engine::Ref<engine::Node> _imgNew;
  engine::Ref<engine::Node> _spinePosObj;
  engine::Ref<engine::SkeletonGraphic> _charSpine;
  engine::Ref<engine::ui::Label> _dataTypeText, _arrivalText, _openingRarityText, _rarityText;
  Nodes _bottomRarityVfxObjList, _rarityVfxObjList;
  // converted
  engine::Ref<engine::Node> itemConvertedHolder;
  engine::Ref<engine::ui::Label> txtItemConvertedName;
  engine::Ref<engine::LocalizedText> i2LocItemConvertedName;
  engine::Ref<engine::ui::Label> txtAmount;
  engine::Ref<engine::ui::Image> imgItemConverted;
  engine::Ref<engine::Animator> itemConvertedHolderAnimator;
  engine::Ref<engine::Animator> _animator;
  engine::Ref<ButtonEx> _button;
  // character
  engine::Ref<engine::Node> goCharacterBgHolder;
  engine::Ref<engine::ui::Image> imgCharacterBg;
  engine::Ref<engine::Node> goSpineSizeHolder;
  engine::Ref<engine::SkeletonGraphic> spineHolder;
  std::string defaultCharacterAnimation = "idle";
  engine::Ref<engine::ui::Image> imgCharacterGlow;
  engine::Color cCharacterGlowR = engine::Color::Hex(0x0099FF), cCharacterGlowSR = engine::Color::Hex(0xCCA5FF),
                cCharacterGlowSSR = engine::Color::Hex(0xFF8400);
  engine::Ref<engine::Node> goFrontSSRParticle, goFrontSRParticle, goFrontRParticle;
  // mythos
  engine::Ref<engine::Node> goMythosSizeHolder;
  engine::Ref<MD_MythosCard> mythosCard;
  // item
  engine::Ref<engine::Node> goItemBgHolder, goItemSizeHolder;
  engine::Ref<engine::ui::Image> imgItem, imgItemBgDesign0, imgItemBgDesign1, imgItemBgDesign2,
      imgItemRadialGlowBaseColor;
  Images imgItemDesignL2s;
  float itemBgDesign0RotateDuration = 1, itemBgDesign1RotateDuration = 1, itemDesignL2TweenInterval = 0.2f,
        itemDesignL2FadeDuration = 0.5f, itemDesignL2FadeInterval = 0.5f;
  engine::Ref<engine::ParticleEmitter> itemBackParticleSystem;
  engine::Ref<engine::ui::Image> imgItemCrossGlowVert, imgItemCrossGlowHorz;
  engine::Color cCrossGlowBlue = engine::Color::Hex(0x5AA8FF), cCrossGlowGreen = engine::Color::Hex(0x7BE05A),
                cCrossGlowPurple = engine::Color::Hex(0xC68BFF), cCrossGlowRed = engine::Color::Hex(0xFF6F71),
                cCrossGlowYellow = engine::Color::Hex(0xFFD34D);
  engine::Ref<engine::Node> goGradient;
  // colour group
  std::vector<engine::Ref<engine::ui::Graphic>> colorGroups;
  engine::Ref<engine::ui::Image> imgColorGroupBg;
  std::string sColorGroupSSR, sColorGroupSR, sColorGroupR;
  // opening
  engine::Ref<engine::Node> goCharacterOpeningUpper, goMythosOpeningUpper;
  engine::Ref<engine::ui::Label> _openingDataTypeTextM, _openingArrivalText;
  // arrival lettering: one picture per image, by kind
  Images imgOpeningArrivals, imgAffivalObjects;
  std::vector<std::string> sOpeningArrivalCharacterText, sOpeningArrivalMythosText;
  // centre lines
  engine::Ref<engine::ui::Image> imgOpeningCenterLine, imgUnderFadeCenterLine;
  engine::Color cCenterLineR = engine::Color::Hex(0x0099FF), cCenterLineSR = engine::Color::Hex(0x925AD8),
                cCenterLineSSR = engine::Color::Hex(0xFFA900);
  engine::Ref<engine::Node> imgTopBlackBlocker;
  // timelines: the player and the three presentations, by address
  engine::Ref<engine::TimelinePlayer> playableDirector;
  std::string drawMachineResult_Char, drawMachineResult_Hack, drawMachineResult_Short;

  // Layout references of the template that the reveal itself does not read.
  engine::Ref<engine::ui::Image> _imgOrganization;
  engine::Ref<engine::ui::Label> _rewardNameText, _openingDataTypeText;
  engine::Ref<engine::Node> goCharacterGlow;
  engine::Ref<engine::ParticleEmitter> itemBackParticle;

  // state
  Result rewardData;
  bool isChar = false;
  bool isNew = false;
  Rarity actualRarity = Rarity::R;
  Rarity displayRarity = Rarity::R;
  std::string term_ItemConverted;
  int32_t _characterBgIndex = 0;

  void BaseSetUp(std::function<void()> onClick);
  engine::Task<void> SetUp(Result reward, Rarity actual, Rarity display, bool autoSetupDirectir, bool autoPlayDirector,
                           bool enableHack);
  void RemoveButtonAllListener();
  void ResetSetUp();
  engine::Task<void> SetupCharacterInfo(std::string characterId, bool newCharacter);
  engine::Task<void> SetupMythosInfo(std::string mythosId);
  engine::Task<void> SetupInventoryInfo(std::string itemId);
  void SetupRarityColor(Rarity rarity);
  void EnableRarityVfxObject(Rarity rarity);
  void EnableCharacterHolder(bool enable);
  void EnableItemHolder(bool enable);
  void EnableMythosHolder(bool enable);
  void SetupDirector(std::shared_ptr<const engine::TimelineAsset> asset);
  void PlayDirector();
  void ResetAnimator();
  void ForcePlayAniamtion(std::string state);
  void HackingRarity();
  void ShowItemConvertedHolder();
  void PlayCharacterSpineAnimation();
  void PlayItemBgDesign01Animation();
  void StopItemBgDesign01Animation();
  void PlayItemDesignL2Animation();
  void StopItemDesignL2Animation();

  // The name a rarity value has, or its number when it has none.
  static std::string RarityName(Rarity rarity);
  // The timeline a reveal takes: the tease when asked and the rarities differ, the short one up to SR.
  enum class Presentation { Full, Tease, Short };
  static Presentation ChoosePresentation(Rarity actual, Rarity display, bool enableHack);
  // The look index of a rarity: 1 SR, 2 SSR, 3 UR, 0 any other.
  static int LookIndex(Rarity rarity);

  DESCRIBE(DrawMachineResult, engine::Component, _charImgMask, _charImg, _rewardImg, _i2LocRewardNametext,
           _rewardIdText, _colorGroupObj, _imgNew, _spinePosObj, _charSpine, _dataTypeText, _arrivalText,
           _openingRarityText, _rarityText, _bottomRarityVfxObjList, _rarityVfxObjList, itemConvertedHolder,
           txtItemConvertedName, i2LocItemConvertedName, txtAmount, imgItemConverted, itemConvertedHolderAnimator,
           _animator, _button, goCharacterBgHolder, imgCharacterBg, goSpineSizeHolder, spineHolder,
           defaultCharacterAnimation, imgCharacterGlow, cCharacterGlowR, cCharacterGlowSR, cCharacterGlowSSR,
           goFrontSSRParticle, goFrontSRParticle, goFrontRParticle, goMythosSizeHolder, mythosCard, goItemBgHolder,
           goItemSizeHolder, imgItem, imgItemBgDesign0, imgItemBgDesign1, imgItemBgDesign2, imgItemRadialGlowBaseColor,
           imgItemDesignL2s, itemBgDesign0RotateDuration, itemBgDesign1RotateDuration, itemDesignL2TweenInterval,
           itemDesignL2FadeDuration, itemDesignL2FadeInterval, itemBackParticleSystem, imgItemCrossGlowVert,
           imgItemCrossGlowHorz, cCrossGlowBlue, cCrossGlowGreen, cCrossGlowPurple, cCrossGlowRed, cCrossGlowYellow,
           goGradient, colorGroups, imgColorGroupBg, sColorGroupSSR, sColorGroupSR, sColorGroupR,
           goCharacterOpeningUpper, goMythosOpeningUpper, _openingDataTypeTextM, _openingArrivalText,
           imgOpeningArrivals, imgAffivalObjects, sOpeningArrivalCharacterText, sOpeningArrivalMythosText,
           imgOpeningCenterLine, imgUnderFadeCenterLine, cCenterLineR, cCenterLineSR, cCenterLineSSR,
           imgTopBlackBlocker, playableDirector, drawMachineResult_Char, drawMachineResult_Hack,
           drawMachineResult_Short, _imgOrganization, _rewardNameText, _openingDataTypeText, goCharacterGlow,
           itemBackParticle)
  OPERATIONS(DrawMachineResult, PlayDirector, ResetAnimator, ForcePlayAniamtion, HackingRarity, ShowItemConvertedHolder,
             PlayCharacterSpineAnimation, PlayItemBgDesign01Animation, StopItemBgDesign01Animation,
             PlayItemDesignL2Animation, StopItemDesignL2Animation)

 protected:
  void OnDestroy() override;

 private:
  engine::Task<void> ShowConvertedPieces();
  static std::shared_ptr<const engine::TimelineAsset> LoadTimeline(const std::string& address);
  void SetArrivalPictures(const std::vector<std::string>& sprites);
  void ShowOpening(bool character);
  engine::TweenHandle tItemBgDesign0, tItemBgDesign1, tItemDesignL2;
};
