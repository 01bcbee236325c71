/*
 * Shows characters in two ways: as cells of a recycled grid and as a single animated card. The
 * grid and its cells share a TeamCharacterContext, through which the grid hands cells the click
 * callback and keeps the selected index. A cell redraws itself from whichever list entry it is
 * given. The card is filled by SetUp, which replaces the figure and then plays the entrance;
 * DoAnimation replays that entrance for the same character. Tweens are keyed by the image or label
 * they drive, so each is killed before a new one starts on it.
 */
#include "screens/team/widgets/TeamCharacter.h"

#include <cmath>

#include "core/character/CharacterData.h"
#include "core/helpers/ExString.h"
#include "core/player/PlayfabPlayer.h"
#include "platform/assets/Assets.h"
#include "platform/scene/Node.h"
#include "platform/skeleton/SkeletonAssets.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/tween/Tween.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/ScrollArea.h"
#include "rules/general/Common.h"
#include "rules/general/GameState.h"
#include "views/widgets/ButtonEx.h"
#include "views/widgets/NumberTextAnimation.h"

namespace {
// The first generation's figure of a character, by its number.
std::string FigureResource(const Data::CharacterData& character) {
  // The number is written without padding, so 12 gives "CharSpine_H12".
  return "CharSpine_H" + std::to_string(character.characterNumID);
}
}  // namespace

// ---- Grid -----------------------------------------------------------------------------------------------------

void TeamCharacterGridView::SetupCellTemplate() {
  // The prototype is only the pattern for cells, so it is hidden and does not show as a cell
  // itself.
  if (cellPrototype) cellPrototype->SetActive(false);
}

// The count per line is rounded down and never falls below one. A width of 700 with cells 160 wide
// gives 4.375, so 4 per line; a width of 100 gives 0, raised to 1. A cell width of zero or less
// leaves perLine as it was, which also avoids dividing by zero.
void TeamCharacterGridView::Initialize() {
  SetupCellTemplate();
  auto* rect = GetNode()->GetComponent<engine::ui::RectTransform>();
  if (rect && cellSize.x > 0) perLine = std::max(1, static_cast<int>(std::floor(rect->Rect().Width() / cellSize.x)));
}

// Sets the gap along one axis only: index 0 (x) for a horizontal list, index 1 (y) otherwise. It
// redraws through RefreshCells directly, so RefreshCount does not rise.
void TeamCharacterGridView::UpdateSpacing(int rowSpacing) {
  spacing[horizontalList ? 0 : 1] = static_cast<float>(rowSpacing);
  RefreshCells();
}

// Choosing the index already selected does nothing, so repeated calls cost no redraw. The context
// starts at -1, so a first selection of 0 still refreshes.
void TeamCharacterGridView::UpdateSelection(int index) {
  auto& context = Context<TeamCharacterContext>();
  if (context.SelectedIndex == index) return;
  context.SelectedIndex = index;
  RefreshGridView();
}

// The callback lives in the shared context and cells look it up at the moment of a click. It can
// therefore be set after the cells exist, and a later call replaces the earlier callback.
void TeamCharacterGridView::OnCellClicked(std::function<void(int, TeamCharacterScrollCell*)> callback) {
  Context<TeamCharacterContext>().OnCellClicked = std::move(callback);
}

// Selects before moving, so the highlight changes at once and not when the scroll ends. The base
// call must stay qualified, because this class's method of the same name hides the list's own.
void TeamCharacterGridView::ScrollTo(int index, float duration, engine::Ease easing) {
  UpdateSelection(index);
  RecycledList::ScrollTo(index, duration, easing, 0);
}

void TeamCharacterGridView::JumpTo(int index) {
  UpdateSelection(index);
  RecycledList::JumpTo(index, 0);
}

// Counts the redraws made through this method, which RefreshCount reports.
void TeamCharacterGridView::RefreshGridView() {
  ++refreshes_;
  RefreshCells();
}

// ---- Cell -----------------------------------------------------------------------------------------------------

