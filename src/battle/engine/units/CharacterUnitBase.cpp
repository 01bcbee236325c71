#include "battle/engine/units/CharacterUnitBase.h"

#include <fmt/format.h>

#include "battle/engine/director/BattleAssets.h"
#include "battle/engine/director/BattleManager.h"
#include "battle/engine/events/GameEventSystem.h"
#include "battle/engine/side/TeamController.h"
#include "battle/engine/skill/QvActiveSkill.h"
#include "core/character/CharacterData.h"
#include "platform/base/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/time/Calendar.h"
#include "platform/time/Clock.h"

namespace {
using PC = Ulmar::Korvex::PlayfabConstants;

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

// A skill slot named by the data: a name in any letter case, or a number. Throws when it is neither.
PC::SkillType ParseSkillType(const std::string& text) {
  const auto& info = DescribeEnum(static_cast<PC::SkillType*>(nullptr));
  const auto value = info.Parse(text);
  if (!value) throw std::invalid_argument("no skill slot is named " + text);
  return static_cast<PC::SkillType>(*value);
}
}  // namespace

CharacterUnitBase::CharacterUnitBase() = default;
CharacterUnitBase::~CharacterUnitBase() = default;

BattleManager* CharacterUnitBase::gameSystem() const {
  return BattleManager::instance();
}

GameEventSystem* CharacterUnitBase::bus() const {
  BattleManager* director = BattleManager::instance();
  return director ? director->gameEvent.Get() : nullptr;
}

engine::Task<> CharacterUnitBase::CharacterUnitSetup(TeamController* team,
                                                     std::shared_ptr<Data::CharacterBaseData> data, int teamPos) {
  BattleManager* director = gameSystem();
  const bool enemySide = team && team->isOpposite;
  const auto civil = engine::TimeZone::Device().ToCivil(engine::WallClock::NowSeconds());
  characterBattleId = fmt::format("{}_{}_{}:{:02}:{:02}_{}_{}", enemySide ? "Enemy" : "Player",
                                  director ? director->currentWaveIndex : -1, civil.hour, civil.minute, civil.second,
                                  teamPos, data->staticID());
  charData = data;
  _team = team;
  duty = data->GetDuty();
  if (!enemySide) {
    std::shared_ptr<CharacterMythos> held = data->GetMythos();
    equippedMythos = held ? held : std::make_shared<CharacterMythos>();
  }
  _maxSoulValue = data->staticData->initialStats.maxSoulSkillValue;

  if (auto playerData = std::dynamic_pointer_cast<Data::CharacterData>(data)) {
    std::unique_ptr<std::vector<std::string>> gearIds = team ? team->GetPosGear(teamPos) : nullptr;
    equippedGear.SetUpCharacterEquippedGear(playerData, this, gearIds.get());
    if (data->IsOwnChar && data->playerCharData && !data->equipedMythosId().empty() &&
        data->equipedMythosId().find_first_not_of(" \t") != std::string::npos) {
      equippedMythos->EquipMythos(data->equipedMythosId());
    }
  }

  _armorMaximun = GetHpMax();
  _currentHP = _armorMaximun;
  SetArmor(0, false);
  HPMaxUpdate(true);
  HpUIUpdate(false);

  // The skills: every template is made and filed first, then all are bound, active skills first.
  for (const std::string& skillId : data->GetSkillIDs()) {
    const std::vector<std::string> parts = Split(skillId, '_');
    if (parts.size() != 3) {
      engine::Log::Debug("skill id skipped: " + skillId, Path());
      continue;
    }
    const PC::SkillType slot = ParseSkillType(parts[2]);
    engine::Node* made = BattleAssets::Skill()(GetNode(), BattleAssets::CharacterSkillKey(FormattedID(), slot));
    if (!made) continue;
    std::string name = made->Name();
    if (const auto clone = name.find("(Clone)"); clone != std::string::npos) name.erase(clone, 7);
    if (auto* active = made->GetComponent<QvActiveSkill>()) {
      AddActiveSkill(slot, active);
    } else if (auto* passive = made->GetComponent<QvPassiveSkill>()) {
      made->SetName(name);
      AddPassiveSkill(slot, passive);
    }
  }
  SkillListSetup();

  SetCharacterTeamPos(teamPos);
  for (StatusType type : {StatusType::Buff, StatusType::Debuff, StatusType::Neutral}) {
    qvStatus.try_emplace(type).first->second.reserve(16);
  }
  if (GameEventSystem* events = bus()) events->OnCharacterInitAfter(this);
  RegisterEvent();
  co_return;
}

engine::Task<> CharacterUnit::CharacterUnitSetup(TeamController* team, std::shared_ptr<Data::CharacterBaseData> data,
                                                 int teamPos) {
  co_await CharacterUnitBase::CharacterUnitSetup(team, data, teamPos);
  SetCenterPoint(true);
}

void CharacterUnitBase::AddActiveSkill(SkillType type, QvActiveSkill* skill) {
  if (activeSkills.contains(type)) throw std::logic_error("a second skill for one slot: " + EnumText(type));
  activeSkills.try_emplace(type, engine::Ref<QvActiveSkill>(skill));
  if (BattleManager* director = gameSystem()) director->PinForBattle(skill);
}

