// The most experience a character holds: the least that reaches the highest level of the level curve.
#pragma once

#include "rules/character/CharacterUtils.h"

namespace CharacterExperience {

inline int Cap() {
  int exp = 0;
  for (int step = 1 << 24; step > 0; step >>= 1) {
    if (CharacterUtils::GetLvByExp(exp + step) < CharacterUtils::MaxLevel) exp += step;
  }
  return exp + 1;
}

}  // namespace CharacterExperience
