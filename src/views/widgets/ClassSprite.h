// A force colour's flag picture, as the battle HUD and the character page list them.
#pragma once

#include <string>

#include "core/constants/PlayfabConstants.h"
#include "platform/reflect/Describe.h"

struct ClassSprite {
  Ulmar::Korvex::PlayfabConstants::ForceColor forceColor = Ulmar::Korvex::PlayfabConstants::ForceColor::None;
  std::string forceColorSprite;
  DESCRIBE_STRUCT(ClassSprite, forceColor, forceColorSprite)
};
