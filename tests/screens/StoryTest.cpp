// The story screen over the shipped chapter scripts: the script records, a section played line by line with
// its portraits, typing, choices and the end, the skip with its question, and the name rules. Pictures are
// saved as screens-story-<shape>-*.png.
#include "ScreensHarness.h"
#include "app/assets/AssetManager.h"
#include "app/sound/SoundManager.h"
#include "core/story/StoryDialogAsset.h"
#include "platform/assets/Assets.h"
#include "platform/input/EventSystem.h"
#include "platform/scene/Template.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/TextField.h"
#include "screens/missions/popups/Playback_PopupView_V2.h"
#include "screens/story/StoryDialogManager.h"
#include "screens/story/StoryDialogPresentation.h"
#include "screens/story/StoryDialog_View_V2.h"
#include "views/localization/LocalizationUtils.h"
#include "views/popups/GeneralPopups.h"
#include "views/widgets/ButtonEx.h"

namespace screenstest {
namespace {

TEST(StoryRecords, ActingCommandsAndSectionTokens) {
  struct Case {
    const char* acting;
    StoryDialogManager::ActingType type;
    const char* parameter;
  };
  const Case cases[] = {
      {"Selection|Story_1_a:Story_1_b", StoryDialogManager::ActingType::Selection, "Story_1_a:Story_1_b"},
      {"flash|FF0000/Linear/0.8/1/2", StoryDialogManager::ActingType::Flash, "FF0000/Linear/0.8/1/2"},
      {"Flash|FF0000/Linear/0.8/1/2|extra", StoryDialogManager::ActingType::None, ""},
      {"Dance|1", StoryDialogManager::ActingType::None, ""},
      {"EnterName|0", StoryDialogManager::ActingType::EnterName, "0"},
      {"", StoryDialogManager::ActingType::None, ""},
  };
  for (const Case& c : cases) {
    const StoryDialogManager::Acting acting = StoryDialogManager::Acting::Read(c.acting);
    EXPECT_EQ(acting.type, c.type) << c.acting;
    EXPECT_EQ(acting.parameter, c.parameter) << c.acting;
  }
  EXPECT_EQ(StorySectionToken("StoryScript_0_0_beforeBattle_0"), "StoryScript_0_0_beforeBattle");
  EXPECT_EQ(StorySectionToken("Plain"), "Plain");
  EXPECT_FALSE(IsStoryPortraitEntry("-"));
  EXPECT_FALSE(IsStoryPortraitEntry(""));
}

TEST(StoryRecords, IndexesAreBuiltOnceAndAMissingSectionIsTheFirst) {
  auto asset = StoryDialogAsset::Parse(R"({"Chapter": "T", "sectionDatas": [
      {"IDToken": "S_a", "dialogDatas": [{"ID": "S_a_0", "talkingCharID": "", "charID": ["-", "Story_Char_4", ""],
                                          "charMask": [false, true, false], "leave": ["None", "RightLeave", "None"]}]},
      {"IDToken": "S_b", "dialogDatas": [{"ID": "S_b_0"}, {"ID": "S_b_1"}]}]})");
  ASSERT_TRUE(asset);
  const StoryDialogData& line = asset->sectionDatas[0].dialogDatas[0];
  EXPECT_EQ(line.talkingCharID, "Story_Narration");  // an empty speaker is the narration
  EXPECT_EQ(line.charID[1], "Story_Char_4");
  EXPECT_TRUE(line.charMask[1]);
  EXPECT_EQ(line.leave[1], DialogCharFadeOut::RightLeave);
  asset->Setup();
  EXPECT_EQ(asset->GetSectionIndex("S_b"), 1);
  EXPECT_EQ(asset->GetSectionIndex("S_missing"), 0);
  // A built index is kept, even when sections were added since.
  asset->sectionDatas.emplace_back().IDToken = "S_c";
  asset->Setup();
  EXPECT_EQ(asset->sectionDict.size(), 2u);
  // A section whose index has as many entries as lines is not rebuilt, even when an id changed.
  auto& section = asset->sectionDatas[1];
  section.Setup();
  section.dialogDatas[1].ID = "S_b_renamed";
  section.Setup();
  EXPECT_TRUE(section.dialogDict.contains("S_b_1"));
  EXPECT_FALSE(StoryDialogAsset::Parse("not a script"));
}

class StoryScreen : public ShapedPicture {
 protected:
  void SetUp() override {
    // The story loads its script and pictures through the game's asset manager.
    gameAssets = true;
    ShapedPicture::SetUp();
  }

