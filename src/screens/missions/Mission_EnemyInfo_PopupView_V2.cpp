/*
 * Fills a popup for one enemy from the character id in its view data. The name and description
 * terms are built from the id alone, before the table lookup. For a character found in the tables
 * the break bar is set up first, then the battle figure is tried, and the portrait is loaded only
 * when no skeleton came back. _characterId links set-up and teardown: SetupAsync stores it, and
 * OnDestroy uses it to release the character's assets.
 */
#include "screens/missions/Mission_EnemyInfo_PopupView_V2.h"

#include "app/assets/AssetManager.h"
#include "battle/screen/hud/BattleArt.h"
#include "battle/screen/hud/TenacityBar.h"
#include "core/helpers/ExString.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/base/Format.h"
#include "platform/localization/LocalizedText.h"
#include "platform/scene/Node.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonAssets.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/widgets/Button.h"
#include "rules/general/DebugUtils.h"
#include "rules/general/GameState.h"
#include "rules/presentation/SharedAssets.h"
#include "screens/dungeon/DungeonArt.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewSamples.h"
#include "views/framework/ViewServices.h"

namespace {
VIEW_SAMPLE(Mission_EnemyInfo_PopupView_V2, ViewIdentifier::Mission_EnemyInfo_PopupView_V2,
            [] { return ViewData(Mission_EnemyInfo_PopupView_V2::Mission_EnemyInfo_PopupView_V2_Data{"Char_36"}); })
}  // namespace

engine::Task<void> Mission_EnemyInfo_PopupView_V2::SetupAsync(ViewData obj) {
  // Hooked up before the data check and the awaits, so the popup can be closed while its figure is
  // still loading.
  if (btnBackgroundClose) btnBackgroundClose->clicked.Add(this, [this] { BackButtonClick(); });
  // The pointer form of any_cast gives null instead of throwing when obj is empty or holds another
  // type.
  const auto* data = std::any_cast<Mission_EnemyInfo_PopupView_V2_Data>(&obj);
  if (!data) {
    DebugUtils::Log("Mission_EnemyInfo_PopupView_V2_Data cant be null.");
    BackButtonClick();
    co_return;
  }
  _characterId = data->characterId;
  if (i2LocCharacterName) i2LocCharacterName->SetTerm(engine::Format("Character/{0}", _characterId));
  if (i2LocCharacterDesc) {
    i2LocCharacterDesc->SetTerm(engine::Format("EnemyFile/Char_{0}_Desc", ExString::GetCharNumID(_characterId)));
  }
  // A character the tables lack keeps its texts, with no break bar, figure or portrait.
  const auto& characters = GameState::CurrentPool().StaticCharacters();
  auto found = characters.find(_characterId);
  if (found == characters.end() || !found->second) {
    if (sgEnemySpine) sgEnemySpine->GetNode()->SetActive(false);
    if (imgCharacter) imgCharacter->SetEnabled(false);
    co_return;
  }
  if (characterTenacityControl) {
    characterTenacityControl->CharacterTenacityUISetup(
        found->second->tenacityColors,
        characterSharedAssets ? *characterSharedAssets : CharacterSharedAssets::Shared());
  }
  AssetManager* assets = AssetManager::Instance();
  std::shared_ptr<const engine::SkeletonData> skeleton;
  // Failure here is quiet: a false result, or an empty address below, leaves skeleton null and the
  // code goes on to the portrait.
  if (assets && co_await assets->GetCharacterSDSpine(_characterId)) {
    const std::string address = DungeonArt::BattleFigure(_characterId);
    if (!address.empty()) {
      // A data loader set on SkeletonAnimation takes precedence; LoadSkeletonAsset is used only
      // when none is set.
      skeleton = engine::SkeletonAnimation::GetDataLoader() ? engine::SkeletonAnimation::GetDataLoader()(address)
                                                            : engine::LoadSkeletonAsset(address);
    }
  }
  if (skeleton) {
    if (sgEnemySpine) {
      QvSpineUtils::SkeletonMaterialHandle(skeleton, sgEnemySpine.Get());
      sgEnemySpine->SetAnimation(idleAnimationName, true);
      sgEnemySpine->startLoop = true;
    }
    // Figure and portrait exclude each other: this branch disables the image component, while the
    // portrait path deactivates the figure's whole node.
    if (imgCharacter) imgCharacter->SetEnabled(false);
    co_return;
  }
  std::optional<engine::Sprite> portrait;
  if (assets) portrait = co_await assets->GetCharacterPortraitAsset(_characterId, "0");
  if (imgCharacter) {
    // With no asset manager or no portrait, a default Sprite replaces whatever picture the image
    // had.
    imgCharacter->SetSprite(portrait.value_or(engine::Sprite{}));
    imgCharacter->SetEnabled(true);
  }
  if (sgEnemySpine) sgEnemySpine->GetNode()->SetActive(false);
}

void Mission_EnemyInfo_PopupView_V2::OnDestroy() {
  AssetManager* assets = AssetManager::Instance();
  if (assets && !_characterId.empty()) {
    // The id and the portrait variant "0" must stay the same as in the SetupAsync calls that
    // loaded these assets.
    assets->ReleaseCharacterSDSpineAsset(_characterId);
    assets->ReleaseCharacterPortraitAsset(_characterId, "0");
  }
  View::OnDestroy();
}

void Mission_EnemyInfo_PopupView_V2::BackButtonClick() {
  ViewServices::Main().Play(UiSound::Click);
  ViewController::ClosePopupView(ViewIdentifier::Mission_EnemyInfo_PopupView_V2);
  View::BackButtonClick();
}

DEFINE_DESCRIPTION(Mission_EnemyInfo_PopupView_V2)
