// Writing an animated number into a node or a component, found by path and by the component's type
// description, so that a new component needs no animation code:
//   {"path": "Panel/Icon", "component": "Image", "property": "color.a"}
//   {"path": "", "property": "localPosition.y"}        (the node itself; also localScale, localEulerAngles, active)
// Floats, whole numbers and flags take the value as it is (a flag is on above 0.5); vectors and colours
// take one part, named by .x .y .z .w or .r .g .b .a.
#pragma once

#include <string>

#include "platform/object/Object.h"

namespace engine {

class Component;
class Node;
struct FieldInfo;

// Implemented by components that keep something built from their fields (a mesh, a layout): told after
// an animation has written into them.
class AnimatedComponent {
 public:
  virtual ~AnimatedComponent() = default;
  virtual void OnAnimatedChange() = 0;
};

class PropertyWriter {
 public:
  // Finds the target below `root`; false (and nothing written later) when it is not there.
  bool Bind(Node* root, const std::string& path, const std::string& component, const std::string& property);
  bool IsBound() const;
  void Write(float value) const;
  // Reads the value it would write to (for blending back and tests).
  float Read() const;
  Component* TargetComponent() const { return component_.Get(); }

 private:
  enum class NodeProperty { None, Position, Scale, Euler, Active };
  Ref<Node> node_;
  Ref<Component> component_;
  const FieldInfo* field_ = nullptr;
  NodeProperty nodeProperty_ = NodeProperty::None;
  int part_ = 0;  // which number of a vector
};

}  // namespace engine