void CharacterUnitBase::AddPassiveSkill(SkillType type, QvPassiveSkill* skill) {
  if (passiveSkills.contains(type)) throw std::logic_error("a second skill for one slot: " + EnumText(type));
  passiveSkills.try_emplace(type, engine::Ref<QvPassiveSkill>(skill));
  if (BattleManager* director = gameSystem()) director->PinForBattle(skill);
}

void CharacterUnitBase::SkillListSetup() {
  auto bind = [this](SkillType slot, QvSkill* skill) {
    if (!skill) return;
    const std::string skillId = "char_" + FormattedID() + "_" + EnumText(slot);
    int level = 1;
    if (charData) {
      if (auto* record = charData->GetSkill(skillId)) level = record->lv;
    }
    skill->SkillSetup(this, skillId, level);
  };
  for (auto& [slot, skill] : activeSkills) bind(slot, skill.Get());
  for (auto& [slot, skill] : passiveSkills) bind(slot, skill.Get());
}

QvActiveSkill* CharacterUnitBase::GetActiveSkill(SkillType type) const {
  const auto* found = activeSkills.Find(type);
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
std::string CharacterUnitBase::FormattedID() const {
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
  return side && !side->isOpposite;
}

void CharacterUnitBase::SetCharacterTeamPos(int slot) {
  teamPos = slot;
  _oriSortLayerOrder = TeamPosToSortOrder(slot);
  ResetSortLayer(false);
}

void CharacterUnitBase::SetCenterPoint(bool setPos) {
  if (NumberID() == 0) return;
  if (setPos && !IsSelfTeam()) _hudAlpha = 1;
  if (!IsSelfTeam()) curColor.a = 1;
}

void CharacterUnitBase::SetCharacterState() {
  _armorMaximun = GetHpMax();
  _currentHP = _armorMaximun;
  SetArmor(0, false);
}

void CharacterUnitBase::SetCurrentActiveSkill(QvActiveSkill* skill) {
  curActiveSkill = skill;
}

void CharacterUnitBase::RegisterEvent() {
  if (GameEventSystem* events = bus()) events->RegisterEvent(static_cast<ISkillEnd*>(this));
}

void CharacterUnitBase::UnregisterEvent() {
  if (GameEventSystem* events = bus()) events->UnregisterEvent(static_cast<ISkillEnd*>(this));
}

void CharacterUnitBase::OnDestroy() {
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
  static std::vector<QvDamageDataPtr> none;
  BattleManager* director = gameSystem();
  return director ? director->battleRecord : none;
}

// Sorting and presentation.

void CharacterUnitBase::SetSortLayer(int layerID, bool) {
  if (sortLayerLock) return;
  _sortLayer = layerID;
}

void CharacterUnitBase::SetSortOrder(int order, bool) {
  if (sortLayerLock) return;
  _sortOrder = order;
  m_OnLayerChange.Raise(order);
}

void CharacterUnitBase::ResetSortLayer(bool unLock) {
  if (unLock) sortLayerLock = false;
  if (sortLayerLock) return;
  SetSortLayer(static_cast<int>(BattleViewEnum::BattleLayerEnum::BattleView), true);
  SetSortOrder(_oriSortLayerOrder, true);
}

void CharacterUnitBase::HpUIUpdate(bool) {
  OnHPUIUpdateAction.Raise();
}
void CharacterUnitBase::HPMaxUpdate(bool) {
  OnHPMaxUpdateAction.Raise();
}
void CharacterUnitBase::ArmorUIUpdate(bool) {
  OnArmorUIUpdateAction.Raise();
}

void CharacterUnitBase::SetCharHUDDisplay(bool isShow, float delay) {
  StartRoutine(HudFade(isShow, delay));
}

engine::Routine CharacterUnitBase::HudFade(bool isShow, float delay) {
  if (delay > 0) co_await engine::Seconds{delay};
  const float target = isShow ? 1.0f : 0.0f;
  float elapsed = 0;
  while (elapsed < 0.5f) {
    float t = std::clamp(elapsed / 0.5f, 0.0f, 1.0f);
    _hudAlpha = _hudAlpha + (target - _hudAlpha) * t;
    co_await engine::NextFrame{};
    elapsed += static_cast<float>(engine::World::Main().DeltaTime());
  }
  _hudAlpha = target;
}

void CharacterUnitBase::SetCharSpineAlpha(bool isShow, float delay, float duration, float setAlpha,
                                          std::function<void()> onComplete) {
  SetCharHUDDisplay(isShow, delay);
  curColor.a = setAlpha >= 0 ? setAlpha : (isShow ? 1.0f : 0.0f);
  if (!onComplete) return;
  // The skeleton's fade: its one material reaches the colour after the duration.
  if (duration <= 0) {
    onComplete();
  } else {
    engine::Scheduler::Main().Delay(this, duration, std::move(onComplete));
  }
}
