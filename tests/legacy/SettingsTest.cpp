// The first-generation settings menu: the working copy, its change count, the two questions, and applying.
#include "LegacyHarness.h"
#include "app/services/AnalyticsManager.h"
#include "legacy/model/PlayerProfile.h"
#include "legacy/screens/settings/SystemSettingMenu.h"
#include "platform/host/Host.h"
#include "platform/localization/LanguageKeeping.h"
#include "platform/services/Notifications.h"
#include "platform/storage/SettingsStore.h"
#include "platform/time/Clock.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Dropdown.h"
#include "platform/ui/widgets/Slider.h"
#include "views/widgets/ButtonEx.h"
#include "views/widgets/Toggles.h"

namespace legacytest {
namespace {

using legacy::SystemSettingMenu;

// Drives the settings menu through its widgets and handlers and checks what reaches the labels,
// the settings store, the localization, the notifications and the server. The fixture's tests
// follow one path: open a menu, change settings, then close or apply, with the clock stepped so
// that the closing finishes. The store, localization and notifications are shared objects that
// outlive a menu, so a second menu starts from what the first one saved, and some tests put values
// back at their end.
class LegacySettingsTest : public LegacyTest {
 protected:
  // The pointer is raw, and a closed menu is destroyed once time has been stepped. After closing,
  // call Open() again or watch the old menu through an engine::Ref.
  SystemSettingMenu* Open() {
    SystemSettingMenu* menu = SystemSettingMenu::CreateMenu();
    StepSeconds(1.2);
    return menu;
  }
};

TEST(SettingsPercentTest, PercentsRoundHalvesToEven) {
  // 0.125 is exact in binary, so 12.5 is a true tie and goes down to the even 12; rounding halves
  // up would give 13.
  EXPECT_EQ(SystemSettingMenu::Percent(0.125f), "12%");
  EXPECT_EQ(SystemSettingMenu::Percent(0.135f), "14%");
  EXPECT_EQ(SystemSettingMenu::Percent(0.5f), "50%");
  EXPECT_EQ(SystemSettingMenu::GetLocalizedLanguageString("Chinese"), "中文");
  EXPECT_EQ(SystemSettingMenu::GetLanguageSourceString("中文"), "Chinese");
  // A name outside the menu's languages gives an empty string, so callers have to test for it.
  EXPECT_EQ(SystemSettingMenu::GetLanguageSourceString("Deutsch"), "");
}

TEST_F(LegacySettingsTest, AFirstOpeningShowsTheDefaultsAndTheCurrentLanguage) {
  PlaceWithoutSession();
  SystemSettingMenu* menu = Open();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->_bgmVolPercent->Text(), "50%");
  EXPECT_EQ(menu->_sfxVolPercent->Text(), "50%");
  EXPECT_FALSE(menu->_gearAutoLockToggle->isOn);
  EXPECT_FALSE(menu->_powerSavingToggle->isOn);
  EXPECT_TRUE(menu->_dispatchNotiToggle->isOn);
  ASSERT_EQ(menu->_languageDropDown->options.size(), 2u);
  // Value() is an index into options, which is why the size is asserted first.
  EXPECT_EQ(menu->_languageDropDown->options[static_cast<size_t>(menu->_languageDropDown->Value())], "English");
  EXPECT_EQ(menu->changeCounter, 0);
}

TEST_F(LegacySettingsTest, ASliderMovedAndBackCountsNothingAndClosingAsksNothing) {
  PlaceWithoutSession();
  SystemSettingMenu* menu = Open();
  ASSERT_NE(menu, nullptr);
  menu->_bgmVolSlider->SetValue(0.8f);
  EXPECT_EQ(menu->changeCounter, 1);
  EXPECT_EQ(menu->_bgmVolPercent->Text(), "80%");
  // The counter tells how many settings differ from their saved values, not how many events came
  // in: 0.5 to 0.8 makes it 1, and back to 0.5 makes it 0.
  menu->_bgmVolSlider->SetValue(0.5f);
  EXPECT_EQ(menu->changeCounter, 0);
  menu->CloseButtonOnClick();
  EXPECT_TRUE(Dialogs().empty());
  StepSeconds(1.5);
  EXPECT_TRUE(engine::World::Main().Time() > 0);
}

TEST_F(LegacySettingsTest, ALanguagePreviewIsUndoneByDiscardingAndKeptByApplying) {
  PlaceWithoutSession();
  auto& store = engine::SettingsStore::Shared();
  engine::LanguageKeeping::Begin(store);
  SystemSettingMenu* menu = Open();
  ASSERT_NE(menu, nullptr);
  // Index 1 is Chinese. The language switches at once, before anything is applied, yet still
  // counts as an unsaved change.
  menu->_languageDropDown->SetValue(1);
  EXPECT_EQ(engine::Localization::Main().CurrentLanguage(), "Chinese");
  EXPECT_EQ(menu->changeCounter, 1);
  // A game ended during the preview starts again in the language it had.
  EXPECT_NE(store.GetText(std::string(engine::LanguageKeeping::kKey)), "zh-HK");
  menu->CloseButtonOnClick();
  ASSERT_EQ(Dialogs().size(), 1u);
  // The expected text is looked up while the preview is still on, so both sides are in the same
  // language.
  EXPECT_EQ(DialogText(Dialogs()[0]), engine::Localization::Main().Translate("Menu/Unsaved_Text"));
  // Confirming this question discards the change and brings English back.
  Dialogs()[0]->Comfirnm_OnClick();
  StepSeconds(1.5);
  EXPECT_EQ(engine::Localization::Main().CurrentLanguage(), "English");

  menu = Open();
  menu->_languageDropDown->SetValue(1);
  menu->ConfirmOnClick();
  ASSERT_FALSE(Dialogs().empty());
  // Applying asks its own question, and the newest dialog is the last in the list.
  Dialogs().back()->Comfirnm_OnClick();
  StepSeconds(1.5);
  EXPECT_EQ(engine::Localization::Main().CurrentLanguage(), "Chinese");
  // The localization keeps the language; the menu writes no key of its own for it.
  EXPECT_EQ(store.GetText(std::string(engine::LanguageKeeping::kKey)), "zh-HK");
  EXPECT_FALSE(store.Has("language"));
  engine::Localization::Main().SetLanguage("English");
  engine::LanguageKeeping::End();
}

TEST_F(LegacySettingsTest, TheOpenedLanguageListWritesEachLanguageInItsOwnBoldFontAndMarksNotTheFirst) {
  PlaceWithoutSession();
  SystemSettingMenu* menu = Open();
  ASSERT_NE(menu, nullptr);
  engine::ui::Dropdown* languages = menu->_languageDropDown.Get();
  engine::ui::PointerEvent tap;
  languages->OnPointerClick(tap);
  engine::Node* list = languages->List();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->Children().size(), 2u);
  const auto& texts = engine::Localization::Main();
  for (const auto& row : list->Children()) {
    auto* label = row->GetComponentInChildren<engine::ui::Label>(true);
    // The row shows the language's own name, so it is mapped back to the source name and then to a
    // code: "中文" to "Chinese" to the code whose font is looked up.
    const std::string code = texts.FindCode(SystemSettingMenu::GetLanguageSourceString(label->Text()));
    ASSERT_FALSE(code.empty()) << label->Text();
    EXPECT_EQ(label->font, texts.Find("FontMaterial/Bold_Font", code).value_or("")) << label->Text();
    // Rules out a label that merely kept the default font.
    EXPECT_NE(label->font, engine::ui::Label().font);
  }
  // Passing true lets the search find the mark even when its node is switched off, as it is in the
  // first row.
  auto mark = [](engine::Node* row) { return row->GetComponentInChildren<engine::ui::Image>(true)->GetNode(); };
  EXPECT_FALSE(mark(list->Children()[0].get())->ActiveSelf());
  EXPECT_TRUE(mark(list->Children()[1].get())->ActiveSelf());
}

