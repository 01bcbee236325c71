// The coloured resource counters of a battle: one value per force colour, 0 to 99. A change that would
// take a colour below 0 is refused whole. Each colour has an on-screen counter that shows the change and
// then the new value.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/constants/PlayfabConstants.h"
#include "platform/async/Routine.h"
#include "platform/reflect/OrderedMap.h"
#include "platform/scene/Component.h"

namespace engine {
class Animator;
namespace ui {
class Image;
class Label;
}  // namespace ui
}  // namespace engine

// One counter: the value it shows and, while a change plays, the change ("+3").
class BattleResource : public engine::Component {
 public:
  using ForceColor = Ulmar::Korvex::PlayfabConstants::ForceColor;

  void Setup(ForceColor colorType);
  // Shows a change toward `resValue`: `modifyValue` (added to the change still showing) or, when 0, the
  // distance from the shown value. The value itself is shown once the animation reaches its end state.
  void RenewResourceText(int32_t resValue, int32_t modifyValue);

  engine::Ref<engine::ui::Label> resourceText;
  engine::Ref<engine::ui::Label> modifyText;
  engine::Ref<engine::ui::Image> IconBg;
  int32_t totalValue = 0;

  DESCRIBE(BattleResource, engine::Component, resourceText, modifyText, IconBg)

 private:
  engine::Routine ShowValueAtActionEnd(int32_t resValue);
  void ShowValue(int32_t resValue);
  engine::Ref<engine::Animator> _animator;
  int32_t _addValueBuffer = 0;
  std::optional<engine::RoutineId> _showing;
};

class BattleResourceManager : public engine::Component {
 public:
  using ForceColor = Ulmar::Korvex::PlayfabConstants::ForceColor;

  void Setup();
  bool AddResource(const engine::OrderedMap<ForceColor, int32_t>& resources);
  bool AddResource(ForceColor colorType, int32_t resourceValue);
  bool IsResourceModify(ForceColor colorType, int32_t resourceValue) const;
  int32_t GetResourceValue(ForceColor colorType) const;
  int32_t GetResourceValue(int typeindex) const { return GetResourceValue(static_cast<ForceColor>(typeindex)); }
  // Refreshes the counter of a colour, or of every colour for `None`.
  void RenewResourceText(ForceColor colorType);

  engine::OrderedMap<ForceColor, int32_t> battleRes;
  // The on-screen counters in colour order: Red, Blue, Green, Yellow, Purple.
  std::vector<engine::Ref<BattleResource>> resourceObj;

  DESCRIBE(BattleResourceManager, engine::Component, resourceObj)
};
