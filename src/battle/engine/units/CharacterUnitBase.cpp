/*
 * Builds a battle unit from its character data and keeps its skills, displays, sorting and fades
 * in step during the battle. Setup goes from identity and gear to health, then waits for the
 * skeleton and the skills, and finishes with the displays, the team position and the event bus.
 * Active and ordinary passive skills are filed as their templates arrive and bound to the unit
 * once all are in. Changes of health, layer and colour go out through events that displays and
 * other listeners subscribe to.
 */
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/engine/units/CharacterPointerHandle.h"

#include <fmt/format.h>

#include "app/assets/AssetManager.h"
#include "battle/engine/camera/BattleCameraControl.h"
#include "battle/engine/director/BattleAssets.h"
#include "battle/engine/director/BattleManager.h"
#include "battle/engine/events/GameEventSystem.h"
#include "battle/engine/field/BattleFieldMarkers.h"
#include "battle/engine/side/TeamController.h"
#include "battle/engine/units/CharacterUnitHPBar.h"
#include "battle/engine/units/SetUnitBoxCollider.h"
#include "battle/engine/units/SplitText.h"
#include "battle/engine/units/UnitFigure.h"
#include "battle/screen/hud/CharacterHUD_V2.h"
#include "battle/screen/hud/SoulSkillGroup.h"
#include "battle/screen/hud/StatusRow.h"
#include "battle/screen/hud/TenacityBar.h"
#include "battle/screen/hud/TenacityV2Group.h"
#include "battle/screen/targeting/TargetLine.h"
#include "battle/skills/QvActiveSkill.h"
#include "battle/skills/passives/QvMindSkill.h"
#include "core/character/CharacterData.h"
#include "core/static_data/CharacterAudioData.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/input/Physics.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/time/Calendar.h"
#include "platform/time/Clock.h"
#include "platform/tween/Tween.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/UiSystem.h"
#include "rules/general/EnumText.h"