  StoryDialogManager* Manager() {
    auto* view = ViewController::GetPopupView<StoryDialog_View_V2>(ViewIdentifier::StoryDialog_View_V2);
    if (!view) view = ViewController::GetStaticView<StoryDialog_View_V2>(ViewIdentifier::StoryDialog_View_V2);
    return view ? view->storyManager.Get() : nullptr;
  }
  // Taps until the line at `index` is typed out and waits for the next tap.
  void PlayTo(int index) {
    auto* manager = Manager();
    ASSERT_TRUE(StepUntil([&] {
      if (manager->CurrentIndex() == index && manager->IsWaitingForTap()) return true;
      if (manager->IsWaitingForTap() || manager->IsRunningTypeSentence()) manager->OnDialogBoxClick();
      return false;
    })) << "stuck at line "
        << manager->CurrentIndex();
  }
  std::string Shown() { return Manager()->dialogueText->Text(); }
  std::string Speaker() { return Manager()->nameText->Text(); }
  // Where the name plate stands across the bottom box: 0 at its left edge, 1 at its right.
  float NamePlateAcross() {
    auto* manager = Manager();
    Step();
    const auto plate = engine::ui::RectOf(manager->nameText->GetNode()->Parent())->WorldCorners();
    const auto box = engine::ui::RectOf(manager->bottomDialogBox.Get())->WorldCorners();
    const float middle = (plate[0].x + plate[2].x) / 2;
    return (middle - box[0].x) / (box[2].x - box[0].x);
  }
};

TEST_P(StoryScreen, PlaysASectionWithItsPortraitsChoicesAndEnd) {
  std::vector<std::string> chosen;
  StroyViewData data(StoryChapter::Chapter1, "Story_1_1_3_before_0",
                     [&chosen](const std::string& id) { chosen.push_back(id); });
  ASSERT_NE(OpenPopup<StoryDialog_View_V2>(ViewIdentifier::StoryDialog_View_V2, data), nullptr);
  StoryDialogManager* manager = Manager();
  ASSERT_TRUE(StepUntil([&] { return manager->IsWaitingForTap(); }));
  EXPECT_EQ(manager->CurrentIndex(), 0);
  EXPECT_TRUE(manager->bg->GetSprite());  // the watch house
  EXPECT_EQ(Speaker(), "");               // narration has no name
  // The name's plate stays where it is; it draws nothing while there is no name (its panel follows the label).
  EXPECT_TRUE(manager->nameText->GetNode()->Parent()->ActiveSelf());

  // A tap during typing shows the whole line and locks taps for a moment; the next tap after it advances.
  manager->OnDialogBoxClick();
  ASSERT_TRUE(StepUntil([&] { return manager->CurrentIndex() == 1 && manager->IsRunningTypeSentence(); }));
  manager->OnDialogBoxClick();
  EXPECT_FALSE(manager->IsRunningTypeSentence());
  EXPECT_EQ(manager->dialogueText->visibleCharacters, -1);
  manager->OnDialogBoxClick();  // within the lock: ignored
  Step();
  EXPECT_EQ(manager->CurrentIndex(), 1);
  EXPECT_EQ(Speaker(), "Garrick Holt");
  EXPECT_EQ(manager->ActiveIds()[1], "Story_Char_4");
  // The portrait is found by the number the script writes, without leading zeros.
  EXPECT_TRUE(manager->portraitCtrls[1]->portraitImg->GetSprite());
  EXPECT_EQ(manager->TalkingSlot(), 1);
  EXPECT_LT(NamePlateAcross(), 0.5f);
  Save("story-" + Shape() + "-line");

  // Three on stage: the talker is lit, the other two dimmed.
  PlayTo(2);
  EXPECT_EQ(Speaker(), "Tamsin Rook");
  EXPECT_EQ(manager->ActiveIds()[0], "Story_Char_4");
  EXPECT_EQ(manager->ActiveIds()[1], "Story_Char_47");
  EXPECT_EQ(manager->ActiveIds()[2], "Story_Char_12");
  EXPECT_EQ(manager->portraitCtrls[2]->portraitImg->color.r, 1.0f);
  EXPECT_EQ(manager->portraitCtrls[0]->portraitImg->color.r, 0.5f);
  EXPECT_EQ(manager->portraitCtrls[1]->portraitImg->color.r, 0.5f);
  EXPECT_LT(NamePlateAcross(), 0.5f);  // the plates stay where the box puts them, whoever speaks
  Save("story-" + Shape() + "-three");

  // The choice line: after it is typed, the next tap shows the choices and hides the skip button.
  PlayTo(4);
  EXPECT_NE(Shown().find("Commander"), std::string::npos);  // [PlayerName] of a new player
  manager->OnDialogBoxClick();
  Step(2);
  auto& buttons = manager->selectionActing->Buttons();
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_FALSE(manager->skipButton->GetNode()->ActiveSelf());
  StepSeconds(0.5);
  Save("story-" + Shape() + "-choice");
  buttons[1]->Press();
  EXPECT_EQ(chosen, std::vector<std::string>{"Story_1_1_3_before_6"});
  // The picked line served as the label; its go-to leads on, past the other branch.
  PlayTo(8);
  EXPECT_NE(Shown().find("drains"), std::string::npos);
  PlayTo(9);
  manager->OnDialogBoxClick();
  ASSERT_TRUE(StepUntil([] { return !ViewController::IsPopupViewExist(ViewIdentifier::StoryDialog_View_V2); }));
}

