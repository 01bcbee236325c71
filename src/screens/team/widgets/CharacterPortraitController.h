// The character the player chose for the lobby, as an animated portrait, or as a still full-body picture when
// the character has no animated one. The choice is the settings-store key "LobbyCharacter": the character's
// number in three digits, "045" when nothing is stored.
#pragma once

#include <string>

#include "platform/async/Task.h"
#include "platform/scene/Component.h"

namespace engine {
class SkeletonGraphic;
}
namespace engine::ui {
class Image;
}

class CharacterPortraitController : public engine::Component {
 public:
  static inline const std::string LobbyCharacter = "LobbyCharacter";
  static constexpr const char* DefaultSpineAnim = "idle";
  static constexpr const char* DefaultCharacter = "045";
  static constexpr const char* DefaultSkin = "0";

  std::string _currentCharacterId;
  engine::Ref<engine::ui::Image> _charPortraitImg;
  engine::Ref<engine::SkeletonGraphic> spCharacter;

  engine::Task<void> SetUpCharacterPortraitByPlayerPrefs();
  // Shows a character's portrait; the stored choice is left as it is.
  engine::Task<void> SetUpCharacterPortrait(std::string characterId);

  DESCRIBE(CharacterPortraitController, engine::Component, _charPortraitImg, spCharacter)

 protected:
  void OnDestroy() override;
};
