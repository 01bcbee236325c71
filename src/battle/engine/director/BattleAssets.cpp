/*
 * Gives the battle its units, skills, effects and figure data through replaceable functions, and
 * builds the asset keys they are asked for. Each accessor returns a reference to a stored
 * function, so callers invoke it or assign a new one through the same call. The default skill and
 * effect loaders are tasks that run the plain makers, so replacing a maker also changes what they
 * deliver. Beside this, it can assemble a unit or a director from bare components, without a
 * template.
 */
#include "battle/engine/director/BattleAssets.h"

#include "app/assets/AssetManager.h"
#include "battle/engine/director/BattleManager.h"
#include "battle/engine/director/BattleResourceManager.h"
#include "battle/engine/director/BattleRoundPreform.h"
#include "battle/engine/effects/VFXManager.h"
#include "battle/engine/events/CharacterEventManager.h"
#include "battle/engine/events/GameEventSystem.h"
#include "battle/engine/units/CharacterPointerHandle.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/engine/units/CharacterUnitHPBar.h"
#include "battle/screen/targeting/TargetLine.h"
#include "platform/reflect/Types.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/ui/core/Canvas.h"

engine::Node* BattleAssets::InstantiateUnitTemplate(engine::Node* parent, const std::string& templateAddress) {
  // An unknown address yields null and adds nothing to the parent.
  auto found = engine::Template::Find(templateAddress);
  return found ? found->Instantiate(parent) : nullptr;
}

engine::Node* BattleAssets::MakePlainUnit(engine::Node* parent, const std::string& templateAddress) {
  // The last path part names the type: "units/Foo" gives "Foo". Without a slash `rfind` returns
  // npos, and npos + 1 wraps to 0, so the whole address is the name.
  const std::string name = templateAddress.substr(templateAddress.rfind('/') + 1);
  const engine::TypeInfo* type = engine::FindType(name, &CharacterUnitBase::StaticType());
  // Checked before the child is added, so a failed lookup leaves no empty node under the parent.
  if (!type || !type->create) return nullptr;
  engine::Node* node = parent->AddChild(name + "(Clone)");
  auto* unit = static_cast<CharacterUnitBase*>(node->AddComponent(*type));
  // The parts every unit template carries and the set-up binds: touch input, target arrow, the first-generation
  // bar group with its bar.
  unit->pointerHandle = node->AddComponent<CharacterPointerHandle>();
  unit->targetLine = node->AddComponent<TargetLine>();
  engine::Node* bar = node->AddChild("HPBar");
  unit->hpBarHUD = bar->AddComponent<engine::ui::CanvasGroup>();
  bar->AddComponent<CharacterUnitHPBar>();
  return node;
}

BattleManager* BattleAssets::MakePlainDirector(engine::Node* root) {
  root->AddComponent<GameEventSystem>();
  root->AddComponent<CharacterEventManager>();
  root->AddComponent<VFXManager>();
  auto* resources = root->AddComponent<BattleResourceManager>();
  auto* director = root->AddComponent<BattleManager>();
  director->battleRoundPreform = root->AddComponent<BattleRoundPreform>();
  // The director is given the round and resource components that sit beside it on the root.
  director->battleResource = resources;
  return director;
}

namespace {
// The figure's data in the content, through the skeleton runtime (which parses it once and shares it).
engine::Task<std::shared_ptr<const engine::SkeletonData>> SkeletonInContent(std::string formattedId) {
  // With no data loader installed the task finishes with null.
  const auto& loader = engine::SkeletonAnimation::GetDataLoader();
  if (!loader) co_return nullptr;
  co_return loader(AssetManager::ContentAddress(BattleAssets::SkeletonDataKey(formattedId)));
}
}  // namespace

BattleAssets::UnitMaker& BattleAssets::Unit() {
  // A local static is built on first use, so code running during static initialisation can already
  // call or replace the maker.
  static UnitMaker maker = &MakePlainUnit;
  return maker;
}
BattleAssets::SkillMaker& BattleAssets::Skill() {
  static SkillMaker maker = [](engine::Node*, const std::string&) -> engine::Node* { return nullptr; };
  return maker;
}
engine::Task<engine::Node*> BattleAssets::MakeAtOnce(engine::Node* parent, SkillRequest request) {
  // The request is a by-value parameter, so the task owns its copy and does not depend on the
  // caller's. The maker is looked up when the task runs, not when the loader was installed.
  co_return Skill()(parent, request.Key());
}

