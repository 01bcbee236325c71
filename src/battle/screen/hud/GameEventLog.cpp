/*
 * Shows battle events as a strip of cells that opens on demand, grows by one cell per event and
 * closes as a whole. AddEvent is the way in: on a closed strip it calls Active and makes the cell
 * in the callback, on an open one it makes the cell directly and dims the one before. isActive and
 * inAnimation guard opening and closing, and both change state after a fixed delay, not when an
 * animation reports its end. Deactive destroys the cells and empties the list, so the next opening
 * starts from none.
 */
#include "battle/screen/hud/GameEventLog.h"

#include "battle/engine/director/BattleManager.h"
#include "battle/engine/events/CharacterEventManager.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "platform/animation/Animator.h"
#include "platform/async/Scheduler.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/tween/Tween.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"

// ---- cell -------------------------------------------------------------------------------------------------

void GameEventLogCell::Setup(CharacterUnitBase*, const void*) {
  // The contents stay invisible until FadeIn has opened the cell to its full width.
  if (_canvasGroup) _canvasGroup->alpha = 0;
  if (_cardImg) _cardImg->node().SetActive(false);
  // A cell shows either a picture or a figure: without a sprite the image node is switched off and
  // the skeleton below is posed instead.
  if (_charImg) _charImg->node().SetActive(static_cast<bool>(_charImg->GetSprite()));
  if (_charImg && !_charImg->GetSprite() && skeleton) {
    // Tracks and pose are reset before the idle animation is set, so nothing of an earlier
    // animation stays in the still figure.
    skeleton->ClearTracks();
    skeleton->SetToSetupPose();
    if (skeleton->HasAnimation("idle")) skeleton->SetAnimation("idle", true);
    skeleton->timeScale = 0;  // it holds its first pose
    skeleton->node().localScale = engine::Vector3(1, 1, 1);
  }
  if (_skillNameText) _skillNameText->SetText("");
  FadeIn();
}

// Only the width is animated, from 0 to _width with the height kept, so the neighbours make room
// gradually. The contents do not fade; their alpha jumps to 1 at the end.
void GameEventLogCell::FadeIn() {
  engine::ui::RectTransform* rect = engine::ui::RectOf(&node());
  const float height = rect->SizeDelta().y;
  engine::Tweens::To(this, 0.0f, _width, 0.15f, [rect, height](float value) {
    rect->SetSizeDelta({value, height});
  })->OnComplete([this, rect, height] {
    rect->SetSizeDelta({_width, height});
    if (_canvasGroup) _canvasGroup->alpha = 1;
  });
}

void GameEventLogCell::SetDark() {
  auto darken = [this](engine::ui::Graphic* graphic, float seconds) {
    const engine::Color from = graphic->color;
    // Scales the present colour and keeps alpha, so the effect adds up: white goes to 0.4, and a
    // second call after that would take it to 0.16.
    const engine::Color to{from.r * 0.4f, from.g * 0.4f, from.b * 0.4f, from.a};
    engine::Ref<engine::ui::Graphic> ref(graphic);
    engine::Tweens::To(this, from, to, seconds, [ref](engine::Color value) {
      if (ref) ref->color = value;
    });
  };
  if (_skillNameText) darken(_skillNameText.Get(), 0.3f);
  std::vector<engine::ui::Image*> images;
  // Walks the whole tree below the cell, so nested images are dimmed as well. It is a
  // std::function because the lambda has to call itself.
  std::function<void(engine::Node&)> collect = [&](engine::Node& at) {
    if (auto* image = at.GetComponent<engine::ui::Image>()) images.push_back(image);
    for (const auto& child : at.Children()) collect(*child);
  };
  collect(node());
  for (engine::ui::Image* image : images) darken(image, 0.5f);
  if (skeleton) darken(skeleton.Get(), 0.5f);
  // The first tab that is visible, in this order, has the labels directly under it turned black;
  // the break then leaves the remaining tabs alone.
  for (const auto& tab : {_passiveTab, _activeTab, _hazardTab}) {
    if (!tab || !tab->ActiveInHierarchy()) continue;
    for (const auto& child : tab->Children()) {
      if (auto* label = child->GetComponent<engine::ui::Label>()) {
        engine::Ref<engine::ui::Label> ref(label);
        engine::Tweens::To(this, label->color, engine::Color{0, 0, 0, 1}, 0.5f, [ref](engine::Color value) {
          if (ref) ref->color = value;
        });
      }
    }
    break;
  }
}

