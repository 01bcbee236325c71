/*
 * Fills one reveal card from a reward record and starts the animation that presents it. SetUp
 * drives the whole path: it stores the reward and both rarities, clears the card with ResetSetUp,
 * awaits the setup method that fits the item type, then writes the rarity texts, lights the
 * effects and picks a timeline. The steps that run later, such as HackingRarity and
 * ShowConvertedPieces, read the state SetUp stored, so they depend on it having run first. Scene
 * references may be empty, and the small helpers at the top skip those instead of failing. The
 * looping tweens are held in handles, which ResetSetUp and OnDestroy stop.
 */
#include "screens/gacha_shop/DrawMachineResult.h"

#include <algorithm>

#include "app/assets/AssetManager.h"
#include "core/scene_helpers/ExColor.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ParticleEmitter.h"
#include "platform/animation/Timeline.h"
#include "platform/assets/Assets.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/localization/LocalizedText.h"
#include "platform/reflect/Describe.h"
#include "platform/scene/Node.h"
#include "platform/skeleton/SkeletonAssets.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/ui/core/Graphic.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "rules/character/CharacterUtils.h"
#include "rules/general/GameState.h"
#include "screens/equipment/mythos/MD_MythosCard.h"
#include "views/localization/LocalizationUtils.h"
#include "views/widgets/ButtonEx.h"

namespace {
using PC = Ulmar::Korvex::PlayfabConstants;
using Sprite = std::optional<engine::Sprite>;

// Accepts a reference to a node or to a component; for a component it is the owning node that gets
// switched. The choice is made at compile time, so GetNode is only required of types other than
// Node.
template <class T>
void Show(const engine::Ref<T>& ref, bool active) {
  if (!ref) return;
  if constexpr (std::is_same_v<T, engine::Node>) {
    ref->SetActive(active);
  } else {
    ref->GetNode()->SetActive(active);
  }
}
// ResetSetUp hides several parts by scaling them to 0 and the setup methods bring them back with
// 1, so those nodes stay active all the while.
template <class T>
void Scale(const engine::Ref<T>& ref, float scale) {
  if (!ref) return;
  engine::Node* node;
  if constexpr (std::is_same_v<T, engine::Node>) {
    node = ref.Get();
  } else {
    node = ref->GetNode();
  }
  node->localScale = {scale, scale, scale};
}
void SetText(const engine::Ref<engine::ui::Label>& label, const std::string& text) {
  if (label) label->SetText(text);
}
// Localize follows SetTerm so that the label shows the new term's text at once.
void ApplyTerm(const engine::Ref<engine::LocalizedText>& text, const std::string& term) {
  if (!text) return;
  text->SetTerm(term);
  text->Localize();
}
// When a load gave no sprite, the image keeps the one it already has.
void SetImage(const engine::Ref<engine::ui::Image>& image, const Sprite& sprite) {
  if (image && sprite) image->SetSprite(*sprite);
}
// Pads on the left up to three characters: "7" becomes "007", while "1234" stays as it is.
std::string Pad3(std::string text) {
  while (text.size() < 3) text.insert(text.begin(), '0');
  return text;
}
// Takes the tail of an id as its display number: "I100017" gives "017". Ids of three characters or
// fewer come back whole, which also keeps the subtraction from wrapping below zero.
std::string LastThree(const std::string& id) {
  return id.size() <= 3 ? id : id.substr(id.size() - 3);
}
// Returns a non-owning pointer into the static table, or null both for an unknown id and for an
// entry that holds nothing. Callers must test it before reading a field.
template <class Table>
auto FindRecord(const Table& table, const std::string& id) -> decltype(table.Find(id)->get()) {
  const auto* found = table.Find(id);
  return found && *found ? found->get() : nullptr;
}
}  // namespace

// Searches the reflected enum entries in order and returns the first whose value matches, so the
// text on the card is the enumerator's own name and changes if that is renamed.
std::string DrawMachineResult::RarityName(Rarity rarity) {
  const engine::EnumInfo& names = DescribeEnum(static_cast<Rarity*>(nullptr));
  for (const auto& entry : names.entries) {
    if (entry.value == static_cast<int64_t>(rarity)) return std::string(entry.name);
  }
  return std::to_string(static_cast<int>(rarity));
}

