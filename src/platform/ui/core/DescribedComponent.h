// A node's component of a described type, found through the descriptions' chain of bases. The drawing walk asks
// every node for its rectangle, group, mask and canvas each frame; a dynamic_cast per component compared type
// names as strings, a tenth of a battle frame's drawing.
#pragma once

#include "platform/scene/Node.h"

namespace engine::ui {

// For component types that describe themselves (DESCRIBE) and that no class takes as a second base.
template <class T>
T* DescribedComponent(const Node* node) {
  return static_cast<T*>(node->GetComponent(T::StaticType()));
}

}  // namespace engine::ui
