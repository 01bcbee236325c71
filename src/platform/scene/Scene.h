// A scene: a named set of root nodes, loaded additively beside others. The world keeps the list,
// and one persistent scene whose nodes survive every load and unload.
#pragma once

#include <string>
#include <vector>

#include "platform/object/Object.h"

namespace engine {

class Node;

class Scene : public Object {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }
  const std::vector<Pin<Node>>& Roots() const { return roots_; }
  // Makes a new root node.
  Node* AddRoot(std::string name);
  Node* FindRoot(std::string_view name) const;
  std::string Path() const override { return name_; }

  DESCRIBE(Scene, Object)

 protected:
  void BeforeDestroy() override;

 private:
  friend class Node;
  friend class World;
  std::string name_;
  std::vector<Pin<Node>> roots_;
};

}  // namespace engine