// The tease is tested first, so it wins over the short timeline: actual SR shown as R with
// enableHack gives Tease, and the same pair without it gives Short. The second test compares
// numeric values and so relies on the order of the enumerators.
DrawMachineResult::Presentation DrawMachineResult::ChoosePresentation(Rarity actual, Rarity display, bool enableHack) {
  if (enableHack && actual != display) return Presentation::Tease;
  if (static_cast<int>(actual) <= static_cast<int>(Rarity::SR)) return Presentation::Short;
  return Presentation::Full;
}

// The result indexes the effect lists in EnableRarityVfxObject, so the order of the nodes in those
// lists has to match these numbers.
int DrawMachineResult::LookIndex(Rarity rarity) {
  switch (rarity) {
    case Rarity::SR:
      return 1;
    case Rarity::SSR:
      return 2;
    case Rarity::UR:
      return 3;
    default:
      return 0;
  }
}

// Attaches the tap action and leaves the card cleared and covered until SetUp fills it.
void DrawMachineResult::BaseSetUp(std::function<void()> onClick) {
  if (_button) _button->clicked.Add(this, std::move(onClick));
  ResetSetUp();
}

// Drops every listener on the button, not only the one BaseSetUp added.
void DrawMachineResult::RemoveButtonAllListener() {
  if (_button) _button->RemoveAllListeners();
}

engine::Task<void> DrawMachineResult::SetUp(Result reward, Rarity actual, Rarity display, bool autoSetupDirectir,
                                            bool autoPlayDirector, bool enableHack) {
  // Kept for ShowConvertedPieces, which runs later and reads the item id and the amount from here.
  rewardData = reward;
  // Character pieces count as characters here, because they are revealed with the character's
  // picture and the display rarity. Only a whole character sets isNew.
  isChar = reward.itemType == PC::ItemType::Character || CharacterUtils::IsCharacterPieceId(reward.itemId);
  isNew = reward.itemType == PC::ItemType::Character;
  actualRarity = actual;
  displayRarity = display;
  // Clears the card before the first await, so the previous reward is gone and the black cover is
  // up while the new pictures load.
  ResetSetUp();
  // Pieces arrive with the type Item, so this test must come before the plain Item branch;
  // otherwise a piece would be shown as an emblem. A type that matches no branch leaves the parts
  // ResetSetUp scaled to 0 hidden.
  if (reward.itemType == PC::ItemType::Item && CharacterUtils::IsCharacterPieceId(reward.itemId)) {
    co_await SetupCharacterInfo(CharacterUtils::ConvertCharacterPieceIdToCharacterId(reward.itemId), isNew);
  } else if (reward.itemType == PC::ItemType::Item) {
    co_await SetupInventoryInfo(reward.itemId);
  } else if (reward.itemType == PC::ItemType::Character) {
    co_await SetupCharacterInfo(reward.itemId, isNew);
  } else if (reward.itemType == PC::ItemType::Mythos) {
    co_await SetupMythosInfo(reward.itemId);
  }
  // Only characters open on the display rarity. With actual SSR and display R, a character's
  // opening text and effects start at R and HackingRarity raises them later, while a mythos or
  // emblem shows SSR from the start.
  const Rarity shown = isChar ? displayRarity : actualRarity;
  SetText(_openingRarityText, RarityName(shown));
  SetText(_rarityText, RarityName(actualRarity));
  // EnableRarityVfxObject lights entries of these lists but does not put out the others, so they
  // are hidden first.
  for (auto* list : {&_bottomRarityVfxObjList, &_rarityVfxObjList}) {
    for (auto& effect : *list) Show(effect, false);
  }
  Show(_imgNew, isNew);
  EnableRarityVfxObject(shown);
  // The timeline goes in before PlayDirector, so that the restart plays the new one. Without
  // autoSetupDirectir the player keeps whatever asset it has.
  if (autoSetupDirectir) {
    switch (ChoosePresentation(actualRarity, displayRarity, enableHack)) {
      case Presentation::Tease:
        SetupDirector(LoadTimeline(drawMachineResult_Hack));
        break;
      case Presentation::Short:
        SetupDirector(LoadTimeline(drawMachineResult_Short));
        break;
      case Presentation::Full:
        SetupDirector(LoadTimeline(drawMachineResult_Char));
        break;
    }
  }
  if (autoPlayDirector) PlayDirector();
  // Lifted last, after every load has been awaited, so the half-filled card stays covered.
  Show(imgTopBlackBlocker, false);
}

