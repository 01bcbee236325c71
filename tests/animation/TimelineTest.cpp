/*
 * Plays timelines, particle emitters and video players frame by frame, and checks what they did to
 * the nodes and which events they raised. Step moves the world's clock, so each expected value
 * follows from the number of frames times their length. The timeline tests gather signals and the
 * stop event in one shared list, so the order between the two kinds can be compared as well. The
 * effects tests set an emitter or a player up on a fresh node, step it, and read its counts, its
 * frame and its picture.
 */
#include <string>
#include <vector>

#include "AnimationTestSupport.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ParticleEmitter.h"
#include "platform/animation/Timeline.h"
#include "platform/animation/VideoPlayer.h"
#include "platform/base/Random.h"
#include "platform/render/Atlas.h"
#include "platform/render/Image.h"
#include "platform/scene/Call.h"
#include "platform/ui/graphics/Image.h"

namespace {

// Filled by IntroView and by the stop listener in the order things happen. It outlives a single
// test, so SetUp clears it.
std::vector<std::string> signals;

// Receives the timeline's signals. The track names a method by text, so "OnIntroEnd(7)" calls
// OnIntroEnd with 7 and records "end 7". It sits on the same node as the TimelinePlayer.
struct IntroView : engine::Component {
  void OnIntroEnd(int code) { signals.push_back("end " + std::to_string(code)); }
  void OnBeat() { signals.push_back("beat"); }
  DESCRIBE(IntroView, engine::Component)
  OPERATIONS(IntroView, OnIntroEnd, OnBeat)
};
DEFINE_DESCRIPTION(IntroView)

constexpr const char* kHeroController = R"({"name": "Hero", "clips": [
  {"name": "Hero_Enter", "length": 1, "curves": [{"property": "localPosition.x",
   "curve": {"keys": [{"time": 0, "value": 0, "outTangent": 10}, {"time": 1, "value": 10, "inTangent": 10}]}}]}],
  "layers": [{"states": [{"name": "Idle"}]}]})";

// The timeline ends with its last item: the clips end at 0.5 + 1 = 1.5 and 1 + 1 = 2, the last
// signal stands at 3. The signals are listed with the later one first, yet must be raised by time.
// The raw string needs a delimiter of its own because "OnIntroEnd(7)" holds a bracket followed by
// a quote, which would end a plain one.
constexpr const char* kIntro = R"json({"name": "Intro", "tracks": [
  {"name": "Hero", "kind": "animation", "target": "Hero", "clips": [{"start": 0.5, "duration": 1, "clip": "Hero_Enter"}]},
  {"name": "Banner", "kind": "activation", "target": "Banner", "clips": [{"start": 1, "duration": 1}]},
  {"name": "Signals", "kind": "signal", "signals": [{"time": 3, "call": "OnIntroEnd(7)"}, {"time": 0, "call": "OnBeat"}]}]})json";

class TimelineTest : public animtest::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    signals.clear();
    director = Root("Director");
    director->AddComponent<IntroView>();
    hero = director->AddChild("Hero");
    // The timeline's clip "Hero_Enter" is looked up by name in this controller. The state "Idle"
    // names no clip, so the movement along x comes from the timeline alone.
    hero->AddComponent<engine::Animator>()->SetController(engine::AnimatorController::Parse(kHeroController));
    banner = director->AddChild("Banner");
    // Off at the start, so that seeing it on at 1.0 proves the activation track switched it.
    banner->SetActive(false);
    player = director->AddComponent<engine::TimelinePlayer>();
    player->SetAsset(engine::TimelineAsset::Parse(kIntro));
    player->onStopped.Add(director, [](engine::TimelinePlayer*) { signals.push_back("stopped"); });
  }
  engine::Node* director = nullptr;
  engine::Node* hero = nullptr;
  engine::Node* banner = nullptr;
  engine::TimelinePlayer* player = nullptr;
};

