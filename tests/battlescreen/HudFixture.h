// The heads-up display tests' battle: four sample characters whose blows are harmless, so that only what a test
// does moves the bars, and the card of a player slot.
#pragma once

#include "ScreenFixture.h"
#include "battle/screen/hud/CharacterHUD_V2.h"
#include "platform/ui/graphics/Image.h"

namespace screentest {

class HudTest : public ScreenTest {
 protected:
  void Calm() {
    Add({1, "Vesper", PC::ForceColor::Red, 1000, 0, 0, 10, 3});
    Add({12, "Halden", PC::ForceColor::Blue, 1000, 0, 0, 9, 3});
    Add({37, "Scout", PC::ForceColor::None, 100000, 0, 0, 8});
    Add({999, "Overseer", PC::ForceColor::Purple, 100000, 0, 0, 7});
  }
  CharacterHUD_V2* Card(int slot) {
    CharacterUnitBase* unit = Unit(false, slot);
    return unit ? Director()->GetCharacterHUDByCharacterId(unit->characterBattleId) : nullptr;
  }
  static float Fill(const engine::Ref<engine::ui::Image>& image) { return image ? image->fillAmount : -1; }
};

}  // namespace screentest
