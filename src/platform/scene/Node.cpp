/*
 * Keeps the tree of named nodes with their transforms, components and activity. A parent holds its
 * children by pins and a child refers back to its parent; only a root refers to its scene.
 * `activeSelf_` is the node's own switch, `activeInHierarchy_` the result together with its
 * ancestors, which `ApplyActivity` spreads down the tree. World transforms are computed on demand
 * by climbing the parents. Hooks may change the tree at any moment, so loops that call them go
 * over copies.
 */
#include "platform/scene/Node.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"

namespace engine {

Node::Node(std::string name) : name_(std::move(name)) {}
Node::~Node() = default;

// Climbs to the root, as nodes below it do not store the scene. Null for a tree that is in none.
Scene* Node::GetScene() const {
  const Node* root = this;
  while (root->Parent()) root = root->Parent();
  return root->scene_.Get();
}

Node* Node::AddChild(std::string name) {
  Pin<Node> child = New<Node>(std::move(name));
  child->parent_ = this;
  // Activity is passed on at once, so components added later know whether to awake.
  child->activeInHierarchy_ = activeInHierarchy_ && child->activeSelf_;
  children_.push_back(child);
  return child.get();
}

// Takes the node out of its parent's list or the scene's roots and clears both links. It leaves
// the activity as it was; `SetParent` settles that.
void Node::Detach() {
  // The list may hold the last pin, and the node must outlive the erase.
  Pin<Node> keep(this);
  if (Node* parent = parent_.Unchecked(); parent && !parent_.IsDestroyed()) {
    std::erase_if(parent->children_, [this](const Pin<Node>& child) { return child.get() == this; });
  } else if (Scene* scene = scene_.Get()) {
    std::erase_if(scene->roots_, [this](const Pin<Node>& root) { return root.get() == this; });
  }
  parent_ = nullptr;
  scene_ = nullptr;
}

namespace {
Node::KeepWorldHook& KeepWorld() {
  static Node::KeepWorldHook hook;
  return hook;
}
}  // namespace

void Node::SetKeepWorldHook(KeepWorldHook hook) {
  KeepWorld() = std::move(hook);
}

// Moves the node below `parent`, or among the roots of its present scene when null. A move below
// itself or a descendant is refused, since it would close a loop; naming the present parent only
// makes it the last sibling.
void Node::SetParent(Node* parent, bool keepWorld) {
  if (parent == Parent() || parent == this || (parent && parent->IsChildOf(this))) {
    if (parent == Parent() && parent) SetAsLastSibling();
    return;
  }
  std::function<void()> afterMove;
  // The hook sees the node in its old place and may return work to be done in the new one.
  if (keepWorld && KeepWorld()) afterMove = KeepWorld()(*this, parent);
  // World matrix and scene must be read before `Detach` clears the links they are found through.
  const glm::mat4 world = WorldMatrix();
  Scene* scene = GetScene();
  Pin<Node> keep(this);
  Detach();
  if (parent) {
    parent_ = parent;
    parent->children_.push_back(keep);
  } else if (scene) {
    scene_ = scene;
    scene->roots_.push_back(keep);
  }
  if (keepWorld) {
    // With the parent at x = 10 and the node at world x = 12, the local x becomes 2, scale and
    // rotation aside. Without `keepWorld` the local values stay and the node moves along with its
    // new parent.
    const glm::mat4 local = parent ? glm::inverse(parent->WorldMatrix()) * world : world;
    glm::vec3 skew;
    glm::vec4 perspective;
    glm::decompose(local, localScale, localRotation, localPosition, skew, perspective);
  }
  if (afterMove) afterMove();
  // Settled last, so hooks that run because of the move see the new parent and transform.
  const bool active = activeSelf_ && (!parent || parent->ActiveInHierarchy());
  if (active != activeInHierarchy_) ApplyActivity(active);
}

// A node that is in no list reports 0, the same as a first sibling.
int Node::SiblingIndex() const {
  const auto* list = Parent() ? &Parent()->children_ : (scene_ ? &scene_->roots_ : nullptr);
  if (!list) return 0;
  for (size_t i = 0; i < list->size(); ++i) {
    if ((*list)[i].get() == this) return static_cast<int>(i);
  }
  return 0;
}

// The index counts in the list without the node: in A, B, C, moving A to 1 gives B, A, C. A
// negative or too large index puts it last.
void Node::SetSiblingIndex(int index) {
  auto* list = Parent() ? &Parent()->children_ : (scene_ ? &scene_->roots_ : nullptr);
  if (!list) return;
  const int current = SiblingIndex();
  Pin<Node> keep = (*list)[current];
  list->erase(list->begin() + current);
  const int size = static_cast<int>(list->size());
  const int at = index < 0 || index > size ? size : index;
  list->insert(list->begin() + at, std::move(keep));
}

// True at any depth, but not for the node itself.
bool Node::IsChildOf(const Node* ancestor) const {
  for (const Node* node = Parent(); node; node = node->Parent()) {
    if (node == ancestor) return true;
  }
  return false;
}

// Follows one name per level, as in "Panel/Tabs", and finds inactive nodes too. Among children of
// the same name only the first that is not destroyed is followed, with no return to the others. An
// empty path gives null.
Node* Node::Find(std::string_view path) const {
  const Node* node = this;
  while (!path.empty() && node) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Node* next = nullptr;
    for (const auto& child : node->children_) {
      if (child->name_ == part && !child->IsDestroyed()) {
        next = child.get();
        break;
      }
    }
    node = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Node*>(node == this ? nullptr : node);
}

// Depth first: a child's whole subtree is searched before its next sibling. A child that is
// skipped hides everything below it.
Node* Node::FindDeep(std::string_view name, bool includeInactive) const {
  for (const auto& child : children_) {
    if (child->IsDestroyed() || (!includeInactive && !child->activeInHierarchy_)) continue;
    if (child->name_ == name) return child.get();
    if (Node* found = child->FindDeep(name, includeInactive)) return found;
  }
  return nullptr;
}

// Below an inactive parent only the node's own switch changes; its hooks wait until the parent is
// shown.
void Node::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  const bool inHierarchy = active && (!Parent() || Parent()->ActiveInHierarchy());
  if (inHierarchy != activeInHierarchy_) ApplyActivity(inHierarchy);
}

