/*
 * Shows one character either as a looping skeleton animation or as a still picture, and switches
 * the other form off. The animated form is tried first; with no manager, no available portrait or
 * no skeleton data, control goes on to the still. The id read from the settings store stays in the
 * component so that OnDestroy can release its assets.
 */
#include "screens/team/widgets/CharacterPortraitController.h"

#include "app/assets/AssetManager.h"
#include "battle/screen/hud/BattleArt.h"
#include "platform/scene/Node.h"
#include "platform/skeleton/SkeletonAssets.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/graphics/Image.h"
#include "screens/ScreenArt.h"

engine::Task<void> CharacterPortraitController::SetUpCharacterPortraitByPlayerPrefs() {
  _currentCharacterId = engine::SettingsStore::Shared().GetText(LobbyCharacter, DefaultCharacter);
  co_await SetUpCharacterPortrait(_currentCharacterId);
}

engine::Task<void> CharacterPortraitController::SetUpCharacterPortrait(std::string characterId) {
  AssetManager* assets = AssetManager::Instance();
  std::shared_ptr<const engine::SkeletonData> skeleton;
  // The awaited call only answers whether the animated portrait is available; the data itself is
  // loaded by path afterwards. Unless both succeed, skeleton stays null and the still picture
  // below is used.
  if (assets && co_await assets->GetCharacterPortraitSpine(characterId, DefaultSkin)) {
    skeleton = engine::LoadSkeletonAsset(ScreenArt::PortraitSkeleton(characterId, DefaultSkin));
  }
  if (skeleton && spCharacter) {
    // The figure shown before lets go of its data before the new one is bound.
    if (spCharacter->Data()) spCharacter->SetSkeletonData(nullptr);
    QvSpineUtils::SkeletonMaterialHandle(skeleton, spCharacter.Get());
    spCharacter->AddAnimation(DefaultSpineAnim, true, 0);
    // The still is hidden only once the skeleton is bound, and the early return keeps the code
    // below from undoing this.
    if (_charPortraitImg) _charPortraitImg->GetNode()->SetActive(false);
    spCharacter->GetNode()->SetActive(true);
    co_return;
  }
  std::optional<engine::Sprite> portrait;
  if (assets) portrait = co_await assets->GetCharacterPortraitAsset(characterId, DefaultSkin);
  if (_charPortraitImg) {
    if (portrait) {
      _charPortraitImg->SetSprite(*portrait);
      _charPortraitImg->SetEnabled(true);
    }
    _charPortraitImg->GetNode()->SetActive(true);
  }
  if (spCharacter) spCharacter->GetNode()->SetActive(false);
}

void CharacterPortraitController::OnDestroy() {
  AssetManager* assets = AssetManager::Instance();
  if (!assets) return;
  assets->ReleaseCharacterPortraitAsset(_currentCharacterId, DefaultSkin);
  assets->ReleaseCharacterPortraitSpineAsset(_currentCharacterId, DefaultSkin);
}

DEFINE_DESCRIPTION(CharacterPortraitController)
