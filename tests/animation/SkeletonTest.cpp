#include <string>
#include <vector>

#include "AnimationTestSupport.h"
#include "platform/reflect/Json.h"
#include "platform/render/Atlas.h"
#include "platform/render/Image.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonGraphic.h"

namespace {

using engine::SkeletonAnimation;
using engine::SkeletonData;
using engine::SkeletonEventKey;
using engine::SkeletonTrackEntry;

constexpr const char* kFigure = R"({
  "name": "tester",
  "parts": [
    {"name": "body", "kind": "shape", "vertices": [-10, 0, 10, 0, 10, 40, -10, 40], "color": "#FF8000"},
    {"name": "character size", "kind": "box", "vertices": [-30, 0, 50, 0, 50, 160, -30, 160]}
  ],
  "animations": [
    {"name": "idle", "duration": 1.0,
     "parts": [{"part": "body", "position": [{"time": 0, "value": [0, 0]}, {"time": 1, "value": [0, 10]}]}]},
    {"name": "hurt", "duration": 0.5,
     "parts": [{"part": "body", "rotation": [{"time": 0, "value": [0]}, {"time": 0.5, "value": [-20]}]}]},
    {"name": "skill1",
     "parts": [{"part": "body", "position": [{"time": 0, "value": [0, 0]}, {"time": 0.8, "value": [40, 0]}]}],
     "events": [
       {"name": "event_End", "time": 1.0},
       {"name": "event_Damage", "time": 0.4},
       {"name": "event_Hurt", "time": 0.4, "intValue": 2},
       {"name": "event_Jump", "time": 0, "floatValue": 0.25},
       {"name": "event_CameraShake", "time": 0.2, "stringValue": "2,0.3"}
     ]},
    {"name": "pulse", "duration": 0.5,
     "events": [{"name": "at0", "time": 0}, {"name": "mid", "time": 0.25}, {"name": "atEnd", "time": 0.5}]}
  ]
})";

class SkeletonTest : public animtest::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    start = engine::World::Main().Time();
    data = SkeletonData::Parse(kFigure);
    figure = Root("Figure")->AddComponent<SkeletonAnimation>();
    figure->SetSkeletonData(data);
  }
  // Records "name@time" for every entry start ("+name") and key, with the world's time.
  void Record(SkeletonAnimation* target) {
    target->onStart.Add(target, [this](SkeletonTrackEntry* entry) { log.push_back("+" + entry->Name() + At()); });
    target->onEvent.Add(target,
                        [this](SkeletonTrackEntry*, const SkeletonEventKey& key) { log.push_back(key.name + At()); });
  }
  std::string At() const {
    const double t = engine::World::Main().Time() - start;
    char text[32];
    std::snprintf(text, sizeof text, "@%.2f", t);
    return text;
  }
  double start = 0;  // the world's clock goes on from test to test
  std::shared_ptr<SkeletonData> data;
  SkeletonAnimation* figure = nullptr;
  std::vector<std::string> log;
};

TEST_F(SkeletonTest, DataIsReadableWithoutPlaying) {
  ASSERT_NE(data->FindAnimation("skill1"), nullptr);
  EXPECT_EQ(data->FindAnimation("Skill1"), nullptr);  // exact names
  EXPECT_FLOAT_EQ(data->Duration("skill1"), 1.0f);    // from its last key
  EXPECT_FLOAT_EQ(data->Duration("missing"), 0);
  std::vector<std::string> names;
  for (const SkeletonEventKey& key : data->Events("skill1")) names.push_back(key.name);
  EXPECT_EQ(names, (std::vector<std::string>{"event_Jump", "event_CameraShake", "event_Damage", "event_Hurt",
                                             "event_End"}));  // time order, ties as authored
  EXPECT_EQ(data->Events("skill1")[1].stringValue, "2,0.3");
  EXPECT_EQ(data->Events("skill1")[3].intValue, 2);
  EXPECT_FLOAT_EQ(data->Events("skill1")[0].floatValue, 0.25f);
  EXPECT_EQ(data->CountEvents("skill1", "event_Hurt"), 1);
  EXPECT_EQ(data->CountEvents("idle", "event_Hurt"), 0);
  EXPECT_TRUE(data->Events("missing").empty());

  auto box = data->CharacterSize();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->Center(), engine::Vector2(10, 80));
  EXPECT_FLOAT_EQ(box->Size().y, 160);
  figure->SetMirror(true);
  EXPECT_EQ(figure->CharacterSize()->Center(), engine::Vector2(-10, 80));

  EXPECT_THROW(SkeletonData::Parse(R"({"parts": [], "animations": [{"name": "a", "parts": [{"part": "x"}]}]})"),
               engine::SkeletonError);
  EXPECT_THROW(SkeletonData::Parse("{"), engine::JsonError);
  EXPECT_FALSE(SkeletonData::Parse(R"({"parts": []})")->CharacterSize());
}