TEST_F(LegacySettingsTest, TheGearLockGoesToTheServerBeforeAnythingIsSaved) {
  ASSERT_TRUE(SignInDevice());
  SystemSettingMenu* menu = Open();
  ASSERT_NE(menu, nullptr);
  menu->CheckToggleChanges("gearAutoLock");
  // Two flips cancel out, so both counters return to 0 and the third flip below is the one that
  // counts.
  menu->CheckToggleChanges("gearAutoLock");
  EXPECT_EQ(menu->changeCounter, 0);
  EXPECT_EQ(menu->serverChangeCounter, 0);
  menu->CheckToggleChanges("gearAutoLock");
  menu->CheckToggleChanges("powerSaving");
  EXPECT_EQ(menu->changeCounter, 2);
  // Only the gear lock belongs to the server; power saving is counted in the total alone, hence 2
  // and 1.
  EXPECT_EQ(menu->serverChangeCounter, 1);
  menu->ApplyChanges();
  EXPECT_EQ(SentBody("SetPlayerSetting"), R"({"gearAutoLock":1})");
  // Local settings wait for the server's reply, so nothing is stored right after the request is
  // sent.
  EXPECT_FALSE(engine::SettingsStore::Shared().Has("powerSaving"));
  ASSERT_TRUE(StepUntil([] { return engine::SettingsStore::Shared().Has("powerSaving"); }));
  EXPECT_EQ(GameSaveManager::instance->GetPlayerSetting("gearAutoLock"), 1);
  EXPECT_EQ(engine::SettingsStore::Shared().GetInt("powerSaving"), 1);
  EXPECT_EQ(engine::Host::TargetFrameRate(), 30);
}

TEST_F(LegacySettingsTest, PowerSavingAppliedSetsThirtyFramesAndOffAgainSixty) {
  PlaceWithoutSession();
  // The order matters: the second pass flips the 1 that the first pass saved, giving 0.
  for (const int saving : {1, 0}) {
    SCOPED_TRACE(saving);
    SystemSettingMenu* menu = Open();
    ASSERT_NE(menu, nullptr);
    menu->CheckToggleChanges("powerSaving");
    EXPECT_EQ(menu->changeCounter, 1);
    menu->ApplyChanges();
    // With no server setting changed, the save is done by the time ApplyChanges returns, so no
    // stepping is needed.
    EXPECT_EQ(engine::SettingsStore::Shared().GetInt("powerSaving"), saving);
    EXPECT_EQ(engine::Host::TargetFrameRate(), saving == 1 ? 30 : 60);
    StepSeconds(1.5);
  }
}