// The figure takes the look of the fallen once the log closes.
void GameEventLogCell::SetDeadLook() {
  if (skeleton) skeleton->color = charDeadMat;
}

// ---- strip ------------------------------------------------------------------------------------------------

void GameEventLogGroup::Awake() {
  // Holds the animator still, so the opening does not play before Active sets the speed to 1.
  if (_animator) _animator->speed = 0;
}

// The callback's timing depends on the state: a disabled strip drops it, an open or moving one
// runs it at once, and a closed one runs it after the opening delay.
void GameEventLogGroup::Active(std::function<void()> callback) {
  if (disable) return;
  if (isActive || inAnimation) {
    if (callback) callback();
    return;
  }
  // Without an authored opening the strip simply appears.
  if (_animator && _animator->HasState("GameEventLogGroupStart")) {
    _animator->speed = 1;
    _animator->Play("GameEventLogGroupStart", -1, 0);
  } else if (_canvasGroup) {
    _canvasGroup->alpha = 1;
  }
  inAnimation = true;
  if (_cellRoot) {
    // Takes back the far left edge that CreateEventLgCell sets once a strip has filled up.
    engine::ui::RectTransform* rect = engine::ui::RectOf(_cellRoot.Get());
    rect->offsetMin = engine::Vector2{0, rect->OffsetMin().y};
  }
  if (_background) {
    engine::ui::RectTransform* rect = engine::ui::RectOf(&_background->node());
    rect->SetSizeDelta({rect->SizeDelta().x, width + 50});
  }
  width = engine::ui::RectOf(&node())->SizeDelta().x;
  engine::Scheduler::Main().Delay(this, 1.0, [this, callback] {
    // The state is set before the callback runs, so an event added from inside it finds the strip
    // open and gets its cell directly.
    isActive = true;
    inAnimation = false;
    if (_canvasGroup) _canvasGroup->blocksPointer = true;
    if (callback) callback();
  });
}

// Mirrors Active: a disabled strip drops the callback, and one that is closed or moving runs it at
// once.
void GameEventLogGroup::Deactive(std::function<void()> callback) {
  if (disable) return;
  if (!isActive || inAnimation) {
    if (callback) callback();
    return;
  }
  inAnimation = true;
  // The newest cell is the one AddEvent has not dimmed, since it dims a cell only when the next
  // arrives.
  if (!eventLogCells.empty() && eventLogCells.back()) eventLogCells.back()->SetDark();
  const bool authoredEnd = _animator && _animator->HasState("GameEventLogGroupEnd");
  if (authoredEnd) _animator->Play("GameEventLogGroupEnd", -1, 0);
  for (const auto& cell : eventLogCells) {
    if (cell) cell->SetDeadLook();
  }
  // The cells stay until the closing has had its time. authoredEnd is carried along so that alpha
  // is set by hand only when no closing animation does the hiding. The callback comes last and
  // finds an empty, closed strip that it may open again.
  engine::Scheduler::Main().Delay(this, 1.2, [this, callback, authoredEnd] {
    for (const auto& cell : eventLogCells) {
      if (cell) cell->node().Destroy();
    }
    eventLogCells.clear();
    isActive = inAnimation = false;
    if (_canvasGroup) {
      _canvasGroup->blocksPointer = false;
      if (!authoredEnd) _canvasGroup->alpha = 0;
    }
    if (_markerGroup) _markerGroup->localPosition.x = 0;
    if (callback) callback();
  });
}

