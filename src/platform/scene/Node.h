// An object in a scene: a name, a place in the hierarchy, a 3D transform, and components.
// Children and components are owned (pinned) by their node; a node is owned by its parent or its
// scene. Destroying a node destroys its children and components with it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Vectors.h"

namespace engine {

class Scene;

class Node : public Object {
 public:
  explicit Node(std::string name = "Node");
  ~Node() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // Hierarchy.
  Node* Parent() const { return parent_.Get(); }
  Scene* GetScene() const;
  size_t ChildCount() const { return children_.size(); }
  Node* Child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  const std::vector<Pin<Node>>& Children() const { return children_; }
  // Makes a new child at the end.
  Node* AddChild(std::string name);
  // Moves this node under `parent` (null: a root of its scene), at the end. With `keepWorld` its
  // world position, rotation and scale stay; otherwise its local ones.
  void SetParent(Node* parent, bool keepWorld = true);
  // Called before a move that keeps the world place; the action it gives back runs after the move. The
  // interface sets it, so that a rectangle keeps its size too (stretched over its old parent, it would take
  // the new one's).
  using KeepWorldHook = std::function<std::function<void()>(Node& moved, Node* newParent)>;
  static void SetKeepWorldHook(KeepWorldHook hook);
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(-1); }
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  bool IsChildOf(const Node* ancestor) const;
  // A descendant by path ("GearLayout/DragIcon"), inactive ones included.
  Node* Find(std::string_view path) const;
  // The first descendant with that name, depth-first in order.
  Node* FindDeep(std::string_view name, bool includeInactive = true) const;

  // Activity.
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Components.
  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  Component* AddComponent(Pin<Component> component);
  Component* AddComponent(const TypeInfo& type);
  const std::vector<Pin<Component>>& Components() const { return components_; }
  template <class T>
  T* GetComponent() const;
  Component* GetComponent(const TypeInfo& type) const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Transform.
  Vector3 localPosition{0, 0, 0};
  Quaternion localRotation{1, 0, 0, 0};
  Vector3 localScale{1, 1, 1};
  glm::mat4 LocalMatrix() const;
  glm::mat4 WorldMatrix() const;
  Vector3 WorldPosition() const;
  void SetWorldPosition(Vector3 position);
  Quaternion WorldRotation() const;
  Vector3 LossyScale() const;
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 Forward() const { return WorldRotation() * Vector3(0, 0, 1); }

  std::string Path() const override;

  // Destroys every child; the list is empty at once (for a view that rebuilds its rows).
  void DestroyChildrenNow();

  DESCRIBE(Node, Object)

 protected:
  void BeforeDestroy() override;
  void AfterDestroy() override;

 private:
  friend class Scene;
  friend class Component;
  friend class World;
  void Detach();
  void SetParentActive(bool parentActive);
  void ApplyActivity(bool active);
  template <class T>
  void CollectInChildren(std::vector<T*>& found, bool includeInactive, bool firstOnly) const;

  std::string name_;
  Ref<Node> parent_;
  Ref<Scene> scene_;  // for roots
  std::vector<Pin<Node>> children_;
  std::vector<Pin<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
};

template <class T, class... Args>
T* Node::AddComponent(Args&&... args) {
  Pin<T> component = New<T>(std::forward<Args>(args)...);
  T* raw = component.get();
  AddComponent(Pin<Component>(std::move(component)));
  return raw;
}

template <class T>
T* Node::GetComponent() const {
  for (const auto& component : components_) {
    if (component->IsDestroyed()) continue;
    if (T* cast = dynamic_cast<T*>(component.get())) return cast;
  }
  return nullptr;
}

template <class T>
void Node::CollectInChildren(std::vector<T*>& found, bool includeInactive, bool firstOnly) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (const auto& component : components_) {
    if (component->IsDestroyed()) continue;
    if (T* cast = dynamic_cast<T*>(component.get())) {
      found.push_back(cast);
      if (firstOnly) return;
    }
  }
  for (const auto& child : children_) {
    child->CollectInChildren(found, includeInactive, firstOnly);
    if (firstOnly && !found.empty()) return;
  }
}

template <class T>
T* Node::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> found;
  CollectInChildren(found, includeInactive, true);
  return found.empty() ? nullptr : found.front();
}

template <class T>
std::vector<T*> Node::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  CollectInChildren(found, includeInactive, false);
  return found;
}

template <class T>
T* Node::GetComponentInParent() const {
  for (const Node* node = this; node; node = node->Parent()) {
    if (T* found = node->GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  Node* node = GetNode();
  return node ? node->GetComponent<T>() : nullptr;
}

}  // namespace engine