TEST_F(TimelineTest, TracksDriveAnimatorsActivityAndSignals) {
  EXPECT_DOUBLE_EQ(player->Duration(), 3);
  ASSERT_NE(player->FindTrack("Hero"), nullptr);
  EXPECT_EQ(player->FindTrack("Nope"), nullptr);
  director->SetActive(false);
  // A request made on an inactive node is kept: nothing plays during the three steps, and
  // activating the node starts the timeline from 0.
  player->Play();  // asked while inactive
  Step(3);
  EXPECT_FALSE(player->IsPlaying());
  director->SetActive(true);
  EXPECT_TRUE(player->IsPlaying());
  Step(1, 0.5);
  EXPECT_EQ(signals, std::vector<std::string>{"beat"});
  Step(1, 0.5);  // 1.0
  // At 1.0 the clip that began at 0.5 is halfway, and its curve rises by 10 a second: 0.5 * 10 =
  // 5.
  EXPECT_NEAR(hero->localPosition.x, 5, 1e-4f);
  // The start of an activation clip belongs to it: at exactly 1.0 the banner is on. Its end does
  // not: at exactly 2.0 the banner is off again.
  EXPECT_TRUE(banner->ActiveSelf());
  Step(2, 0.5);  // 2.0: the hero clip passed its end in this step
  EXPECT_NEAR(hero->localPosition.x, 10, 1e-4f);
  EXPECT_FALSE(banner->ActiveSelf());
  Step(2, 0.5);
  // The signal that stands on the very end of the timeline is still raised, and before the stop
  // event.
  EXPECT_EQ(signals, (std::vector<std::string>{"beat", "end 7", "stopped"}));
  EXPECT_FALSE(player->IsPlaying());
  Step(4, 0.5);
  EXPECT_EQ(signals.size(), 3u);

  // Bound by hand to another animator, and played again from 0.
  engine::Node* twin = Root("Twin");
  // The twin has no part in the timeline's text. Binding it to the track "Hero" by hand makes the
  // track move it in place of the node named as target.
  twin->AddComponent<engine::Animator>()->SetController(engine::AnimatorController::Parse(kHeroController));
  player->Bind("Hero", twin->GetComponent<engine::Animator>());
  EXPECT_EQ(player->BoundAnimator("Hero"), twin->GetComponent<engine::Animator>());
  signals.clear();
  // Starts over from 0 although the timeline had ended, so the signal at 0 is raised a second
  // time.
  player->Restart();
  Step(2, 0.5);
  EXPECT_NEAR(twin->localPosition.x, 5, 1e-4f);
  EXPECT_EQ(signals, std::vector<std::string>{"beat"});
}

TEST_F(TimelineTest, SwappingTheAssetAndLooping) {
  player->Play();
  Step(1, 0.5);
  // Setting another asset ends the playing of the first. The new one has a single signal and no
  // clips, so it is 0.2 s long.
  player->SetAsset(engine::TimelineAsset::Parse(
      R"({"name": "Short", "tracks": [{"name": "S", "kind": "signal", "signals": [{"time": 0.2, "call": "OnBeat"}]}]})"));
  EXPECT_FALSE(player->IsPlaying());
  player->wrapMode = "loop";
  signals.clear();
  player->Play();
  Step(5, 0.1);  // 0.5 s: its end (and its one signal) at 0.2 and 0.4
  EXPECT_EQ(signals, (std::vector<std::string>{"beat", "beat"}));
  EXPECT_TRUE(player->IsPlaying());
  // A looping timeline has no end of its own; stopping it by hand raises the same stop event.
  player->Stop();
  EXPECT_EQ(signals.back(), "stopped");
}

class EffectsTest : public animtest::SceneFixture {};

TEST_F(EffectsTest, ParticlesBurstEmitLiveAndRestartOnEnable) {
  engine::Node* node = Root("Sparks");
  // Kept inactive while the fields are set, so that the burst made on enabling already uses them.
  node->SetActive(false);
  auto* emitter = node->AddComponent<engine::ParticleEmitter>();
  emitter->burst = 5;
  emitter->rate = 10;
  emitter->duration = 1;
  emitter->lifetime = 0.55f;
  emitter->startSize = 10;
  emitter->endSize = 0;
  emitter->startColor = engine::Color{1, 0, 0, 1};
  emitter->endColor = engine::Color{1, 1, 0, 0};
  node->SetActive(true);  // restarts on enable
  // The burst is there as soon as the node is enabled, before a frame has run.
  EXPECT_EQ(emitter->ParticleCount(), 5);
  Step(5, 0.1);  // the burst dies after 0.55 s; the rate makes one a tenth of a second
  // At 0.5 s the five of the burst still live, and the rate has added five more.
  EXPECT_EQ(emitter->ParticleCount(), 10);
  Step(1, 0.1);
  // At 0.6 s the burst is past its 0.55 s and gone; of the rate's six particles the oldest is 0.5
  // s old.
  EXPECT_EQ(emitter->ParticleCount(), 6);
  const engine::Mesh mesh = emitter->BuildMesh(engine::Affine2{});
  // Each live particle is one quad of four vertices.
  EXPECT_EQ(mesh.vertices.size(), 4u * 6);
  // At 1.6 s emission has ended at 1 s, and the last particle made then has outlived its 0.55 s as
  // well.
  Step(10, 0.1);
  EXPECT_FALSE(emitter->IsPlaying());
  EXPECT_FALSE(emitter->IsAlive());
  node->SetActive(false);
  node->SetActive(true);
  EXPECT_TRUE(emitter->IsPlaying());
  // With true, Stop also removes the live particles, here the burst that enabling the node had
  // just made.
  emitter->Stop(true);
  EXPECT_EQ(emitter->ParticleCount(), 0);
}

