/*
 * Runs the battle screen in a headless window on sample characters, stages and texts. The suite
 * mounts the packed content once, and SetUp then builds a window, a scene, player data and the
 * loader hooks for one test. A test calls Add for its characters first, Stage and Team next, and
 * OpenBattle last, because OpenBattle turns the collected records, stages and names into the
 * tables and texts the battle is opened with. What Add records is shared state: the skill hook,
 * the figure loader and Stage look characters up in it. TearDown replaces the hooks and empties
 * the process-wide singletons for the next test.
 */
#include "ScreenFixture.h"

#include <tuple>
#include "battle/engine/units/EnemyUnit.h"
#include "battle/screen/hud/BattleArt.h"
#include "battle/screen/hud/HpVarietyText.h"
#include "battle/screen/input/PointerEventManager.h"
#include "platform/localization/LanguageSource.h"
#include "platform/localization/Localization.h"
#include "platform/reflect/Json.h"
#include "platform/skeleton/SkeletonAssets.h"
#include "platform/storage/Files.h"

namespace screentest {

// Clears the running total and its text before the base class starts the cast, so that hits the
// base class sets off are counted from zero.
void ShowcaseStrike::SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) {
  total = 0;
  if (BattleManager* director = BattleManager::instance(); director && director->totalDamageText)
    director->totalDamageText->Clean();
  QvActiveSkill::SkillActive(std::move(targets), delay, triggerVfx);
}

// Deals the damage itself after the base class has done its part: one record per living target,
// filled in, resolved, applied and added to the total. Without a caster or a target list it stops
// after the base call.
void ShowcaseStrike::TextDisplay(int dmgCount) {
  QvActiveSkill::TextDisplay(dmgCount);
  CharacterUnitBase* caster = owner();
  if (!caster || !targetList) return;
  // Loops over a copy of the list, so a change to targetList while damage is dealt or a death is
  // handled cannot invalidate the iteration.
  for (const auto& target : UnitList(*targetList)) {
    CharacterUnitBase* victim = target.Get();
    if (!victim || victim->IsDead()) continue;
    auto record = std::make_shared<QvDamageData>();
    record->atkSrc = caster;
    record->target = victim;
    record->skill = this;
    record->hitType = BattleViewEnum::HitType::Normal;
    // Both figures start at attack times scale: an attack of 1000 at scale 0.9 gives 900.
    // GetFinalDamage then works on this same record, so it has to run before ReceiveDamage.
    record->originDamage = record->finalReceiveDamage = caster->GetAttack() * scale;
    caster->GetFinalDamage(victim, *record);
    victim->ReceiveDamage(record, true);
    victim->CheckDead(caster);
    // Reads the figure after the hit was applied. The sum grows across targets and across further
    // calls in the same cast, since only SkillActive resets it: two hits of 300 show 300, then
    // 600.
    total += record->finalReceiveDamage;
    if (BattleManager* director = BattleManager::instance(); director && director->totalDamageText)
      director->totalDamageText->Call(total);
  }
}

