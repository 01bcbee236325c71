/*
 * Walks child names down the scene tree and places a node among its siblings.
 */
#include "core/scene_helpers/ExSceneObject.h"

#include "rules/general/DebugUtils.h"

engine::Node* ExSceneObject::Follow(engine::Node* from, std::string_view path) {
  engine::Node* node = from;
  size_t start = 0;
  while (node) {
    const size_t end = path.find('/', start);
    const std::string_view name =
        path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    engine::Node* next = nullptr;
    // The first child with the name is taken, with no going back: "a/b" fails if the first "a"
    // lacks a "b", even when a second "a" has one.
    for (const auto& child : node->Children()) {
      if (child->Name() == name) {
        next = child.get();
        break;
      }
    }
    node = next;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  if (!node) DebugUtils::Log("Can't find object <color=red>" + std::string(path) + "</color>");
  return node;
}

void ExSceneObject::SetParentWithSibling(engine::Node& t, engine::Node* parent, int index) {
  t.SetParent(parent, true);
  // Counted after the move, so t is included: joining three children makes 4, and index 3 is the
  // last that is passed on unchanged.
  const int count = parent ? static_cast<int>(parent->ChildCount()) : 0;
  t.SetSiblingIndex(index >= count ? -1 : index);
}
