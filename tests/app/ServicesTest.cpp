// The small services of the application frame: countdowns, delayed actions, the back button, the sound
// manager's pitch and channel switches, and the first generation's common dialog.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <thread>

#include "AppHarness.h"
#include "app/AppScreens.h"
#include "app/saves/DeviceSaves.h"
#include "app/scenes/GameSceneManager.h"
#include "app/services/AnalyticsManager.h"
#include "app/services/Timing.h"
#include "app/sound/SoundManager.h"
#include "app/start/MainGameManager.h"
#include "app/ui/Dialogs.h"
#include "app/ui/GameBase.h"
#include "app/ui/ScreenAdaptation.h"
#include "backend/records/BackendRecords.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/object/Failure.h"
#include "platform/render/Image.h"
#include "platform/render/Window.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/services/Analytics.h"
#include "platform/storage/Files.h"
#include "platform/tween/Tween.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/widgets/Button.h"
#include "views/framework/ViewServices.h"
#include "views/visuals/SmallVisuals.h"

namespace apptest {
namespace {

class ServicesTest : public AppTest {
 protected:
  engine::Node* Root(const char* name) { return engine::World::Main().NewScene(name)->AddRoot(name); }
  // Scaled game seconds.
  void Seconds(double seconds) {
    const double end = engine::World::Main().Time() + seconds;
    while (engine::World::Main().Time() < end - 1e-9) host->Frame();
  }
  void RealSeconds(double seconds) {
    const double end = engine::World::Main().RealTime() + seconds;
    while (engine::World::Main().RealTime() < end - 1e-9) host->Frame();
  }
};

TEST_F(ServicesTest, ACountdownTicksOncePerSecondAndFinishesWithoutATickInItsLastFrame) {
  engine::Node* node = Root("Timer");
  int ticks = 0, finished = 0;
  QvTimer::StartTimer(node, 3, [&] { ++ticks; }, [&] { ++finished; });
  Seconds(2.5);
  EXPECT_EQ(ticks, 2);
  Seconds(1);
  EXPECT_EQ(ticks, 2);
  EXPECT_EQ(finished, 1);
  // A new start on the same object replaces the countdown and its callbacks.
  int other = 0;
  QvTimer* timer = QvTimer::StartTimer(node, 10, [&] { ++other; }, {});
  EXPECT_EQ(node->GetComponent<QvTimer>(), timer);
  // At double speed it ticks twice as fast.
  engine::World::Main().SetTimeScale(2);
  RealSeconds(0.6);
  engine::World::Main().SetTimeScale(1);
  EXPECT_EQ(other, 1);
  EXPECT_EQ(finished, 1) << "the old finish callback is gone";
  timer->StopTimer();
  Seconds(2);
  EXPECT_EQ(other, 1);
}

TEST_F(ServicesTest, ADelayedActionRunsAfterItsDelayAndNeverInsideRegister) {
  int calls = 0;
  CoroutineReceiver::Register([&] { ++calls; }, 0);
  EXPECT_EQ(calls, 0);
  Frames(2);
  EXPECT_EQ(calls, 1);
  CoroutineReceiver::Register([&] { ++calls; }, 1);
  Seconds(0.9);
  EXPECT_EQ(calls, 1);
  Seconds(0.2);
  EXPECT_EQ(calls, 2);
}

TEST_F(ServicesTest, TheBackKeyGoesToTheNewestHandlerUnlessBlocked) {
  struct Handler : IBackButtonFunction {
    int presses = 0;
    void OnBackButtonClick() override { ++presses; }
  } older, newer;
  auto* manager = Root("Back")->AddComponent<BackButtonManager>();
  int defaults = 0;
  manager->defualtBackButtonFunction = [&] { ++defaults; };
  manager->OnBackButtonClicked();
  EXPECT_EQ(defaults, 1);
  BackButtonManager::AddListenerToInstance(&older);
  BackButtonManager::AddListenerToInstance(&newer);
  BackButtonManager::AddListenerToInstance(&newer);
  EXPECT_EQ(manager->backFunctionList.size(), 2u);
  manager->OnBackButtonClicked();
  EXPECT_EQ(newer.presses, 1);
  BackButtonManager::isBlocked = true;
  manager->OnBackButtonClicked();
  BackButtonManager::isBlocked = false;
  EXPECT_EQ(newer.presses, 1);
  BackButtonManager::RemoveListenerToInstance(&newer);
  manager->OnBackButtonClicked();
  EXPECT_EQ(older.presses, 1);
}

TEST_F(ServicesTest, TheBattlePitchFollowsTheGameSpeedAndSwitchesReadOnOnlyAtOne) {
  auto* sound = Root("Sound")->AddComponent<SoundManager>();
  struct Row {
    float speed, pitch, bend, bendTwo;
  };
  for (const Row& row : {Row{1, 1, 1.24f, 1.24f}, Row{2, 2, 0.62f, 1.24f}, Row{4, 4, 0.62f, 0.62f}}) {
    sound->SetPitch(row.speed);
    auto& mixer = engine::AudioMixer::Main();
    EXPECT_FLOAT_EQ(*mixer.GetFloat("sfxBattlePitch"), row.pitch);
    EXPECT_FLOAT_EQ(*mixer.GetFloat("sfxBattlePitchBend"), row.bend) << row.speed;
    EXPECT_FLOAT_EQ(*mixer.GetFloat("sfxBattlePitchBendTwo"), row.bendTwo) << row.speed;
  }
  engine::SettingsStore::Shared().SetInt("enableBgm", 2);
  engine::SettingsStore::Shared().SetFloat("bgmVol", 0.3f);
  sound->LoadSoundVol();
  EXPECT_FALSE(sound->enableBGM());
  EXPECT_TRUE(sound->enableSFX());
  EXPECT_FLOAT_EQ(sound->bgmVol(), 0.3f);
  sound->ResetVolume();
  EXPECT_FLOAT_EQ(sound->bgmVol(), 0.5f);
  EXPECT_EQ(engine::SettingsStore::Shared().GetInt("enableBgm", 0), 1);
  EXPECT_FLOAT_EQ(engine::SettingsStore::Shared().GetFloat("bgmVol", 0), 0.3f) << "volumes are saved only on request";
}

// Each interface sound a screen asks for plays its own clip of the sound set, through the sound manager.
TEST_F(ServicesTest, EveryInterfaceSoundPlaysItsOwnClip) {
  auto* sound = Root("Sound")->AddComponent<SoundManager>();
  SFXData set;
  for (const char* name :
       {"DefaultClick", "BackClick", "ConfirmClick", "DefaultChangePage_S", "DefaultChangePage_L", "FancyClick",
        "ClickItem", "ClickCharacter", "Block", "BreakThroughClick", "BreakThroughSuccessful", "Star"}) {
    set.SFXs.push_back({name, std::string("sound/ui/") + name});
  }
  sound->CreateSFXDict(set);
  AppScreens::Install();
  struct Row {
    UiSound sound;
    const char* clip;
  };
  for (const Row& row : {Row{UiSound::Click, "DefaultClick"}, Row{UiSound::BackClick, "BackClick"},
                         Row{UiSound::ConfirmClick, "ConfirmClick"}, Row{UiSound::ChangePage, "DefaultChangePage_S"},
                         Row{UiSound::ChangePageLarge, "DefaultChangePage_L"}, Row{UiSound::FancyClick, "FancyClick"},
                         Row{UiSound::ClickItem, "ClickItem"}, Row{UiSound::ClickCharacter, "ClickCharacter"},
                         Row{UiSound::Block, "Block"}, Row{UiSound::BreakThroughClick, "BreakThroughClick"},
                         Row{UiSound::BreakThroughSuccessful, "BreakThroughSuccessful"}, Row{UiSound::Star, "Star"}}) {
    for (const auto& track : sound->sfxSourcesList) {
      if (track) track->Stop();
    }
    ViewServices::Main().Play(row.sound);
    std::vector<std::string> playing;
    for (const auto& track : sound->sfxSourcesList) {
      if (track && track->IsPlaying() && track->Clip()) playing.push_back(track->Clip()->Name());
    }
    EXPECT_EQ(playing, std::vector<std::string>{std::string("sound/ui/") + row.clip}) << row.clip;
  }
}

// A sound manager that goes (a restart takes every manager down) takes every running tween with it, its own
// and every other component's; none of them completes.
TEST_F(ServicesTest, TheSoundManagerTakesEveryTweenWithItWhenItGoes) {
  engine::Node* root = Root("Sound");
  root->AddComponent<SoundManager>();
  engine::Node* other = Root("Other");
  bool completed = false;
  float value = 0;
  auto tween = engine::Tweens::To(other, 0.0f, 1.0f, 5.0f, [&](float v) { value = v; });
  tween->OnComplete([&] { completed = true; });
  Frames(2);
  ASSERT_TRUE(tween->IsActive());
  root->Destroy();
  Frames(2);
  EXPECT_FALSE(tween->IsActive());
  Seconds(6);
  EXPECT_FALSE(completed);
  EXPECT_LT(value, 1.0f);
}

// The music channel: the clip already on it is left alone, a faded switch ends at full volume, a stop calls
// back at once when nothing plays and after its two-second fade otherwise. Effects take a free track or a new
// one; a voice with a negative start begins that much later.
TEST_F(ServicesTest, MusicSwitchesAndStopsWithItsFadesAndTracksAreReused) {
  engine::Node* root = Root("Sound");
  auto* sound = root->AddComponent<SoundManager>();
  sound->bgmSource = root->AddChild("BGM")->AddComponent<engine::AudioSource>();
  sound->bgmSource->volume = 0.8f;
  const auto lobby = SoundManager::LoadClip("sound/music/BGM_Lobby");
  const auto battle = SoundManager::LoadClip("sound/music/BGM_Battle");
  const auto click = SoundManager::LoadClip("sound/ui/DefaultClick");
  ASSERT_TRUE(lobby && battle && click);

  sound->PlayBGM(lobby, false);
  EXPECT_TRUE(sound->bgmSource->IsPlaying());
  EXPECT_TRUE(sound->bgmSource->loop);
  EXPECT_FLOAT_EQ(sound->bgmSource->volume, 0.8f);
  RealSeconds(0.5);
  const float at = sound->bgmSource->Time();
  sound->PlayBGM(lobby, true);
  sound->PlayBGM(AudioClipPtr{}, true);
  RealSeconds(0.2);
  EXPECT_EQ(sound->GetCurrentBGM(), lobby);
  EXPECT_GT(sound->bgmSource->Time(), at) << "the same clip is neither restarted nor faded";
  EXPECT_FLOAT_EQ(sound->bgmSource->volume, 0.8f);

  sound->PlayBGM(battle, true);
  RealSeconds(0.5);
  EXPECT_EQ(sound->GetCurrentBGM(), lobby) << "the old clip fades out first";
  EXPECT_LT(sound->bgmSource->volume, 0.8f);
  RealSeconds(0.7);
  EXPECT_EQ(sound->GetCurrentBGM(), battle);
  RealSeconds(1.2);
  EXPECT_FLOAT_EQ(sound->bgmSource->volume, 1.0f) << "a faded switch ends at full volume";

  bool stopped = false;
  sound->StopBGM(true, [&] { stopped = true; });
  RealSeconds(1.5);
  EXPECT_FALSE(stopped);
  RealSeconds(0.7);
  EXPECT_TRUE(stopped);
  EXPECT_EQ(sound->GetCurrentBGM(), nullptr);
  stopped = false;
  sound->StopBGM(true, [&] { stopped = true; });
  EXPECT_TRUE(stopped) << "nothing plays: the call back comes at once";

  for (int i = 0; i < 3; ++i) sound->PlaySFX(click, 0, false);
  ASSERT_EQ(sound->sfxSourcesList.size(), 3u);
  engine::AudioSource* first = sound->sfxSourcesList.front().Get();
  RealSeconds(click->Length() + 0.1);
  sound->PlaySFX(click, 0, true);
  EXPECT_EQ(sound->sfxSourcesList.size(), 3u);
  EXPECT_TRUE(first->IsPlaying()) << "the first free track is reused";
  EXPECT_EQ(first->group, sound->sfxBattleSource ? sound->sfxBattleSource->group : SoundManager::kBattleGroup);

  engine::AudioSource* voice = sound->PlayVO(lobby, -0.5f);
  ASSERT_NE(voice, nullptr);
  EXPECT_EQ(voice->GetNode()->Name(), "VOTrack");
  RealSeconds(0.3);
  EXPECT_FLOAT_EQ(voice->Time(), 0.0f);
  RealSeconds(0.5);
  EXPECT_NEAR(voice->Time(), 0.3f, 0.1f) << "the voice began half a second late, from its start";
  EXPECT_EQ(sound->PlayVO(nullptr, 0), nullptr);
}

TEST_F(ServicesTest, ACommonDialogAnswersOnceAndIsGoneAfterItsClosing) {
  engine::Node* root = Root("Dialogs");
  root->AddComponent<BackButtonManager>();
  int confirmed = 0;
  bool aliveAtConfirm = false;
  CommonDialog* dialog = nullptr;
  dialog = CommonDialog::CreateMessageDialog("Notice", "The shop is closed.", root, "", [&] {
    ++confirmed;
    aliveAtConfirm = dialog && !dialog->IsDestroyed();
  });
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(dialog->backButton->GetNode()->ActiveSelf()) << "a message dialog has no back button";
  engine::Ref<CommonDialog> watched(dialog);
  Seconds(0.7);
  ASSERT_TRUE(dialog->group->interactable);
  dialog->comfirmButton->Press();
  EXPECT_EQ(confirmed, 1);
  EXPECT_TRUE(aliveAtConfirm);
  EXPECT_FALSE(dialog->group->interactable) << "the closing takes the dialog's touches at once";
  Seconds(0.8);
  EXPECT_FALSE(watched);

  // Closed while it still opens: the opening ends with it, so the closing dialog never takes touches again.
  CommonDialog* early = CommonDialog::CreateMessageDialog("Notice", "Soon.", root, "", {});
  engine::Ref<CommonDialog> earlyRef(early);
  Seconds(0.2);
  BackButtonManager::instance->OnBackButtonClicked();
  Seconds(0.5);
  ASSERT_TRUE(earlyRef);
  EXPECT_FALSE(early->group->interactable);
  Seconds(0.5);
  EXPECT_FALSE(earlyRef);

  // The back key closes a confirm dialog through its back callback.
  int backs = 0;
  CommonDialog::CreateConfirmDialog("Leave?", "", root, "Leave", {}, "", [&] { ++backs; });
  Seconds(0.7);
  BackButtonManager::instance->OnBackButtonClicked();
  EXPECT_EQ(backs, 1);
}

// A panel kept inside the safe area (measured from the window's top, anchors from its bottom): the whole
// screen leaves it full, a notch on the left moves its left edge, one on the right only when asked, and the
// axes not applied stay full.
TEST_F(ServicesTest, APanelFollowsTheSafeAreaOnTheSidesItIsAskedTo) {
  auto* panel = Root("Panel")->AddComponent<SafeAreaHelper>();
  auto* rect = engine::ui::RectOf(panel->GetNode());
  struct Case {
    engine::Rect safe;
    bool horizontal, vertical, ignoreRight;
    engine::Vector2 min, max;
  };
  const engine::Vector2 screen{2000, 1000};
  for (const Case& row : {
           Case{{0, 0, 2000, 1000}, true, true, true, {0, 0}, {1, 1}},
           Case{{100, 0, 1900, 1000}, true, true, true, {0.05f, 0}, {1, 1}},
           Case{{0, 0, 1900, 1000}, true, true, true, {0, 0}, {1, 1}},
           Case{{100, 0, 1800, 1000}, true, true, false, {0.05f, 0}, {0.95f, 1}},
           Case{{0, 100, 2000, 850}, true, true, true, {0, 0.05f}, {1, 0.9f}},
           Case{{100, 50, 1800, 900}, false, false, true, {0, 0}, {1, 1}},
       }) {
    panel->lastSafeArea = {};
    panel->applyHorizontalSafeArea = row.horizontal;
    panel->applyVerticleSafeArea = row.vertical;
    panel->ignoreSafeAreaRightSide = row.ignoreRight;
    panel->ApplySafeArea(row.safe, screen);
    EXPECT_NEAR(rect->AnchorMin().x, row.min.x, 1e-5) << row.safe.x << "," << row.safe.width;
    EXPECT_NEAR(rect->AnchorMin().y, row.min.y, 1e-5) << row.safe.y;
    EXPECT_NEAR(rect->AnchorMax().x, row.max.x, 1e-5) << row.safe.x << "," << row.safe.width;
    EXPECT_NEAR(rect->AnchorMax().y, row.max.y, 1e-5) << row.safe.y;
  }
}

TEST_F(ServicesTest, ScreensWiderThanTheReferenceMatchHeightAndTheLetterboxCentresThePicture) {
  auto* scaler = Root("Scaler")->AddComponent<CameraCanvasScaler>();
  scaler->screenMatchMode = CameraCanvasScaler::ScreenMatchMode::MatchWidthOrHeight;
  EXPECT_FLOAT_EQ(scaler->ScaleWithScreenSize({2160, 1080}), 1.0f);
  EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 1.0f);
  EXPECT_FLOAT_EQ(scaler->ScaleWithScreenSize({1920, 1200}), 1.0f);
  EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 0.0f);
  engine::Node* cameraNode = Root("Letterbox");
  auto* camera = cameraNode->AddComponent<engine::ui::ScreenCamera>();
  auto* letterbox = cameraNode->AddComponent<CameraAdjust_LetterBox>();
  letterbox->targetCamera = camera;
  letterbox->SetupLetterBox({2400, 1080});
  EXPECT_NEAR(camera->Viewport().width, 0.8f, 0.001f);
  EXPECT_NEAR(camera->Viewport().x, 0.1f, 0.001f);
  letterbox->SetupLetterBox({1920, 1080});
  EXPECT_FLOAT_EQ(camera->Viewport().width, 1.0f);
  EXPECT_FLOAT_EQ(camera->Viewport().x, 0.0f);
}

