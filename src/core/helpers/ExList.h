// List helpers, including the row pool of the screens' widget lists: a row whose node is inactive is
// reused, and when there is none a new row is cloned from the template into the list.
#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/object/Object.h"
#include "platform/reflect/Copy.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"

class ExList {
 public:
  // Appends the value unless the list already holds an equal one.
  template <class T>
  static void TryAdd(std::vector<T>& list, const T& value) {
    if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
  }

  // A copy that shares nothing with the list: described records are copied whole.
  template <class T>
  static std::vector<T> CopyList(const std::vector<T>& list) {
    return engine::DeepCopy(list);
  }

  // Takes out the first element that matches; nothing when none does.
  template <class T, class Predicate>
  static std::optional<T> Pop(std::vector<T>& list, Predicate match) {
    auto found = std::find_if(list.begin(), list.end(), match);
    if (found == list.end()) return std::nullopt;
    T value = *found;
    list.erase(std::find(list.begin(), list.end(), value));
    return value;
  }

  // The first element that matches, or null.
  template <class T, class Predicate>
  static bool TryGetElement(std::vector<T*>& list, Predicate match, T*& element) {
    auto found = std::find_if(list.begin(), list.end(), match);
    element = found == list.end() ? nullptr : *found;
    return element != nullptr;
  }

  template <class T>
  static void SetAllActive(const std::vector<engine::Ref<T>>& list, bool active) {
    for (const auto& row : list) row->node().SetActive(active);
  }

  // Drops destroyed rows, then gives the last row whose own node is inactive.
  template <class T>
  static bool TryGetDisable(std::vector<engine::Ref<T>>& list, T*& row) {
    row = nullptr;
    std::erase_if(list, [](const engine::Ref<T>& entry) { return !entry; });
    for (const auto& entry : list) {
      if (!entry->node().ActiveSelf()) row = entry.Get();
    }
    return row != nullptr;
  }
  // The node of the last row whose node is inactive; the list is not pruned.
  template <class T>
  static bool TryGetDisable(const std::vector<engine::Ref<T>>& list, engine::Node*& node) {
    node = nullptr;
    for (const auto& entry : list) {
      if (!entry->node().ActiveSelf()) node = entry->GetNode();
    }
    return node != nullptr;
  }
  template <class T>
  static bool IsDisableExist(std::vector<engine::Ref<T>>& list) {
    T* row = nullptr;
    return TryGetDisable(list, row);
  }

  // Clones the template, appends the clone's T (null when it has none) and, with a parent, moves the
  // clone under it keeping its world position.
  template <class T>
  static T* initObject(std::vector<engine::Ref<T>>& list, engine::Node* templateNode, engine::Node* parent) {
    engine::Scene* scene = templateNode->GetScene();
    // Made where the template stands, then moved: the clone keeps the template's world position.
    engine::Pin<engine::Node> clone =
        scene ? engine::Clone(templateNode, nullptr, scene) : engine::Clone(templateNode, parent);
    T* row = clone->GetComponent<T>();
    list.push_back(engine::Ref<T>(row));
    if (parent && scene) clone->SetParent(parent, true);
    return row;
  }
};