namespace {
// Shows or hides by scale, so the node stays active while hidden. Marks that are not assigned are
// skipped.
void Mark(const engine::Ref<engine::Node>& mark, bool shown) {
  if (mark) mark->localScale = shown ? engine::Vector3{1, 1, 1} : engine::Vector3{0, 0, 0};
}
}  // namespace

void TeamCharacterScrollCell::Initialize() {
  if (!_button) return;
  // Index() is read when the click happens, not when the handler is added, so a recycled cell
  // reports the entry it shows now.
  _button->clicked.Add(this, [this] {
    auto& context = Context<TeamCharacterContext>();
    if (context.OnCellClicked) context.OnCellClicked(Index(), this);
  });
}

void TeamCharacterScrollCell::UpdateContent(int index) {
  UpdateContent(&View()->Item<TeamCharacterItemData>(index));
}

// A recycled cell that last showed a disabled entry is set back for one that is not, or it would stay greyed
// and untouchable.
void TeamCharacterScrollCell::UpdateContent(const TeamCharacterItemData* entry) {
  // Kept as a plain pointer that the cell does not own; the entry has to outlive its time in this
  // cell.
  teamCharacterItemData = entry;
  if (!entry) {
    // Without an entry only the empty mark shows, and the button and texts are not touched.
    Mark(_emptyObjTF, true);
    for (const auto* mark : {&_normalObjTF, &_deployedObjTF, &_forceDeployedObjTF, &_disableObjTF}) Mark(*mark, false);
    return;
  }
  Mark(_emptyObjTF, false);
  Mark(_normalObjTF, true);
  if (_charImg) _charImg->SetSprite(entry->unitImg);
  if (_colorImg) _colorImg->SetSprite(entry->colorImg);
  if (_charNameText && entry->charData) _charNameText->SetText(entry->charData->characterName());
  if (_charLvText && entry->charData) _charLvText->SetText(std::to_string(entry->charData->GetLevel()));
  // Being disabled wins over the deployment marks: both are hidden and only the disabled mark is
  // left beside the normal one.
  if (entry->disable) {
    if (_button) _button->interactable = false;
    Mark(_disableObjTF, true);
    Mark(_deployedObjTF, false);
    Mark(_forceDeployedObjTF, false);
  } else {
    if (_button) _button->interactable = true;
    Mark(_disableObjTF, false);
  }
}

void TeamCharacterScrollCell::UpdatePosition(float) {
  GetNode()->localPosition.x += 1;
}

// ---- Card -----------------------------------------------------------------------------------------------------

std::vector<engine::ui::Image*> TeamCharacter::Stars() {
  // Unset references are dropped and the rest close up, so positions here can differ from those in
  // the list. With the second of three unset, the third comes back at position 1.
  std::vector<engine::ui::Image*> stars;
  for (const auto& star : _charRarityImgList) {
    if (star) stars.push_back(star.Get());
  }
  return stars;
}

