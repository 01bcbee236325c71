// Shown and hidden by scale, as the first-generation screens' widgets are: a shown object has scale one, a
// hidden one scale zero (it keeps its place in layouts and its running animations).
#pragma once

#include "platform/scene/Node.h"

namespace legacy {

inline const engine::Vector3 kOne{1, 1, 1};
inline const engine::Vector3 kZero{0, 0, 0};

inline void Show(engine::Node* node, bool shown) {
  if (node) node->localScale = shown ? kOne : kZero;
}
template <class T>
void Show(const engine::Ref<T>& ref, bool shown) {
  if (ref) Show(ref->GetNode(), shown);
}
inline void Show(const engine::Ref<engine::Node>& ref, bool shown) {
  Show(ref.Get(), shown);
}
inline bool ScaleIsZero(const engine::Node* node) {
  const engine::Vector3& s = node->localScale;
  return s.x * s.x + s.y * s.y + s.z * s.z < 1e-10f;
}

}  // namespace legacy