// The menu is not among the back key's listeners: the key leaves it open; only its own buttons close it.
TEST_F(LegacySettingsTest, TheBackKeyLeavesTheMenuOpen) {
  PlaceWithoutSession();
  if (!BackButtonManager::instance)
    engine::World::Main().PersistentScene()->AddRoot("Back")->AddComponent<BackButtonManager>();
  SystemSettingMenu* menu = Open();
  ASSERT_NE(menu, nullptr);
  // The Ref turns false once the menu is destroyed, so its life can be checked without touching
  // the raw pointer.
  engine::Ref<SystemSettingMenu> alive(menu);
  ASSERT_TRUE(BackButtonManager::instance);
  BackButtonManager::instance->OnBackButtonClicked();
  StepSeconds(1.5);
  EXPECT_TRUE(alive);
  menu->_closeBtn->Press();
  StepSeconds(1.5);
  EXPECT_FALSE(alive);
}

// Switched off, the notifications of the keys 1 to 4 are cancelled; switched on again, only missions still
// running are told, each under its own key.
TEST_F(LegacySettingsTest, SwitchingNotificationsOffCancelsTheFourKeysAndOnSchedulesOnlyRunningMissions) {
  PlaceWithoutSession();
  if (!NotificationManager::instance)
    engine::World::Main().PersistentScene()->AddRoot("Notifications")->AddComponent<NotificationManager>();
  auto* local = dynamic_cast<engine::LocalNotifications*>(&engine::Notifications::Current());
  ASSERT_NE(local, nullptr);
  local->CancelAll();
  const int64_t now = engine::WallClock::NowSeconds();
  // A mission's key is its position plus one. Only the first and last finish after now, so keys 1
  // and 4 should be scheduled.
  engine::Json board = {{"mission", engine::Json::array({{{"finishingTimestamp", now + 3600}},
                                                         {{"finishingTimestamp", now - 60}},
                                                         {{"finishingTimestamp", -1}},
                                                         {{"finishingTimestamp", now + 7200}}})}};
  legacy::FirstGenerationServices::Profile()->playerDispatchMissionData =
      std::make_shared<legacy::PlayerProfile::PlayerDispatchMissionData>(legacy::JsonNode{board});
  auto& store = engine::SettingsStore::Shared();
  // Key 5 lies outside the menu's range and must survive the cancelling.
  for (int key = 1; key <= 5; ++key) store.SetInt("DispatchMission_" + std::to_string(key), 0);

  SystemSettingMenu* menu = Open();
  ASSERT_NE(menu, nullptr);
  menu->CheckToggleChanges("dispatchNoti");
  menu->ApplyChanges();
  for (int key = 1; key <= 4; ++key) EXPECT_FALSE(store.Has("DispatchMission_" + std::to_string(key))) << key;
  EXPECT_TRUE(store.Has("DispatchMission_5"));
  EXPECT_TRUE(local->Scheduled().empty());
  StepSeconds(1.5);

  menu = Open();
  ASSERT_NE(menu, nullptr);
  // The saved value is now off, so the same flip switches notifications on.
  menu->CheckToggleChanges("dispatchNoti");
  menu->ApplyChanges();
  ASSERT_EQ(local->Scheduled().size(), 2u);
  EXPECT_EQ(local->Scheduled()[0].deliverAtUnixSeconds, now + 3600);
  EXPECT_EQ(local->Scheduled()[1].deliverAtUnixSeconds, now + 7200);
  EXPECT_EQ(local->Scheduled()[0].channel, "dispatch_channel");
  EXPECT_TRUE(store.Has("DispatchMission_1"));
  EXPECT_FALSE(store.Has("DispatchMission_2"));
  EXPECT_FALSE(store.Has("DispatchMission_3"));
  EXPECT_TRUE(store.Has("DispatchMission_4"));
  StepSeconds(1.5);
  for (int key = 1; key <= 5; ++key) store.Delete("DispatchMission_" + std::to_string(key));
  // Without the stored value, the next menu shows the default again, which is on.
  store.Delete("dispatchNoti");
  local->CancelAll();
}

TEST_F(LegacySettingsTest, AFailedGearLockLeavesTheMenuOpenWithItsChanges) {
  PlaceWithoutSession();
  SystemSettingMenu* menu = Open();
  ASSERT_NE(menu, nullptr);
  engine::Ref<SystemSettingMenu> alive(menu);
  menu->CheckToggleChanges("gearAutoLock");
  // Without a session the gear lock request fails, so the menu neither closes nor resets its
  // count.
  menu->ApplyChanges();
  StepSeconds(1.5);
  ASSERT_TRUE(alive);
  EXPECT_EQ(menu->changeCounter, 1);
  EXPECT_FALSE(engine::SettingsStore::Shared().Has("powerSaving"));
}

}  // namespace
}  // namespace legacytest
