// The six final stats of a character on one team position: its base stats plus the gear equipped there, and as
// a preview the totals with one gear put on in place of the gear of its type, with the change of each.
#pragma once

#include <string>
#include <vector>

#include "core/player/PlayerRecords.h"
#include "platform/scene/Component.h"
#include "rules/equipment/GearUtils.h"

class CharacterStatsTextController;

class CharacterFullStatsController : public engine::Component {
 public:
  using GearEquipped = Ulmar::Korvex::PlayfabPlayer::Team::GearEquipped;

  engine::Ref<CharacterStatsTextController> hpCharStates, defCharStates, atkCharStates, spdCharStates,
      critRateCharStates, critDmgCharStates;
  ModifiedStats modifiedStats;
  float baseHp = 0, baseDef = 0, baseAtk = 0, baseSpd = 0, baseCritRate = 0, baseCritDmg = 0;
  GearStats gearStatsTotal;
  GearStats previewGearStatsTotal;

  void InitPanel(const std::string& characterId, int pos, const std::vector<GearEquipped>* gearEquippeds);
  void UpdateGearEquipped(const std::vector<GearEquipped>* gearEquippeds, int pos,
                          const std::string& previewGearInstanceId);

  DESCRIBE(CharacterFullStatsController, engine::Component, hpCharStates, defCharStates, atkCharStates, spdCharStates,
           critRateCharStates, critDmgCharStates)

 private:
  ModifiedStats Finals(const GearStats& totals) const;
  void ShowRows(const ModifiedStats& shown, const ModifiedStats& change);
};