// Returns the card to an empty, covered state so that it can take another reward. The setup
// methods show again only what their kind needs, so anything they might leave untouched has to be
// hidden here.
void DrawMachineResult::ResetSetUp() {
  if (_charSpine) {
    _charSpine->GetNode()->Destroy();
    _charSpine = nullptr;
  }
  Show(_charImgMask, false);
  Scale(_rewardImg, 0);
  Scale(_spinePosObj, 0);
  Scale(_colorGroupObj, 0);
  Scale(_rewardIdText, 0);
  Show(itemConvertedHolder, false);
  for (auto* list : {&_bottomRarityVfxObjList, &_rarityVfxObjList}) {
    for (auto& effect : *list) Show(effect, false);
  }
  Show(_charImg, false);
  // Without skeleton data PlayCharacterSpineAnimation does nothing, so a mythos or emblem that
  // follows a character cannot play the old figure.
  if (spineHolder) {
    spineHolder->SetSkeletonData(nullptr);
    spineHolder->skeletonData.clear();
  }
  // The tweens stop before rotation and alpha are reset below; a running one would overwrite those
  // values.
  StopItemBgDesign01Animation();
  StopItemDesignL2Animation();
  Show(imgTopBlackBlocker, true);
  for (const auto& design : {imgItemBgDesign0, imgItemBgDesign1}) {
    if (design) design->GetNode()->localRotation = engine::Quaternion(1, 0, 0, 0);
  }
  for (auto& image : imgItemDesignL2s) {
    if (image) image->color = ExColor::SetColorAlpha(image->color, 0);
  }
}

// The mythos upper part also serves emblems: SetupInventoryInfo passes false as well.
void DrawMachineResult::ShowOpening(bool character) {
  Show(goCharacterOpeningUpper, character);
  Show(goMythosOpeningUpper, !character);
}

// Sprite i goes to image i of both lists. Sprites beyond the end of a list are ignored, and images
// beyond the last sprite keep their picture.
void DrawMachineResult::SetArrivalPictures(const std::vector<std::string>& sprites) {
  for (size_t i = 0; i < sprites.size(); ++i) {
    if (i < imgOpeningArrivals.size() && imgOpeningArrivals[i]) imgOpeningArrivals[i]->sprite = sprites[i];
    if (i < imgAffivalObjects.size() && imgAffivalObjects[i]) imgAffivalObjects[i]->sprite = sprites[i];
  }
}

