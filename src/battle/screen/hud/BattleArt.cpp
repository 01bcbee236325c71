/*
 * Turns ids into asset addresses and puts what lies there on interface images or skeleton figures.
 * A character id is reduced to a padded number, a replaceable lookup builds the address from it,
 * and an image is changed only once a sprite has been loaded. Where no picture is found, a sibling
 * figure can take over. The portrait helpers bind skeleton data to interface figures, one of them
 * waiting for its asset first.
 */
#include "battle/screen/hud/BattleArt.h"

#include <cctype>
#include <cstdio>

#include "app/assets/AssetManager.h"
#include "core/helpers/ExString.h"
#include "platform/assets/Assets.h"
#include "platform/scene/Node.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonAssets.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "screens/ScreenArt.h"

// Reads the first run of digits: "Char_7" gives "007", an id without digits gives "000", and 1234
// stays "1234" because the width of three is a minimum. The cast is needed because isdigit is
// undefined for negative char values.
std::string BattleArt::Number(const std::string& id) {
  size_t start = 0;
  while (start < id.size() && !std::isdigit(static_cast<unsigned char>(id[start]))) ++start;
  const int number = start < id.size() ? std::atoi(id.c_str() + start) : 0;
  char text[16];
  std::snprintf(text, sizeof(text), "%03d", number);
  return text;
}

namespace {
// Addresses follow the game's asset paths without their common front.
const std::string kRoot;
// Characters' pictures and figures stand together under one folder.
const std::string kCharacters = "art/characters/";
// For "Char_7" and "CharHUD" this gives art/characters/Character_007/Sprites/0/CharHUD_007.
std::string Sprites(const std::string& id, const std::string& kind) {
  const std::string number = BattleArt::Number(id);
  return kCharacters + "Character_" + number + "/Sprites/0/" + kind + "_" + number;
}
}  // namespace

// Like the lookups below, this is a local static built on the first call and returned by mutable
// reference, so assigning to the result changes the address for all later callers.
BattleArt::Address& BattleArt::ListCard() {
  static Address address = [](const std::string& id) { return Sprites(id, "CharList"); };
  return address;
}
BattleArt::Address& BattleArt::HudCard() {
  static Address address = [](const std::string& id) { return Sprites(id, "CharHUD"); };
  return address;
}
BattleArt::Address& BattleArt::HeadIcon() {
  static Address address = [](const std::string& id) { return Sprites(id, "CharHeadIcon"); };
  return address;
}
BattleArt::Address& BattleArt::Portrait() {
  static Address address = [](const std::string& id) { return Sprites(id, "CharFullBody"); };
  return address;
}
// The index goes into the address as given, without the padding that character ids get.
BattleArt::Address& BattleArt::Background() {
  static Address address = [](const std::string& index) { return kRoot + "Sprites/CharacterBG/CharacterBG_" + index; };
  return address;
}
BattleArt::Address& BattleArt::Figure() {
  static Address address = [](const std::string& id) {
    const std::string number = Number(id);
    return kCharacters + "Character_" + number + "/@SDSpine/char_" + number + "/char_" + number + "_SkeletonData";
  };
  return address;
}

engine::Sprite BattleArt::Load(const std::string& address) {
  if (address.empty() || !engine::Assets::Main().Mounted() || !engine::Assets::Main().Has(address)) return {};
  return engine::Assets::Main().LoadSprite(address);
}

bool BattleArt::Apply(engine::ui::Image* image, const std::string& address) {
  if (!image) return false;
  engine::Sprite sprite = Load(address);
  if (!sprite) return false;
  image->SetSprite(sprite, address);
  image->node().SetActive(true);
  return true;
}

bool BattleArt::ApplyFigure(engine::ui::Image* image, const std::string& characterId) {
  if (!image || !image->node().Parent()) return false;
  engine::Node* holder = image->node().Parent()->Find("Figure");
  auto* figure = holder ? holder->GetComponent<engine::SkeletonGraphic>() : nullptr;
  const auto& loader = engine::SkeletonAnimation::GetDataLoader();
  // The checks come before the first change, so a false result leaves both the image and the
  // figure as they were.
  if (!figure || !loader) return false;
  auto data = loader(Figure()(characterId));
  if (!data) return false;
  figure->SetSkeletonData(data);
  if (figure->HasAnimation("idle")) figure->SetAnimation("idle", true);
  holder->SetActive(true);
  image->node().SetActive(false);
  return true;
}

bool BattleArt::ApplyOrFigure(engine::ui::Image* image, const std::string& address, const std::string& characterId) {
  return Apply(image, address) || ApplyFigure(image, characterId);
}

engine::Task<engine::SkeletonGraphic*> QvSpineUtils::CreateCharacterPortraitSkeletonGraphic(std::string characterId,
                                                                                            engine::Node* parent) {
  engine::Node* holder = parent ? parent->AddChild(characterId) : nullptr;
  if (!holder) co_return nullptr;
  // The node can be destroyed while the asset is awaited, so this Ref is tested afterwards in
  // place of the raw pointer. The id is a by-value parameter for a like reason: a reference might
  // not outlive the suspension.
  engine::Ref<engine::Node> kept(holder);
  holder->AddComponent<engine::ui::RectTransform>();
  holder->localPosition = engine::Vector3(0, 0, 0);
  holder->localScale = engine::Vector3(1, 1, 1);
  AssetManager* assets = AssetManager::Instance();
  if (!assets || !co_await assets->GetCharacterPortraitSpine(characterId, "0")) co_return nullptr;
  auto data = engine::LoadSkeletonAsset(ScreenArt::PortraitSkeleton(characterId, "0"));
  if (!data || !kept) co_return nullptr;
  auto* graphic = kept->AddComponent<engine::SkeletonGraphic>();
  graphic->SetSkeletonData(std::move(data));
  graphic->ClearTracks();
  graphic->SetToSetupPose();
  co_return graphic;
}

void QvSpineUtils::SkeletonMaterialHandle(std::shared_ptr<const engine::SkeletonData> data,
                                          engine::SkeletonGraphic* graphic) {
  if (!graphic) return;
  // The tracks are cleared before the data is swapped, so none carries on with a clip of the
  // former skeleton.
  graphic->ClearTracks();
  graphic->SetSkeletonData(std::move(data));
  graphic->SetToSetupPose();
  for (const auto& child : graphic->node().Children()) {
    // Only the alpha drops to 0; the child nodes stay active.
    if (auto* picture = child->GetComponent<engine::ui::Image>()) picture->color = engine::Color{1, 1, 1, 0};
  }
}

std::string QvSpineUtils::ConvertCharacterIdToPortraitAnimationName(const std::string& characterId) {
  std::string number = ExString::GetCharNumID(characterId);
  // "7" gets 3 - 1 = 2 zeros and becomes "007". The size test also guards the subtraction, which
  // is unsigned and would wrap for a four-digit number.
  if (number.size() < 3) number.insert(0, 3 - number.size(), '0');
  return "char_" + number + "_SpinePortrait";
}