void GameEventLogGroup::AddEvent(CharacterUnitBase* charUnit, const void* source) {
  if (disable) return;
  if (BattleManager* director = BattleManager::instance(); director && director->charEventManager) {
    director->charEventManager->SetStartCheckEventTime(0);
  }
  if (!isActive) {
    // The cell is made only after the opening delay, and the unit may be gone by then, so it is
    // kept as a reference and not as a bare pointer.
    engine::Ref<CharacterUnitBase> unit(charUnit);
    Active([this, unit, source] { CreateEventLgCell(unit.Get(), source); });
    return;
  }
  CreateEventLgCell(charUnit, source);
  // The new cell is last, so the one before it sits at size - 2: with three cells, index 1 is
  // dimmed and index 2 stays bright. A single cell has no predecessor.
  if (eventLogCells.size() >= 2 && eventLogCells[eventLogCells.size() - 2]) {
    eventLogCells[eventLogCells.size() - 2]->SetDark();
  }
}

void GameEventLogGroup::CreateEventLgCell(CharacterUnitBase* charUnit, const void* source) {
  auto found = engine::Template::Find(cellTemplate);
  if (!found || !_cellRoot) return;
  engine::Node* made = found->Instantiate(_cellRoot.Get());
  auto* cell = made->GetComponent<GameEventLogCell>();
  if (!cell) return;
  cell->Setup(charUnit, source);
  eventLogCells.emplace_back(cell);
  const float n = static_cast<float>(eventLogCells.size());
  engine::ui::RectTransform* root = engine::ui::RectOf(_cellRoot.Get());
  // Tests for room for one cell more than there are. With a strip of 1000 and cells of 200, three
  // cells need 800 and are centred; the fourth makes it 1000 and moves the left edge far out
  // instead.
  if (width <= _cellWidth * (n + 1)) {
    root->offsetMin = engine::Vector2{-10000, root->OffsetMin().y};
  } else {
    root->offsetMin = engine::Vector2{0, root->OffsetMin().y};
    const float full = width;
    const float cellWidth = _cellWidth;
    engine::Tweens::To(this, 0.0f, 1.0f, 0.15f, [root, full, cellWidth, n](float g) {
      // The right edge is pulled in by half of the free width. For the second cell of 200 in a
      // strip of 1000 it goes from -400, the place for one cell, to -300, the place for two, in
      // the same 0.15 in which the cell grows.
      root->offsetMax = engine::Vector2{(full - cellWidth * (g + n - 1)) * -0.5f, root->OffsetMax().y};
    })->OnComplete([root, full, cellWidth, n] {
      root->offsetMax = engine::Vector2{(full - cellWidth * n) * -0.5f, root->OffsetMax().y};
    });
  }
  if (_flashImage) {
    _flashImage->fillAmount = 0;
    // The previous flash ended with alpha 0, so full white has to be restored or the new one would
    // not be seen.
    _flashImage->color = engine::Color{1, 1, 1, 1};
    engine::Ref<GameEventLogCell> newest(cell);
    engine::Tweens::To(this, 0.0f, 1.0f, 0.15f, [this, newest](float fill) {
      if (_flashImage) _flashImage->fillAmount = fill;
      if (_markerGroup && newest) {
        // Read anew at each step because the cell is still moving while the strip makes room. The
        // marker follows it sideways only and keeps its own height.
        const engine::Vector3 at = newest->node().WorldPosition();
        engine::Vector3 marker = _markerGroup->WorldPosition();
        _markerGroup->SetWorldPosition({at.x, marker.y, 0});
      }
    })->OnComplete([this] {
      if (!_flashImage) return;
      engine::Ref<engine::ui::Image> flash = _flashImage;
      // Fading starts when the fill is complete, so the flash sweeps across and then vanishes, 0.3
      // in all.
      engine::Tweens::To(this, 1.0f, 0.0f, 0.15f, [flash](float alpha) {
        if (flash) flash->color.a = alpha;
      });
    });
  }
}

DEFINE_DESCRIPTION(GameEventLogCell)
DEFINE_DESCRIPTION(GameEventLogGroup)