namespace {
using PC = Ulmar::Korvex::PlayfabConstants;

// A part the unit template must carry; a unit without it fails its set-up.
template <class T>
T* Required(const engine::Ref<T>& part, const char* what) {
  if (T* live = part.Get()) return live;
  throw std::logic_error(std::string("the unit has no ") + what);
}

// A skill slot named by the data: the name of a `SkillType` value, letter case ignored, or its number.
// Throws when it is none.
PC::SkillType ParseSkillType(const std::string& text) {
  auto same = [&text](std::string_view name) {
    // The sizes are compared first because `std::equal` reads as many characters from `text` as
    // `name` has.
    return name.size() == text.size() && std::equal(name.begin(), name.end(), text.begin(), [](char a, char b) {
             return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
  };
  for (const auto& entry : DescribeEnum(static_cast<PC::SkillType*>(nullptr)).entries) {
    if (same(entry.name)) return static_cast<PC::SkillType>(entry.value);
  }
  // The sign is left out of the digit test, so "-1" and "+12" count as numbers while a lone "-" or
  // an empty text ends in the exception below. A number is cast as it is, without a check that a
  // slot has that value.
  const size_t digits = text.empty() ? 0 : (text[0] == '-' || text[0] == '+' ? 1 : 0);
  if (text.size() > digits && std::all_of(text.begin() + static_cast<std::ptrdiff_t>(digits), text.end(),
                                          [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
    return static_cast<PC::SkillType>(std::stoi(text));
  }
  throw std::invalid_argument("no skill slot is named " + text);
}
}  // namespace

CharacterUnitBase::CharacterUnitBase() = default;
CharacterUnitBase::~CharacterUnitBase() = default;

// Looked up on each call and null when there is no director, so the result has to be tested before
// use.
BattleManager* CharacterUnitBase::gameSystem() const {
  return BattleManager::instance();
}

GameEventSystem* CharacterUnitBase::bus() const {
  BattleManager* director = BattleManager::instance();
  return director ? director->gameEvent.Get() : nullptr;
}

// Whoever awaits this resumes with the skeleton and the character's own skills loaded. The voice
// data and the gear-set skills are started here but not awaited, so they may arrive later.
engine::Task<> CharacterUnitBase::CharacterUnitSetup(TeamController* team,
                                                     std::shared_ptr<Data::CharacterBaseData> data, int teamPos) {
  BattleManager* director = gameSystem();
  const bool enemySide = team && team->isOpposite;
  const auto civil = engine::TimeZone::Device().ToCivil(engine::WallClock::NowSeconds());
  const std::string clock = fmt::format("{}:{:02}:{:02}", civil.hour, civil.minute, civil.second);
  // Compares with the director's enemy team, unlike `enemySide`, which reads the team's own flag.
  // Without a director or a team the id therefore starts with "Player".
  const bool enemyTeam = director && team && director->enemyTeam.Is(team);
  // Wave 2, 9:05:07 on the device's clock and position 1 give an enemy "Enemy_2_9:05:07_1_"
  // followed by its static id. The hour is not padded, and the wave is -1 without a director.
  characterBattleId = engine::Format(enemyTeam ? "Enemy_{0}_{1}_{2}_{3}" : "Player_{0}_{1}_{2}_{3}",
                                     director ? director->currentWaveIndex : -1, clock, teamPos, data->staticID());
  charData = data;
  _team = team;
  duty = data->GetDuty();
  if (!enemySide) {
    std::shared_ptr<CharacterMythos> held = data->GetMythos();
    // A unit without a mythos gets an empty one, so that EquipMythos further down has an object to
    // work on.
    equippedMythos = held ? held : std::make_shared<CharacterMythos>();
  }
  _maxSoulValue = data->staticData->initialStats.maxSoulSkillValue;

  Required(targetLine, "target line")->owner = this;
  if (engine::ui::CanvasGroup* group = hpBarHUD.Get()) charUnitHpBar = group->GetComponent<CharacterUnitHPBar>();
  if (engine::ui::Canvas* canvas = HUDCanvas.Get()) HUDCanvasGP = canvas->GetComponent<engine::ui::CanvasGroup>();
  Required(pointerHandle, "pointer handle")->PointerHandleSetup(this);

  if (auto playerData = std::dynamic_pointer_cast<Data::CharacterData>(data)) {
    // Stays null without a team, and the gear setup then returns without doing anything.
    std::unique_ptr<std::vector<std::string>> gearIds = team ? team->GetPosGear(teamPos) : nullptr;
    equippedGear.SetUpCharacterEquippedGear(playerData, this, gearIds.get());
    // An id made of nothing but spaces and tabs counts as no mythos.
    if (data->IsOwnChar && data->playerCharData && !data->equipedMythosId().empty() &&
        data->equipedMythosId().find_first_not_of(" \t") != std::string::npos) {
      equippedMythos->EquipMythos(data->equipedMythosId());
    }
  }
  static_cast<void>(VOSetup());

  // The armour maximum is taken from the full health, and the unit starts with that much health
  // and no armour.
  _armorMaximun = GetHpMax();
  _currentHP = _armorMaximun;
  SetArmor(0, false);
  Required(charUnitHpBar, "first-generation HP bar under hpBarHUD")->CommonSetup(this);
  HPMaxUpdate(true);
  HpUIUpdate(false);

  // The skeleton and the skills load side by side; the set-up goes on once both are done.
  std::vector<engine::Task<>> loads;
  loads.push_back(CreateSpine());
  loads.push_back(CharacterSkillSetup());
  co_await engine::WhenAll(std::move(loads));

  // The second-generation display shows over enemies, and over the player's units only when the battle asks
  // for it; otherwise the whole display is off.
  if (HasCharHUDV2()) {
    TeamController* playerSide = director ? director->playerTeam.Get() : nullptr;
    // Decided by the director's list of player units, not by the side flag. Without a director the
    // unit counts as no player unit and gets the display.
    const bool playerUnit =
        playerSide && std::any_of(playerSide->characterUnits.begin(), playerSide->characterUnits.end(),
                                  [this](const engine::Ref<CharacterUnitBase>& unit) { return unit.Is(this); });
    if (!playerUnit || (director && director->showPlayerTeamCharHUDV2Lite)) {
      InitCharHUDV2();
    } else if (engine::ui::Canvas* canvas = HUDCanvas.Get()) {
      canvas->node().SetActive(false);
    }
  }
  if (director && director->showPlayerTeamCharHUDV1) charUnitHpBar->TenacitySetup();

  SetCharacterTeamPos(teamPos);
  // The turn-order label shows once the director numbers the order.
  if (CharacterActionOrder* order = charActionOrder.Get()) order->node().SetActive(false);
  for (StatusType type : {StatusType::Buff, StatusType::Debuff, StatusType::Neutral}) {
    // Creates the list of a kind if there is none yet; one that already holds statuses keeps them
    // and only has its capacity raised to at least 16.
    qvStatus.try_emplace(type).first->second.reserve(16);
  }
  // The display's rows draw front to back: 0, 5, 10 for the rows of slots 0 to 2 and 3 to 5.
  if (engine::ui::Canvas* canvas = HUDCanvas.Get()) canvas->sortingOrder = teamPos % 3 * 5;
  // Raised once the layer, the displays and the status lists are ready, and before the unit itself
  // starts to listen on the bus.
  if (GameEventSystem* events = bus()) events->OnCharacterInitAfter(this);
  RegisterEvent();
  co_return;
}

// All five parts must be present. InitCharHUDV2 relies on this and uses them without further null
// checks.
bool CharacterUnitBase::HasCharHUDV2() const {
  return charUnitHpBarV2 && charUnitSoulSkillBarV2 && characterTenacityControlV2 && statusHandleV2 &&
         tenacityV2GroupController;
}

void CharacterUnitBase::InitCharHUDV2() {
  if (!HasCharHUDV2()) return;
  charUnitHpBarV2->node().SetActive(true);
  charUnitSoulSkillBarV2->node().SetActive(true);
  characterTenacityControlV2->node().SetActive(true);
  tenacityV2GroupController->node().SetActive(true);
  statusHandleV2->node().SetActive(true);
  charUnitHpBarV2->InitGroup(this);
  charUnitSoulSkillBarV2->InitGroup(this);
  // Not awaited, so it is handed a reference to the unit that can be tested, not a bare pointer.
  static_cast<void>(characterTenacityControlV2->CharacterTenacityUISetup(engine::Ref<CharacterUnitBase>(this)));
  tenacityV2GroupController->InitController(this);
  statusHandleV2->CharacterStatusHandleSetup(this);
}

engine::Task<> CharacterUnit::CharacterUnitSetup(TeamController* team, std::shared_ptr<Data::CharacterBaseData> data,
                                                 int teamPos) {
  // SetCenterPoint measures the figure, so the skeleton has to be loaded first. It also makes
  // visible again the enemies that CreateSpine hid.
  co_await CharacterUnitBase::CharacterUnitSetup(team, data, teamPos);
  SetCenterPoint(true);
}

namespace {
// The potential kinds by the names a potential skill id contains, in the order they are tested.
struct PotentialName {
  const char* name;
  PC::SkillType slot;
};
const PotentialName kPotentialNames[] = {{"StatsExchange", PC::SkillType::MindStatsExchange},
                                         {"RageGain", PC::SkillType::MindRageGain},
                                         {"Talent", PC::SkillType::MindTalent},
                                         {"Adaptability", PC::SkillType::MindAdaptability},
                                         {"Resistance", PC::SkillType::MindResistance}};

std::string WithoutClone(std::string name) {
  // Cuts out the 7 characters of the first "(Clone)", so "Hero(Clone)" becomes "Hero"; a name
  // without it comes back unchanged.
  if (const auto clone = name.find("(Clone)"); clone != std::string::npos) name.erase(clone, 7);
  return name;
}
}  // namespace

bool CharacterUnitBase::IsMindPassive(SkillType type) {
  const int value = static_cast<int>(type);
  // Both ends are included. LoadCharacterSkillPrefab splits the range again into 30 to 32 and 33
  // to 38, so a change here has to be matched there.
  return value >= 30 && value <= 38;
}

engine::Task<> CharacterUnitBase::CharacterSkillSetup() {
  std::vector<engine::Task<>> loads;
  loads.push_back(SkillSetup(charData->GetSkillIDs(), charData->GetPotentialSkillIDs()));
  loads.push_back(MythosSkillSetup());
  co_await engine::WhenAll(std::move(loads));
  // Runs after both loads, so the active and passive slots are filled before the first skill in
  // them is set up. The actives come before the passives.
  SkillListSetup(activeSkills);
  SkillListSetup(passiveSkills);
}

// Every load is started before any is awaited; each files its skill when its own template arrives.
engine::Task<> CharacterUnitBase::SkillSetup(std::vector<std::string> skillIds,
                                             std::vector<std::string> potentialSkillIds) {
  std::vector<engine::Task<>> loads;
  for (const std::string& skillId : skillIds) {
    engine::Log::Debug("skill id " + skillId, Path());
    const std::vector<std::string> parts = SplitAt(skillId, '_');
    // An id in any other shape is skipped quietly, but a third part that names no slot makes
    // ParseSkillType throw. In "char_007_" plus a slot name, the slot is the third part.
    if (parts.size() != 3) continue;
    loads.push_back(LoadCharacterSkillPrefab(ParseSkillType(parts[2]), skillId));
  }
  for (const std::string& skillId : potentialSkillIds) {
    std::optional<PC::SkillType> slot;
    for (const PotentialName& potential : kPotentialNames) {
      // The first name found in the id wins, so an id that contains two of them takes the slot
      // listed earlier.
      if (skillId.find(potential.name) != std::string::npos) {
        slot = potential.slot;
        break;
      }
    }
    // Tried only when no kind name matched. An id that fits neither way leaves `slot` empty and is
    // not loaded.
    if (!slot && skillId.find("MindPassive") != std::string::npos) {
      const std::vector<std::string> parts = SplitAt(skillId, '_');
      if (parts.size() == 3) slot = ParseSkillType(parts[2]);
    }
    if (slot) loads.push_back(LoadCharacterSkillPrefab(*slot, skillId));
  }
  co_await engine::WhenAll(std::move(loads));
}

// The id is taken by value because the coroutine still uses it after the load, when the caller's
// string may be gone.
engine::Task<> CharacterUnitBase::LoadCharacterSkillPrefab(PC::SkillType skillType, std::string skillId) {
  const int value = static_cast<int>(skillType);
  using Request = BattleAssets::SkillRequest;
  Request request;
  // Tested before IsMindPassive, which is true for these values too. Slots 33 to 38 are requested
  // by skill id alone, 30 to 32 by character number and skill id, and all others by character
  // number and slot name.
  if (value >= 33 && value <= 38) {
    request = Request{Request::Kind::CommonPotential, {}, skillId};
  } else if (IsMindPassive(skillType)) {
    request = Request{Request::Kind::MindPassive, FormattedID(), skillId};
  } else {
    request = Request{Request::Kind::CharacterSkill, FormattedID(), EnumText(skillType)};
  }
  engine::Node* made = co_await BattleAssets::LoadSkill()(GetNode(), std::move(request));
  if (!made) co_return;
  // An active skill is looked for first, so a template that carries both kinds is filed as active.
  if (auto* active = made->GetComponent<QvActiveSkill>()) {
    AddActiveSkill(skillType, active);
    co_return;
  }
  auto* passive = made->GetComponent<QvPassiveSkill>();
  if (!passive) co_return;
  if (IsMindPassive(skillType)) {
    // Slots 30 to 32 keep the template's name without its clone suffix, and 33 to 37 are renamed
    // after the character, such as "char_007_" plus the skill id for number 7. Slot 38 keeps its
    // name, and PotentialSkillHandle then returns without filing it.
    if (value <= 32) {
      made->SetName(WithoutClone(made->Name()));
    } else if (value <= 37) {
      made->SetName("char_" + FormattedID() + "_" + skillId);
    }
    PotentialSkillHandle(passive, skillType, skillId);
  } else {
    made->SetName(WithoutClone(made->Name()));
    AddPassiveSkill(skillType, passive);
  }
}

// Finds the skill's slot in the static data, reads from the player's data whether that slot is
// unlocked or disabled, binds the skill and files it in one of three maps: locked, deactivated or
// activated. UnlockPotentialSkill and ActivatePotentialSkill move it on from there.
void CharacterUnitBase::PotentialSkillHandle(QvPassiveSkill* skill, PC::SkillType type, const std::string& skillId) {
  auto* mind = dynamic_cast<QvMindSkill*>(skill);
  if (!mind) {
    engine::Log::Debug("a potential skill that is no mind skill: " + skillId, Path());
    return;
  }
  const int value = static_cast<int>(type);
  if (value < 30 || value > 37) return;
  using Kind = PC::CharacterPotentialType;
  // Stays in force for the slots that the switch does not name.
  Kind kind = Kind::MindPassive;
  switch (type) {
    case PC::SkillType::MindStatsExchange:
      kind = Kind::StatsExchange;
      break;
    case PC::SkillType::MindRageGain:
      kind = Kind::RageGain;
      break;
    case PC::SkillType::MindTalent:
      kind = Kind::Talent;
      break;
    case PC::SkillType::MindAdaptability:
      kind = Kind::Adaptability;
      break;
    case PC::SkillType::MindResistance:
      kind = Kind::Resistance;
      break;
    default:
      break;
  }
  const auto& groups = charData->staticData->potentialSkill;
  auto group =
      std::find_if(groups.begin(), groups.end(), [kind](const auto& entry) { return entry.potentialType == kind; });
  // A character with no group of this kind is passed over without a log entry, unlike a skill
  // missing from its group below.
  if (group == groups.end()) return;
  auto entry = std::find_if(group->potentialSkillDatas.begin(), group->potentialSkillDatas.end(),
                            [&skillId](const auto& data) { return data.skillId == skillId; });
  // A potential the static entry does not list is logged and not filed; the set-up goes on.
  if (entry == group->potentialSkillDatas.end()) {
    engine::Log::Error("potential skill " + skillId + " is not listed for " + CharacterID(), Path());
    return;
  }
  const int slot = entry->slot;
  const auto& potential = charData->playerCharData ? charData->playerCharData->classPotential : nullptr;
  auto lists = [slot](const std::vector<int32_t>& list) {
    return std::find(list.begin(), list.end(), slot) != list.end();
  };
  // Without player data or class potentials both flags are false, and the skill ends up among the
  // locked ones.
  const bool unlocked = potential && lists(potential->unlockList);
  const bool disabled = potential && lists(potential->disableIndex);
  // Without a record for the skill, level 1 applies.
  int level = 1;
  if (auto* record = charData->GetSkill(skillId)) level = record->lv;
  // A slot 3 found in both lists is unlocked but not active, and goes to the deactivated map.
  // Found in the disabled list alone it still counts as locked.
  mind->SetupMindSkill(this, skillId, level, unlocked, unlocked && !disabled, slot);
  if (BattleManager* director = gameSystem()) director->PinForBattle(mind);
  if (!unlocked) {
    lockedPotentialSkills.insert_or_assign(skillId, engine::Ref<QvPassiveSkill>(mind));
  } else if (disabled) {
    deactivatedPotentialSkills.insert_or_assign(skillId, engine::Ref<QvPassiveSkill>(mind));
  } else {
    activatedPotentialSkills.insert_or_assign(skillId, engine::Ref<QvPassiveSkill>(mind));
  }
}

// Moves a skill from locked to deactivated, not to activated: ActivatePotentialSkill has to follow
// before it counts as active. An id that is not locked changes nothing.
void CharacterUnitBase::UnlockPotentialSkill(const std::string& skillId) {
  const auto* held = lockedPotentialSkills.Find(skillId);
  if (!held) return;
  // Copied out first, because `held` points into the map and the entry is erased below.
  engine::Ref<QvPassiveSkill> skill = *held;
  if (auto* mind = dynamic_cast<QvMindSkill*>(skill.Get())) mind->UnlockSkill();
  lockedPotentialSkills.erase(skillId);
  deactivatedPotentialSkills.insert_or_assign(skillId, skill);
}

void CharacterUnitBase::ActivatePotentialSkill(const std::string& skillId) {
  // Asking again for an active skill does nothing. A locked one is not in the deactivated map
  // either, so it is logged and stays locked.
  if (activatedPotentialSkills.contains(skillId)) return;
  const auto* held = deactivatedPotentialSkills.Find(skillId);
  if (!held) {
    engine::Log::Debug("no deactivated potential " + skillId, Path());
    return;
  }
  engine::Ref<QvPassiveSkill> skill = *held;
  if (auto* mind = dynamic_cast<QvMindSkill*>(skill.Get())) mind->ActivateSkill();
  deactivatedPotentialSkills.erase(skillId);
  activatedPotentialSkills.insert_or_assign(skillId, skill);
}

std::vector<QvPassiveSkill*> CharacterUnitBase::GetActivatedPotentialSkill(SkillType type) const {
  std::vector<QvPassiveSkill*> found;
  for (const auto& [id, skill] : activatedPotentialSkills) {
    // A skill whose object is gone can still have an entry here, so the reference is tested before
    // its type is read.
    if (QvPassiveSkill* live = skill.Get(); live && live->skillType == type) found.push_back(live);
  }
  return found;
}

engine::OrderedMap<CharacterUnitBase::SkillType, std::vector<QvPassiveSkill*>>
CharacterUnitBase::GetAllActivatedPotentialSkill() const {
  engine::OrderedMap<SkillType, std::vector<QvPassiveSkill*>> byType;
  for (const auto& [id, skill] : activatedPotentialSkills) {
    // The list of a type is created when its first live skill turns up, so a type without one has
    // no entry at all.
    if (QvPassiveSkill* live = skill.Get()) byType.try_emplace(live->skillType).first->second.push_back(live);
  }
  return byType;
}

// Started by the set-up and not awaited: the character's audio data of skin "0", whose soul-skill line the
// unit keeps unless it has one.
engine::Task<> CharacterUnitBase::VOSetup() {
  AssetManager* assets = AssetManager::Instance();
  if (!assets) co_return;
  // Taken before the wait, since the unit may be destroyed during it. The test after the load must
  // come before any use of a member, including Path() for the log.
  engine::Ref<CharacterUnitBase> self(this);
  std::shared_ptr<const CharacterAudioData> audio = co_await assets->GetCharacterAudio(CharacterID(), "0");
  if (!self) co_return;
  if (!audio) {
    engine::Log::Debug("no audio data for " + CharacterID(), Path());
    co_return;
  }
  if (!VOs.contains(PC::CharacterVO::soulSkill)) VOs.emplace(PC::CharacterVO::soulSkill, audio->soulSkill);
}

engine::Task<> CharacterUnitBase::CreateSpine() {
  std::shared_ptr<const engine::SkeletonData> data = co_await BattleAssets::LoadSkeleton()(FormattedID());
  engine::SkeletonAnimation* skeleton = charSpine.Get();
  if (skeleton) skeleton->SetSkeletonData(data);
  // Enemies start hidden, with the display and the figure at alpha 0, until SetCenterPoint has
  // measured and placed them. They are turned around by mirroring the skeleton, while the root
  // keeps a scale of 1.
  if (TeamController* side = team(); side && side->isOpposite) {
    if (engine::ui::CanvasGroup* group = HUDCanvasGP.Get()) group->alpha = 0;
    if (engine::Node* root = spineRoot.Get()) root->localScale = engine::Vector3(1, 1, 1);
    if (skeleton) skeleton->SetMirror(true);
    skeletonAlpha = 0;
  }
  // Comes after the new data is set and before the idle animation, so that the animation starts
  // from the setup pose.
  if (skeleton) skeleton->SetToSetupPose();
  PlayIdleAnimation(0);
  if (skeleton) {
    skeleton->onEvent.Add(this, [this](engine::SkeletonTrackEntry*, const engine::SkeletonEventKey& key) {
      // Animation events are handed on as plain values, so the handler does not depend on the
      // skeleton's key object.
      HandleAnimationEvent(key.name, key.intValue, key.floatValue, key.stringValue);
    });
  }
  DefendDurationSetup();
}

void CharacterUnitBase::DefendDurationSetup() {
  const UnitFigure* figure = GetComponent<UnitFigure>();
  if (!figure) return;
  const std::string baseName =
      reactVFXGroup == BattleViewEnum::VfxGroup::Default ? "defend" : "defend" + EnumText(reactVFXGroup);
  const std::string name = GetAnimationNameByVfxGroup(vfxGroup, baseName);
  if (figure->HasAnimation(name)) defendDuration = figure->Duration(name);
}

engine::Task<> CharacterUnitBase::MythosSkillSetup() {
  // Only units with player-style character data have a mythos skill. The mythos is equipped in
  // CharacterUnitSetup before the skill loads start, and that order has to stay.
  if (!std::dynamic_pointer_cast<Data::CharacterData>(charData)) co_return;
  auto mythos = equippedMythos ? equippedMythos->mythosData : nullptr;
  if (!mythos) co_return;
  engine::Node* made = co_await BattleAssets::LoadSkill()(
      GetNode(), BattleAssets::SkillRequest{BattleAssets::SkillRequest::Kind::Mythos, {}, mythos->mythosId});
  if (!made) co_return;
  auto* passive = made->GetComponent<QvPassiveSkill>();
  if (!passive) co_return;
  // Bound as soon as it arrives, with the breakthrough level as its level. It is in neither skill
  // map, so SkillListSetup does not reach it.
  passive->SkillSetup(this, mythos->mythosId, mythos->breakthroughLv);
  mythosSkills = passive;
  if (BattleManager* director = gameSystem()) director->PinForBattle(passive);
}

void CharacterUnitBase::AddActiveSkill(SkillType type, QvActiveSkill* skill) {
  // A taken slot is reported as an error, because `try_emplace` alone would keep the first skill
  // and drop the second without a sign.
  if (activeSkills.contains(type)) throw std::logic_error("a second skill for one slot: " + EnumText(type));
  activeSkills.try_emplace(type, engine::Ref<QvActiveSkill>(skill));
  if (BattleManager* director = gameSystem()) director->PinForBattle(skill);
}

void CharacterUnitBase::AddPassiveSkill(SkillType type, QvPassiveSkill* skill) {
  // Only the passive map is looked at, so an active and a passive skill may share a slot.
  if (passiveSkills.contains(type)) throw std::logic_error("a second skill for one slot: " + EnumText(type));
  passiveSkills.try_emplace(type, engine::Ref<QvPassiveSkill>(skill));
  if (BattleManager* director = gameSystem()) director->PinForBattle(skill);
}

template <class Skill>
void CharacterUnitBase::SkillListSetup(engine::OrderedMap<SkillType, engine::Ref<Skill>>& skillDict) {
  for (auto& [slot, entry] : skillDict) {
    Skill* skill = entry.Get();
    if (!skill) continue;
    // The id is built again from the character number and the slot, so slot names written in
    // another letter case still lead to one spelling. The level record is looked up under this
    // form, and level 1 applies when there is none.
    const std::string skillId = "char_" + FormattedID() + "_" + EnumText(slot);
    int level = 1;
    if (charData) {
      if (auto* record = charData->GetSkill(skillId)) level = record->lv;
    }
    skill->SkillSetup(this, skillId, level);
  }
}
// The template's body is in this source file, so the two versions are instantiated here for code
// elsewhere that calls them.
template void CharacterUnitBase::SkillListSetup(engine::OrderedMap<SkillType, engine::Ref<QvActiveSkill>>&);
template void CharacterUnitBase::SkillListSetup(engine::OrderedMap<SkillType, engine::Ref<QvPassiveSkill>>&);

QvActiveSkill* CharacterUnitBase::GetActiveSkill(SkillType type) const {
  const auto* found = activeSkills.Find(type);
  // Null means either that the slot is empty or that its skill object is gone.
  return found ? found->Get() : nullptr;
}

QvPassiveSkill* CharacterUnitBase::GetPassiveSkill(SkillType type) const {
  const auto* found = passiveSkills.Find(type);
  return found ? found->Get() : nullptr;
}

std::string CharacterUnitBase::CharacterID() const {
  return charData ? charData->staticID() : std::string();
}
int CharacterUnitBase::NumberID() const {
  return charData ? charData->characterNumID : 0;
}
const std::vector<Ulmar::Korvex::StaticData::CharacterStaticData::Affiliation>& CharacterUnitBase::affiliations()
    const {
  // The method returns a reference, so the empty result must outlive the call.
  static const std::vector<Ulmar::Korvex::StaticData::CharacterStaticData::Affiliation> none;
  return charData && charData->staticData ? charData->staticData->affiliation : none;
}
std::string CharacterUnitBase::FormattedID() const {
  // Pads to three digits: 7 gives "007", 1234 stays "1234", and a unit without data gives "000".
  // Skill ids and asset requests are built from this text.
  return fmt::format("{:03}", NumberID());
}
std::string CharacterUnitBase::characterName() const {
  return charData ? charData->characterName() : std::string();
}
CharacterUnitBase::PC::ForceColor CharacterUnitBase::ForceColor() const {
  return charData ? charData->ForceColor() : PC::ForceColor::None;
}
bool CharacterUnitBase::IsSelfTeam() const {
  TeamController* side = _team.Get();
  // False without a team as well, so such a unit is handled like an enemy wherever this is
  // negated, as in SetCenterPoint.
  return side && !side->isOpposite;
}

void CharacterUnitBase::SetCharacterTeamPos(int slot) {
  teamPos = slot;
  _oriSortLayerOrder = TeamPosToSortOrder(slot);
  // The sign is tested before the cast, which would turn a negative slot into a huge index. A slot
  // outside the list keeps the label the unit had.
  if (TeamController* side = team(); side && slot >= 0 && static_cast<size_t>(slot) < side->charOrderList.size())
    charActionOrder = side->charOrderList[static_cast<size_t>(slot)];
  // Respects a locked layer: the new order is stored but shows only once the layer is reset with
  // the lock off.
  ResetSortLayer(false);
}

void CharacterUnitBase::SetCenterPoint(bool setPos) {
  // Number 0, which is also the result without data, skips everything below, including the step
  // that makes an enemy visible.
  if (NumberID() == 0) return;
  _spineCollider = GetComponent<engine::BoxCollider>();
  SetUnitBoxCollider().SetupCharacterBoxCollider(charSpine.Get(), _spineCollider.Get());
  // Made once; later calls keep the node where it is. A box 3 high puts it at 1.5, half way up the
  // figure.
  if (!centerPoint) {
    const float height = _spineCollider ? _spineCollider->size.y : 0.0f;
    engine::Node* center = node().AddChild("Center");
    center->localPosition = engine::Vector3(0, height / 2, 0);
    center->localRotation = engine::Quaternion(1, 0, 0, 0);
    center->localScale = engine::Vector3(1, 1, 1);
    centerPoint = center;
  }
  // The display's groups stand over the figure's box: its height in the display's units, and the offset.
  if (setPos) {
    const float height = _spineCollider ? _spineCollider->size.y : 0.0f;
    engine::ui::Canvas* canvas = HUDCanvas.Get();
    const float scale = canvas ? canvas->node().localScale.y : 1.0f;
    // The height is divided by the canvas scale to turn it into display units: a height of 3 at
    // scale 0.01 gives 300, plus the offset. A scale of 0 would divide by zero, so the height is
    // then left out.
    const engine::Vector3 at(HUDOffset.x, (scale != 0 ? height / scale : 0.0f) + HUDOffset.y, 0);
    if (engine::ui::CanvasGroup* group = hpBarHUD.Get()) group->node().localPosition = at;
    if (engine::Node* group = goCharHUDV2Group.Get()) group->localPosition = at;
    if (!IsSelfTeam()) {
      if (engine::ui::CanvasGroup* group = HUDCanvasGP.Get()) group->alpha = 1;
    }
  }
  // Ends the hiding that CreateSpine began. The figure appears on every call that gets here, but
  // the display only when `setPos` also placed it.
  if (!IsSelfTeam()) {
    if (engine::Node* root = spineRoot.Get()) root->localScale = engine::Vector3(1, 1, 1);
    skeletonAlpha = 1;
  }
}

// Puts the unit back to full health and no armour. It does not call HpUIUpdate or HPMaxUpdate
// itself, so a caller that needs the health bars redrawn has to do so.
void CharacterUnitBase::SetCharacterState() {
  _armorMaximun = GetHpMax();
  _currentHP = _armorMaximun;
  SetArmor(0, false);
}

void CharacterUnitBase::SetCurrentActiveSkill(QvActiveSkill* skill) {
  curActiveSkill = skill;
}

void CharacterUnitBase::RegisterEvent() {
  // The cast picks the interface under which the unit is known to the bus; UnregisterEvent has to
  // use the same one.
  if (GameEventSystem* events = bus()) events->RegisterEvent(static_cast<ISkillEnd*>(this));
}

void CharacterUnitBase::UnregisterEvent() {
  if (GameEventSystem* events = bus()) events->UnregisterEvent(static_cast<ISkillEnd*>(this));
}

void CharacterUnitBase::Awake() {
  // Filed under the unit itself, which lets OnDestroy take away this handler by its owner.
  OnPlayAnimation.Add(this, [this](const std::string& name, bool looping) { ShowAniDetails(name, looping); });
}

engine::Vector3 CharacterUnitBase::characterSpineSize() const {
  const engine::BoxCollider* box = _spineCollider.Get();
  // Zero until SetCenterPoint has stored the collider.
  return box ? box->size : engine::Vector3(0, 0, 0);
}

void CharacterUnitBase::OnDestroy() {
  // Released under the same character id and skin "0" that VOSetup loads with, so the two must
  // change together.
  if (AssetManager* assets = AssetManager::Instance()) {
    assets->ReleaseCharacterSDSpineAsset(FormattedID());
    assets->ReleaseCharacterAudioAsset(CharacterID(), "0");
  }
  OnPlayAnimation.RemoveOwner(this);
  // These events are emptied for all subscribers, whereas `OnPlayAnimation` above loses only the
  // unit's own handler.
  StatusRefresh.Clear();
  OnHPUIUpdateAction.Clear();
  OnHPMaxUpdateAction.Clear();
  OnArmorUIUpdateAction.Clear();
  OnRageUIUpdateAction.Clear();
  OnSoulValueUpdateAction.Clear();
  OnCharcterDeadAction.Clear();
  UnregisterEvent();
}

std::vector<QvDamageDataPtr>& CharacterUnitBase::GetBattleRecord() {
  // Returned by reference when there is no director, so all units in that state share this one
  // list.
  static std::vector<QvDamageDataPtr> none;
  BattleManager* director = gameSystem();
  return director ? director->battleRecord : none;
}

// Sorting and presentation.

namespace {
// The battle's sorting layer ids: the director's table; a unit outside a battle looks the names up itself.
const BattleLayerId& LayerIds(BattleManager* director) {
  if (director) return director->battleLayerID();
  static BattleLayerId own;
  // Filled anew on each call and returned by reference, so the ids should be read at once and not
  // kept by reference.
  own = BattleLayerId();
  return own;
}
}  // namespace

void CharacterUnitBase::SetSortLayer(int layerID, bool vfxDefaultLayer) {
  // While the lock is set, the layer and order setters ignore calls; ResetSortLayer(true) lifts
  // it.
  if (sortLayerLock) return;
  _sortLayer = engine::ui::UiSystem::Main().SortingLayerName(layerID);
  if (CharacterCommonVFX* effects = commonVFX.Get()) {
    // The figure takes the layer asked for in either case. This flag concerns the effects alone,
    // which then stay on the battle's effect layer.
    if (vfxDefaultLayer) {
      effects->SetVFXLayer(LayerIds(gameSystem()).VFX);
    } else {
      effects->SetVFXLayer(layerID);
    }
  }
}

void CharacterUnitBase::SetSortLayer(const std::string& layerName, bool vfxDefaultLayer) {
  if (sortLayerLock) return;
  // The name must be one of the battle layers, otherwise figure and effects both stay as they are.
  // The default for effects is here the unit's own stored layer name, not the id from the
  // director's table.
  const auto layer = DescribeEnum(static_cast<BattleViewEnum::BattleLayerEnum*>(nullptr)).Parse(layerName);
  if (!layer) {
    engine::Log::Debug("no battle layer " + layerName, Path());
    return;
  }
  _sortLayer = layerName;
  if (CharacterCommonVFX* effects = commonVFX.Get())
    effects->SetVFXLayer(vfxDefaultLayer ? oriVFXSortingLayerName : layerName);
}

void CharacterUnitBase::SetSortOrder(int order, bool vfxDefaultLayer) {
  if (sortLayerLock) return;
  _sortOrder = order;
  // Listeners get the order chosen for effects, which can differ from the stored one: order 20
  // with an original effect order of 5 stores 20 and raises 5 when the flag is set.
  const int effectOrder = vfxDefaultLayer ? oriVFXSortingLayerOrder : order;
  if (CharacterCommonVFX* effects = commonVFX.Get()) effects->SetVFXLayerOrder(effectOrder, 1);
  m_OnLayerChange.Raise(effectOrder);
}

void CharacterUnitBase::PlayCommonVfx(CommonVFX kind) {
  // Uses the layer and order last set, so an effect follows a unit that was lifted to another
  // layer.
  if (CharacterCommonVFX* effects = commonVFX.Get()) effects->PlayVFX(kind, 0, _sortLayer, _sortOrder, 1);
}

void CharacterUnitBase::PlayTriggerVfx() {
  PlayCommonVfx(CommonVFX::Trigger);
}

void CharacterUnitBase::ResetSortLayer(bool unLock) {
  // Has to come before the test, so that a call with true resets a locked unit as well. With false
  // a locked unit keeps its layer and order.
  if (unLock) sortLayerLock = false;
  if (sortLayerLock) return;
  SetSortLayer(LayerIds(gameSystem()).BattleView, true);
  SetSortOrder(_oriSortLayerOrder, true);
}

// The first-generation bar is refreshed only while it is shown; the second-generation displays listen on the
// update actions.
void CharacterUnitBase::HpUIUpdate(bool animate) {
  if (CharacterUnitHPBar* bar = CharacterUnitHPBar::Shown(charUnitHpBar)) bar->HpUIUpdate(animate);
  OnHPUIUpdateAction.Raise();
}
void CharacterUnitBase::HPMaxUpdate(bool animate) {
  if (CharacterUnitHPBar* bar = CharacterUnitHPBar::Shown(charUnitHpBar)) bar->HPMaxUpdate(animate);
  OnHPMaxUpdateAction.Raise();
}
void CharacterUnitBase::ArmorUIUpdate(bool animate) {
  if (CharacterUnitHPBar* bar = CharacterUnitHPBar::Shown(charUnitHpBar)) bar->ArmorUIUpdate(animate);
  OnArmorUIUpdateAction.Raise();
}

void CharacterUnitBase::SetCharHUDDisplay(bool isShow, float delay) {
  StartRoutine(CO_HideChar(isShow, delay));
}

engine::Routine CharacterUnitBase::CO_HideChar(bool isShow, float delay) {
  // A delay of zero or less starts the fade in the same step.
  if (delay > 0) co_await engine::Seconds{delay};
  const float target = isShow ? 1.0f : 0.0f;
  float elapsed = 0;
  while (elapsed < 0.5f) {
    float t = std::clamp(elapsed / 0.5f, 0.0f, 1.0f);
    // Each step covers a share of the distance still left, so the fade speeds up as `t` grows:
    // alpha 0.8 heading for 0 at `t` 0.25 becomes 0.6. The group is fetched again on every frame
    // because it may vanish between two of them.
    if (engine::ui::CanvasGroup* group = HUDCanvasGP.Get()) group->alpha = group->alpha + (target - group->alpha) * t;
    co_await engine::NextFrame{};
    elapsed += static_cast<float>(engine::World::Main().DeltaTime());
  }
  // The loop ends without a step at `t` 1, so the exact target is set here.
  if (engine::ui::CanvasGroup* group = HUDCanvasGP.Get()) group->alpha = target;
}

// A tint waits in real time: it keeps its pace at double speed.
void CharacterUnitBase::SetCharSpineColor(engine::Color colour, float delay, float duration) {
  // Tested when the tint is requested, not again when the delay is over.
  if (IsDead()) return;
  engine::Scheduler::Main().Delay(this, delay, [this, colour, duration] { SetCharacterColor(colour, duration); }, true);
}

// The material's colour moves to the tint; on every step its alpha is held at the one the fades head for.
void CharacterUnitBase::SetCharacterColor(engine::Color colour, float duration) {
  // A negative duration applies the tint at once. Listeners then get the colour with its own
  // alpha, while `curColor` keeps the alpha it had.
  if (duration < 0) {
    curColor = engine::Color{colour.r, colour.g, colour.b, curColor.a};
    spineAlpha = colour.a;
    m_OnAlphaChanges.Raise(colour);
    return;
  }
  engine::Tweens::To(
      this, [this] { return SpineColor(); },
      [this](engine::Color value) {
        // Takes only red, green and blue from the tint, so the alpha that SetCharSpineAlpha chose
        // stays in force: a figure faded to 0 is tinted without reappearing.
        curColor = engine::Color{value.r, value.g, value.b, curColor.a};
        spineAlpha = curColor.a;
        m_OnAlphaChanges.Raise(SpineColor());
      },
      colour, duration);
}

void CharacterUnitBase::ShowSpine() {
  // Switches the node on and leaves the alpha alone, so a figure faded to 0 needs
  // SetCharSpineAlpha as well.
  if (engine::SkeletonAnimation* skeleton = charSpine.Get()) skeleton->node().SetActive(true);
}

// The display fades on its own routine; the material's colour moves to `curColor` over the duration, its red,
// green and blue held at `curColor`'s on every step. The figure has one material, so `onComplete` runs once.
void CharacterUnitBase::SetCharSpineAlpha(bool isShow, float delay, float duration, float setAlpha,
                                          std::function<void()> onComplete) {
  // The delay goes to the display alone; the tween for the figure below is started without one.
  SetCharHUDDisplay(isShow, delay);
  // An alpha of 0 or more overrides `isShow` for the figure but not for the display: false with
  // 0.4 fades the display out and leaves the figure at 0.4. A negative value means 1 when showing
  // and 0 when hiding.
  curColor.a = setAlpha >= 0 ? setAlpha : (isShow ? 1.0f : 0.0f);
  _spineFade = engine::Tweens::To(
      this, [this] { return SpineColor(); },
      [this](engine::Color value) {
        spineAlpha = value.a;
        m_OnAlphaChanges.Raise(SpineColor());
      },
      curColor, duration);
  if (onComplete) _spineFade->OnComplete(std::move(onComplete));
}

DEFINE_DESCRIPTION(CharacterUnitBase)
DEFINE_DESCRIPTION(CharacterUnit)