// Prefers the animated portrait and falls back to the still one, showing exactly one of the two.
// The parameters are taken by value because the coroutine still needs them after its awaits. An id
// without a record still gets its texts, with background 0 and the colours of R.
engine::Task<void> DrawMachineResult::SetupCharacterInfo(std::string characterId, bool newCharacter) {
  Show(_charImgMask, true);
  Scale(_spinePosObj, 1);
  Scale(_rewardIdText, 1);
  Scale(_colorGroupObj, 1);
  const auto* record = FindRecord(GameState::CurrentPool().StaticCharacters(), characterId);
  ShowOpening(true);
  EnableCharacterHolder(true);
  EnableMythosHolder(false);
  EnableItemHolder(false);
  // Kept in a field because OnDestroy releases the background by this index.
  _characterBgIndex = record ? record->backgroundIndex : 0;
  AssetManager* assets = AssetManager::Instance();
  std::optional<std::string> spine;
  Sprite background;
  if (assets) {
    // Both requests are made before the first await, so asking for the background does not wait
    // for the portrait's answer.
    auto spineLoad = assets->GetCharacterPortraitSpine(characterId, "0");
    auto backgroundLoad = assets->GetCharacterBGSprite(_characterBgIndex);
    spine = co_await std::move(spineLoad);
    background = co_await std::move(backgroundLoad);
  }
  if (spine && spineHolder && assets) {
    // The getter tells that the animated portrait is there; the figure is bound with its atlas by address.
    const std::string number = AssetManager::CharacterNumber(characterId);
    spineHolder->skeletonData =
        AssetManager::ContentAddress(engine::Format(assets->CharacterPortraitSpinePath, number, "0"));
    spineHolder->SetSkeletonData(engine::LoadSkeletonAsset(spineHolder->skeletonData));
    Show(spineHolder, true);
    Show(_charImg, false);
  } else {
    // Reached when there is no animated portrait, no holder to show it in, or no asset manager. In
    // the last case the portrait stays empty and SetImage leaves the picture alone.
    Sprite portrait;
    if (assets)
      portrait = co_await assets->GetCharacterPortraitAsset(Pad3(CharacterUtils::ConvertCharacterID(characterId)), "0");
    SetImage(_charImg, portrait);
    Show(_charImg, true);
    Show(spineHolder, false);
  }
  SetImage(imgCharacterBg, background);
  ApplyTerm(_i2LocRewardNametext, engine::Format("Character/{0}", characterId));
  SetText(_rewardIdText, Pad3(CharacterUtils::GetNumericalPartOfCharacterId(characterId)));
  SetText(_dataTypeText, "OPERATOR");
  const std::string arrival = newCharacter ? "NEW MEMBER HAS ARRIVED" : "OPERATOR HAS ARRIVED";
  SetText(_openingArrivalText, arrival);
  SetText(_arrivalText, arrival);
  SetArrivalPictures(sOpeningArrivalCharacterText);
  // Uses the rarity of the static record, not the actual or display rarity given to SetUp.
  SetupRarityColor(record ? record->rarity : Rarity::R);
}

// Same frame as the character setup, but the picture goes to the mythos card. That card is set up
// even when the load gave nothing, so it receives an empty optional then.
engine::Task<void> DrawMachineResult::SetupMythosInfo(std::string mythosId) {
  Show(_charImgMask, true);
  Scale(_spinePosObj, 1);
  Scale(_rewardIdText, 1);
  Scale(_colorGroupObj, 1);
  const auto* record = FindRecord(GameState::CurrentPool().StaticMythoses(), mythosId);
  ShowOpening(false);
  EnableCharacterHolder(false);
  EnableItemHolder(false);
  EnableMythosHolder(true);
  Sprite picture;
  if (AssetManager* assets = AssetManager::Instance()) picture = co_await assets->GetMythosImagePortrait(mythosId);
  if (mythosCard) mythosCard->MythosCardSetUp(picture);
  ApplyTerm(_i2LocRewardNametext, engine::Format("MythosName/{0}", mythosId));
  SetText(_rewardIdText, LastThree(mythosId));
  SetText(_dataTypeText, "MYTHOS");
  SetText(_openingDataTypeTextM, "MYTHOS");
  SetText(_openingArrivalText, "MYTHOS GET");
  SetText(_arrivalText, "MYTHOS GET");
  SetArrivalPictures(sOpeningArrivalMythosText);
  SetupRarityColor(record ? record->rarity : Rarity::R);
}