// The main scene's interface on a 21:9 window: the camera is narrowed to 16:9 with black bars at the sides,
// the canvas keeps the reference's 1920 x 1080 units inside it, and a touch on a bar reaches nothing.
TEST_F(ServicesTest, AWideWindowShowsTheInterfaceAtTheDesignAspectBetweenBlackBars) {
  host->GetWindow().Resize({2520, 1080});
  engine::Scene* scene = engine::World::Main().NewScene("Wide");
  engine::Node* cameraNode = scene->AddRoot("UI Camera");
  auto* camera = cameraNode->AddComponent<engine::ui::ScreenCamera>();
  cameraNode->AddComponent<CameraAdjust_LetterBox>();
  engine::Node* canvasNode = scene->AddRoot("UIRoot");
  auto* canvas = canvasNode->AddComponent<engine::ui::Canvas>();
  canvas->camera = camera;
  auto* scaler = canvasNode->AddComponent<CameraCanvasScaler>();
  scaler->screenMatchMode = CameraCanvasScaler::ScreenMatchMode::MatchWidthOrHeight;
  engine::Node* page = canvasNode->AddChild("Page");
  engine::ui::RectOf(page)->SetAnchor(engine::ui::AnchorPreset::Stretch);
  page->AddComponent<engine::ui::Image>()->color = engine::Color::White();
  auto* gameBase = canvasNode->AddComponent<Game::GameBase>();
  gameBase->rootCanvas = canvas;
  gameBase->UIRoot_T = canvasNode;
  Frames(2);
  EXPECT_NEAR(camera->Viewport().width, (16.0f / 9) / (2520.0f / 1080), 1e-4);
  // Interface units per pixel of the camera's part, not of the whole window.
  EXPECT_NEAR(Game::GameBase::GetDeviceScreenRatio().x, 1.0f, 1e-3);
  EXPECT_NEAR(canvas->ScaleFactor(), 1.0f, 1e-4);
  EXPECT_NEAR(canvas->CanvasSize().x, 1920, 0.5);
  EXPECT_NEAR(canvas->CanvasSize().y, 1080, 0.5);
  auto& ui = engine::ui::UiSystem::Main();
  EXPECT_TRUE(ui.RaycastAll({100, 540}).empty()) << "a bar takes no touch";
  EXPECT_FALSE(ui.RaycastAll({1260, 540}).empty());
  EXPECT_FALSE(ui.RaycastAll({300, 540}).empty()) << "the page starts at the camera's edge, x 300";
  const engine::Image picture = ui.CaptureScreen();
  ASSERT_EQ(picture.width, 2520);
  EXPECT_EQ(picture.At(100, 540).r, 0) << "the left bar is black";
  EXPECT_EQ(picture.At(2420, 540).r, 0) << "the right bar is black";
  EXPECT_GT(picture.At(1260, 540).r, 200) << "the page fills the camera's part";
  // A blurred backdrop takes only the camera's part, so that it lies over what it shows.
  engine::Node* backdrop = canvasNode->AddChild("Backdrop");
  engine::ui::RectOf(backdrop)->SetAnchor(engine::ui::AnchorPreset::Stretch);
  backdrop->AddComponent<engine::ui::Image>();
  auto* blur = backdrop->AddComponent<BlurImage>();
  Frames(2);
  EXPECT_EQ(blur->blurSprite.size, glm::vec2(960, 540));
  // Back to 16:9: full width again, and the canvas follows.
  host->GetWindow().Resize({1280, 720});
  Frames(2);
  EXPECT_FLOAT_EQ(camera->Viewport().width, 1.0f);
  EXPECT_NEAR(canvas->CanvasSize().x, 1920, 0.5);
  EXPECT_FALSE(ui.RaycastAll({20, 360}).empty());
}