TEST_P(StoryScreen, AClearBackgroundShowsWhatLiesBelowTheStory) {
  // The first battle's stories are told over the battle: their lines ask for no background.
  StroyViewData data(StoryChapter::Tutor, "Tutor_FirstBattle_1_0", nullptr);
  ASSERT_NE(OpenPopup<StoryDialog_View_V2>(ViewIdentifier::StoryDialog_View_V2, data), nullptr);
  StoryDialogManager* manager = Manager();
  ASSERT_TRUE(StepUntil([&] { return manager->IsWaitingForTap(); }));
  EXPECT_FALSE(manager->bg->GetNode()->ActiveSelf());
  Save("story-" + Shape() + "-clear");
}

TEST_P(StoryScreen, PlaysInTraditionalChinese) {
  ASSERT_TRUE(engine::Localization::Main().SetLanguage("zh-HK"));
  StroyViewData data(StoryChapter::Chapter1, "Story_1_1_3_before_0", nullptr);
  ASSERT_NE(OpenPopup<StoryDialog_View_V2>(ViewIdentifier::StoryDialog_View_V2, data), nullptr);
  StoryDialogManager* manager = Manager();
  PlayTo(1);
  EXPECT_NE(Shown().find("\u968a\u9577\u8aaa"), std::string::npos) << Shown();  // the captain says
  EXPECT_EQ(Speaker(), "\u52a0\u529b\u00b7\u4faf\u7279");                       // Garrick Holt
  PlayTo(4);
  manager->OnDialogBoxClick();
  Step(2);
  auto& buttons = manager->selectionActing->Buttons();
  ASSERT_EQ(buttons.size(), 2u);
  StepSeconds(0.5);
  Save("story-" + Shape() + "-zh-choice");
  engine::Localization::Main().SetLanguage("en");
}

TEST_P(StoryScreen, SkipAsksFirstAndLandsOnTheNextChoice) {
  StroyViewData data(StoryChapter::Chapter1, "Story_1_1_3_before_0", {});
  bool ended = false;
  data.onStoryEnd = [&ended] { ended = true; };
  ASSERT_NE(OpenStatic<StoryDialog_View_V2>(ViewIdentifier::StoryDialog_View_V2, data), nullptr);
  StoryDialogManager* manager = Manager();
  ASSERT_TRUE(StepUntil([&] { return manager->IsWaitingForTap(); }));
  manager->skipButton->Press();
  auto* ask = ViewController::GetPopupView<GeneralConfirmButton_Popup_View_V2>(
      ViewIdentifier::GeneralConfirmButton_Popup_View_V2_Orange);
  ASSERT_TRUE(StepUntil([&] {
    ask = ViewController::GetPopupView<GeneralConfirmButton_Popup_View_V2>(
        ViewIdentifier::GeneralConfirmButton_Popup_View_V2_Orange);
    return ask != nullptr;
  }));
  StepSeconds(0.5);
  EXPECT_EQ(ask->_message->Text(), "Skip the story?");
  Save("story-" + Shape() + "-skip");
  ask->_btnConfirm->Press();
  ASSERT_TRUE(StepUntil([&] { return manager->selectionActing->IsActive(); }));
  // The choice line itself is on screen, with the portrait that stands there.
  EXPECT_EQ(manager->CurrentIndex(), 4);
  EXPECT_EQ(manager->ActiveIds()[2], "Story_Char_12");
  EXPECT_FALSE(ended);
  manager->selectionActing->Buttons()[0]->Press();
  PlayTo(7);
  EXPECT_NE(Shown().find("Rooftops"), std::string::npos);
  // No choice ahead: a skip ends the story at once; the page stays until its opener closes it.
  manager->OnClickSkipStory();
  EXPECT_TRUE(ended);
  EXPECT_TRUE(manager->HasEnded());
  StepSeconds(0.5);
  EXPECT_NE(ViewController::GetStaticView<StoryDialog_View_V2>(ViewIdentifier::StoryDialog_View_V2), nullptr);
}

