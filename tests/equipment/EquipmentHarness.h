// The equipment screens over the shipped world and the veteran player (gear of every set, spare mythos copies,
// a full purse), signed in against the real local services; with `Picture` the frames are drawn and saved.
#pragma once

#include "screens/ScreensHarness.h"

#include "app/assets/AssetManager.h"
#include "rules/general/RulesClient.h"
#include "server/functions/StartingPlayer.h"
#include "views/localization/LocalizationUtils.h"

namespace equipmenttest {

using namespace screenstest;

// The rules read their texts through the game's localization, as the running game installs it.
class LocalizedRules : public RulesClient {
 public:
  std::string GetLocaleByTerm(std::string_view term) override { return LocalizationUtils::GetLocaleByTerm(term); }
  // The short messages the rules asked for, in order.
  void ShowShortMessage(std::string message) override { shortMessages.push_back(std::move(message)); }
  static inline std::vector<std::string> shortMessages;
};

template <class Base>
class VeteranFixture : public Base {
 protected:
  void SetUp() override {
    this->shippedWorld = true;
    LocalizedRules::shortMessages.clear();
    RulesClient::Install(std::make_shared<LocalizedRules>());
    Base::SetUp();
    if (::testing::Test::HasFatalFailure()) return;
    // A second, new account on this device takes the veteran as its starting state.
    Ulmar::Korvex::Server::UseStartingPlayer(&this->server->pool(), this->packed / "players/veteran.json");
    this->account->SetPlayFabId(engine::NewGuidText());
    this->SignIn();
    if (!AssetManager::Instance()) this->managers->AddRoot("AssetManager")->template AddComponent<AssetManager>();
  }
  void TearDown() override {
    if (this->server) Ulmar::Korvex::Server::ForgetStartingPlayer(&this->server->pool());
    Base::TearDown();
    RulesClient::Install(nullptr);
  }
};

using EquipmentTest = VeteranFixture<ScreensTest>;

class EquipmentPicture : public VeteranFixture<ScreensTest> {
 protected:
  void SetUp() override {
    this->drawing = true;
    VeteranFixture<ScreensTest>::SetUp();
  }
};

}  // namespace equipmenttest