// The interface root: screen points measured from its lower-left corner, off-screen slide points for the four
// sides only, a touch blocker whose listeners all answer until it is taken down, and black fades that stop
// the one running and wait their delay in game time.
TEST_F(ServicesTest, TheInterfaceRootMeasuresTheScreenBlocksTouchesAndFadesToBlack) {
  engine::Node* rootNode = Root("UIRoot");
  engine::ui::RectOf(rootNode)->SetSizeDelta({1920, 1080});
  engine::Node* blockerNode = rootNode->AddChild("TouchBlock");
  engine::Node* overlayNode = rootNode->AddChild("Overlay_Black");
  auto* blocker = blockerNode->AddComponent<engine::ui::Button>();
  auto* overlay = overlayNode->AddComponent<engine::ui::Image>();
  auto* root = rootNode->AddComponent<Game::GameBase_Project>();
  root->UIRoot_T = rootNode;
  root->touchBlock = blocker;
  root->overlay_Black = overlay;
  Frames(2);
  EXPECT_EQ(Game::GameBase::instance(), root);
  EXPECT_FALSE(blockerNode->ActiveSelf());
  EXPECT_FALSE(overlayNode->ActiveSelf());

  const engine::Vector3 centre = rootNode->WorldPosition();
  const engine::Vector3 normalized = Game::GameBase::GetNormalizedScreenPosition(centre);
  EXPECT_FLOAT_EQ(normalized.x, 0.5f);
  EXPECT_FLOAT_EQ(normalized.y, 0.5f);
  struct Slide {
    Game::Direction direction;
    bool half;
    float at;
  };
  for (const Slide& row :
       {Slide{Game::Direction::Left, true, centre.x - 1920},
        Slide{Game::Direction::Right, false, centre.x + 1.5f * 1920}, Slide{Game::Direction::Up, true, centre.y + 1080},
        Slide{Game::Direction::Down, false, centre.y - 1.5f * 1080}, Slide{Game::Direction::Up_Left, false, 0},
        Slide{Game::Direction::None, true, 0}}) {
    EXPECT_FLOAT_EQ(Game::GameBase::GetAnimWorldPosition(row.direction, row.half), row.at)
        << static_cast<int>(row.direction);
  }

  int first = 0, second = 0;
  Game::GameBase::EnableTouchBlock([&] { ++first; });
  Game::GameBase::EnableTouchBlock([&] { ++second; });
  EXPECT_TRUE(blockerNode->ActiveSelf());
  blocker->Press();
  EXPECT_EQ(first + second, 2);
  Game::GameBase::DisableTouchBlock();
  EXPECT_FALSE(blockerNode->ActiveSelf());
  Game::GameBase::EnableTouchBlock();
  blocker->Press();
  EXPECT_EQ(first + second, 2) << "taking the blocker down removed its listeners";

  // A fade out started half-way through a fade in goes down from where the first stood.
  root->FadeInBlack();
  Seconds(0.25);
  const float midway = overlay->color.a;
  EXPECT_GT(midway, 0.2f);
  EXPECT_LT(midway, 0.8f);
  bool out = false;
  root->FadeOutBlack([&] { out = true; });
  Frames(1);
  EXPECT_LE(overlay->color.a, midway);
  Seconds(0.6);
  EXPECT_TRUE(out);
  EXPECT_FALSE(overlayNode->ActiveSelf());

  // In, the delay, then the faded-in call and the fade out.
  bool fadedIn = false, fadedOut = false;
  root->FadeInOutBlack(1, true, [&] { fadedIn = true; }, [&] { fadedOut = true; });
  Seconds(0.6);
  EXPECT_FLOAT_EQ(overlay->color.a, 1.0f);
  EXPECT_FALSE(fadedIn) << "the delay is still running";
  Seconds(1);
  EXPECT_TRUE(fadedIn);
  EXPECT_FALSE(fadedOut);
  Seconds(0.6);
  EXPECT_TRUE(fadedOut);
  EXPECT_FALSE(overlayNode->ActiveSelf());
  EXPECT_EQ(overlay->color.a, 0.0f);
}

