// The five sums through which the unit's stat getters read its modifier tables (included by the unit's
// sources only). Each walks a copy of the lists; a one-time entry counts once and is then dropped.
#pragma once

#include "battle/engine/units/CharacterUnitBase.h"

template <class TC, class TM>
void CharacterUnitBase::ModifierHandle(float& contantVal, float& multiValue) {
  constexpr ModifierKind constant = ModifierKindOf<TC>::value;
  constexpr ModifierKind multiple = ModifierKindOf<TM>::value;
  for (const auto& entry : qvModifyDict.Read(constant)) contantVal += entry.modifier->GetModifyValue(constant);
  for (const auto& entry : qvModifyDict.Read(multiple)) multiValue += entry.modifier->GetModifyValue(multiple);
  if (qvOneTimeModifyDict.HasAny(constant)) {
    for (const auto& entry : qvOneTimeModifyDict.Read(constant)) contantVal += entry.modifier->GetModifyValue(constant);
    qvOneTimeModifyDict.Consume(constant);
  }
  if (qvOneTimeModifyDict.HasAny(multiple)) {
    for (const auto& entry : qvOneTimeModifyDict.Read(multiple)) multiValue += entry.modifier->GetModifyValue(multiple);
    qvOneTimeModifyDict.Consume(multiple);
  }
}

// The one-value sums: nothing (and the one-time entry stays) when no permanent modifier is filed.
template <class T, class F>
void CharacterUnitBase::ModifierHandle_Each(float& val, F&& rule) {
  constexpr ModifierKind kind = ModifierKindOf<T>::value;
  if (!qvModifyDict.HasAny(kind)) return;
  for (const auto& entry : qvModifyDict.Read(kind)) rule(val, entry.modifier->GetModifyValue(kind));
  if (qvOneTimeModifyDict.HasAny(kind)) {
    for (const auto& entry : qvOneTimeModifyDict.Read(kind)) rule(val, entry.modifier->GetModifyValue(kind));
    qvOneTimeModifyDict.Consume(kind);
  }
}

template <class T>
void CharacterUnitBase::ModifierHandle_Add(float& val) {
  ModifierHandle_Each<T>(val, [](float& v, float m) { v = v + m; });
}
template <class T>
void CharacterUnitBase::ModifierHandle_Max(float& val) {
  ModifierHandle_Each<T>(val, [](float& v, float m) {
    if (m > v) v = m;
  });
}
template <class T>
void CharacterUnitBase::ModifierHandle_Min(float& val) {
  ModifierHandle_Each<T>(val, [](float& v, float m) {
    if (m < v) v = m;
  });
}
template <class T>
void CharacterUnitBase::ModifierHandle_Multi(float& val) {
  ModifierHandle_Each<T>(val, [](float& v, float m) { v = v * m; });
}