TEST_F(SkeletonTest, KeysArriveOnceInOrderNeverInsideSet) {
  Record(figure);
  auto entry = figure->SetAnimation("skill1", false);
  EXPECT_TRUE(log.empty());  // nothing inside the call, not even the start
  // Subscribing after the set still hears the start and the key at 0.
  entry->onStart.Add(figure, [this](SkeletonTrackEntry*) { log.push_back("entry start"); });
  Step(1, 0.1);
  EXPECT_EQ(log, (std::vector<std::string>{"entry start", "+skill1@0.10", "event_Jump@0.10"}));
  log.clear();
  Step(1, 2.0);  // one long frame: every remaining key, in order, the end one included
  EXPECT_EQ(log, (std::vector<std::string>{"event_CameraShake@2.10", "event_Damage@2.10", "event_Hurt@2.10",
                                           "event_End@2.10"}));
  log.clear();
  Step(10);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(entry->IsComplete());
  // It holds its last pose.
  EXPECT_NEAR(figure->Pose()[0].position.x, 40, 1e-4f);
}

TEST_F(SkeletonTest, FixedStepsHitKeysOnTheirFrames) {
  Record(figure);
  figure->SetAnimation("skill1", false);  // its time 0 is now; the first update already moves it on
  Step(11, 0.1);
  EXPECT_EQ(log, (std::vector<std::string>{"+skill1@0.10", "event_Jump@0.10", "event_CameraShake@0.20",
                                           "event_Damage@0.40", "event_Hurt@0.40", "event_End@1.00"}));
}

TEST_F(SkeletonTest, LoopingKeysAtStartAndEndFireOncePerPass) {
  int completions = 0;
  Record(figure);
  figure->onComplete.Add(figure, [&](SkeletonTrackEntry*) { ++completions; });
  figure->SetAnimation("pulse", true);
  Step(6, 0.25);  // 1.5 s: three passes of 0.5 s
  EXPECT_EQ(log, (std::vector<std::string>{"+pulse@0.25", "at0@0.25", "mid@0.25", "atEnd@0.50", "at0@0.75", "mid@0.75",
                                           "atEnd@1.00", "at0@1.25", "mid@1.25", "atEnd@1.50"}));
  EXPECT_EQ(completions, 3);
  log.clear();
  Step(1, 1.0);  // two passes in one frame
  EXPECT_EQ(log,
            (std::vector<std::string>{"at0@2.50", "mid@2.50", "atEnd@2.50", "at0@2.50", "mid@2.50", "atEnd@2.50"}));
}

TEST_F(SkeletonTest, QueueDelaysCountFromTheEntryBefore) {
  Record(figure);
  // Empty track: at once.
  figure->AddAnimation("hurt", false, 0);
  // Above 0: from the start of the entry before (hurt returns to idle after a defend duration).
  figure->AddAnimation("idle", true, 0.3f);
  // 0 after a looping entry: when its current pass ends.
  figure->AddAnimation("pulse", false, 0);
  Step(14, 0.1);
  EXPECT_EQ(log, (std::vector<std::string>{"+hurt@0.10", "+idle@0.30", "+pulse@1.30", "at0@1.30"}));
  log.clear();
  // 0 after a non-looping entry: when it ends; the rest of the frame goes to the next entry.
  figure->SetAnimation("hurt", false);
  figure->AddAnimation("pulse", false, 0);
  Step(1, 0.4);
  Step(1, 0.2);
  EXPECT_EQ(log, (std::vector<std::string>{"+hurt@1.80", "+pulse@2.00", "at0@2.00"}));
  EXPECT_NEAR(figure->Current()->TrackTime(), 0.1f, 1e-5f);
}

