// The battle's area for casting by dragging: it holds the drag area whose pointer enter and exit it stands
// over, and does nothing of its own.
#pragma once

#include "platform/scene/Component.h"

class DragArea;

class CastingArea : public engine::Component {
 public:
  engine::Ref<DragArea> dragArea;

  DESCRIBE(CastingArea, engine::Component, dragArea)
};