TEST_P(StoryScreen, PlaybackPlaysAStoryTypeOneStoryAfterAnother) {
  using Stage = Ulmar::Korvex::StaticData::DungeonStaticData;
  auto stage = std::make_shared<Stage>(*client->StaticDataPool().StaticDungeons().at("M1108"));
  EXPECT_EQ(Playback_PopupView_V2::ChapterOf(*stage), StoryChapter::Chapter1);
  // Two stories of one type: one click plays both, the second once the first has closed.
  stage->dungeonStory.assign(2, {});
  stage->dungeonStory[0].storyId = "Story_1_1_1_before_0";
  stage->dungeonStory[1].storyId = "Story_1_1_3_before_0";
  auto* playback = OpenPopup<Playback_PopupView_V2>(ViewIdentifier::Playback_PopupView_V2,
                                                    Playback_PopupView_V2::Playback_PopupView_V2_Data{stage});
  ASSERT_NE(playback, nullptr);
  EXPECT_TRUE(playback->goBeforeBattle->ActiveSelf());
  EXPECT_FALSE(playback->goDuringBattle->ActiveSelf());
  EXPECT_FALSE(playback->goAfterBattle->ActiveSelf());
  Save("story-" + Shape() + "-playback");
  {
    // One story type: the window ends a margin under its one button, with no bare band for the two missing.
    engine::Node* button = playback->goBeforeBattle.Get();
    const engine::ui::UiRect shown = OnScreen(button);
    const engine::ui::UiRect window = OnScreen(button->Parent()->Parent());
    const float unit = shown.size.y / 96;  // the button is 96 units tall
    EXPECT_GE(window.Max().y - shown.Max().y, 40 * unit);
    EXPECT_LE(window.Max().y - shown.Max().y, 72 * unit) << "a bare band under the story button";
    EXPECT_GE(shown.min.y - window.min.y, 104 * unit) << "the button runs into the title";
  }
  playback->btnBeftoreBattle->Press();
  ASSERT_TRUE(StepUntil([&] { return Manager() && Manager()->IsWaitingForTap(); }));
  EXPECT_FALSE(ViewController::IsPopupViewExist(ViewIdentifier::Playback_PopupView_V2));
  EXPECT_EQ(Manager()->GetStoryDialogIDByIndex(0), "Story_1_1_1_before_0");
  Manager()->OnClickSkipStory();  // no choice ahead: the first story ends and its view closes
  ASSERT_TRUE(StepUntil([&] { return Manager() && Manager()->GetStoryDialogIDByIndex(0) == "Story_1_1_3_before_0"; }));
  EXPECT_EQ(ViewController::GetStaticView<StoryDialog_View_V2>(ViewIdentifier::StoryDialog_View_V2)->storyManager,
            Manager());

  auto maze = std::make_shared<Stage>(*stage);
  maze->dungeonType = Ulmar::Korvex::PlayfabConstants::DungeonType::MazeQuest;
  EXPECT_EQ(Playback_PopupView_V2::ChapterOf(*maze), StoryChapter::ChapterGear);

  // The popup closes by its back button; a touch beside the window does not close it.
  ViewController::CloseStaticView(ViewIdentifier::StoryDialog_View_V2, {}, true, true, true);
  ASSERT_TRUE(StepUntil([] { return !ViewController::IsStaticViewExist(ViewIdentifier::StoryDialog_View_V2); }));
  playback = OpenPopup<Playback_PopupView_V2>(ViewIdentifier::Playback_PopupView_V2,
                                              Playback_PopupView_V2::Playback_PopupView_V2_Data{stage});
  ASSERT_NE(playback, nullptr);
  ASSERT_TRUE(playback->backBtn);
  const glm::vec2 beside = OnScreen(playback->GetNode()->Find("Frame/Dim")).min + glm::vec2(8, 8);
  for (const engine::InputKind kind : {engine::InputKind::PointerDown, engine::InputKind::PointerUp}) {
    engine::InputEvent touch;
    touch.kind = kind;
    touch.position = beside;
    engine::ui::EventSystem::Main().Handle(touch);
  }
  StepSeconds(0.6);
  EXPECT_TRUE(ViewController::IsPopupViewExist(ViewIdentifier::Playback_PopupView_V2));
  playback->backBtn->Press();
  EXPECT_TRUE(StepUntil([] { return !ViewController::IsPopupViewExist(ViewIdentifier::Playback_PopupView_V2); }));
}