TEST_F(SkeletonTest, SetReplacesCurrentAndQueuedAndReplacedKeysStop) {
  Record(figure);
  figure->SetAnimation("idle", true);
  figure->AddAnimation("skill1", false, 0);
  figure->SetAnimation("hurt", false);
  EXPECT_TRUE(figure->Current()->Name() == "hurt");
  EXPECT_TRUE(figure->SharedData() == data);
  Step(20);
  EXPECT_EQ(log, std::vector<std::string>{"+hurt@0.10"});
  log.clear();

  // A listener replaces the animation during delivery: no further keys of the old one, and the new one
  // starts in a later update.
  figure->onEvent.Add(figure, [this](SkeletonTrackEntry* entry, const SkeletonEventKey& key) {
    if (entry->Name() == "skill1" && key.name == "event_CameraShake") figure->SetAnimation("pulse", false);
  });
  figure->SetAnimation("skill1", false);
  Step(1, 5.0);
  EXPECT_EQ(log, (std::vector<std::string>{"+skill1@7.00", "event_Jump@7.00", "event_CameraShake@7.00"}));
  Step(1);
  EXPECT_EQ(log.back(), "at0@7.10");
}

TEST_F(SkeletonTest, ListenersInOrderMayChangeSubscriptionsDuringDelivery) {
  std::vector<std::string> calls;
  engine::ListenerId c = 0;
  figure->onEvent.Add(figure,
                      [&](SkeletonTrackEntry*, const SkeletonEventKey& key) { calls.push_back("A " + key.name); });
  figure->onEvent.Add(figure, [&](SkeletonTrackEntry*, const SkeletonEventKey& key) {
    calls.push_back("B " + key.name);
    if (key.name == "at0") {
      figure->onEvent.Remove(c);
      figure->onEvent.Add(figure,
                          [&](SkeletonTrackEntry*, const SkeletonEventKey& k) { calls.push_back("D " + k.name); });
    }
  });
  c = figure->onEvent.Add(figure,
                          [&](SkeletonTrackEntry*, const SkeletonEventKey& key) { calls.push_back("C " + key.name); });
  figure->SetAnimation("pulse", false);
  Step(1, 0.3);
  // The raise in progress walks its own copy; the next key sees the change.
  EXPECT_EQ(calls, (std::vector<std::string>{"A at0", "B at0", "C at0", "A mid", "B mid", "D mid"}));
}

TEST_F(SkeletonTest, UnknownNamesRaise) {
  EXPECT_THROW(figure->SetAnimation("defendB", false), engine::SkeletonError);
  EXPECT_THROW(figure->AddAnimation("defendB", false, 0), engine::SkeletonError);
  auto* empty = Root("Empty")->AddComponent<SkeletonAnimation>();
  EXPECT_THROW(empty->SetAnimation("idle", true), engine::SkeletonError);
  EXPECT_FALSE(empty->HasAnimation("idle"));
  EXPECT_TRUE(figure->HasAnimation("idle"));
}