namespace {
// Leaves a pattern on the stack where the next call's locals will lie, as the game's earlier work does.
[[gnu::noinline]] void LitterTheStack(unsigned char pattern) {
  // Volatile keeps the compiler from dropping writes that nothing reads.
  volatile unsigned char litter[16384];
  for (auto& byte : litter) byte = pattern;
}

// Flattens the particles into six floats each, so that two runs can be compared exactly, with no
// tolerance.
std::vector<float> Numbers(const engine::ParticleEmitter& emitter) {
  std::vector<float> numbers;
  for (const auto& particle : emitter.Particles()) {
    numbers.insert(numbers.end(), {particle.position.x, particle.position.y, particle.velocity.x, particle.velocity.y,
                                   particle.age, particle.lifetime});
  }
  return numbers;
}
}  // namespace

// The arrival smoke of a battle's enemies: a burst drawn from the looks generator, started from the emitter's
// own point. From one seed it is one list of particles whatever was on the stack before, so pictures repeat.
TEST_F(EffectsTest, ParticlesFromOneLooksSeedAreTheSameParticlesFromTheEmittersPoint) {
  engine::Node* node = Root("Smoke");
  auto* emitter = node->AddComponent<engine::ParticleEmitter>();
  emitter->burst = 16;
  emitter->rate = 0;
  emitter->speed = 60;
  emitter->speedVariance = 30;
  emitter->spread = 160;
  emitter->lifetime = 1;
  emitter->lifetimeVariance = 0.3f;
  std::vector<float> started[2], moved[2];
  for (int run = 0; run < 2; ++run) {
    // Both runs must draw the same numbers, so the generator is set back to the same seed before
    // each.
    engine::Random::Looks().Seed(uint64_t{7});
    LitterTheStack(run == 0 ? 0x00 : 0x5a);
    emitter->Play();
    // In the second run the particles of the first are only 0.3 s old, so a count of 16 and not 32
    // shows that Play begins with an empty list.
    ASSERT_EQ(emitter->ParticleCount(), 16);
    for (const auto& particle : emitter->Particles()) {
      EXPECT_EQ(particle.position, engine::Vector2(0, 0));
      EXPECT_EQ(particle.age, 0);
    }
    started[run] = Numbers(*emitter);
    Step(3, 0.1);
    moved[run] = Numbers(*emitter);
  }
  EXPECT_EQ(started[0], started[1]);
  EXPECT_EQ(moved[0], moved[1]);
}

TEST_F(EffectsTest, VideoAlwaysRaisesItsEnd) {
  std::vector<std::string> events;
  engine::Node* node = Root("Splash");
  auto* video = node->AddComponent<engine::VideoPlayer>();
  video->onEnd.Add(node, [&](engine::VideoPlayer*) { events.push_back("end"); });
  // The listener must be added before this first frame, which raises the end.
  Step();  // no clip: it ends at once
  EXPECT_EQ(events, std::vector<std::string>{"end"});
  Step(3);
  EXPECT_EQ(events.size(), 1u);

  auto clip = std::make_shared<engine::VideoClipData>();
  clip->frameRate = 10;
  // Three frames at ten a second make a film of 0.3 s. The names are looked up in the atlas given
  // with the clip.
  clip->frames = {"a", "b", "c"};
  engine::AtlasBuilder builder(64);
  builder.Add("a", engine::Image(8, 8, {255, 0, 0, 255}));
  builder.Add("b", engine::Image(8, 8, {0, 255, 0, 255}));
  builder.Add("c", engine::Image(8, 8, {0, 0, 255, 255}));
  auto atlas = builder.Build();
  auto* screen = node->AddComponent<engine::ui::Image>();
  video->SetClip(clip, atlas);
  video->Play();
  Step(1, 0.15);
  // 0.15 s at ten frames a second is 1.5, so frame 1, "b", is showing.
  EXPECT_EQ(video->Frame(), 1);
  EXPECT_EQ(screen->GetSprite().pixels, atlas->Find("b").pixels);  // the frame shows on the node's image
  Step(1, 0.1);
  // At 0.25 s the last frame is still showing. The end comes with the next step, at 0.35 s, past
  // the film's 0.3 s.
  EXPECT_EQ(events.size(), 1u);
  Step(1, 0.1);
  EXPECT_EQ(events.size(), 2u);
  EXPECT_FALSE(video->IsPlaying());
  video->isLooping = true;
  video->Stop();
  video->Play();
  engine::World::Main().SetTimeScale(0);  // real time, so a paused game still finishes its film
  Step(7, 0.1);
  // 0.7 s of a looping film pass its end at 0.3 and 0.6: two more events on the earlier two. Stop
  // has therefore raised none.
  EXPECT_EQ(events.size(), 4u);
  EXPECT_TRUE(video->IsPlaying());
}

}  // namespace