// A script of its own: the line before the choice goes elsewhere, and a character that stays in its slot
// changes to its connect picture; the player's name keeps its "_".
TEST_P(StoryScreen, ASkipPlaysTheChoiceLineItselfAndAMaskChangeSwapsThePicture) {
  auto script = StoryDialogAsset::Parse(R"({"Chapter": "T", "sectionDatas": [{"IDToken": "T_a", "dialogDatas": [
      {"ID": "T_a_0", "charID": ["-", "Story_Char_4", "-"]},
      {"ID": "T_a_1", "talkingCharID": "Story_Char_4", "charID": ["-", "Story_Char_4", "-"], "go2ID": "T_a_3"},
      {"ID": "T_a_2", "go2ID": "T_a_5"},
      {"ID": "T_a_3", "acting": "Selection|T_a_4:T_a_5"},
      {"ID": "T_a_4"},
      {"ID": "T_a_5", "talkingCharID": "Story_Char_pl", "charID": ["-", "Story_Char_4", "-"],
       "charMask": [false, true, false], "screenShake": "Before"}]}]})");
  ASSERT_TRUE(script);
  Player().PlayerName() = "Ann_B";
  // A view opened without a story plays none; this one is then given the script.
  ASSERT_NE(OpenPopup<StoryDialog_View_V2>(ViewIdentifier::StoryDialog_View_V2, std::string("no story")), nullptr);
  StoryDialogManager* manager = Manager();
  ASSERT_NE(manager, nullptr);
  StepSeconds(0.5);
  EXPECT_EQ(manager->CurrentIndex(), -1);
  manager->chapter = StoryChapter::Chapter1;
  manager->dialogKey = "T_a_0";
  manager->UseScript(*script);
  manager->StartDialog();
  ASSERT_TRUE(StepUntil([&] { return manager->IsWaitingForTap(); }));
  EXPECT_EQ(manager->CurrentIndex(), 0);

  // The search follows line 1's go-to to the choice at line 3; the step after the skip plays line 3, although
  // line 2, the one before it, goes to line 5.
  manager->OnClickSkipStory();
  ASSERT_TRUE(StepUntil([&] { return manager->selectionActing->IsActive(); }));
  EXPECT_EQ(manager->CurrentIndex(), 3);
  EXPECT_EQ(manager->ActiveIds()[1], "Story_Char_4");
  manager->selectionActing->Buttons()[0]->Press();
  // Line 5 shakes the screen before its text types: a tap in that wait is not taken as the next step.
  StepSeconds(0.3);
  ASSERT_FALSE(manager->IsRunningTypeSentence());
  manager->OnDialogBoxClick();
  StepSeconds(0.1);
  EXPECT_FALSE(manager->HasEnded());
  EXPECT_EQ(manager->CurrentIndex(), 5);
  PlayTo(5);
  StoryDialogCharPortraitCtrl* slot = manager->portraitCtrls[1].Get();
  EXPECT_TRUE(slot->useConnectMask);
  EXPECT_TRUE(slot->imgCharList->GetSprite());
  EXPECT_EQ(Speaker(), "Ann_B");
}

// The name entry of a story opened as a page: the name goes to the page's own player and the story goes on.
TEST_P(StoryScreen, TheNameEntryOfAStoryOpenedAsAPageFinishes) {
  ASSERT_EQ(Player().PlayerName(), "Commander");
  StroyViewData data(StoryChapter::Tutor, "Tutor_EnterName_1_0", {});
  ASSERT_NE(OpenStatic<StoryDialog_View_V2>(ViewIdentifier::StoryDialog_View_V2, data), nullptr);
  StoryDialogManager* manager = Manager();
  PlayTo(1);
  manager->OnDialogBoxClick();
  GeneralInput_Popup_View_V2* input = nullptr;
  ASSERT_TRUE(StepUntil([&] {
    input = ViewController::GetPopupView<GeneralInput_Popup_View_V2>(ViewIdentifier::GeneralInput_Popup_View_V2_Orange);
    return input != nullptr;
  }));
  StepSeconds(0.5);
  // Sixteen characters are refused with a message; the confirm works again after it.
  input->_inputField->SetText("ABCDEFGHIJKLMNOP");
  input->_btnConfirm->Press();
  GeneralConfirmButton_Popup_View_V2* refusal = nullptr;
  ASSERT_TRUE(StepUntil([&] {
    refusal = ViewController::GetPopupView<GeneralConfirmButton_Popup_View_V2>(
        ViewIdentifier::GeneralConfirmButton_Popup_View_V2_Orange);
    return refusal != nullptr;
  }));
  StepSeconds(0.5);
  EXPECT_EQ(refusal->_message->Text(), LocalizationUtils::GetLocaleByTerm("Menu/EnterNameLimitChars_text"));
  refusal->_btnConfirm->Press();
  StepSeconds(0.5);
  input->_inputField->SetText("Ann_B");
  input->_btnConfirm->Press();
  ASSERT_TRUE(StepUntil([&] { return manager->CurrentIndex() == 2 && manager->IsWaitingForTap(); }));
  EXPECT_FALSE(ViewController::IsPopupViewExist(ViewIdentifier::GeneralInput_Popup_View_V2_Orange));
  EXPECT_EQ(manager->PlayerName(), "Ann_B");
  EXPECT_EQ(Player().PlayerName(), "Ann_B");
  EXPECT_NE(Shown().find("Ann_B"), std::string::npos) << Shown();
}