TEST_F(SkeletonTest, ClocksTimeScaleActivityAndSetupPose) {
  auto* portrait = Root("Portrait")->AddComponent<engine::SkeletonGraphic>();
  portrait->SetSkeletonData(data);
  portrait->SetAnimation("idle", true);
  figure->SetAnimation("idle", true);
  Step(5);
  EXPECT_NEAR(figure->Pose()[0].position.y, 5, 1e-4f);
  engine::World::Main().SetTimeScale(0);
  Step(2);
  EXPECT_NEAR(figure->Pose()[0].position.y, 5, 1e-4f);    // scaled time stands still
  EXPECT_NEAR(portrait->Pose()[0].position.y, 7, 1e-4f);  // the interface form runs on real time
  engine::World::Main().SetTimeScale(1);
  figure->timeScale = 0;
  Step(1);
  EXPECT_NEAR(figure->Pose()[0].position.y, 5, 1e-4f);
  figure->timeScale = 2;
  figure->GetNode()->SetActive(false);
  Step(3);
  EXPECT_NEAR(figure->Pose()[0].position.y, 5, 1e-4f);  // inactive figures do not advance
  figure->GetNode()->SetActive(true);
  Step(1);
  EXPECT_NEAR(figure->Pose()[0].position.y, 7, 1e-4f);
  figure->ClearTracks();
  figure->SetToSetupPose();
  EXPECT_FLOAT_EQ(figure->Pose()[0].position.y, 0);
  EXPECT_FALSE(figure->Current());
  // Rebinding the interface form to other data starts its "idle" afresh; pausing all of them holds them.
  portrait->SetSkeletonData(
      SkeletonData::Parse(R"({"name": "other", "parts": [], "animations": [{"name": "idle", "duration": 2}]})"));
  EXPECT_EQ(portrait->Data()->Name(), "other");
  ASSERT_TRUE(portrait->Current());
  EXPECT_TRUE(portrait->Current()->Loop());
  engine::SkeletonGraphic::SetAllPaused(true);
  Step(3);
  EXPECT_FLOAT_EQ(portrait->Current()->TrackTime(), 0);
  engine::SkeletonGraphic::SetAllPaused(false);
  Step(1);
  EXPECT_NEAR(portrait->Current()->TrackTime(), 0.1f, 1e-5f);
}

TEST_F(SkeletonTest, FiguresSharingDataKeepTheirOwnTintAndMirror) {
  auto* twin = Root("Twin")->AddComponent<SkeletonAnimation>();
  twin->SetSkeletonData(data);
  twin->tint = engine::Color{0.5f, 0.5f, 0.5f, 1};
  twin->alpha = 0.5f;
  twin->SetMirror(true);
  figure->SetAnimation("skill1", false);
  Step(9);  // the body moves right
  twin->SetAnimation("skill1", false);
  Step(9);
  const auto mine = figure->BuildMeshes({});
  const auto theirs = twin->BuildMeshes({});
  ASSERT_EQ(mine.size(), 1u);  // the box is not drawn
  ASSERT_EQ(theirs.size(), 1u);
  EXPECT_EQ(mine[0].mesh.vertices[0].color, (engine::Color{1, 0.5f, 0, 1}.ToBytes()));
  EXPECT_EQ(theirs[0].mesh.vertices[0].color, (engine::Color{0.5f, 0.25f, 0, 0.5f}.ToBytes()));
  // Mirrored: x turns over; figure y up becomes y down.
  EXPECT_FLOAT_EQ(mine[0].mesh.vertices[0].position.x, 40 - 10);
  EXPECT_FLOAT_EQ(theirs[0].mesh.vertices[0].position.x, -(40 - 10));
  EXPECT_FLOAT_EQ(mine[0].mesh.vertices[2].position.y, -40);
}

TEST_F(SkeletonTest, SpritePartsComeFromTheFiguresAtlas) {
  auto withSprite = SkeletonData::Parse(R"({"name": "s", "parts": [
    {"name": "hat", "sprite": "hat", "position": [10, 100]}, {"name": "gone", "sprite": "missing"}]})");
  engine::AtlasBuilder builder(64);
  builder.Add("hat", engine::Image(20, 10, {255, 255, 255, 255}), {0.5f, 1});  // pivot at the bottom middle
  withSprite->SetAtlas(builder.Build());
  figure->SetSkeletonData(withSprite);
  const auto meshes = figure->BuildMeshes({});
  ASSERT_EQ(meshes.size(), 1u);  // a sprite the atlas lacks is not drawn
  ASSERT_TRUE(meshes[0].texture);
  ASSERT_EQ(meshes[0].mesh.vertices.size(), 4u);
  // Its pivot stands on the part's position (y turned down): the quad spans x 0..20, y -110..-100.
  EXPECT_FLOAT_EQ(meshes[0].mesh.vertices[0].position.x, 0);
  EXPECT_FLOAT_EQ(meshes[0].mesh.vertices[0].position.y, -110);
  EXPECT_FLOAT_EQ(meshes[0].mesh.vertices[2].position.x, 20);
  EXPECT_FLOAT_EQ(meshes[0].mesh.vertices[2].position.y, -100);
}

}  // namespace
