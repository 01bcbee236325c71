// The first-generation settings menu: the working copy, its change count, the two questions, and applying.
#include "LegacyHarness.h"
#include "legacy/screens/settings/SystemSettingMenu.h"
#include "platform/host/Host.h"
#include "platform/localization/LanguageKeeping.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Dropdown.h"
#include "platform/ui/widgets/Slider.h"
#include "views/widgets/Toggles.h"

namespace legacytest {
namespace {

using legacy::SystemSettingMenu;

class LegacySettingsTest : public LegacyTest {
 protected:
  SystemSettingMenu* Open() {
    SystemSettingMenu* menu = SystemSettingMenu::CreateMenu();
    StepSeconds(1.2);
    return menu;
  }
};

TEST(SettingsPercentTest, PercentsRoundHalvesToEven) {
  EXPECT_EQ(SystemSettingMenu::Percent(0.125f), "12%");
  EXPECT_EQ(SystemSettingMenu::Percent(0.135f), "14%");
  EXPECT_EQ(SystemSettingMenu::Percent(0.5f), "50%");
  EXPECT_EQ(SystemSettingMenu::GetLocalizedLanguageString("Chinese"), "中文");
  EXPECT_EQ(SystemSettingMenu::GetLanguageSourceString("中文"), "Chinese");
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
  menu->_languageDropDown->SetValue(1);
  EXPECT_EQ(engine::Localization::Main().CurrentLanguage(), "Chinese");
  EXPECT_EQ(menu->changeCounter, 1);
  // A game ended during the preview starts again in the language it had.
  EXPECT_NE(store.GetText(std::string(engine::LanguageKeeping::kKey)), "zh-HK");
  menu->CloseButtonOnClick();
  ASSERT_EQ(Dialogs().size(), 1u);
  EXPECT_EQ(DialogText(Dialogs()[0]), engine::Localization::Main().Translate("Menu/Unsaved_Text"));
  Dialogs()[0]->Comfirnm_OnClick();
  StepSeconds(1.5);
  EXPECT_EQ(engine::Localization::Main().CurrentLanguage(), "English");

  menu = Open();
  menu->_languageDropDown->SetValue(1);
  menu->ConfirmOnClick();
  ASSERT_FALSE(Dialogs().empty());
  Dialogs().back()->Comfirnm_OnClick();
  StepSeconds(1.5);
  EXPECT_EQ(engine::Localization::Main().CurrentLanguage(), "Chinese");
  EXPECT_EQ(engine::SettingsStore::Shared().GetText("language"), "Chinese");
  EXPECT_EQ(store.GetText(std::string(engine::LanguageKeeping::kKey)), "zh-HK");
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
    const std::string code = texts.FindCode(SystemSettingMenu::GetLanguageSourceString(label->Text()));
    ASSERT_FALSE(code.empty()) << label->Text();
    EXPECT_EQ(label->font, texts.Find("FontMaterial/Bold_Font", code).value_or("")) << label->Text();
    EXPECT_NE(label->font, engine::ui::Label().font);
  }
  auto mark = [](engine::Node* row) { return row->GetComponentInChildren<engine::ui::Image>(true)->GetNode(); };
  EXPECT_FALSE(mark(list->Children()[0].get())->ActiveSelf());
  EXPECT_TRUE(mark(list->Children()[1].get())->ActiveSelf());
}

TEST_F(LegacySettingsTest, TheGearLockGoesToTheServerBeforeAnythingIsSaved) {
  ASSERT_TRUE(SignInDevice());
  SystemSettingMenu* menu = Open();
  ASSERT_NE(menu, nullptr);
  menu->CheckToggleChanges("gearAutoLock");
  menu->CheckToggleChanges("gearAutoLock");
  EXPECT_EQ(menu->changeCounter, 0);
  EXPECT_EQ(menu->serverChangeCounter, 0);
  menu->CheckToggleChanges("gearAutoLock");
  menu->CheckToggleChanges("powerSaving");
  EXPECT_EQ(menu->changeCounter, 2);
  EXPECT_EQ(menu->serverChangeCounter, 1);
  menu->ApplyChanges();
  EXPECT_EQ(SentBody("SetPlayerSetting"), R"({"gearAutoLock":1})");
  EXPECT_FALSE(engine::SettingsStore::Shared().Has("powerSaving"));
  ASSERT_TRUE(StepUntil([] { return engine::SettingsStore::Shared().Has("powerSaving"); }));
  EXPECT_EQ(GameSaveManager::instance->GetPlayerSetting("gearAutoLock"), 1);
  EXPECT_EQ(engine::SettingsStore::Shared().GetInt("powerSaving"), 1);
  EXPECT_EQ(engine::Host::TargetFrameRate(), 30);
}

TEST_F(LegacySettingsTest, AFailedGearLockLeavesTheMenuOpenWithItsChanges) {
  PlaceWithoutSession();
  SystemSettingMenu* menu = Open();
  ASSERT_NE(menu, nullptr);
  engine::Ref<SystemSettingMenu> alive(menu);
  menu->CheckToggleChanges("gearAutoLock");
  menu->ApplyChanges();
  StepSeconds(1.5);
  ASSERT_TRUE(alive);
  EXPECT_EQ(menu->changeCounter, 1);
  EXPECT_FALSE(engine::SettingsStore::Shared().Has("powerSaving"));
}

}  // namespace
}  // namespace legacytest
