#include "screens/missions/Mission_EnemyInfo_PopupView_V2.h"

#include "core/helpers/ExString.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/base/Format.h"
#include "platform/localization/LocalizedText.h"
#include "platform/scene/Node.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonAssets.h"
#include "platform/skeleton/SkeletonFigure.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Panel.h"
#include "platform/ui/widgets/Button.h"
#include "rules/general/DebugUtils.h"
#include "rules/general/GameCommonEnumUtil.h"
#include "rules/general/GameState.h"
#include "screens/ScreenArt.h"
#include "screens/dungeon/DungeonArt.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewSamples.h"
#include "views/framework/ViewServices.h"

namespace {
VIEW_SAMPLE(Mission_EnemyInfo_PopupView_V2, ViewIdentifier::Mission_EnemyInfo_PopupView_V2,
            [] { return ViewData(Mission_EnemyInfo_PopupView_V2::Mission_EnemyInfo_PopupView_V2_Data{"Char_36"}); })
}  // namespace

engine::Task<void> Mission_EnemyInfo_PopupView_V2::SetupAsync(ViewData obj) {
  if (btnBackgroundClose) btnBackgroundClose->clicked.Add(this, [this] { BackButtonClick(); });
  const auto* data = std::any_cast<Mission_EnemyInfo_PopupView_V2_Data>(&obj);
  // The stage information popup hands over the bare character id.
  Mission_EnemyInfo_PopupView_V2_Data fromId;
  if (const auto* id = std::any_cast<std::string>(&obj); !data && id && !id->empty()) {
    fromId.characterId = *id;
    data = &fromId;
  }
  // No character to show: an empty id would look up the texts of no one.
  if (!data || data->characterId.empty()) {
    DebugUtils::Log("Mission_EnemyInfo_PopupView_V2_Data cant be null.");
    BackButtonClick();
    co_return;
  }
  _characterId = data->characterId;
  if (i2LocCharacterName) i2LocCharacterName->SetTerm(engine::Format("Character/{0}", _characterId));
  if (i2LocCharacterDesc) {
    i2LocCharacterDesc->SetTerm(engine::Format("EnemyFile/Char_{0}_Desc", ExString::GetCharNumID(_characterId)));
  }
  // A character the tables lack keeps its texts, with no break bar, figure or portrait.
  const auto& characters = GameState::CurrentPool().StaticCharacters();
  auto found = characters.find(_characterId);
  const bool known = found != characters.end() && found->second;
  if (tenacityRow) {
    size_t index = 0;
    for (const auto& chip : tenacityRow->Children()) {
      const bool shown = known && index < found->second->tenacityColors.size();
      chip->SetActive(shown);
      if (auto* panel = shown ? chip->GetComponent<engine::ui::Panel>() : nullptr) {
        panel->color = GameCommonEnumUtil::GetFroceColor(found->second->tenacityColors[index]);
      }
      ++index;
    }
  }
  std::shared_ptr<const engine::SkeletonData> skeleton;
  if (known) {
    const std::string address = DungeonArt::BattleFigure(_characterId);
    if (!address.empty()) {
      skeleton = engine::SkeletonAnimation::GetDataLoader() ? engine::SkeletonAnimation::GetDataLoader()(address)
                                                            : engine::LoadSkeletonAsset(address);
    }
  }
  if (skeleton && sgEnemySpine) {
    sgEnemySpine->SetSkeletonData(skeleton);
    FitFigure();
    sgEnemySpine->GetNode()->SetActive(true);
    if (sgEnemySpine->HasAnimation(idleAnimationName)) sgEnemySpine->SetAnimation(idleAnimationName, true);
    if (imgCharacter) imgCharacter->GetNode()->SetActive(false);
    co_return;
  }
  if (sgEnemySpine) sgEnemySpine->GetNode()->SetActive(false);
  if (!imgCharacter) co_return;
  const std::string portrait = known ? ScreenArt::CharacterPortrait(_characterId, "0") : "";
  imgCharacter->GetNode()->SetActive(!portrait.empty());
  if (!portrait.empty()) imgCharacter->sprite = portrait;
}

// The figure stands on its line at the authored scale, smaller when what it draws would pass the picture's
// top or sides, and centred on what it draws: a giant boss shows whole, head, wings and weapon included, and
// a small enemy keeps its size.
void Mission_EnemyInfo_PopupView_V2::FitFigure() {
  const engine::SkeletonData* data = sgEnemySpine->Data();
  auto* figure = sgEnemySpine->GetNode()->GetComponent<engine::ui::RectTransform>();
  auto* picture = figure ? figure->GetNode()->Parent()->GetComponent<engine::ui::RectTransform>() : nullptr;
  if (!data || !picture) return;
  // The extent of the first idle pose in figure units, y up from the feet.
  std::vector<engine::PartPose> pose = data->SetupPose();
  if (const engine::SkeletonClip* idle = data->FindAnimation(idleAnimationName)) data->Evaluate(*idle, 0, pose);
  float top = 0, left = 0, right = 0;
  for (const auto& part : engine::BuildSkeletonMeshes(data, pose, {}, engine::Affine2{})) {
    for (const auto& vertex : part.mesh.vertices) {
      top = std::max(top, -vertex.position.y);
      left = std::min(left, vertex.position.x);
      right = std::max(right, vertex.position.x);
    }
  }
  figure->Sync();
  const engine::ui::UiRect area = picture->Rect();
  const engine::Vector2 feet(figure->GetNode()->localPosition);
  float scale = sgEnemySpine->pixelsPerUnit;
  if (const float room = area.Max().y - feet.y - figureHeadroom; top > 0 && room > 0) {
    scale = std::min(scale, room / top);
  }
  if (const float room = area.Width() - 2 * figureHeadroom; right > left && room > 0) {
    scale = std::min(scale, room / (right - left));
  }
  sgEnemySpine->pixelsPerUnit = scale;
  const engine::Vector2 at = figure->AnchoredPosition();
  figure->SetAnchoredPosition({at.x + area.Center().x - feet.x - (left + right) * 0.5f * scale, at.y});
}

void Mission_EnemyInfo_PopupView_V2::BackButtonClick() {
  ViewServices::Main().Play(UiSound::Click);
  ViewController::ClosePopupView(ViewIdentifier::Mission_EnemyInfo_PopupView_V2);
  View::BackButtonClick();
}

DEFINE_DESCRIPTION(Mission_EnemyInfo_PopupView_V2)