// Builds the JSON of a simple jointed figure with idle, three attacks, hurt and defend, for a
// character whose figure is not in the content. The name and colours are pasted in unescaped, so
// they must hold no quotes or backslashes.
std::string FigureJson(const std::string& name, const std::string& coat, const std::string& hair, float size) {
  // Writes a JSON array with the values multiplied by size, so one set of numbers serves all
  // figure sizes: {0, 180} at size 1.5 becomes [0.000000, 270.000000].
  auto v = [size](std::initializer_list<float> values) {
    std::string text = "[";
    bool first = true;
    for (float value : values) {
      text += (first ? "" : ", ") + std::to_string(value * size);
      first = false;
    }
    return text + "]";
  };
  // Vertices are relative to the part's own position. Arm and blade share the position 40, 166, so
  // equal rotations turn both about the same shoulder point; head and hair share 0, 180 in the
  // same way.
  const std::string parts =
      R"([{"name": "shadow", "kind": "shape", "vertices": )" + v({-60, -6, 60, -6, 48, 8, -48, 8}) +
      R"(, "color": "#00000066"},
    {"name": "legs", "kind": "shape", "vertices": )" +
      v({-28, 0, 28, 0, 22, 86, -22, 86}) + R"(, "color": "#1E2A44"},
    {"name": "coat", "kind": "shape", "vertices": )" +
      v({-44, 70, 44, 70, 36, 176, -36, 176}) + R"(, "color": ")" + coat + R"("},
    {"name": "belt", "kind": "shape", "vertices": )" +
      v({-40, 96, 40, 96, 40, 106, -40, 106}) + R"(, "color": "#0B1426"},
    {"name": "head", "kind": "shape", "vertices": )" +
      v({-24, 0, 24, 0, 26, 46, -26, 46}) + R"(, "position": )" + v({0, 180}) + R"(, "color": "#F2CFAE"},
    {"name": "hair", "kind": "shape", "vertices": )" +
      v({-30, 24, 30, 24, 24, 60, -24, 60, -34, 10}) + R"(, "position": )" + v({0, 180}) + R"(, "color": ")" + hair +
      R"("},
    {"name": "arm", "kind": "shape", "vertices": )" +
      v({-9, 0, 9, 0, 9, -80, -9, -80}) + R"(, "position": )" + v({40, 166}) + R"(, "color": ")" + coat + R"("},
    {"name": "blade", "kind": "shape", "vertices": )" +
      v({-5, -70, 5, -70, 3, -190, -3, -190}) + R"(, "position": )" + v({40, 166}) + R"(, "color": "#E8F1FF"},
    {"name": "character size", "kind": "box", "vertices": )" +
      v({-50, 0, 50, 0, 50, 240, -50, 240}) + "}]";
  // Writes one timeline for one part. Frame values arrive as finished JSON: positions come through
  // v and are scaled, while rotations are plain text such as "[10]", because an angle must not
  // grow with the figure.
  auto keys = [](const std::string& part, const std::string& kind, std::vector<std::pair<float, std::string>> frames) {
    std::string text = R"({"part": ")" + part + R"(", ")" + kind + R"(": [)";
    for (size_t i = 0; i < frames.size(); ++i) {
      text += (i ? ", " : "") + std::string(R"({"time": )") + std::to_string(frames[i].first) + R"(, "value": )" +
              frames[i].second + "}";
    }
    return text + "]}";
  };
  // The first and last keys are equal, so the idle pose repeats without a jump, and the last time
  // matches the idle duration of 1.6. Keys hold the whole position, not an offset, which is why
  // the head's start at 180.
  const std::string bodyBob = keys("coat", "position", {{0, v({0, 0})}, {0.8f, v({0, 4})}, {1.6f, v({0, 0})}});
  const std::string headBob = keys("head", "position", {{0, v({0, 180})}, {0.8f, v({0, 185})}, {1.6f, v({0, 180})}});
  const std::string hairBob = keys("hair", "position", {{0, v({0, 180})}, {0.8f, v({0, 185})}, {1.6f, v({0, 180})}});
  const std::string armIdle = keys("arm", "rotation", {{0, "[10]"}, {0.8f, "[18]"}, {1.6f, "[10]"}});
  // Has the same angles and times as the arm, so the blade stays in line with the hand.
  const std::string bladeIdle = keys("blade", "rotation", {{0, "[10]"}, {0.8f, "[18]"}, {1.6f, "[10]"}});
  // Makes the part timelines of one attack: step forward by reach, strike, hold, step back. Times
  // are fractions of length: at 1.4 the figure arrives at 0.42, the blade is down at 0.63, the way
  // back begins at 1.12 and ends at 1.4.
  auto lunge = [&](float reach, float swing, float length) {
    const std::string t1 = std::to_string(length * 0.3f), t2 = std::to_string(length * 0.45f),
                      t3 = std::to_string(length * 0.8f), t4 = std::to_string(length);
    (void)t1;
    std::string all;
    for (const char* part : {"legs", "coat", "belt", "shadow"}) {
      all +=
          keys(part, "position",
               {{0, v({0, 0})}, {length * 0.3f, v({reach, 0})}, {length * 0.8f, v({reach, 0})}, {length, v({0, 0})}}) +
          ", ";
    }
    // Head and hair are keyed apart from the body because they rest at 180; they also dip to 176
    // during the lunge.
    for (const char* part : {"head", "hair"}) {
      all += keys(part, "position",
                  {{0, v({0, 180})},
                   {length * 0.3f, v({reach, 176})},
                   {length * 0.8f, v({reach, 176})},
                   {length, v({0, 180})}}) +
             ", ";
    }
    // Arm and blade need two timelines, position and rotation. Their position keys add the
    // shoulder's 40 to reach, or the arm would slide into the body during the step.
    for (const char* part : {"arm", "blade"}) {
      all += keys(part, "position",
                  {{0, v({40, 166})},
                   {length * 0.3f, v({reach + 40, 166})},
                   {length * 0.8f, v({reach + 40, 166})},
                   {length, v({40, 166})}}) +
             ", ";
      // The arm is raised to 150 on the way in, then swings down to minus swing between 30% and
      // 45% of the length. With swing 60 and length 1.0 that is 210 degrees in 0.15 seconds.
      all += keys(part, "rotation",
                  {{0, "[10]"},
                   {length * 0.3f, "[150]"},
                   {length * 0.45f, "[" + std::to_string(-swing) + "]"},
                   {length * 0.8f, "[-40]"},
                   {length, "[10]"}}) +
             ", ";
    }
    // Drops the last comma and space, which JSON does not allow before the closing bracket. The
    // loops above have fixed part lists, so the text is at least that long.
    all.resize(all.size() - 2);
    return all;
  };
  auto events = [](std::vector<std::pair<std::string, float>> list) {
    std::string text = "[";
    for (size_t i = 0; i < list.size(); ++i) {
      text += (i ? ", " : "") + std::string(R"({"name": ")") + list[i].first + R"(", "time": )" +
              std::to_string(list[i].second) + "}";
    }
    return text + "]";
  };
  // The length given to lunge must equal the duration beside it, and the names skill1 to skill3
  // must match the animName values set in SetUp. Damage and hurt events lie inside the hold of the
  // lunge: for skill3 that runs from 0.54 to 1.44, and its events from 0.6 to 1.22.
  const std::string animations =
      R"([{"name": "idle", "duration": 1.6, "parts": [)" + bodyBob + ", " + headBob + ", " + hairBob + ", " + armIdle +
      ", " + bladeIdle + R"(]},
    {"name": "skill1", "duration": 1.0, "parts": [)" +
      lunge(90, 60, 1.0f) + R"(], "events": )" +
      events({{"event_Damage", 0.42f}, {"event_Hurt", 0.45f}, {"event_End", 1.0f}}) + R"(},
    {"name": "skill2", "duration": 1.4, "parts": [)" +
      lunge(140, 90, 1.4f) + R"(], "events": )" +
      events({{"event_Damage", 0.5f},
              {"event_Hurt", 0.55f},
              {"event_Damage", 0.8f},
              {"event_Hurt", 0.85f},
              {"event_End", 1.4f}}) +
      R"(},
    {"name": "skill3", "duration": 1.8, "parts": [)" +
      lunge(180, 120, 1.8f) + R"(], "events": )" +
      events({{"event_Damage", 0.6f},
              {"event_Hurt", 0.62f},
              {"event_Damage", 0.9f},
              {"event_Hurt", 0.92f},
              {"event_Damage", 1.2f},
              {"event_Hurt", 1.22f},
              {"event_End", 1.8f}}) +
      R"(},
    {"name": "hurt", "duration": 0.3, "parts": [)" +
      keys("coat", "rotation", {{0, "[0]"}, {0.1f, "[8]"}, {0.3f, "[0]"}}) + ", " +
      keys("head", "position", {{0, v({0, 180})}, {0.1f, v({-10, 176})}, {0.3f, v({0, 180})}}) + R"(]},
    {"name": "defend", "duration": 0.3, "parts": [)" +
      keys("arm", "rotation", {{0, "[10]"}, {0.1f, "[90]"}, {0.3f, "[10]"}}) + R"(]}])";
  return R"({"name": ")" + name + R"(", "parts": )" + parts + R"(, "animations": )" + animations + "}";
}

// The build's packed content when it is there (it is packed on every build); else a pack of our own.
void ScreenTest::SetUpTestSuite() {
  // Checks for the catalogue before mounting, so a missing build folder leads quietly to packing.
  // When the built content is mounted, output stays empty, and OpenBattle and TearDownTestSuite go
  // by that.
  std::string error;
  const fs::path built = engine::Assets::DefaultFolder();
  if (fs::exists(built / "catalogue.json") && engine::Assets::Main().Mount(built, &error)) return;
  // The process id in the folder name keeps test programs that run at the same time from writing
  // into each other's pack.
  output = fs::temp_directory_path() / ("korvex-battlescreen-" + std::to_string(::getpid()));
  const auto packed = packer::Pack({fs::path(KORVEX_SOURCE_DIR) / "content", output, true});
  // Packing problems are reported as failures but do not stop here; whether the suite can go on is
  // decided by the mount below.
  for (const auto& problem : packed.problems) ADD_FAILURE() << problem.Text();
  ASSERT_TRUE(engine::Assets::Main().Mount(output, &error)) << error;
}

// Unmounts before deleting, so the folder is no longer in use when it goes. Only a folder packed
// here is removed, never the build's own content.
void ScreenTest::TearDownTestSuite() {
  engine::Assets::Main().Unmount();
  engine::Template::ForgetAll();
  if (!output.empty()) fs::remove_all(output);
}

// Prepares one test. The window and renderer come first because the UI system is attached to them,
// and the singletons are reset because they outlive a single test.
void ScreenTest::SetUp() {
  window = std::make_unique<engine::Window>(
      engine::WindowOptions{.size = {static_cast<int>(screenSize.x), static_cast<int>(screenSize.y)},
                            .headless = true,
                            .vsync = false,
                            .resizable = false});
  renderer = std::make_unique<engine::Renderer>(*window);
  engine::ui::UiSystem::Main().Attach(window.get(), renderer.get());
  engine::ui::EventSystem::Main().Reset();
  engine::ui::EventSystem::Main().SetInputEnabled(true);
  ViewServices::Main().Reset();
  engine::Localization::Main().Reset();
  // The pool and player are new for each test and are installed before the views exist. The
  // fixture keeps its own pointers, since Add and OpenBattle fill them later.
  pool = std::make_shared<Ulmar::Korvex::StaticData::PlayfabStaticDataPool>();
  player = std::make_shared<PlayfabPlayer>();
  Ulmar::Korvex::GameDataRoot::Install(player, pool);
  scene = engine::World::Main().NewScene("MainScene");
  engine::Template::Find("views/ViewRoot")->Instantiate(nullptr, scene);
  // The field's pointer manager, set up as the managers' loader sets it up at start-up.
  PointerEventManager::instance()->PointerEventManagerSetup();
  // A fixed seed makes the battle's random choices repeat from run to run; TearDown takes it away
  // again.
  BattleManager::PresetSeed(11);
  // The content's figures; a sample character without one gets a figure of its own.
  engine::SkeletonAnimation::SetDataLoader([this](const std::string& address) {
    // The lookup happens when a figure is asked for, so figures that Add makes after SetUp are
    // found. An address known neither here nor to the content gives null.
    auto found = figures.find(address);
    if (found != figures.end()) return found->second;
    return engine::Assets::Main().Has(address) ? engine::LoadSkeletonAsset(address) : nullptr;
  });
  // Builds skills in code in place of skill prefabs. The key is matched against the roster at call
  // time, so only characters passed to Add get one; other keys give null.
  BattleAssets::Skill() = [this](engine::Node* parent, const std::string& key) -> engine::Node* {
    for (const auto& [number, member] : roster) {
      // The slash in front and the underscore behind make the number match whole, so a key for a
      // longer number that starts or ends with the same digits is not taken for this one.
      const std::string prefix = "/char_" + Formatted(number) + "_";
      const auto at = key.find(prefix);
      if (at == std::string::npos) continue;
      // Takes the text between the prefix and the extension: a key ending in "_Rage.prefab" after
      // the character's number gives "Rage".
      const std::string slot = key.substr(at + prefix.size(), key.find(".prefab") - at - prefix.size());
      engine::Node* node = parent->AddChild("char_" + Formatted(number) + "_" + slot);
      auto* skill = node->AddComponent<ShowcaseStrike>();
      if (slot == "BasicAttack") {
        skill->skillType = SkillType::BasicAttack;
        skill->skillClass = BattleViewEnum::SkillType::BasicAttack;
        skill->animName = "skill1";
        skill->scale = 1;
      } else if (slot == "Rage") {
        skill->skillType = SkillType::Rage;
        skill->skillClass = BattleViewEnum::SkillType::Rage;
        skill->animName = "skill2";
        skill->scale = 0.9f;
        skill->targetSelection = BattleViewEnum::TargetSelection::All;
      } else if (slot == "SoulSkill") {
        skill->skillType = SkillType::SoulSkill;
        skill->skillClass = BattleViewEnum::SkillType::SoulSkill;
        skill->animName = "skill3";
        skill->scale = 0.8f;
        // Cost, cut-in, reach and picking come from the Member, so a test chooses the behaviour of
        // a soul skill in its Add call. Without pick the skill keeps its default selectTargetType.
        skill->cost = member.soulCost;
        skill->cutIn = member.cutIn;
        if (member.soulAll) skill->targetSelection = BattleViewEnum::TargetSelection::All;
        if (member.pick) skill->selectTargetType = SelectTargetType::selectCharacterUnit;
      } else {
        return nullptr;
      }
      return node;
    }
    return nullptr;
  };
}

// Takes the test apart from the top: views first, then the world's nodes, then the tweens, and
// only then the hooks and data they may have used.
void ScreenTest::TearDown() {
  ViewController::ForceClearAllView();
  engine::World::Main().Clear();
  engine::Lifetime::EndFrame();
  engine::Tweens::KillAll();
  BattleAssets::Reset();
  BattleManager::PresetSeed(std::nullopt);
  // The loader from SetUp captured this fixture, which is destroyed after the test, so one without
  // a capture takes its place.
  engine::SkeletonAnimation::SetDataLoader(
      [](const std::string& address) { return engine::LoadSkeletonAsset(address); });
  Ulmar::Korvex::GameDataRoot::Clear();
  ViewServices::Main().Reset();
  engine::Localization::Main().Reset();
  engine::ui::UiSystem::Main().ClearWorldCamera();
  // Window and renderer belong to the fixture and die with it, so the UI system must let go of its
  // raw pointers first.
  engine::ui::UiSystem::Main().Attach(nullptr, nullptr);
}

// Writes the picture to a "pictures" folder next to the one holding the test program, so bin/test
// saves to pictures beside bin. The suffix is part of the file name, and the image returned is
// read back from the file, so a test sees what was really saved.
engine::Image ScreenTest::Save(const std::string& name) {
  fs::path folder = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "pictures";
  fs::create_directories(folder);
  const std::string path = (folder / ("battle-" + name + pictureSuffix + ".png")).string();
  engine::ui::UiSystem::Main().SavePicture(path);
  return engine::Image::Load(path);
}

// Registers a sample character in all the places that need it: roster, static record, display
// name, figure and the player's collection. Call it once per number and before Stage and
// OpenBattle, since records and names are appended, not replaced.
void ScreenTest::Add(const Member& member) {
  roster[member.number] = member;
  auto record = std::make_shared<CharacterStaticData>();
  record->characterId = "Char_" + std::to_string(member.number);
  record->forceColor = member.color;
  record->backgroundIndex = 1;
  record->tenacityCount = 3;
  record->initialStats.hp = member.hp;
  record->initialStats.atk = member.atk;
  record->initialStats.def = member.def;
  record->initialStats.spd = member.spd;
  record->initialStats.critChance = 0;
  record->initialStats.critDmg = 1.5f;
  record->initialStats.maxSoulSkillValue = 5;
  for (SkillType slot : {SkillType::BasicAttack, SkillType::Rage, SkillType::SoulSkill}) {
    CharacterStaticData::Skill skill;
    // The id has the same "char_", number, slot form that the skill hook in SetUp searches for in
    // its keys.
    skill.skillId = "char_" + Formatted(member.number) + "_" + EnumText(slot);
    record->skill.push_back(skill);
  }
  records.push_back(record);
  static const std::map<PC::ForceColor, std::pair<const char*, const char*>> kLooks{
      {PC::ForceColor::Red, {"#C8424F", "#2A1416"}},    {PC::ForceColor::Blue, {"#2E6FD8", "#E9EEF7"}},
      {PC::ForceColor::Green, {"#2F9E63", "#6B3F1E"}},  {PC::ForceColor::Yellow, {"#D9A62E", "#1B1B2E"}},
      {PC::ForceColor::Purple, {"#7A4FC9", "#F2D16B"}}, {PC::ForceColor::None, {"#5B6478", "#222222"}}};
  static const std::vector<std::pair<const char*, const char*>> kEnemyLooks{
      {"#5E3A6E", "#C9D1E0"}, {"#7A3B2E", "#1A1A1A"}, {"#3C5A48", "#D8C27A"}, {"#4A4F6A", "#8A2E3C"}};
  // A colour absent from the table makes at() throw, so a new ForceColor needs a row here.
  auto [coat, hair] = kLooks.at(member.color);
  // Numbers from 90 up ignore their colour and take an enemy look by remainder: 91 % 4 is 3, the
  // fourth pair.
  if (member.number >= 90) std::tie(coat, hair) = kEnemyLooks[static_cast<size_t>(member.number) % kEnemyLooks.size()];
  // One CSV row with an empty description column, such as "Character/Char_1,Text,,Vesper". The
  // name is not quoted, so it must not contain a comma.
  names += "Character/" + record->characterId + ",Text,," + member.name + "\n";
  const std::string figure = BattleArt::Figure()(record->characterId);
  if (!engine::Assets::Main().Has(figure))
    figures[figure] =
        engine::SkeletonData::Parse(FigureJson(record->characterId, coat, hair, member.number == 999 ? 1.5f : 1.0f));
  auto owned = std::make_shared<Ulmar::Korvex::PlayfabPlayer::Character>();
  owned->characterId = record->characterId;
  player->Characters().insert_or_assign(record->characterId, owned);
}

// Builds a stage from waves of number and slot pairs: {{{37, 1}, {38, 3}}} is a single wave with
// Char_37 in slot 1 and Char_38 in slot 3. Waves are numbered from 1 in the order given.
std::shared_ptr<DungeonStaticData> ScreenTest::Stage(const std::string& id,
                                                     std::vector<std::vector<std::pair<int, int>>> waves,
                                                     int bossNumber) {
  auto stage = std::make_shared<DungeonStaticData>();
  stage->dungeonId = id;
  // Chapter, episode and stage form the title key ChapterStage_1_2_3 that OpenBattle supplies a
  // text for, so change both together.
  stage->chapter = "1";
  stage->episode = "2";
  stage->stage = "3";
  int wave = 1;
  for (const auto& enemies : waves) {
    DungeonStaticData::EnemyFormation formation;
    formation.wave = wave++;
    for (const auto& [number, slot] : enemies) {
      DungeonStaticData::Enemy enemy;
      enemy.enemyId = "Char_" + std::to_string(number);
      enemy.position = slot;
      enemy.level = 1;
      enemy.skillBreakthroughLv = -1;
      enemy.battleRank = number == bossNumber ? BattleRank::Boss : BattleRank::Minion;
      // Throws when the number was not passed to Add, so enemies must be registered before their
      // stage is built.
      const Member& member = roster.at(number);
      // The override carries over the hp, atk, def and spd given to Add, so a test sets an enemy's
      // strength in the same place as a squad member's.
      enemy.isOverride = true;
      enemy.overrideStats = std::make_shared<DungeonStaticData::EnemyOverrideStats>();
      enemy.overrideStats->characterId = enemy.enemyId;
      enemy.overrideStats->overrideHp = member.hp;
      enemy.overrideStats->overrideAtk = member.atk;
      enemy.overrideStats->overrideDef = member.def;
      enemy.overrideStats->overrideSpd = member.spd;
      enemy.overrideStats->overrideCritDmgP = 1.5f;
      enemy.overrideStats->overrideHitChance = 1;
      formation.enemies.push_back(enemy);
    }
    stage->enemy.push_back(formation);
  }
  stage->achievement = {{"ACH_NoDeath", "0"}, {"ACH_Rounds", "8"}, {"ACH_Soul", "2"}};
  auto reward = [](const char* id, PC::ItemType type, int amount) {
    Ulmar::Korvex::RewardItem item;
    item.itemId = id;
    item.itemType = type;
    item.amount = amount;
    return item;
  };
  DungeonStaticData::DungeonReward first;
  first.type = PC::DungeonRewardType::OneTime;
  first.reward = {reward("CUR00002", PC::ItemType::Currency, 100), reward("CUR00001", PC::ItemType::Currency, 5000)};
  DungeonStaticData::DungeonReward repeat;
  repeat.type = PC::DungeonRewardType::Repeatable;
  repeat.reward = {reward("CUR00001", PC::ItemType::Currency, 1200)};
  stage->dungeonReward = {first, repeat};
  // Kept as well as returned: OpenBattle writes the kept stages into the title data, while the
  // caller passes the returned one to the view.
  stages.push_back(stage);
  return stage;
}

std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Team> ScreenTest::Team(std::vector<std::pair<int, int>> slots) {
  auto team = std::make_shared<Ulmar::Korvex::PlayfabPlayer::Team>();
  for (const auto& [number, slot] : slots) team->formation.emplace_back("Char_" + std::to_string(number), slot);
  return team;
}

// Publishes what was collected, opens the battle view and steps until the battle has started.
// False means it did not start within the limit, so callers should assert on it. Characters and
// stages added afterwards are not in the tables.
bool ScreenTest::OpenBattle(std::shared_ptr<DungeonStaticData> stage,
                            std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Team> team) {
  std::string table = "[";
  for (size_t i = 0; i < records.size(); ++i) table += (i ? "," : "") + engine::ToJson(*records[i]);
  table += "]";
  std::string stageTable = "[";
  for (size_t i = 0; i < stages.size(); ++i) stageTable += (i ? "," : "") + engine::ToJson(*stages[i]);
  stageTable += "]";
  pool->SetTitleData(
      {{PC::TitleDataType::CharacterStatic, table}, {PC::TitleDataType::MainQuestDungeonStatic, stageTable}}, 0);
  auto texts = std::make_shared<engine::LanguageSource>("battle");
  texts->ImportCsv("Key,Type,Desc,English [en]\n" + names +
                   "ChapterStageAchievement/ACH_NoDeath,Text,,Win with the whole squad standing\n"
                   "ChapterStageAchievement/ACH_Rounds,Text,,Win within eight rounds\n"
                   "ChapterStageAchievement/ACH_Soul,Text,,Cast two soul skills\n"
                   "ChapterStageTitle/ChapterStage_1_2_3,Text,,The Glass Causeway\n"
                   "Menu/FirstClearRewards_Text,Text,,First clear rewards\n"
                   "Menu/NormalClearRewards_Text,Text,,Rewards\n"
                   "Menu/FirstAndNormalClearRewards_Text,Text,,First clear and stage rewards\n"
                   "Menu/AutoNextStage_Text,Text,,Next stage in {0}\n");
  engine::Localization::Main().AddSource(texts);
  // The game's own words, as the build packed them, for everything the sample does not name.
  auto shipped = std::make_shared<engine::LanguageSource>("shipped");
  // An empty output means the build's own content is mounted, so the shipped texts are read from
  // the same folder as the other assets. If the file cannot be read, an empty text is imported
  // instead.
  const fs::path content = output.empty() ? engine::Assets::DefaultFolder() : output;
  shipped->ImportCsv(engine::ReadFile(content / "text/Terms.csv").value_or(""));
  engine::Localization::Main().AddSource(shipped);
  (void)ViewController::ShowStaticView(ViewIdentifier::GamePlay_View, BattleGamePlayViewData(stage, team, false));
  // Director() is tested at every step because it may still be null while the view is opening.
  return StepUntil([this] { return Director() && Director()->gameStarted; }, 5);
}

// Finds a unit by side and slot, the same slot numbers as given to Stage and Team. The result is
// null without a director or a team, so callers check it before use.
CharacterUnitBase* ScreenTest::Unit(bool enemy, int slot) const {
  BattleManager* director = Director();
  if (!director) return nullptr;
  TeamController* side = enemy ? director->enemyTeam.Get() : director->playerTeam.Get();
  return side ? side->UnitAt(slot) : nullptr;
}

}  // namespace screentest

DEFINE_DESCRIPTION(screentest::ShowcaseStrike)
