// The enemy information popup: one enemy character's name, its enemy-file description, its break bar's
// colours and its battle figure (or, without one, its full-body portrait). It knows only the character.
#pragma once

#include <string>

#include "views/framework/View.h"

namespace engine {
class LocalizedText;
class SkeletonGraphic;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

class CharacterSharedAssets;
class CharacterTenacityControl;

class Mission_EnemyInfo_PopupView_V2 : public View {
 public:
  struct Mission_EnemyInfo_PopupView_V2_Data {
    std::string characterId;
  };

  engine::Ref<engine::ui::Image> imgCharacter;
  engine::Ref<engine::SkeletonGraphic> sgEnemySpine;
  engine::Ref<engine::LocalizedText> i2LocCharacterName;
  engine::Ref<CharacterTenacityControl> characterTenacityControl;
  engine::Ref<engine::LocalizedText> i2LocCharacterDesc;
  // The shared character pictures handed to the break bar; the game's shared set unless one is given.
  const CharacterSharedAssets* characterSharedAssets = nullptr;
  engine::Ref<engine::ui::Button> btnBackgroundClose;
  std::string idleAnimationName = "idle";
  std::string _characterId;

  engine::Task<void> SetupAsync(ViewData obj) override;
  void BackButtonClick() override;

 protected:
  void OnDestroy() override;

 public:
  DESCRIBE(Mission_EnemyInfo_PopupView_V2, View, imgCharacter, sgEnemySpine, i2LocCharacterName,
           characterTenacityControl, i2LocCharacterDesc, btnBackgroundClose, idleAnimationName)
  VIEW_INFO(Mission_EnemyInfo_PopupView_V2, ViewIdentifier::Mission_EnemyInfo_PopupView_V2,
            "Mission_EnemyInfo_PopupView_V2")
};