void TeamCharacter::SetUp(std::shared_ptr<Data::CharacterData> character) {
  charData = std::move(character);
  const engine::Vector3 zero{0, 0, 0}, one{1, 1, 1};
  // A null character empties the card: picture, plate and content shrink to zero, the figure is
  // destroyed, and the level and star tweens stop. It returns before the code below reads
  // charData.
  if (!charData) {
    for (engine::Node* node :
         {_charImg ? _charImg->GetNode() : nullptr, _colorImg ? _colorImg->GetNode() : nullptr, _charContentTF.Get()}) {
      if (node) node->localScale = zero;
    }
    if (_charSpine) _charSpine->GetNode()->Destroy();
    _charSpine = nullptr;
    if (_lvNumAnim) engine::Tweens::Kill(_lvNumAnim.Get());
    for (engine::ui::Image* star : Stars()) engine::Tweens::Kill(star);
    return;
  }
  // Scales are set again each time because an earlier null character may have left them at zero.
  if (_charImg) _charImg->GetNode()->localScale = {kPortraitScale, kPortraitScale, 1};
  if (_colorImg) _colorImg->GetNode()->localScale = one;
  if (_charContentTF) _charContentTF->localScale = one;
  // The build's own portrait, by the character's number id.
  if (_charImg) _charImg->sprite = "CharPortrait2/CharPortrait_" + ExString::GetCharNumID(charData->staticID());
  if (_charNameText) _charNameText->SetText(charData->characterName());
  if (_colorImg) _colorImg->color = Common::GetColor(charData->ForceColor());

  // The former figure goes first, or a second SetUp would stack two under the same root. If no
  // skeleton loads, the card simply has no figure and _charSpine stays null.
  if (_charSpine) _charSpine->GetNode()->Destroy();
  _charSpine = nullptr;
  if (_spineRoot) {
    if (auto skeleton = engine::LoadSkeletonAsset(FigureResource(*charData))) {
      engine::Node* figure = _spineRoot->AddChild("Figure");
      figure->AddComponent<engine::ui::RectTransform>();
      auto* graphic = figure->AddComponent<engine::SkeletonGraphic>();
      // The figure is decoration and must not take touches meant for the controls.
      graphic->raycastTarget = false;
      figure->localScale = {1.08f, 1.08f, 1};
      // The pose and the animation act on the skeleton given here, so this comes before both.
      graphic->SetSkeletonData(skeleton);
      graphic->SetToSetupPose();
      graphic->SetAnimation("idle", true);
      _charSpine = graphic;
    }
  }
  PlayEntrance();
}

void TeamCharacter::DoAnimation() {
  // PlayEntrance reads charData without checking it, so an empty card has to stop here.
  if (!charData) return;
  PlayEntrance();
}

void TeamCharacter::PlayEntrance() {
  if (_charImg) {
    engine::ui::Image* portrait = _charImg.Get();
    // Ends an entrance still under way, so two tweens do not write the same alpha and fill.
    engine::Tweens::Kill(portrait);
    portrait->color = {1, 1, 1, 0};
    portrait->fillAmount = 0;
    engine::Tweens::To(portrait, 0.0f, 1.0f, kFadeSeconds, [portrait](float t) {
      portrait->color.a = t;
      portrait->fillAmount = t;
    });
  }
  if (_charNameText) {
    engine::ui::Label* name = _charNameText.Get();
    engine::Tweens::Kill(name);
    name->color = {1, 1, 1, 0};
    engine::Tweens::To(name, 0.0f, 1.0f, kFadeSeconds, [name](float t) { name->color.a = t; });
  }
  if (_lvNumAnim) {
    // Puts the number back to zero first, so the count runs up from 0 and not from the last
    // character's level.
    _lvNumAnim->ForceSetNum(0, "0", 0);
    _lvNumAnim->SetNum(static_cast<float>(charData->GetLevel()), "0");
  }
  // Stars below this count light up and the rest are hidden. With a value of 3 and five stars,
  // indexes 0 to 2 start after 0, 0.05 and 0.1 seconds, while 3 and 4 get scale zero.
  const int lit = static_cast<int>(charData->originRarity());
  const auto stars = Stars();
  for (size_t i = 0; i < stars.size(); ++i) {
    engine::ui::Image* star = stars[i];
    // Comes before the test for unlit stars, so one that was blinking for the previous character
    // stops too.
    engine::Tweens::Kill(star);
    if (static_cast<int>(i) >= lit) {
      star->GetNode()->localScale = {0, 0, 0};
      continue;
    }
    star->GetNode()->localScale = {1, 1, 1};
    // Keeps the star invisible while it waits out its delay.
    star->color.a = 0;
    engine::Tweens::To(star, 0.0f, 1.0f, 0.1f, [star](float t) { star->color.a = t; })
        ->SetLoops(5)
        ->SetDelay(static_cast<float>(i) * 0.05f);
  }
}

DEFINE_DESCRIPTION(TeamCharacterGridView)
DEFINE_DESCRIPTION(TeamCharacterScrollCell)
DEFINE_DESCRIPTION(TeamCharacter)