// An analytics service whose readiness check answers only when the test lets it, on the checking thread.
class HeldAnalyticsService : public engine::LocalAnalyticsService {
 public:
  using LocalAnalyticsService::LocalAnalyticsService;
  bool Start(std::string_view developerKey, std::string_view appId) override {
    answered_.get_future().wait();
    checkedOn = std::this_thread::get_id();
    return LocalAnalyticsService::Start(developerKey, appId);
  }
  void Answer() { answered_.set_value(); }
  std::thread::id checkedOn;

 private:
  std::promise<void> answered_;
};

// A first start: the attribution service, started at once, hears the session and the first opening; the
// analytics service answers its readiness check on a thread of its own, later, and hears only its session,
// sent from that thread. A purchase goes to the attribution service with its currency, the price as the store
// gave it and the quantity, and nowhere while that service is not up.
TEST_F(ServicesTest, TheFirstOpeningReachesOnlyTheServiceThatIsReadyAndPurchasesGoToAttribution) {
  using engine::AnalyticsService;
  using engine::LocalAnalyticsService;
  auto analyticsOwned = std::make_unique<HeldAnalyticsService>("analytics");
  auto attributionOwned = std::make_unique<LocalAnalyticsService>("attribution");
  HeldAnalyticsService* analytics = analyticsOwned.get();
  LocalAnalyticsService* attribution = attributionOwned.get();
  auto previousAnalytics = AnalyticsService::Replace("analytics", std::move(analyticsOwned));
  auto previousAttribution = AnalyticsService::Replace("attribution", std::move(attributionOwned));
  auto names = [](const LocalAnalyticsService* service) {
    std::vector<std::string> seen;
    for (const auto& event : service->Events()) seen.push_back(event.name);
    return seen;
  };

  auto* manager = Root("Analytics")->AddComponent<AnalyticsManager>();
  Frames(3);
  EXPECT_EQ(names(attribution), (std::vector<std::string>{"SessionStart_10002", "FirstOpen_10000"}));
  EXPECT_EQ(attribution->DeveloperKey(), AnalyticsManager::AttributionDevKey);
  EXPECT_EQ(attribution->AppId(), MainGameManager::PackageIdentifier);
  EXPECT_FALSE(manager->isAnalyticsAvailable);
  manager->LogEvent("login");
  EXPECT_TRUE(names(analytics).empty()) << "an event sent before the service is ready is not kept for it";
  analytics->Answer();
  // The check's thread answers in real time, whatever the game clock does meanwhile.
  auto answered = [&] { return manager->isAnalyticsAvailable.load() && !analytics->Events().empty(); };
  for (int wait = 0; wait < 500 && !answered(); ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(answered());
  EXPECT_EQ(names(analytics), (std::vector<std::string>{"SessionStart_10002"}));
  EXPECT_NE(analytics->checkedOn, std::this_thread::get_id());
  // Once ready, the analytics service's crash reporter takes every uncaught exception as fatal.
  EXPECT_TRUE(analytics->GetCrashReporter().ReportsUncaughtExceptionsAsFatal());
  EXPECT_TRUE(attribution->CrashReports().empty() &&
              !attribution->GetCrashReporter().ReportsUncaughtExceptionsAsFatal());
  engine::Guarded("Update", manager, [] { throw std::runtime_error("no such wave"); });
  ASSERT_EQ(analytics->CrashReports().size(), 1u);
  EXPECT_TRUE(analytics->CrashReports()[0].fatal);
  EXPECT_EQ(analytics->CrashReports()[0].what, "no such wave");

  engine::Log::SetVerbose(true);
  {
    engine::LogCapture log;
    manager->LogInAppPurchase("HKD", 38);
    manager->LogInAppPurchase("USD", 4.99);
    EXPECT_TRUE(log.Contains("LogInAppPurchase: HKD - 38"));
    EXPECT_TRUE(log.Contains("LogInAppPurchase: USD - 4.99"));
  }
  engine::Log::SetVerbose(false);
  ASSERT_EQ(attribution->Events().size(), 5u);
  EXPECT_EQ(attribution->Events()[3].name, "af_purchase");
  EXPECT_EQ(attribution->Events()[3].parameters,
            (engine::AnalyticsParameters{{"af_currency", "HKD"}, {"af_revenue", "38"}, {"af_quantity", "1"}}));
  EXPECT_EQ(attribution->Events()[4].parameters,
            (engine::AnalyticsParameters{{"af_currency", "USD"}, {"af_revenue", "4.99"}, {"af_quantity", "1"}}));
  EXPECT_EQ(analytics->Events().size(), 1u) << "purchases go to the attribution service only";
  manager->isAttributionAvailable = false;
  manager->LogInAppPurchase("HKD", 38);
  EXPECT_EQ(attribution->Events().size(), 5u);

  engine::World::Main().Clear();
  AnalyticsService::Replace("analytics", std::move(previousAnalytics));
  AnalyticsService::Replace("attribution", std::move(previousAttribution));
}

// Pictures from web addresses: the first request for an address downloads it, a second is answered from the
// cache before the call returns, and the cache keeps the ten newest addresses.
TEST_F(ServicesTest, WebPicturesAreCachedForTheTenNewestAddresses) {
  httplib::Server web;
  std::atomic<int> requests{0};
  web.Get(R"(/picture/(\d+))", [&](const httplib::Request& request, httplib::Response& response) {
    ++requests;
    response.set_content("picture " + request.matches[1].str(), "image/png");
  });
  const int port = web.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { web.listen_after_bind(); });
  while (!web.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  auto address = [port](int n) { return "http://127.0.0.1:" + std::to_string(port) + "/picture/" + std::to_string(n); };
  URLTextureLoader::cache.clear();
  engine::World::Main().NewScene("Web");

  std::string got;
  URLTextureLoader::LoadTexture(address(0), [&](URLTextureLoader::Texture picture) { got = *picture; });
  EXPECT_TRUE(got.empty()) << "a download answers later";
  EXPECT_EQ(URLTextureLoader::instanceList.size(), 1u);
  EXPECT_TRUE(Until([&] { return !got.empty(); }, 10));
  EXPECT_EQ(got, "picture 0");
  EXPECT_TRUE(URLTextureLoader::instanceList.empty());

  got.clear();
  URLTextureLoader::LoadTexture(address(0), [&](URLTextureLoader::Texture picture) { got = *picture; });
  EXPECT_EQ(got, "picture 0") << "a cached address answers at once";
  EXPECT_EQ(requests.load(), 1);
  EXPECT_TRUE(URLTextureLoader::instanceList.empty());

  int answered = 0;
  for (int n = 1; n <= 10; ++n) {
    URLTextureLoader::LoadTexture(address(n), [&](URLTextureLoader::Texture) { ++answered; });
  }
  EXPECT_TRUE(Until([&] { return answered == 10; }, 10));
  ASSERT_EQ(URLTextureLoader::cache.size(), 10u);
  EXPECT_EQ(URLTextureLoader::cache.front().first, address(1)) << "the oldest address made room";
  URLTextureLoader::LoadTexture(address(0), [&](URLTextureLoader::Texture) { ++answered; });
  EXPECT_EQ(answered, 10) << "an address that left the cache is downloaded again";
  EXPECT_TRUE(Until([&] { return answered == 11; }, 10));
  EXPECT_EQ(requests.load(), 12);
  web.stop();
  serving.join();
  URLTextureLoader::cache.clear();
}

// The scene manager records what it loaded: a build scene swapped for another leaves only the second, the
// loaded event comes after the record, a scene recorded already fails its second load (after that copy has
// loaded, which stays unrecorded) without an event, and the bundled scenes go in one unload that names them all
// while the build scenes stay.
TEST_F(ServicesTest, TheSceneManagerRecordsItsScenesAndUnloadsTheBundledOnesTogether) {
  auto* scenes = Root("Scenes")->AddComponent<GameSceneManager>();
  std::vector<std::string> loaded, unloaded;
  bool recordedFirst = true;
  scenes->OnSceneLoaded.Add(engine::Detached([&](const std::string& path) {
    recordedFirst = recordedFirst && (scenes->resSceneDict.contains(path) || scenes->abSceneDict.contains(path));
    loaded.push_back(path);
  }));
  scenes->OnSceneUnloaded.Add(engine::Detached([&](const std::string& path) { unloaded.push_back(path); }));
  bool splashIn = false, splashOut = false;
  scenes->StartRoutine(
      scenes->LoadSceneFromBuild(GameSceneManager::splashScene, LoadSceneMode::Additive, [&] { splashIn = true; }));
  ASSERT_TRUE(Until([&] { return splashIn; }, 5));
  scenes->StartRoutine(scenes->UnloadSceneFromBuild(GameSceneManager::splashScene, [&] { splashOut = true; }));
  ASSERT_TRUE(Until([&] { return splashOut; }, 5));
  bool patchingIn = false;
  scenes->StartRoutine(
      scenes->LoadSceneFromBuild(GameSceneManager::patchingScene, LoadSceneMode::Additive, [&] { patchingIn = true; }));
  ASSERT_TRUE(Until([&] { return patchingIn; }, 5));
  EXPECT_EQ(scenes->resSceneDict.size(), 1u);
  EXPECT_TRUE(scenes->resSceneDict.contains(GameSceneManager::patchingScene));

  // The draw scene stays while it has a pull to show.
  scenes->tempObjDict[GameSceneManager::SCENE_TEMP_OBJ_KEY_GachaResult] =
      std::make_shared<Ulmar::Korvex::GachaResponse>();
  auto draw = scenes->LoadSceneFromAssetBundleAsync(GameSceneManager::SCENE_Gacha, LoadSceneMode::Additive, true, 100);
  ASSERT_TRUE(Until([&] { return draw.IsDone(); }, 5));
  EXPECT_NE(draw.Result(), nullptr);
  const size_t events = loaded.size();
  auto again = scenes->LoadSceneFromAssetBundleAsync(GameSceneManager::SCENE_Gacha, LoadSceneMode::Additive, true, 100);
  ASSERT_TRUE(Until([&] { return again.IsDone(); }, 5));
  EXPECT_THROW(again.Result(), std::runtime_error);
  EXPECT_EQ(loaded.size(), events) << "a second load of a recorded scene raises no loaded event";
  auto drawScenes = [] {
    int count = 0;
    for (const auto& scene : engine::World::Main().Scenes()) {
      count += scene && !scene->IsDestroyed() && scene->Name().find("DrawCharacterPrototype") != std::string::npos;
    }
    return count;
  };
  EXPECT_EQ(drawScenes(), 2) << "the second copy loaded before its record failed";
  EXPECT_TRUE(recordedFirst);
  EXPECT_EQ(loaded, (std::vector<std::string>{GameSceneManager::splashScene, GameSceneManager::patchingScene,
                                              GameSceneManager::SCENE_Gacha}));

  unloaded.clear();
  auto all = scenes->UnloadAllScenesFromAssetBundleAsync();
  ASSERT_TRUE(Until([&] { return all.IsDone(); }, 5));
  all.Result();
  EXPECT_TRUE(scenes->abSceneDict.empty());
  EXPECT_EQ(drawScenes(), 1) << "only the recorded copy is unloaded";
  ASSERT_EQ(unloaded.size(), 1u);
  EXPECT_NE(unloaded[0].find(GameSceneManager::SCENE_Gacha), std::string::npos);
  EXPECT_TRUE(scenes->resSceneDict.contains(GameSceneManager::patchingScene)) << "build scenes stay";
  auto missing = scenes->UnloadSceneFromAssetBundleAsync(GameSceneManager::SCENE_Gacha);
  ASSERT_TRUE(Until([&] { return missing.IsDone(); }, 5));
  EXPECT_THROW(missing.Result(), std::runtime_error) << "there is no handle to unload";
}

// The device saves: an encoded value saved under the persistent folder's path is found again by its plain key
// and is not readable in its file; a missing key gives the default; player settings never set read -1; a
// second manager goes and the first stays.
TEST_F(ServicesTest, DeviceSavesFindTheirEntriesByThePlainKeyAndKeepTheirValuesUnreadable) {
  auto* saves = Root("Saves")->AddComponent<GameSaveManager>();
  ASSERT_EQ(GameSaveManager::instance.Get(), saves);
  const std::string session = R"({"token":"sesame-42"})";
  EXPECT_EQ(saves->LoadKey("UserSessionCache", "none", true, true), "none");
  ASSERT_TRUE(saves->SaveKey("UserSessionCache", session, true, true));
  EXPECT_EQ(saves->LoadKey("UserSessionCache", "none", true, true), session);
  for (const auto& file : fs::recursive_directory_iterator(engine::Paths::PersistentData())) {
    if (!file.is_regular_file()) continue;
    EXPECT_EQ(engine::ReadFile(file.path()).value_or("").find("sesame-42"), std::string::npos) << file.path();
  }
  saves->DeleteKey("UserSessionCache");
  EXPECT_EQ(saves->LoadKey("UserSessionCache", "none", true, true), "none");

  EXPECT_EQ(saves->GetPlayerSetting("gearAutoLock"), -1);
  saves->SetPlayerSetting("gearAutoLock", 1);
  EXPECT_EQ(saves->GetPlayerSetting("gearAutoLock"), 1);

  engine::Ref<engine::Node> second(Root("SecondSaves"));
  second->AddComponent<GameSaveManager>();
  Frames(1);
  EXPECT_FALSE(second) << "the second manager's object went";
  EXPECT_EQ(GameSaveManager::instance.Get(), saves);
}

// Made from a resource without a parent, an object waits at the scene root far out of sight; the typed form
// (a view's built-in fallback) is placed at the root itself, at its origin.
TEST_F(ServicesTest, AnObjectMadeWithoutAParentWaitsOutOfSightButATypedOneSitsAtTheRoot) {
  engine::World::Main().NewScene("Made");
  engine::Node* parked = ResourcesController::Create(CommonDialog::kTemplate, nullptr);
  ASSERT_NE(parked, nullptr);
  EXPECT_EQ(parked->Parent(), nullptr);
  EXPECT_EQ(parked->localPosition.z, 50000);
  auto* typed = ResourcesController::Create<CommonDialog>("CommonDialog", nullptr);
  ASSERT_NE(typed, nullptr);
  EXPECT_EQ(typed->GetNode()->Parent(), nullptr);
  EXPECT_EQ(typed->GetNode()->localPosition, engine::Vector3(0, 0, 0));
  engine::Node* parent = Root("Parent");
  engine::Node* child = ResourcesController::Create(CommonDialog::kTemplate, parent);
  EXPECT_EQ(child->Parent(), parent);
  EXPECT_EQ(child->localPosition, engine::Vector3(0, 0, 0));
  EXPECT_EQ(ResourcesController::Create("View/NoSuchThing", nullptr), nullptr);
}

// A class's resource declarations map each id to its path once; the declaration reads as "id: path".
TEST(ResourceDeclarations, MapEachIdToItsPathAndReadAsIdAndPath) {
  const ResourceInfoAttribute grid(ResourceIdentifier::PlatformGrid, "Views/Grid");
  EXPECT_EQ(grid.ToString(), "1002: Views/Grid");
  EXPECT_EQ(static_cast<int32_t>(ResourceInfoAttribute(1003, "Views/Dock").ResourceID()), 1003);
  ResourcesController::Declare("ResourceDeclarationsTest", grid);
  ResourcesController::Declare("ResourceDeclarationsTest", ResourceInfoAttribute(1002, "Views/Other"));
  ResourcesController::RegisterResourceInfo("ResourceDeclarationsTest");
  EXPECT_EQ(ResourcesController::resourceMapping.at(ResourceIdentifier::PlatformGrid), "Views/Grid");
  EXPECT_TRUE(ResourcesController::GetResourceInfos("NoSuchClass").empty());
}

// Made by an id that another class declares: that class's declarations are mapped first, the ones already
// mapped keeping their paths; an id no one declares makes nothing.
TEST_F(ServicesTest, AnObjectMadeByAnotherClassesIdMapsThatClassFirst) {
  engine::World::Main().NewScene("Made");
  ResourcesController::resourceMapping.erase(ResourceIdentifier(1003));
  ResourcesController::resourceMapping[ResourceIdentifier(1004)] = "Kept";
  ResourcesController::Declare("DialogDeclarations", ResourceInfoAttribute(1003, "CommonDialog"));
  ResourcesController::Declare("DialogDeclarations", ResourceInfoAttribute(1004, "Other"));
  engine::Node* parent = Root("Parent");
  auto* made = ResourcesController::CreateResourceInfoWithType<CommonDialog>(
      ResourceIdentifier(1003), "DialogDeclarations", parent, "CommonDialog");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetNode()->Parent(), parent);
  EXPECT_EQ(ResourcesController::resourceMapping.at(ResourceIdentifier(1004)), "Kept");
  EXPECT_EQ(ResourcesController::CreateResourceInfoWithType<CommonDialog>(ResourceIdentifier(1005),
                                                                          "DialogDeclarations", parent, "CommonDialog"),
            nullptr);
  ResourcesController::resourceMapping.erase(ResourceIdentifier(1003));
  ResourcesController::resourceMapping.erase(ResourceIdentifier(1004));
}

}  // namespace
}  // namespace apptest
