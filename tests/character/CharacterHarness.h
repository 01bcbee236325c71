// The character screens over the shipped world: a guest with the starting characters, signed in against the
// real local services. Items given here are given on both sides, the services' stored player and the
// client's copy, as a reward would leave them.
#pragma once

#include "screens/ScreensHarness.h"

#include "core/character/CharacterData.h"
#include "core/player/PlayerData.h"
#include "platform/ui/widgets/Button.h"
#include "rules/player/PlayerUtils.h"
#include "screens/character/CP_CharacterSelectPanel.h"
#include "screens/character/CharacterPortfolio.h"
#include "server/PlayerStore.h"

namespace charactertest {

using namespace screenstest;
using PC = Ulmar::Korvex::PlayfabConstants;

class CharacterTest : public ScreensTest {
 protected:
  void SetUp() override {
    shippedWorld = true;
    // Through the game's asset manager, as the running game reads its views, pictures and voice lines.
    gameAssets = true;
    gameManager = true;
    ScreensTest::SetUp();
  }

  // Sets an item's or a currency's amount on the services and in the client's player state.
  void Give(const std::string& id, int32_t amount) {
    const bool currency = id.rfind("CUR", 0) == 0;
    Server::PlayerStore store(server->database(), Player().PlayerId());
    store.Load();
    auto& stored = store.Player();
    if (currency) {
      if (!stored.currency) stored.currency.emplace();
      auto& list = *stored.currency;
      auto found = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c && c->currencyId == id; });
      if (found == list.end()) {
        list.push_back(std::make_shared<Ulmar::Korvex::PlayfabPlayer::Currency>());
        found = list.end() - 1;
        (*found)->currencyId = id;
      }
      (*found)->amount = amount;
    } else {
      if (!stored.inventory) stored.inventory.emplace();
      auto& list = *stored.inventory;
      auto found = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c && c->itemId == id; });
      if (found == list.end()) {
        list.push_back(std::make_shared<Ulmar::Korvex::PlayfabPlayer::Inventory>());
        found = list.end() - 1;
        (*found)->itemId = id;
      }
      (*found)->amount = amount;
    }
    store.Save(Player().PlayerId());
    const int64_t held = currency ? CurrencyHeld(id) : ItemHeld(id);
    const auto modify = held < amount ? PC::ModifyType::Add : PC::ModifyType::Subtract;
    const int32_t change = static_cast<int32_t>(held < amount ? amount - held : held - amount);
    if (change == 0) return;
    if (currency) {
      PlayerUtils::UpdatePlayerCurrencyData(id, change, modify, 0, Player());
    } else {
      PlayerUtils::UpdatePlayerInventortData(id, change, modify, 0, Player());
    }
  }

  int64_t ItemHeld(const std::string& id) {
    const auto* held = Player().Inventories().Find(id);
    return held && *held ? (*held)->amount : 0;
  }
  int64_t CurrencyHeld(const std::string& id) {
    const auto* held = Player().Currencies().Find(id);
    return held && *held ? (*held)->amount : 0;
  }
  // What the services hold of an item, read back from their store.
  int64_t StoredItem(const std::string& id) {
    Server::PlayerStore store(server->database(), Player().PlayerId());
    store.Load();
    if (!store.Player().inventory) return 0;
    for (const auto& item : *store.Player().inventory) {
      if (item && item->itemId == id) return item->amount;
    }
    return 0;
  }
  std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Character> StoredCharacter(const std::string& id) {
    Server::PlayerStore store(server->database(), Player().PlayerId());
    store.Load();
    if (!store.Player().character) return nullptr;
    for (const auto& character : *store.Player().character) {
      if (character && character->characterId == id) return character;
    }
    return nullptr;
  }

  std::shared_ptr<Data::CharacterData> Owned(const std::string& id) {
    const auto* model = gameData->GameCharacterData().Find(id);
    return model ? *model : nullptr;
  }
  std::shared_ptr<Data::CharacterData> NotOwned(const std::string& id) {
    return std::make_shared<Data::CharacterData>(client->StaticDataPool().StaticCharacters().at(id), nullptr);
  }

  CharacterPortfolio_view_v2* Portfolio(std::shared_ptr<Data::CharacterData> model) {
    auto* view = OpenStatic<CharacterPortfolio_view_v2>(ViewIdentifier::CharacterPortfolioView_V2,
                                                        PortfolioViewData{std::move(model), [] {}});
    StepSeconds(0.5);
    return view;
  }
  CP_CharacterPortfolioManager* Manager() { return CP_CharacterPortfolioManager::instance.Get(); }

  static void Press(engine::ui::Button* button) {
    ASSERT_NE(button, nullptr);
    button->Press();
  }
};

// Drawn at a window size, for the pictures.
class CharacterPicture : public CharacterTest {
 protected:
  void SetUp() override {
    drawing = true;
    CharacterTest::SetUp();
  }
  // Saves the screen at this size as character-NAME-WxH.
  void Shot(const std::string& name) {
    Step(2);
    Save("character-" + name + "-" + std::to_string(int(windowSize.x)) + "x" + std::to_string(int(windowSize.y)));
  }
};

}  // namespace charactertest