// Shows an emblem: besides icon and texts it tints the background, the particles and the cross
// glow by item id. It borrows the mythos opening and arrival pictures.
engine::Task<void> DrawMachineResult::SetupInventoryInfo(std::string itemId) {
  Show(_charImgMask, true);
  Scale(_spinePosObj, 1);
  Scale(_rewardIdText, 1);
  Scale(_colorGroupObj, 1);
  const auto* record = FindRecord(GameState::CurrentPool().StaticInventories(), itemId);
  ShowOpening(false);
  EnableCharacterHolder(false);
  EnableMythosHolder(false);
  EnableItemHolder(true);
  Sprite icon;
  if (AssetManager* assets = AssetManager::Instance())
    icon = co_await assets->GetIconByItemType(itemId, PC::ItemType::Item);
  SetImage(imgItem, icon);
  ApplyTerm(_i2LocRewardNametext, engine::Format("Item/{0}", itemId));
  SetText(_rewardIdText, LastThree(itemId));
  SetText(_dataTypeText, "EMBLEM");
  SetText(_openingDataTypeTextM, "EMBLEM");
  SetText(_openingArrivalText, "EMBLEM GET");
  SetText(_arrivalText, "EMBLEM GET");
  SetArrivalPictures(sOpeningArrivalMythosText);

  const engine::Color emblem = CharacterUtils::GetEmblemColor(itemId);
  if (imgItemBgDesign2) imgItemBgDesign2->color = emblem;
  if (imgItemRadialGlowBaseColor) imgItemRadialGlowBaseColor->color = emblem;
  if (itemBackParticleSystem) {
    // The particles' start colour and their material's tint both take the emblem colour at alpha 0.4.
    itemBackParticleSystem->startColor = ExColor::SetColorAlpha(emblem, 0.4f);
    itemBackParticleSystem->tint = ExColor::SetColorAlpha(emblem, 0.4f);
  }
  // Blue is the default and one of the four ids below replaces it. The ids differ, so at most one
  // test matches and their order does not matter.
  engine::Color cross = cCrossGlowBlue;
  if (itemId == "I100017") cross = cCrossGlowGreen;
  if (itemId == "I100018") cross = cCrossGlowPurple;
  if (itemId == "I100015") cross = cCrossGlowRed;
  if (itemId == "I100019") cross = cCrossGlowYellow;
  for (const auto& glow : {imgItemCrossGlowVert, imgItemCrossGlowHorz}) {
    if (glow) glow->color = cross;
  }
  SetupRarityColor(record ? record->rarity : Rarity::R);
}

// Resets the front particles and the gradient itself, but expects the caller to have hidden both
// effect lists. SR gives look 1, so entry 1 of each list, the SR particles and the SR colours come
// on.
void DrawMachineResult::EnableRarityVfxObject(Rarity rarity) {
  for (const auto& particle : {goFrontSSRParticle, goFrontSRParticle, goFrontRParticle}) Show(particle, false);
  Show(goGradient, false);
  const int look = LookIndex(rarity);
  for (auto* list : {&_bottomRarityVfxObjList, &_rarityVfxObjList}) {
    // A list may be shorter than the looks: with three entries, look 3 lights nothing in it.
    if (look < static_cast<int>(list->size())) Show((*list)[look], true);
  }
  engine::Color glow = cCharacterGlowR, line = cCenterLineR;
  if (look == 1) {
    glow = cCharacterGlowSR;
    line = cCenterLineSR;
    Show(goFrontSRParticle, true);
  } else if (look >= 2) {
    // Looks 2 and 3 share these colours and particles; only the entries picked from the lists can
    // tell them apart.
    glow = cCharacterGlowSSR;
    line = cCenterLineSSR;
    Show(goFrontSSRParticle, true);
    Show(goGradient, true);
  } else {
    Show(goFrontRParticle, true);
  }
  if (imgCharacterGlow) imgCharacterGlow->color = glow;
  for (const auto& centre : {imgOpeningCenterLine, imgUnderFadeCenterLine}) {
    if (centre) centre->color = line;
  }
}

// Colours the grouped graphics first, so they are tinted even when the group has no background
// image.
void DrawMachineResult::SetupRarityColor(Rarity rarity) {
  const engine::Color colour = RaritySharedAssets::Shared().GetRarityColor(rarity);
  for (auto& graphic : colorGroups) {
    if (graphic) graphic->color = colour;
  }
  if (!imgColorGroupBg) return;
  if (rarity == Rarity::SR) {
    imgColorGroupBg->sprite = sColorGroupSR;
  } else if (rarity == Rarity::SSR) {
    imgColorGroupBg->sprite = sColorGroupSSR;
  } else {
    imgColorGroupBg->sprite = sColorGroupR;
  }
}

void DrawMachineResult::EnableCharacterHolder(bool enable) {
  Show(goCharacterBgHolder, enable);
  Show(goSpineSizeHolder, enable);
}

void DrawMachineResult::EnableItemHolder(bool enable) {
  Show(goItemBgHolder, enable);
  Show(goItemSizeHolder, enable);
}

