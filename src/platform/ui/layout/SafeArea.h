// Keeps its node inside the part of the screen that nothing covers (a phone's notch and rounded corners): its
// anchors become the safe area's share of the canvas. On a desktop the safe area is the whole window.
#pragma once

#include "platform/ui/core/Layout.h"
#include "platform/ui/core/RectTransform.h"

namespace engine::ui {

class SafeArea : public Component, public LayoutController {
 public:
  void SetOwnSize() override;
  bool DependsOnChildren() const override { return false; }

  DESCRIBE(SafeArea, Component)

 protected:
  void OnEnable() override { RectOf(GetNode())->MarkLayoutDirty(); }
};

}  // namespace engine::ui