// A chapter without a script ends its story at once: the opener hears the end, and the popup closes, though it
// ended before it was listed.
TEST_P(StoryScreen, AChapterWithoutAScriptEndsAndClosesItsPopup) {
  int ended = 0;
  StroyViewData data(StoryChapter::Event, "Event_none_0", {});
  data.onStoryEnd = [&ended] { ++ended; };
  (void)ViewController::ShowPopupView(ViewIdentifier::StoryDialog_View_V2, data);
  StepSeconds(1);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(ViewController::IsPopupViewExist(ViewIdentifier::StoryDialog_View_V2));
}

// The pieces the player drives, on the story view's own template: the flash with its command text and timing,
// the pooled choice buttons, and a slot leaving from its connect frame.
TEST_P(StoryScreen, TheFlashTheChoiceButtonsAndALeavingSlot) {
  ASSERT_NE(OpenPopup<StoryDialog_View_V2>(ViewIdentifier::StoryDialog_View_V2, std::string("no story")), nullptr);
  StoryDialogManager* manager = Manager();
  StoryDialogFlash* flash = manager->flashActing.Get();
  ASSERT_TRUE(flash && flash->flashImage);

  // Four or six fields change nothing.
  flash->Parser("FF8000/Linear/0.5/1/2");
  flash->Parser("000000/Linear/0.9/3");
  flash->Parser("000000/Linear/0.9/3/1/1");
  EXPECT_EQ(flash->FlashCommand(), "Flash|FF8000/Linear/0.5/1/2");
  EXPECT_FLOAT_EQ(flash->color.g, 128 / 255.0f);
  EXPECT_EQ(flash->color.a, 0);
  // Two half cycles in a second: out to the peak in half a second and back by the end.
  flash->Flash();
  StepSeconds(0.5);
  EXPECT_NEAR(flash->flashImage->color.a, 0.5f, 0.05f);
  StepSeconds(0.6);
  EXPECT_NEAR(flash->flashImage->color.a, 0.0f, 0.02f);
  // One half cycle ends at the peak and stays there.
  flash->Parser("FFFFFF/Linear/0.6/1/1");
  flash->Flash();
  StepSeconds(1.5);
  EXPECT_NEAR(flash->flashImage->color.a, 0.6f, 0.02f);

  StoryDialogSelection* choices = manager->selectionActing.Get();
  ASSERT_NE(choices, nullptr);
  std::vector<std::string> picked;
  choices->Setup({"First", "Second"}, {4, 6}, {"X_a_4", "X_a_6"});
  choices->Enable([&picked](int, const std::string& id) { picked.push_back(id); });
  // A second call while the buttons are up changes nothing: the first handler stays.
  choices->Enable([&picked](int, const std::string&) { picked.push_back("second handler"); });
  ASSERT_EQ(choices->Buttons().size(), 2u);
  choices->Buttons()[1]->Press();
  EXPECT_EQ(picked, std::vector<std::string>{"X_a_6"});
  EXPECT_FALSE(choices->IsActive());
  for (const auto& button : choices->Buttons()) EXPECT_FALSE(button->GetNode()->ActiveSelf());
  // The next choice takes the last hidden button of the pool and keeps its name.
  choices->Setup({"Only"}, {3}, {"X_a_3"});
  choices->Enable(
      [&picked](int position, const std::string& id) { picked.push_back(id + "@" + std::to_string(position)); });
  ASSERT_EQ(choices->Buttons().size(), 2u);
  EXPECT_FALSE(choices->Buttons()[0]->GetNode()->ActiveSelf());
  ASSERT_TRUE(choices->Buttons()[1]->GetNode()->ActiveSelf());
  EXPECT_EQ(choices->Buttons()[1]->GetNode()->GetComponentInChildren<engine::ui::Label>(true)->Text(), "Only");
  choices->Buttons()[1]->Press();
  EXPECT_EQ(picked.back(), "X_a_3@3");

  StoryDialogCharPortraitCtrl* slot = manager->portraitCtrls[0].Get();
  slot->Setup();
  const engine::Vector2 start = engine::ui::RectOf(slot->GetNode())->AnchoredPosition();
  slot->useConnectMask = true;
  slot->Active();
  EXPECT_TRUE(slot->comm->ActiveSelf());
  EXPECT_FALSE(slot->normal->ActiveSelf());
  engine::ui::RectOf(slot->GetNode())->SetAnchoredPosition({start.x + 300, start.y});
  slot->Leave();
  EXPECT_FALSE(slot->useConnectMask);
  EXPECT_TRUE(slot->normal->ActiveSelf());
  EXPECT_FALSE(slot->comm->ActiveSelf());
  EXPECT_EQ(slot->portraitImg->color.a, 0);
  EXPECT_EQ(engine::ui::RectOf(slot->GetNode())->AnchoredPosition().x, start.x);
}