void DrawMachineResult::EnableMythosHolder(bool enable) {
  Show(goMythosSizeHolder, enable);
}

// An empty address quietly gives null, while an address that cannot be read is logged as well.
// SetupDirector passes null on to the player, which replaces the earlier timeline.
std::shared_ptr<const engine::TimelineAsset> DrawMachineResult::LoadTimeline(const std::string& address) {
  if (address.empty()) return nullptr;
  auto text = engine::Assets::Main().Read(address);
  if (!text) {
    engine::Log::Error("no timeline at " + address);
    return nullptr;
  }
  return engine::TimelineAsset::Parse(*text);
}

void DrawMachineResult::SetupDirector(std::shared_ptr<const engine::TimelineAsset> asset) {
  if (playableDirector) playableDirector->SetAsset(std::move(asset));
}

void DrawMachineResult::PlayDirector() {
  if (playableDirector) playableDirector->Restart();
}

// Works by switching the animator's node off and on, so the node ends up active even if it was
// hidden before.
void DrawMachineResult::ResetAnimator() {
  if (!_animator) return;
  _animator->GetNode()->SetActive(false);
  _animator->GetNode()->SetActive(true);
}

// The caller gives the bare state name: "Show" is played as "Base Layer.Show".
void DrawMachineResult::ForcePlayAniamtion(std::string state) {
  if (_animator) _animator->Play("Base Layer." + state, 0, 0);
}

// The turning point of the tease: replaces the display rarity with the actual one in the opening
// text and the effects. Other rewards return early because SetUp already showed them at their
// actual rarity.
void DrawMachineResult::HackingRarity() {
  if (!isChar) return;
  SetText(_openingRarityText, RarityName(actualRarity));
  for (auto* list : {&_bottomRarityVfxObjList, &_rarityVfxObjList}) {
    for (auto& effect : *list) Show(effect, false);
  }
  EnableRarityVfxObject(actualRarity);
}

// Starts the coroutine and does not wait for it, so the caller goes on while the icon is still
// loading.
void DrawMachineResult::ShowItemConvertedHolder() {
  (void)ShowConvertedPieces();
}

// Reveals the panel that tells which character the pieces belong to and how many there are. It
// ends at once for any reward that is not a piece, so it can be called for every kind. The holder
// appears only after the icon load has ended.
engine::Task<void> DrawMachineResult::ShowConvertedPieces() {
  if (rewardData.itemType != PC::ItemType::Item || !CharacterUtils::IsCharacterPieceId(rewardData.itemId)) co_return;
  if (AssetManager* assets = AssetManager::Instance()) {
    SetImage(imgItemConverted, co_await assets->GetItemIcon(rewardData.itemId));
  }
  // Saves the label's term the first time only. The term is cleared further down, so on a second
  // call the label would have none to give, and the saved copy is what keeps the sentence
  // available.
  if (term_ItemConverted.empty() && i2LocItemConvertedName) term_ItemConverted = i2LocItemConvertedName->Term();
  const std::string characterId = CharacterUtils::ConvertCharacterPieceIdToCharacterId(rewardData.itemId);
  // Shown first: the label's own term would localize it again on showing.
  Show(itemConvertedHolder, true);
  // The label now carries a sentence with the character's name filled in, which the bare term
  // could not produce, so the term is taken off it.
  if (i2LocItemConvertedName) i2LocItemConvertedName->SetTerm({});
  SetText(txtItemConvertedName, engine::Format(LocalizationUtils::GetLocaleByTerm(term_ItemConverted),
                                               LocalizationUtils::GetCharacterName(characterId)));
  SetText(txtAmount, "x" + std::to_string(rewardData.amount));
  if (itemConvertedHolderAnimator) {
    itemConvertedHolderAnimator->Play("DrawMachineResult_ShowItemConverted", -1, 0);
  }
}

// Needs skeleton data, which SetupCharacterInfo provides only when the animated portrait was
// found. Old tracks are cleared so that the default animation starts alone.
void DrawMachineResult::PlayCharacterSpineAnimation() {
  if (!spineHolder || !spineHolder->Data()) return;
  spineHolder->ClearTracks();
  spineHolder->SetAnimation(defaultCharacterAnimation, true);
}

