// Sizes a unit's box collider from its figure's bounding box "character size" (in the slot of that name).
#pragma once

namespace engine {
class BoxCollider;
class SkeletonAnimation;
}  // namespace engine

class SetUnitBoxCollider {
 public:
  static constexpr const char* kCharacterSize = "character size";
  // The collider takes the box's centre and size (depth 0), mapped from the figure's space into the
  // collider's; without the attachment it is logged and the collider keeps its size, and an attachment of
  // another kind leaves it as it is.
  void SetupCharacterBoxCollider(engine::SkeletonAnimation* skeleton, engine::BoxCollider* collider);
};
