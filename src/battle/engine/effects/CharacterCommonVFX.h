// A unit's own small set of effects by kind (retreat, trigger, buff, debuff, heal), played in place on a
// sorting layer and order that follow the unit's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/async/Routine.h"
#include "platform/reflect/Describe.h"
#include "platform/scene/Component.h"

enum class CommonVFX : int32_t { Retreat = 0, Trigger = 1, Buff = 2, Buffing = 3, Debuff = 4, Debugging = 5, Heal = 6 };
DESCRIBE_ENUM(CommonVFX, Retreat, Trigger, Buff, Buffing, Debuff, Debugging, Heal)

class CharacterCommonVFX : public engine::Component {
 public:
  // The layer name that leaves an effect's layer as it is, and the layer id that does.
  static constexpr const char* kKeepLayer = "VFX";
  static constexpr int kKeepLayerId = 4;

  // Plays one kind now, or after `delay` seconds (divided by the battle time scale), then sets its layer
  // and every kind's order to `layerOrder` + `layerAdditionVal`.
  void PlayVFX(CommonVFX vfxType, float delay, const std::string& layerName, int layerOrder, int layerAdditionVal);
  void SetVFXLayer(const std::string& layerName);
  void SetVFXLayer(int layerId);
  void SetVFXLayer(CommonVFX vfxType, const std::string& layerName);
  void SetVFXLayer(CommonVFX vfxType, int layerId);
  void SetVFXLayerOrder(int layerOrder, int layerAdditionVal);
  void SetVFXLayer(CommonVFX vfxType, int layerOrder, int layerAdditionVal);
  // Starts the kind's particles, switches its object on (its lifetime starts) and plays its sound.
  void PlayVFXHandling(CommonVFX vfxType);

  // By kind, in the order of `CommonVFX`; a missing entry plays nothing.
  std::vector<engine::Ref<engine::Node>> commonVFX;
  // Each play, in order (read by the battle's log and its tests).
  std::vector<CommonVFX> played;

  DESCRIBE(CharacterCommonVFX, engine::Component, commonVFX)

 private:
  engine::Routine DelayPlay(CommonVFX vfxType, float delay, std::string layerName, int layerOrder,
                            int layerAdditionVal);
  engine::Node* Kind(CommonVFX vfxType) const;
  void SetLayerOf(engine::Node* kind, const std::string& layerName);
  void SetOrderOf(engine::Node* kind, int order);
};