// Turns the two background images without end, each at its own pace. Stopping first keeps a
// repeated call from leaving two tweens on one node. A full turn of -360 degrees ends where it
// began, so with linear easing the restart of the loop shows no jump.
void DrawMachineResult::PlayItemBgDesign01Animation() {
  StopItemBgDesign01Animation();
  if (!imgItemBgDesign0 || !imgItemBgDesign1) return;
  tItemBgDesign0 = engine::Tweens::Rotate(imgItemBgDesign0->GetNode(), {0, 0, -360}, itemBgDesign0RotateDuration)
                       ->SetEase(engine::Ease::Linear)
                       ->SetLoops(-1, engine::LoopType::Restart);
  tItemBgDesign1 = engine::Tweens::Rotate(imgItemBgDesign1->GetNode(), {0, 0, -360}, itemBgDesign1RotateDuration)
                       ->SetEase(engine::Ease::Linear)
                       ->SetLoops(-1, engine::LoopType::Restart);
}

// Empties the handles as well as killing the tweens, so calling it twice, or before anything has
// played, does no harm.
void DrawMachineResult::StopItemBgDesign01Animation() {
  for (auto* tween : {&tItemBgDesign0, &tItemBgDesign1}) {
    if (*tween && !(*tween)->IsComplete()) (*tween)->Kill();
    tween->reset();
  }
}

// Runs a wave over the images: each fades in during its turn in the looping sequence, and its
// fade-out is a separate tween started when the fade-in completes. With a fade of 0.5 and an
// interval of 0.2, the images start at 0, 0.7 and 1.4 seconds. The first one fades out from 0.5 to
// 1.0, so it overlaps the second.
void DrawMachineResult::PlayItemDesignL2Animation() {
  StopItemDesignL2Animation();
  if (imgItemDesignL2s.empty()) return;
  auto sequence = engine::Tweens::NewSequence(this);
  for (auto& image : imgItemDesignL2s) {
    if (!image) continue;
    engine::Ref<engine::ui::Image> target = image;
    // Images whose turn has not come yet must be invisible from the start.
    image->color = ExColor::SetColorAlpha(image->color, 0);
    const float fade = itemDesignL2FadeDuration;
    // The fade-out follows after the interval's whole seconds, as authored.
    const float hold = static_cast<float>(static_cast<int>(itemDesignL2FadeInterval));
    auto fadeIn = engine::Tweens::To(image.Get(), 0.0f, 1.0f, fade, [target](float alpha) {
                    if (target) target->color = ExColor::SetColorAlpha(target->color, alpha);
                  })->SetEase(engine::Ease::Linear);
    // The callbacks hold their own reference to the image and test it, because the image may be
    // gone by the time they run.
    fadeIn->OnComplete([target, fade, hold] {
      if (!target) return;
      engine::Tweens::To(target.Get(), 1.0f, 0.0f, fade,
                         [target](float alpha) {
                           if (target) target->color = ExColor::SetColorAlpha(target->color, alpha);
                         })
          ->SetEase(engine::Ease::Linear)
          ->SetDelay(hold);
    });
    sequence->Append(fadeIn)->AppendInterval(itemDesignL2TweenInterval);
  }
  sequence->SetLoops(-1);
  tItemDesignL2 = sequence;
}

void DrawMachineResult::StopItemDesignL2Animation() {
  if (tItemDesignL2 && !tItemDesignL2->IsComplete()) tItemDesignL2->Kill();
  tItemDesignL2.reset();
}

// Stops the tweens before anything else, so that this happens even when the asset manager no
// longer exists and the releases are skipped.
void DrawMachineResult::OnDestroy() {
  StopItemBgDesign01Animation();
  StopItemDesignL2Animation();
  AssetManager* assets = AssetManager::Instance();
  if (!assets) return;
  assets->ReleaseAllCharacterPortraitAssets();
  assets->ReleaseAllCharacterPortraitSpineAssets();
  assets->ReleaseCharacterBackgroundAsset(_characterBgIndex);
}

DEFINE_DESCRIPTION(DrawMachineResult)