// The story opens on black: nothing of its empty stage (a bare background, the skip button, the boxes fading
// in) shows before its first line's fade has put up that line's picture.
TEST_P(StoryScreen, OpensOnBlackUntilItsFirstPictureIsUp) {
  (void)ViewController::ShowPopupView(ViewIdentifier::StoryDialog_View_V2,
                                      StroyViewData(StoryChapter::Chapter1, "Story_1_1_3_before_0", nullptr));
  // Watched from its first frame on.
  StoryDialogManager* manager = nullptr;
  ASSERT_TRUE(StepUntil([&] { return (manager = Manager()) != nullptr; }));
  engine::ui::Image* fade = manager->fadeAnime.Get();
  ASSERT_NE(fade, nullptr);
  int uncovered = 0, frames = 0;
  ASSERT_TRUE(StepUntil([&] {
    ++frames;
    if (!manager->bg->GetSprite() && !(fade->GetNode()->ActiveInHierarchy() && fade->color.a >= 1.0f)) ++uncovered;
    return manager->IsWaitingForTap();
  }));
  EXPECT_EQ(uncovered, 0) << "of " << frames << " frames before the first picture";
  EXPECT_TRUE(manager->bg->GetSprite());  // the watch house
  StepSeconds(0.5);
  EXPECT_FALSE(fade->GetNode()->ActiveSelf());
}

// A first line without a fade is shown as soon as the load ends, and a fade that starts while the last one is
// still clearing keeps the screen covered.
TEST_P(StoryScreen, AFirstLineWithoutAFadeShowsAtOnceAndAFadeThatFollowsAFadeKeepsCovering) {
  auto script = StoryDialogAsset::Parse(R"({"Chapter": "F", "sectionDatas": [{"IDToken": "F_a", "dialogDatas": [
      {"ID": "F_a_0"}, {"ID": "F_a_1", "fade": true}, {"ID": "F_a_2", "fade": true}, {"ID": "F_a_3"}]}]})");
  ASSERT_TRUE(script);
  ASSERT_NE(OpenPopup<StoryDialog_View_V2>(ViewIdentifier::StoryDialog_View_V2, std::string("no story")), nullptr);
  StoryDialogManager* manager = Manager();
  engine::ui::Image* fade = manager->fadeAnime.Get();
  manager->dialogKey = "F_a_0";
  manager->UseScript(*script);
  manager->StartDialog();
  ASSERT_TRUE(StepUntil([&] { return manager->IsWaitingForTap(); }));
  StepSeconds(0.5);
  EXPECT_FALSE(fade->GetNode()->ActiveSelf()) << "the opening black stays over a first line without a fade";

  PlayTo(1);
  // Line 1's fade is clearing (it takes 0.4 s) when line 2's begins: the screen goes back to black from where it
  // stands and stays covered while line 2 is set up.
  ASSERT_TRUE(fade->GetNode()->ActiveSelf());
  const float clearing = fade->color.a;
  EXPECT_GT(clearing, 0.0f);
  manager->OnDialogBoxClick();
  Step();
  EXPECT_GE(fade->color.a, clearing * 0.9f);
  StepSeconds(0.6);
  EXPECT_TRUE(fade->GetNode()->ActiveSelf());
  EXPECT_GT(fade->color.a, 0.95f);
  PlayTo(3);
  StepSeconds(0.5);
  EXPECT_FALSE(fade->GetNode()->ActiveSelf());
}

