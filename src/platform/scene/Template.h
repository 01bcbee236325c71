// Templates are data: a tree of nodes with components and field values, written in YAML under
// content/ and packed to JSON. A template can use another with overrides, and bind an event to an
// operation by name. Screens build no layout in C++.
//
//   PlayerInfoBlock:
//     rect: {anchor: top-left, at: [48, -32], size: [460, 120]}
//     components: {PlayerInfoBlock: {}}
//     children:
//       _textPlayerName: {use: kit/Label, style: title}
//       closeButton: {use: kit/IconButton, onClick: Close}
//
// Keys of a node: `active`, `position`, `rotation` (degrees), `scale`, `rect` (the fields of its
// RectTransform), `components` (type name -> fields), `children` (name -> node), `use` (another
// template's address). Any other key sets the field of that name on the node's first component
// that has one (handy beside `use`: `{use: kit/Label, text: Hello}`). A reference field names a node by its path from
// the component's node ("Panel/Icon", "." itself, "../Tabs" from its parent); one left unset takes the descendant
// that has the field's name; `null` leaves it
// empty on purpose. A `Call` field names an operation (see Call.h).
//
// A template is built once into a hidden, inactive prototype; each instance is a clone of it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object/Object.h"

namespace engine {

class Node;
class Scene;

// A problem found while building a template, with the node path it concerns.
struct TemplateIssue {
  std::string address, path, message;
  bool unbound = false;  // a reference left unset: reported by the content check only
};

class Template {
 public:
  // `json` is the packed template: one key, the root's name, holding the root node.
  Template(std::string address, std::string json);
  ~Template();

  const std::string& Address() const { return address_; }
  const std::string& RootName() const;

  // A new instance under `parent` (or as a root of `scene`, else of the newest scene), named
  // "<root>(Clone)". Its hooks run
  // as it becomes active, after every field and reference is set.
  Node* Instantiate(Node* parent, Scene* scene = nullptr) const;
  // The same, keeping the root's own name (a template used inside another).
  Node* InstantiateNamed(Node* parent, Scene* scene, std::string name) const;

  // The built prototype: its components can be read (and called) without an instance.
  Node* Prototype() const;
  bool RootActive() const;
  // What went wrong while building it (unknown component or field, unbound reference...).
  const std::vector<TemplateIssue>& Issues() const;

  // Where templates come from; the asset layer sets this. The default finds nothing.
  using Source = std::function<std::optional<std::string>(std::string_view address)>;
  static void SetSource(Source source);
  // The template at an address, built and cached; null (and logged) when there is none.
  static std::shared_ptr<const Template> Find(std::string_view address);
  static void ForgetAll();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string address_;
};

// A deep copy of a live node and its subtree: described fields are copied, references into the
// subtree point at the copies, references out of it are kept.
// With neither parent nor scene, the returned pin is its only owner.
Pin<Node> Clone(Node* source, Node* parent, Scene* scene = nullptr, std::string name = {});

// Names a node keyword that sets the fields of one component type ("rect" -> "RectTransform").
void RegisterNodeKeyword(std::string keyword, std::string componentType);

}  // namespace engine
