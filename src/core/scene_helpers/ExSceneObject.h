// Helpers on scene objects: finding a component by path, making a manager object, re-parenting into a
// place among the siblings.
#pragma once

#include <string>
#include <string_view>

#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"

class ExSceneObject {
 public:
  // A plain null test: a destroyed object that is still held is not null.
  template <class T>
  static bool isNull(const T* object) {
    return object == nullptr;
  }
  template <class T>
  static void CheckNull(const T* object) {
    static_cast<void>(object);
  }
  // The component on the node reached by following the "/"-separated child names; null, with a debug
  // line, when a step is missing.
  template <class T>
  static T* FindChildWithComponent(engine::Node* from, std::string_view path) {
    engine::Node* node = Follow(from, path);
    return node ? node->GetComponent<T>() : nullptr;
  }
  // A new object named after T, carrying a T, kept across scene loads.
  template <class T>
  static T* InitManager() {
    engine::Scene* scene = engine::World::Main().PersistentScene();
    engine::Node* node = scene->AddRoot(std::string(T::StaticType().name));
    return node->AddComponent<T>();
  }
  // Moves t under parent keeping its world position, at the given place among the children (beyond the
  // last: last).
  static void SetParentWithSibling(engine::Node& t, engine::Node* parent, int index);

 private:
  static engine::Node* Follow(engine::Node* from, std::string_view path);
};