// The next-line rule and the acting commands that change it: a go-to on the first line is not followed, a
// shake after the text drops the line's choice, a flash holds the text for its duration, and a named player's
// name entry plays as a plain line that can still be skipped.
TEST_P(StoryScreen, FirstLineGoToShakeAfterFlashAndANamedPlayer) {
  auto script = StoryDialogAsset::Parse(R"({"Chapter": "G", "sectionDatas": [{"IDToken": "G_a", "dialogDatas": [
      {"ID": "G_a_0", "go2ID": "G_a_3"},
      {"ID": "G_a_1", "screenShake": "After", "acting": "Selection|G_a_2:G_a_3"},
      {"ID": "G_a_2", "acting": "Flash|FFFFFF/Linear/0.8/1/2"},
      {"ID": "G_a_3", "acting": "EnterName|0"}]}]})");
  ASSERT_TRUE(script);
  Player().PlayerName() = "Ann";
  ASSERT_NE(OpenPopup<StoryDialog_View_V2>(ViewIdentifier::StoryDialog_View_V2, std::string("no story")), nullptr);
  StoryDialogManager* manager = Manager();
  manager->dialogKey = "G_a_0";
  manager->UseScript(*script);
  manager->StartDialog();
  ASSERT_TRUE(StepUntil([&] { return manager->IsWaitingForTap(); }));
  EXPECT_EQ(manager->CurrentIndex(), 0);
  PlayTo(1);
  manager->OnDialogBoxClick();
  Step(2);
  EXPECT_FALSE(manager->selectionActing->IsActive());
  EXPECT_EQ(manager->CurrentIndex(), 2);
  // The flash holds the text back for its second; taps meanwhile are ignored.
  StepSeconds(0.5);
  EXPECT_FALSE(manager->IsRunningTypeSentence());
  manager->OnDialogBoxClick();
  StepSeconds(0.1);
  EXPECT_EQ(manager->CurrentIndex(), 2);
  PlayTo(3);
  EXPECT_TRUE(manager->skipButton->GetNode()->ActiveSelf());
  manager->OnDialogBoxClick();
  ASSERT_TRUE(StepUntil([&] { return manager->HasEnded(); }));
  EXPECT_FALSE(ViewController::IsPopupViewExist(ViewIdentifier::GeneralInput_Popup_View_V2_Orange));
}

// What the shipped stories ask for is shipped: every line's sound, background and effect.
TEST_P(StoryScreen, EveryShippedLineFindsItsSoundBackgroundAndEffect) {
  int sounds = 0;
  for (const char* chapter : {"Tutor", "Chapter1", "Chapter2", "Chapter3"}) {
    const auto text = engine::Assets::Main().Read(std::string("stories/") + chapter);
    ASSERT_TRUE(text) << chapter;
    const auto script = StoryDialogAsset::Parse(*text);
    ASSERT_TRUE(script) << chapter;
    for (const auto& section : script->sectionDatas) {
      for (const auto& line : section.dialogDatas) {
        if (!line.sound.empty()) {
          ++sounds;
          EXPECT_TRUE(SoundManager::LoadClip(AssetManager::ContentAddress(AssetManager::ADDRESSABLE_PATH +
                                                                          "Sound/DialogueSFX/" + line.sound + ".ogg")))
              << line.ID << " " << line.sound;
        }
        const std::string& bg = line.BgImgName;
        if (!bg.empty() && bg != StoryDialogManager::BackgroundBlack && bg != StoryDialogManager::BackgroundClear) {
          EXPECT_TRUE(engine::Assets::Main().Find(
              AssetManager::ContentAddress(AssetManager::ADDRESSABLE_PATH + "DialogueBG/" + bg)))
              << line.ID << " " << bg;
        }
        if (!line.vfxOnTalker.empty()) {
          EXPECT_TRUE(engine::Template::Find(
              AssetManager::ContentAddress(AssetManager::ADDRESSABLE_PATH + "VFX/DialogueVFX/" + line.vfxOnTalker)))
              << line.ID << " " << line.vfxOnTalker;
        }
      }
    }
  }
  EXPECT_GT(sounds, 0);
}

// The harbour after the fight with the tide-caller opens with a white flash, out and back.
TEST_P(StoryScreen, TheHarbourAfterTheFightFlashes) {
  StroyViewData data(StoryChapter::Chapter2, "Story_2_1_4_after_0", {});
  ASSERT_NE(OpenPopup<StoryDialog_View_V2>(ViewIdentifier::StoryDialog_View_V2, data), nullptr);
  StoryDialogManager* manager = Manager();
  StoryDialogFlash* flash = manager->flashActing.Get();
  float peak = 0;
  bool saved = false;
  ASSERT_TRUE(StepUntil([&] {
    peak = std::max(peak, flash->flashImage->color.a);
    if (!saved && flash->flashImage->color.a > 0.5f) {
      Save("story-" + Shape() + "-flash");
      saved = true;
    }
    return manager->IsRunningTypeSentence() || manager->IsWaitingForTap();
  }));
  EXPECT_GT(peak, 0.5f);
  EXPECT_EQ(manager->CurrentIndex(), 0);
  PlayTo(0);
  EXPECT_LT(flash->flashImage->color.a, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, StoryScreen, ::testing::Values(engine::Vector2{1280, 720}, engine::Vector2{1024, 768}),
                         [](const auto& info) {
                           return std::to_string(int(info.param.x)) + "x" + std::to_string(int(info.param.y));
                         });

}  // namespace
}  // namespace screenstest
