/*
 * Binding resolves a path, a component name and a property name into either a built-in value of a
 * node or a described field of a component, so that later reads and writes need no lookup by name.
 * An empty field_ marks the node case, and part_ picks one number of a vector in both cases. Write
 * and Read switch on the same kinds that Bind accepts, so a new kind needs a branch in all three.
 * On a writer that is not bound, Write does nothing and Read gives 0.
 */
#include "platform/animation/PropertyPath.h"

#include <cmath>

#include "platform/reflect/Types.h"
#include "platform/scene/Node.h"

namespace engine {
namespace {

// Letters for space and for colour share the same indices, so "w" and "a" both give 3. Any other
// suffix, the empty one after a trailing dot included, gives -1 and makes Bind fail.
int PartIndex(std::string_view suffix) {
  if (suffix == "x" || suffix == "r") return 0;
  if (suffix == "y" || suffix == "g") return 1;
  if (suffix == "z" || suffix == "b") return 2;
  if (suffix == "w" || suffix == "a") return 3;
  return -1;
}

}  // namespace

bool PropertyWriter::Bind(Node* root, const std::string& path, const std::string& component,
                          const std::string& property) {
  *this = PropertyWriter();
  if (!root) return false;
  Node* node = path.empty() ? root : root->Find(path);
  if (!node) return false;
  std::string name = property;
  int part = 0;
  // Splits at the last dot: "color.a" becomes the name "color" and part 3. Without a dot the part
  // stays 0, so a bare "localPosition" means its x.
  const size_t dot = property.rfind('.');
  if (dot != std::string::npos) {
    part = PartIndex(std::string_view(property).substr(dot + 1));
    if (part < 0) return false;
    name = property.substr(0, dot);
  }
  part_ = part;
  if (component.empty() || component == "Node" || component == "Transform") {
    if (name == "localPosition" || name == "position")
      nodeProperty_ = NodeProperty::Position;
    else if (name == "localScale" || name == "scale")
      nodeProperty_ = NodeProperty::Scale;
    else if (name == "localEulerAngles" || name == "rotation")
      nodeProperty_ = NodeProperty::Euler;
    else if (name == "active" || name == "isActive")
      nodeProperty_ = NodeProperty::Active;
    else
      return false;
    // These node values have three numbers at most, so .w and .a are refused. nodeProperty_ is
    // already set here, but node_ is still empty, and that keeps IsBound false.
    if (part_ > 2) return false;
    node_ = node;
    return true;
  }
  const TypeInfo* type = FindType(component, &Component::StaticType());
  if (!type) return false;
  Component* target = node->GetComponent(*type);
  if (!target) return false;
  // The field is looked up on the type the found component reports for itself, not on the type
  // named in the binding.
  const FieldInfo* field = target->GetType().FindField(name);
  if (!field) return false;
  switch (field->type->kind) {
    case Kind::Float:
    case Kind::Int:
    case Kind::Bool:
      // A single number has no parts, so a name such as "speed.x" is refused.
      if (dot != std::string::npos) return false;
      break;
    case Kind::Vector:
      // Keeps the indexing in Write and Read within the vector: with a size of 3, parts 0 to 2
      // pass and 3 fails.
      if (part_ >= field->type->size) return false;
      break;
    default:
      return false;
  }
  node_ = node;
  component_ = target;
  field_ = field;
  return true;
}

bool PropertyWriter::IsBound() const {
  // A field needs its component to be there still; a node value needs both a chosen property and
  // its node. This is asked again on each read and write, because the target can go away after
  // binding.
  return field_ ? static_cast<bool>(component_) : nodeProperty_ != NodeProperty::None && static_cast<bool>(node_);
}

void PropertyWriter::Write(float value) const {
  if (!IsBound()) return;
  if (!field_) {
    Node* node = node_.Get();
    switch (nodeProperty_) {
      case NodeProperty::Position:
        node->localPosition[part_] = value;
        break;
      case NodeProperty::Scale:
        node->localScale[part_] = value;
        break;
      case NodeProperty::Euler: {
        // The rotation is kept as a quaternion, so one angle cannot be set directly. The three
        // angles are derived in degrees, one is replaced and the quaternion is built again; the
        // other two are whatever glm derives from the current rotation.
        Vector3 euler = glm::degrees(glm::eulerAngles(node->localRotation));
        euler[part_] = value;
        node->localRotation = Quaternion(glm::radians(euler));
        break;
      }
      case NodeProperty::Active:
        node->SetActive(value > 0.5f);
        break;
      case NodeProperty::None:
        break;
    }
    return;
  }
  Component* target = component_.Get();
  void* address = field_->address(target);
  switch (field_->type->kind) {
    case Kind::Float:
      // For numbers the size is the width in bytes, so 8 means a double here and a 64-bit integer
      // below.
      if (field_->type->size == 8)
        *static_cast<double*>(address) = value;
      else
        *static_cast<float*>(address) = value;
      break;
    case Kind::Int: {
      // Rounds to the nearest whole number, halves away from zero: 2.5 writes 3 and -2.5 writes
      // -3.
      const long long whole = std::llround(value);
      switch (field_->type->size) {
        case 1:
          *static_cast<int8_t*>(address) = static_cast<int8_t>(whole);
          break;
        case 2:
          *static_cast<int16_t*>(address) = static_cast<int16_t>(whole);
          break;
        case 8:
          *static_cast<int64_t*>(address) = whole;
          break;
        default:
          *static_cast<int32_t*>(address) = static_cast<int32_t>(whole);
          break;
      }
      break;
    }
    case Kind::Bool:
      *static_cast<bool*>(address) = value > 0.5f;
      break;
    case Kind::Vector:
      static_cast<float*>(address)[part_] = value;
      break;
    default:
      break;
  }
  // Told last, once the new value is in the field. Node values returned earlier and do not come
  // here.
  if (auto* animated = dynamic_cast<AnimatedComponent*>(target)) animated->OnAnimatedChange();
}

float PropertyWriter::Read() const {
  if (!IsBound()) return 0;
  if (!field_) {
    const Node* node = node_.Get();
    switch (nodeProperty_) {
      case NodeProperty::Position:
        return node->localPosition[part_];
      case NodeProperty::Scale:
        return node->localScale[part_];
      case NodeProperty::Euler:
        return glm::degrees(glm::eulerAngles(node->localRotation))[part_];
      case NodeProperty::Active:
        // Flags read as 1 or 0, which fall on either side of the 0.5 threshold in Write, so a
        // value read and written back keeps the flag.
        return node->ActiveSelf() ? 1.0f : 0.0f;
      case NodeProperty::None:
        return 0;
    }
    return 0;
  }
  const void* address = field_->Get(component_.Get());
  switch (field_->type->kind) {
    case Kind::Float:
      return field_->type->size == 8 ? static_cast<float>(*static_cast<const double*>(address))
                                     : *static_cast<const float*>(address);
    case Kind::Int:
      switch (field_->type->size) {
        case 1:
          return *static_cast<const int8_t*>(address);
        case 2:
          return *static_cast<const int16_t*>(address);
        case 8:
          return static_cast<float>(*static_cast<const int64_t*>(address));
        default:
          return static_cast<float>(*static_cast<const int32_t*>(address));
      }
    case Kind::Bool:
      return *static_cast<const bool*>(address) ? 1.0f : 0.0f;
    case Kind::Vector:
      return static_cast<const float*>(address)[part_];
    default:
      return 0;
  }
}

}  // namespace engine
