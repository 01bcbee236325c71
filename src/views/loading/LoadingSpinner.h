// Turns its node steadily: the ring of the loading spinner.
#pragma once

#include "platform/scene/Component.h"

class LoadingSpinner : public engine::Component {
 public:
  float degreesPerSecond = -270;
  DESCRIBE(LoadingSpinner, engine::Component, degreesPerSecond)

 protected:
  void Update() override;
};
