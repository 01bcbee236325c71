// The mythos screen over the veteran: its characters' models, their relics by wearer, and the screen opened for
// one of them.
#pragma once

#include "EquipmentHarness.h"

#include "core/character/CharacterData.h"
#include "core/indexes/QvGameDataManager.h"
#include "screens/equipment/mythos/MythosDetailView_V3.h"

namespace equipmenttest {

class MythosFixture : public EquipmentTest {
 protected:
  using Mythos = Ulmar::Korvex::PlayfabPlayer::Mythos;

  std::shared_ptr<Data::CharacterData> Model(const std::string& id) {
    return *QvGameDataManager::Instance()->GameCharacterData().Find(id);
  }
  // A relic of this kind worn by `wearer` (empty: worn by nobody).
  std::shared_ptr<Mythos> Find(const std::string& mythosId, const std::string& wearer) {
    for (const auto& [id, mythos] : Player().Mythoses()) {
      if (mythos->mythosId == mythosId && mythos->equipmentBy == wearer) return mythos;
    }
    return nullptr;
  }
  MythosDetailView_V3* Open(const std::string& characterId) {
    auto* view = OpenStatic<MythosDetailView_V3>(ViewIdentifier::MythosDetail_View_V3, ViewData(Model(characterId)));
    StepSeconds(0.6);
    return view;
  }
};

}  // namespace equipmenttest