// Components come before children, so a parent's hooks run ahead of those further down.
void Node::ApplyActivity(bool active) {
  if (IsDestroyed()) return;
  activeInHierarchy_ = active;
  Pin<Node> keep(this);
  // A hook may add or remove components; the copy keeps the loop valid and the components alive.
  const auto components = components_;
  for (const auto& component : components) {
    if (activeInHierarchy_ != active) return;  // a hook switched it back
    active ? component->Activate() : component->Deactivate();
  }
  const auto children = children_;
  for (const auto& child : children) {
    // A child that is switched off itself stays inactive, and one that a hook moved elsewhere is
    // left to its new parent.
    if (child->activeSelf_ && child->Parent() == this) child->ApplyActivity(active);
  }
}

// The component is in the list before `Attach`, so its Awake can already find it through the node.
Component* Node::AddComponent(Pin<Component> component) {
  Component* raw = component.get();
  components_.push_back(std::move(component));
  raw->Attach(this);
  return raw;
}

// Makes a component from its description; null when the type cannot be created or is no component.
Component* Node::AddComponent(const TypeInfo& type) {
  if (!type.create || !type.asObject) return nullptr;
  Object* object = type.asObject(type.create());
  auto* component = dynamic_cast<Component*>(object);
  if (!component) {
    // No pin has taken the object yet, so it is freed by hand.
    delete object;
    return nullptr;
  }
  return AddComponent(Pin<Component>(component));
}

// Accepts derived types; the first match in the order of adding wins.
Component* Node::GetComponent(const TypeInfo& type) const {
  for (const auto& component : components_) {
    if (!component->IsDestroyed() && component->GetType().Is(type)) return component.get();
  }
  return nullptr;
}

// Applied to a point from right to left: scale, then rotation, then translation.
glm::mat4 Node::LocalMatrix() const {
  return glm::translate(glm::mat4(1), localPosition) * glm::mat4_cast(localRotation) *
         glm::scale(glm::mat4(1), localScale);
}

glm::mat4 Node::WorldMatrix() const {
  return Parent() ? Parent()->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

Vector3 Node::WorldPosition() const {
  return Vector3(WorldMatrix()[3]);
}

// Inverts the parent's matrix only, because the node's own position is the value being set.
void Node::SetWorldPosition(Vector3 position) {
  localPosition = Parent() ? Vector3(glm::inverse(Parent()->WorldMatrix()) * glm::vec4(position, 1)) : position;
}

Quaternion Node::WorldRotation() const {
  return Parent() ? Parent()->WorldRotation() * localRotation : localRotation;
}

// Multiplies the scales axis by axis and leaves rotation out, so it is not exact when a rotated
// node sits below an unevenly scaled one.
Vector3 Node::LossyScale() const {
  return Parent() ? Parent()->LossyScale() * localScale : localScale;
}

Vector3 Node::TransformPoint(Vector3 local) const {
  return Vector3(WorldMatrix() * glm::vec4(local, 1));
}

Vector3 Node::InverseTransformPoint(Vector3 world) const {
  return Vector3(glm::inverse(WorldMatrix()) * glm::vec4(world, 1));
}

std::string Node::Path() const {
  std::string path = name_;
  for (const Node* node = Parent(); node; node = node->Parent()) path = node->name_ + "/" + path;
  return path;
}

// Destroying a child takes it out of `children_`, hence the copy.
void Node::DestroyChildrenNow() {
  const auto children = children_;
  for (const auto& child : children) child->DestroyNow();
}

// All components are deactivated first, so each OnDisable still finds its siblings and children
// there. Then the children are destroyed, and the node's own components last.
void Node::BeforeDestroy() {
  if (activeInHierarchy_) {
    for (const auto& component : std::vector(components_)) component->Deactivate();
  }
  for (const auto& child : std::vector(children_)) child->DestroyNow();
  for (const auto& component : std::vector(components_)) component->DestroyNow();
}

// Leaves the parent or scene and then drops the pins on children and components, whose memory
// lasts only as long as something else pins them.
void Node::AfterDestroy() {
  Detach();
  children_.clear();
  components_.clear();
}

}  // namespace engine

DEFINE_DESCRIPTION(engine::Node)