engine::Task<engine::Node*> BattleAssets::MakeEffectAtOnce(engine::Node* parent, std::string path) {
  co_return Effect()(parent, path);
}

BattleAssets::EffectLoader& BattleAssets::LoadEffect() {
  static EffectLoader loader = &MakeEffectAtOnce;
  return loader;
}

BattleAssets::SkillLoader& BattleAssets::LoadSkill() {
  // A loader put here bypasses `Skill()` unless it calls it itself.
  static SkillLoader loader = &MakeAtOnce;
  return loader;
}
BattleAssets::SkeletonLoader& BattleAssets::LoadSkeleton() {
  static SkeletonLoader loader = &SkeletonInContent;
  return loader;
}
BattleAssets::EffectMaker& BattleAssets::Effect() {
  static EffectMaker maker = [](engine::Node*, const std::string&) -> engine::Node* { return nullptr; };
  return maker;
}
// Puts back the default of all six functions. This also drops a maker chained in by
// `InstallCharacterSkillTemplates`, which has to be installed again afterwards.
void BattleAssets::Reset() {
  Unit() = &MakePlainUnit;
  Skill() = [](engine::Node*, const std::string&) -> engine::Node* { return nullptr; };
  LoadSkill() = &MakeAtOnce;
  LoadSkeleton() = &SkeletonInContent;
  LoadEffect() = &MakeEffectAtOnce;
  Effect() = [](engine::Node*, const std::string&) -> engine::Node* { return nullptr; };
}

namespace {
// `CharacterSkillAddress` searches for its folder anywhere in a key, so this prefix does not
// hinder the match.
const char* kRoot = "Assets/+Project+/AssetsForAddressable/";
}

std::string BattleAssets::SkillRequest::Key() const {
  switch (kind) {
    case Kind::CharacterSkill:
      // For character "012" and name "Slot" the file is "char_012_Slot.prefab"; the mind passive
      // below takes the name as the whole file name, "Slot.prefab", in the same folder.
      return std::string(kRoot) + "Characters/Character_" + characterId + "/Skill/char_" + characterId + "_" + name +
             ".prefab";
    case Kind::MindPassive:
      return CharacterSkillKeyById(characterId, name);
    case Kind::CommonPotential:
      return CommonPotentialSkillKey(name);
    case Kind::Mythos:
      return MythosSkillKey(name);
    case Kind::Gear:
      return GearSkillKey(name);
  }
  return {};
}

std::string BattleAssets::CharacterSkillKey(const std::string& formattedId, SkillType slot) {
  // Must spell the same path as the character skill case of `Key`, so that a slot's key and a
  // request named after that slot reach one asset.
  return std::string(kRoot) + "Characters/Character_" + formattedId + "/Skill/char_" + formattedId + "_" +
         EnumText(slot) + ".prefab";
}
std::string BattleAssets::CharacterSkillKeyById(const std::string& formattedId, const std::string& skillId) {
  return std::string(kRoot) + "Characters/Character_" + formattedId + "/Skill/" + skillId + ".prefab";
}
std::string BattleAssets::CommonPotentialSkillKey(const std::string& skillId) {
  return std::string(kRoot) + "Skill/CommonPotentialSkill/" + skillId + ".prefab";
}
std::string BattleAssets::MythosSkillKey(const std::string& mythosId) {
  return std::string(kRoot) + "Skill/MythosSkill/" + mythosId + ".prefab";
}
std::string BattleAssets::SkeletonDataKey(const std::string& formattedId) {
  // The id appears three times: in the character folder, the figure's folder and the file name.
  // The ".asset" ending keeps such a key from being taken for a skill template.
  return std::string(kRoot) + "Characters/Character_" + formattedId + "/@SDSpine/char_" + formattedId + "/char_" +
         formattedId + "_SkeletonData.asset";
}
std::string BattleAssets::GearSkillKey(const std::string& gearSkillId) {
  return std::string(kRoot) + "Skill/GearSkill/" + gearSkillId + ".prefab";
}
