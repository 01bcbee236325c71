/*
 * Turns a JSON document into a tree of nodes kept inactive as a prototype, and makes copies of it.
 * Template::Find asks the source for the text, caches the template and has it built by Builder,
 * which makes the nodes and plain fields first and binds references and calls once the whole tree
 * stands. InstantiateNamed clones the prototype, binds the calls still open and only then sets the
 * root's activity, so components don't wake half filled. A template used inside another goes
 * through the same Clone.
 */
#include "platform/scene/Template.h"

#include <set>
#include <unordered_map>

#include "platform/object/Failure.h"
#include "platform/reflect/JsonTree.h"
#include "platform/reflect/Types.h"
#include "platform/scene/Call.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"

namespace engine {
namespace {

// The map is made on first use, so a keyword can be registered during another file's static setup,
// whatever order those run in.
std::unordered_map<std::string, std::string>& Keywords() {
  // `rect:` is the interface's rectangle; the type is found by name, so the scene needs no interface code.
  static std::unordered_map<std::string, std::string> keywords{{"rect", "RectTransform"}};
  return keywords;
}

// Keys that Apply handles itself. It takes other keys for component fields, so a new built-in key
// must be listed here as well.
const std::set<std::string_view>& NodeKeys() {
  static const std::set<std::string_view> keys{"active",     "position", "rotation", "scale",
                                               "components", "children", "use"};
  return keys;
}

Template::Source& TheSource() {
  static Template::Source source;
  return source;
}

// Keeps found templates until ForgetAll. The pointers are shared, so a template someone still
// holds outlives its entry.
std::unordered_map<std::string, std::shared_ptr<const Template>>& Cache() {
  static std::unordered_map<std::string, std::shared_ptr<const Template>> cache;
  return cache;
}

// Compares the address of the type's operations, since the kind of a call is Text and doesn't tell
// it apart.
bool IsCall(const FieldInfo& field) {
  return field.type == &reflect::OpsOf<Call>();
}

// A node by a path from `from`: "." itself, "Body/Icon" below it, "../Tabs" from its parent.
Node* FindFrom(Node* from, std::string_view path) {
  // "../.." first loses three characters, leaving "..", then two, leaving nothing, which means the
  // node reached. Climbing past a root makes `from` null and ends the loop.
  while (from && (path == ".." || path.starts_with("../"))) {
    from = from->Parent();
    path.remove_prefix(path.size() == 2 ? 2 : 3);
  }
  if (!from) return nullptr;
  if (path.empty() || path == ".") return from;
  return from->Find(path);
}

// A single number fills all three axes: 2 gives (2, 2, 2). A short array keeps the fallback for
// the rest, so [5] over (1, 1, 1) gives (5, 1, 1); entries past the third are ignored.
Vector3 ReadVector(const Json& json, Vector3 fallback) {
  if (json.is_number()) return Vector3(json.get<float>());
  if (!json.is_array()) return fallback;
  for (size_t i = 0; i < 3 && i < json.size(); ++i) fallback[i] = json[i].get<float>();
  return fallback;
}

// Points references and calls that lead into the copied subtree at the copies.
void Remap(const TypeOps& type, void* value, const std::unordered_map<Object*, Object*>& copies) {
  switch (type.kind) {
    case Kind::Ref: {
      Object* target = type.ref->get(value);
      // A target outside the copied subtree has no entry in the map and stays, so the copy shares
      // it with its source.
      if (auto found = copies.find(target); target && found != copies.end()) type.ref->set(value, found->second);
      return;
    }
    case Kind::Text:
      if (&type == &reflect::OpsOf<Call>()) {
        auto* call = static_cast<Call*>(value);
        for (size_t i = 0; i < call->Count(); ++i) {
          // CopyInto maps a component only to a component, which is what the cast below relies on.
          if (auto found = copies.find(call->Target(i)); call->Target(i) && found != copies.end()) {
            call->Retarget(static_cast<Component*>(found->second), i);
          }
        }
      }
      return;
    case Kind::List:
      if (type.element->kind == Kind::Ref || type.element->kind == Kind::Record || type.element->kind == Kind::Text) {
        for (size_t i = 0, n = type.list->size(value); i < n; ++i)
          Remap(*type.element, type.list->at(value, i), copies);
      }
      return;
    case Kind::Record:
      type.Record().ForEachField([&](const FieldInfo& field) { Remap(*field.type, field.address(value), copies); });
      return;
    case Kind::Optional:
      if (type.optional->has(value)) Remap(*type.element, type.optional->emplace(value), copies);
      return;
    default:
      return;
  }
}

// A node under `parent`, else a root of `scene`, else standalone (owned by the returned pin alone).
Pin<Node> MakeNode(Node* parent, Scene* scene, std::string name) {
  if (parent) return Pin<Node>(parent->AddChild(std::move(name)));
  if (scene) return Pin<Node>(scene->AddRoot(std::move(name)));
  return New<Node>(std::move(name));
}

// Copies depth-first and records each source object beside its copy. References are assigned as
// they are, so they point into the source until Remap has run. Destroyed objects, and components
// whose type has no create, are left out and get no entry. The root's name and activity are the
// caller's business.
void CopyInto(Node* source, Node* copy, std::unordered_map<Object*, Object*>& copies,
              std::vector<Component*>& madeComponents) {
  copies[source] = copy;
  copy->localPosition = source->localPosition;
  copy->localRotation = source->localRotation;
  copy->localScale = source->localScale;
  for (const auto& component : source->Components()) {
    if (component->IsDestroyed()) continue;
    const TypeInfo& type = component->GetType();
    if (!type.create) continue;
    Component* made = copy->AddComponent(type);
    if (!made) continue;
    type.ForEachField([&](const FieldInfo& field) {
      // A field whose type has no assign keeps the value the new component was created with.
      if (field.type->assign) field.type->assign(field.address(made), field.address(component.get()));
    });
    made->SetEnabled(component->IsEnabled());
    copies[component.get()] = made;
    madeComponents.push_back(made);
  }
  for (const auto& child : source->Children()) {
    if (child->IsDestroyed()) continue;
    Node* childCopy = copy->AddChild(child->Name());
    childCopy->SetActive(child->ActiveSelf());
    CopyInto(child.get(), childCopy, copies, madeComponents);
  }
}

}  // namespace

void RegisterNodeKeyword(std::string keyword, std::string componentType) {
  // Registering a keyword again replaces its component type.
  Keywords()[std::move(keyword)] = std::move(componentType);
}

// The copy ends with the source's own activity, and an empty name means the source's name. A
// template's prototype is inactive, so its copy comes out inactive too and the caller decides when
// to switch it on.
Pin<Node> Clone(Node* source, Node* parent, Scene* scene, std::string name) {
  Pin<Node> copy = MakeNode(parent, scene, name.empty() ? source->Name() : std::move(name));
  const bool active = source->ActiveSelf();
  copy->SetActive(false);  // no hooks until every field and reference is set
  std::unordered_map<Object*, Object*> copies;
  std::vector<Component*> made;
  CopyInto(source, copy.get(), copies, made);
  // This needs a pass of its own: a field may refer to something copied after the component that
  // holds it, and the map is complete only now.
  for (Component* component : made) {
    component->GetType().ForEachField(
        [&](const FieldInfo& field) { Remap(*field.type, field.address(component), copies); });
  }
  copy->SetActive(active);
  return copy;
}

// State that Template's const methods fill in on first use; they reach it through a pointer, so
// constness doesn't stop them. The prototype's root stays inactive whatever the document says, and
// `rootActive` keeps the activity meant for its copies.
struct Template::Impl {
  Json json;
  std::string rootName;
  bool rootActive = true;
  Pin<Node> prototype;
  std::vector<TemplateIssue> issues;
  bool built = false;
  bool building = false;
};

namespace {

// Works in two steps for one template: Build, then Resolve while the returned root is still
// pinned, as the queued work holds only Refs to the components. Components cloned from a used
// template aren't bound by name again; those made here are.
class Builder {
 public:
  Builder(const std::string& address, std::vector<TemplateIssue>& issues) : address_(address), issues_(issues) {}

  // Makes the node, then lets Apply lay the document's keys over it. A non-null `rootActive` marks
  // the template's root: its activity is handed back there and the node itself stays inactive, so
  // nothing below it becomes active during the build.
  Pin<Node> Build(const Json& json, std::string name, Node* parent, bool* rootActive, int depth) {
    Pin<Node> node;
    bool active = true;
    if (json.contains("use") && json["use"].is_string()) {
      const std::string use = json["use"].get<std::string>();
      // `depth` counts levels of children in this document; a used template is built with its own
      // count from 0. Past 32, or when the used template is itself still being built (a cycle),
      // there is no prototype: the issue is recorded and a plain node stands in.
      auto used = depth > 32 ? nullptr : Template::Find(use);
      if (used && used->Prototype()) {
        node = Clone(used->Prototype(), parent, nullptr, name);
        // The clone of a prototype is inactive, so its state says nothing; the used template's
        // stored activity applies unless this document has `active`.
        active = used->RootActive();
      } else {
        Issue(parent ? parent->Path() + "/" + name : name, "no template \"" + use + "\"");
      }
    }
    if (!node) node = MakeNode(parent, nullptr, name);
    if (json.contains("active") && json["active"].is_boolean()) active = json["active"].get<bool>();
    if (rootActive) {
      *rootActive = active;
      node->SetActive(false);
    } else {
      node->SetActive(active);
    }
    Apply(node.get(), json, depth);
    return node;
  }

  void Resolve() {
    // Written references go before the pass by name, which then leaves alone what already has a
    // target.
    for (Pending& pending : references_) {
      Component* component = pending.component.Get();
      if (!component) continue;
      const TypeOps& type = *pending.type;
      if (IsRecordList(type)) {
        ResolveRecordList(type, pending.address, component->GetNode(), pending);
      } else if (type.kind == Kind::List) {
        ResolveList(*type.element, type, pending.address, component->GetNode(), pending);
      } else {
        ResolveOne(type, pending.address, component->GetNode(), pending.value, pending.path, pending.name);
      }
    }
    for (const Ref<Component>& ref : made_) {
      Component* component = ref.Get();
      if (!component) continue;
      component->GetType().ForEachField([&](const FieldInfo& field) {
        if (field.type->kind == Kind::Ref) {
          // A field written in the document isn't filled by name, even if it was set to null or
          // its path failed. Nor is one that has a target already, for instance from a base
          // component's values.
          if (explicit_.contains({component, &field}) || field.type->ref->get(field.address(component))) return;
          // A reference field `icon` that the document leaves out takes the first node called
          // "icon" below the component's node, or the first fitting component on it.
          Node* named = component->GetNode()->FindDeep(field.name);
          if (!named || !Bind(field, component, named)) {
            issues_.push_back(
                {address_,
                 component->GetNode()->Path() + "." + std::string(component->GetType().name) + "." +
                     std::string(field.name),
                 "unbound reference " + std::string(component->GetType().name) + "." + std::string(field.name), true});
          }
        }
      });
    }
    for (const Ref<Component>& ref : calls_) {
      Component* component = ref.Get();
      if (!component) continue;
      component->GetType().ForEachField([&](const FieldInfo& field) {
        if (!IsCall(field)) return;
        auto* call = static_cast<Call*>(field.address(component));
        // A component is listed for each call field written, even one that failed to read, so the
        // call may be empty.
        if (call->IsSet()) call->Bind(component->GetNode());
      });
    }
  }

 private:
  struct Pending {
    Ref<Component> component;
    const TypeOps* type;
    void* address;  // the reference or list in the component, which lives as long as the component
    std::string_view name;
    Json value;
    std::string path;
  };

  void Issue(const std::string& path, std::string message) { issues_.push_back({address_, path, std::move(message)}); }

  // Tries the node itself, then its components in order. `set` tells whether the target's type
  // fits, so a reference to a component type ends up at the first match.
  static bool Bind(const TypeOps& refType, void* ref, Node* target) {
    if (refType.ref->set(ref, target)) return true;
    for (const auto& candidate : target->Components()) {
      if (refType.ref->set(ref, candidate.get())) return true;
    }
    return false;
  }
  static bool Bind(const FieldInfo& field, Component* component, Node* target) {
    return Bind(*field.type, field.address(component), target);
  }

  static bool IsReferenceList(const TypeOps& type) {
    return type.kind == Kind::List && type.element->kind == Kind::Ref;
  }
  static bool IsRecordList(const TypeOps& type) {
    return type.kind == Kind::List && type.element->kind == Kind::Record;
  }

  // A list of records that hold references is written as a list of maps and filled when the references are bound:
  // it replaces what the list held, and its entries are all made before any reference into one is set.
  void ResolveRecordList(const TypeOps& listType, void* list, Node* from, const Pending& pending) {
    // Null empties the list, while a value of the wrong shape is reported and leaves the entries
    // that were there, such as a used template's.
    if (pending.value.is_null()) {
      listType.list->clear(list);
      return;
    }
    if (!pending.value.is_array()) {
      Issue(pending.path, "a list of records that hold references is a list of maps");
      return;
    }
    listType.list->clear(list);
    // Appending may move earlier entries, so their addresses are taken only once the list has its
    // full length.
    for (size_t i = 0; i < pending.value.size(); ++i) listType.list->append(list);
    for (size_t i = 0; i < pending.value.size(); ++i) {
      FillRecordNow(*listType.element, listType.list->at(list, i), from, pending.value[i],
                    pending.path + "[" + std::to_string(i) + "]");
    }
  }

  // One record of such a list: its references bound at once, from the component's node.
  void FillRecordNow(const TypeOps& type, void* record, Node* from, const Json& value, const std::string& path) {
    // The tree is complete here, so references are bound directly where SetRecordFields has to
    // queue them. Issue paths grow by field and index: for entry 1 of `pages` in a component
    // `Tabs`, a bad `button` is reported at a path ending in "Tabs.pages[1].button".
    ForEachRecordField(type, record, value, path,
                       [&](const FieldInfo* field, void* address, const Json& entry, const std::string& at) {
                         if (field->type->kind == Kind::Ref) {
                           ResolveOne(*field->type, address, from, entry, at, field->name);
                         } else if (IsReferenceList(*field->type)) {
                           // The component is left empty because the list methods read only the
                           // value, path and name.
                           ResolveList(*field->type->element, *field->type, address, from,
                                       Pending{{}, field->type, address, field->name, entry, at});
                         } else if (IsRecordList(*field->type) && HoldsReferences(*field->type)) {
                           ResolveRecordList(*field->type, address, from,
                                             Pending{{}, field->type, address, field->name, entry, at});
                         } else if (HoldsReferences(*field->type)) {
                           FillRecordNow(*field->type, address, from, entry, at);
                         } else {
                           ReadPlainField(*field, address, entry, at);
                         }
                       });
  }

  // A record written as a map of its fields: each known field with its address, its value and its path; an unknown
  // one is reported.
  template <class Visit>
  void ForEachRecordField(const TypeOps& type, void* record, const Json& value, const std::string& path,
                          Visit&& visit) {
    if (!value.is_object()) {
      Issue(path, "a record that holds references is a map of its fields");
      return;
    }
    const TypeInfo& info = type.Record();
    for (const auto& [key, entry] : value.items()) {
      const FieldInfo* field = info.FindField(key);
      if (!field) {
        Issue(path + "." + key, "unknown field " + std::string(info.name) + "." + key);
        continue;
      }
      visit(field, field->address(record), entry, path + "." + key);
    }
  }

  void ReadPlainField(const FieldInfo& field, void* address, const Json& value, const std::string& path) {
    // A bad value becomes an issue, and the fields after it are still read.
    try {
      ReadJsonValue(*field.type, address, value, JsonReadContext{}, path);
    } catch (const std::exception& error) {
      Issue(path, error.what());
    }
  }

  // One reference: null clears it, a path text binds it to the node there or to the first of its components that fits.
  void ResolveOne(const TypeOps& refType, void* ref, Node* from, const Json& value, const std::string& path,
                  std::string_view fieldName) {
    if (value.is_null()) {
      refType.ref->set(ref, nullptr);
      return;
    }
    if (!value.is_string()) {
      Issue(path, "a reference is a path text");
      return;
    }
    const std::string targetPath = value.get<std::string>();
    Node* target = FindFrom(from, targetPath);
    // A path that leads nowhere leaves the reference as it was, perhaps still at a used template's
    // target.
    if (!target) {
      Issue(path, "no node \"" + targetPath + "\" for " + std::string(fieldName));
      return;
    }
    if (!Bind(refType, ref, target)) {
      Issue(path, "\"" + targetPath + "\" has no " + std::string(refType.ref->targetName()));
    }
  }

  // A list of references is written as a list of paths; it replaces what the list held (a used template's entries too).
  void ResolveList(const TypeOps& refType, const TypeOps& listType, void* list, Node* from, const Pending& pending) {
    if (pending.value.is_null()) {
      listType.list->clear(list);
      return;
    }
    if (!pending.value.is_array()) {
      Issue(pending.path, "a list of references is a list of path texts");
      return;
    }
    listType.list->clear(list);
    for (size_t i = 0; i < pending.value.size(); ++i) {
      // The slot is bound as soon as it's appended, before another append can move it. A path that
      // fails still takes its slot, so later entries keep their index.
      ResolveOne(refType, listType.list->append(list), from, pending.value[i],
                 pending.path + "[" + std::to_string(i) + "]", pending.name);
    }
  }

  // Gives the component of exactly this type, or adds one. The search goes on past a base type,
  // since an exact match may follow; the first base found only lends its values and stays on the
  // node beside the new component. The result is null if none could be added.
  Component* ComponentOf(Node* node, const TypeInfo& type) {
    Component* under = nullptr;
    for (const auto& component : node->Components()) {
      if (&component->GetType() == &type) return component.get();
      if (!under && type.Is(component->GetType())) under = component.get();
    }
    Component* made = node->AddComponent(type);
    // A component that was found isn't listed: it already was when it was made here, or its own
    // template has bound it.
    if (made) made_.push_back(made);
    if (made && under) TakeValuesOf(*under, *made);
    return made;
  }

  // A component laid over one of its own base type on the same node (a used template's, such as a kit button
  // under a screen's button) starts from that one's values, calls excepted, before its own fields are set.
  static void TakeValuesOf(Component& under, Component& made) {
    // `made` is of a type derived from that of `under`, so the base's field list fits both
    // objects.
    under.GetType().ForEachField([&](const FieldInfo& field) {
      if (IsCall(field) || !field.type->assign) return;
      field.type->assign(field.address(&made), field.address(&under));
    });
  }

  // Decides whether a value can be read at once or needs the finished tree. It looks through
  // records and lists of them: a record of a text and a reference holds one, and so does a list of
  // such records. A call doesn't count, as it's read as text and bound later.
  static bool HoldsReferences(const TypeOps& type) {
    if (type.kind == Kind::Ref || IsReferenceList(type)) return true;
    if (IsRecordList(type)) return HoldsReferences(*type.element);
    if (type.kind != Kind::Record) return false;
    bool holds = false;
    type.Record().ForEachField([&](const FieldInfo& field) { holds = holds || HoldsReferences(*field.type); });
    return holds;
  }

  // A record field that holds references is written as a map of its fields; its references are paths from the
  // component's node, bound with the component's own.
  void SetRecordFields(Component* component, const TypeOps& type, void* record, const Json& value,
                       const std::string& path) {
    // Plain fields are set now, references queued with their address inside the component. They
    // don't go into `explicit_`, because the pass by name looks only at a component's direct
    // reference fields.
    ForEachRecordField(type, record, value, path,
                       [&](const FieldInfo* field, void* address, const Json& entry, const std::string& at) {
                         if (field->type->kind == Kind::Ref || IsReferenceList(*field->type) ||
                             (IsRecordList(*field->type) && HoldsReferences(*field->type))) {
                           references_.push_back({component, field->type, address, field->name, entry, at});
                         } else if (HoldsReferences(*field->type)) {
                           SetRecordFields(component, *field->type, address, entry, at);
                         } else {
                           ReadPlainField(*field, address, entry, at);
                         }
                       });
  }

  // Sorts a written value by when it can be set: references and lists holding them wait for
  // Resolve, a record with references is taken field by field, and the rest is read now.
  void SetField(Component* component, const FieldInfo& field, const Json& value, const std::string& path) {
    if (field.type->kind == Kind::Ref || IsReferenceList(*field.type)) {
      explicit_.insert({component, &field});
      references_.push_back({component, field.type, field.address(component), field.name, value, path});
      return;
    }
    if (IsRecordList(*field.type) && HoldsReferences(*field.type)) {
      references_.push_back({component, field.type, field.address(component), field.name, value, path});
      return;
    }
    if (HoldsReferences(*field.type)) {
      SetRecordFields(component, *field.type, field.address(component), value, path);
      return;
    }
    try {
      ReadJsonValue(*field.type, field.address(component), value, JsonReadContext{}, path);
    } catch (const std::exception& error) {
      Issue(path, error.what());
    }
    if (IsCall(field)) calls_.push_back(component);
  }

  void SetFields(Component* component, const Json& fields, const std::string& path) {
    // A component written without a body arrives as null: it has been found or added by then and
    // keeps its values.
    if (fields.is_null()) return;
    if (!fields.is_object()) {
      Issue(path, "component fields are a map");
      return;
    }
    const TypeInfo& type = component->GetType();
    for (const auto& [key, value] : fields.items()) {
      const FieldInfo* field = type.FindField(key);
      // A component can be authored switched off, as the editor keeps it (its node stays active).
      if (!field && key == "enabled" && value.is_boolean()) {
        component->SetEnabled(value.get<bool>());
        continue;
      }
      if (!field) {
        Issue(path + "." + key, "unknown field " + std::string(type.name) + "." + key);
        continue;
      }
      SetField(component, *field, value, path + "." + key);
    }
  }

  // The node may be new or come with a used template's contents. Keywords and `components` go
  // first, so that the loose keys after them find the components they mean.
  void Apply(Node* node, const Json& json, int depth) {
    const std::string path = node->Path();
    if (!json.is_object()) {
      if (!json.is_null()) Issue(path, "a node is a map");
      return;
    }
    if (json.contains("position")) node->localPosition = ReadVector(json["position"], node->localPosition);
    if (json.contains("rotation")) {
      // Angles are degrees about x, y and z, so [0, 0, 90] is a quarter turn about z. Missing ones
      // count as 0, whereas position and scale keep the node's value for a missing axis.
      node->localRotation = Quaternion(glm::radians(ReadVector(json["rotation"], Vector3(0))));
    }
    if (json.contains("scale")) node->localScale = ReadVector(json["scale"], node->localScale);
    for (const auto& [keyword, typeName] : Keywords()) {
      if (!json.contains(keyword)) continue;
      // A keyword whose type isn't registered is passed over without an issue, unlike an unknown
      // name under `components`.
      if (const TypeInfo* type = FindType(typeName, &Component::StaticType())) {
        if (Component* component = ComponentOf(node, *type)) SetFields(component, json[keyword], path + "." + keyword);
      }
    }
    if (json.contains("components")) {
      const Json& components = json["components"];
      for (const auto& [typeName, fields] : components.items()) {
        const TypeInfo* type = FindType(typeName, &Component::StaticType());
        if (!type) {
          Issue(path + "." + typeName, "unknown component " + typeName);
          continue;
        }
        if (Component* component = ComponentOf(node, *type)) SetFields(component, fields, path + "." + typeName);
      }
    }
    // Any other key sets the field of that name on the first component that has one.
    for (const auto& [key, value] : json.items()) {
      if (NodeKeys().contains(key) || Keywords().contains(key)) continue;
      bool set = false;
      // Component order decides: when two have a `color` field, the earlier one gets the value.
      for (const auto& component : node->Components()) {
        if (const FieldInfo* field = component->GetType().FindField(key)) {
          SetField(component.get(), *field, value, path + "." + key);
          set = true;
          break;
        }
      }
      if (!set) Issue(path, "unknown node key " + key);
    }
    if (json.contains("children")) {
      for (const auto& [name, child] : json["children"].items()) {
        Node* existing = nullptr;
        for (const auto& candidate : node->Children()) {
          // There is no break, so among children of the same name the last one is taken.
          if (candidate->Name() == name) existing = candidate.get();
        }
        // A child that exists is changed in place, which lets a document adjust one field deep
        // inside a used template. A child with its own `use` replaces the existing one, and the
        // new node goes to the end of the list.
        if (existing && !(child.is_object() && child.contains("use"))) {
          if (child.is_object() && child.contains("active")) existing->SetActive(child["active"].get<bool>());
          Apply(existing, child, depth + 1);
        } else {
          if (existing) existing->DestroyNow();
          // The returned pin can be dropped, since the parent already owns the child.
          Build(child, name, node, nullptr, depth + 1);
        }
      }
    }
  }

  const std::string& address_;
  std::vector<TemplateIssue>& issues_;
  std::vector<Pending> references_;
  std::set<std::pair<Component*, const FieldInfo*>> explicit_;
  std::vector<Ref<Component>> made_;
  std::vector<Ref<Component>> calls_;
};

// Gives calls that are set but still unbound another try from their place in the instance. Those
// already bound keep the targets that Clone gave them.
void BindCalls(Node* node) {
  for (const auto& component : node->Components()) {
    component->GetType().ForEachField([&](const FieldInfo& field) {
      if (!IsCall(field)) return;
      auto* call = static_cast<Call*>(field.address(component.get()));
      if (call->IsSet() && !call->IsBound()) call->Bind(node);
    });
  }
  for (const auto& child : node->Children()) BindCalls(child.get());
}

}  // namespace

Template::Template(std::string address, std::string json)
    : impl_(std::make_unique<Impl>()), address_(std::move(address)) {
  // {"HUD": {...}} gives the root name "HUD" and its map as the content. On failure the name stays
  // empty, which makes Prototype return null, and the reason is kept as an issue. No node is made
  // yet.
  try {
    Json parsed = Json::parse(json);
    if (!parsed.is_object() || parsed.size() != 1) throw std::runtime_error("a template has exactly one root");
    impl_->rootName = parsed.begin().key();
    impl_->json = std::move(parsed.begin().value());
  } catch (const std::exception& error) {
    impl_->issues.push_back({address_, "", std::string("malformed template: ") + error.what()});
  }
}

Template::~Template() {
  // A prototype has neither parent nor scene to destroy it, so its template does; it's null if it
  // was never built.
  if (impl_->prototype) impl_->prototype->DestroyNow();
}

const std::string& Template::RootName() const {
  return impl_->rootName;
}

Node* Template::Prototype() const {
  // During a build this returns what exists so far, null until Build is done. That ends cycles: if
  // A uses B and B uses A, B finds A without a prototype, records an issue and puts a plain node
  // there.
  if (impl_->built || impl_->building) return impl_->prototype.get();
  if (impl_->rootName.empty()) return nullptr;
  impl_->building = true;
  Builder builder(address_, impl_->issues);
  impl_->prototype = builder.Build(impl_->json, impl_->rootName, nullptr, &impl_->rootActive, 0);
  Node* root = impl_->prototype.get();
  builder.Resolve();
  impl_->building = false;
  impl_->built = true;
  return root;
}

const std::vector<TemplateIssue>& Template::Issues() const {
  // Most issues arise while building, so the build comes first; the same goes for RootActive.
  Prototype();
  return impl_->issues;
}

Node* Template::Instantiate(Node* parent, Scene* scene) const {
  // A root named "Row" gives an instance "Row(Clone)".
  return InstantiateNamed(parent, scene, impl_->rootName + "(Clone)");
}

bool Template::RootActive() const {
  Prototype();
  return impl_->rootActive;
}

Node* Template::InstantiateNamed(Node* parent, Scene* scene, std::string name) const {
  Node* prototype = Prototype();
  if (!prototype) return nullptr;
  // Some owner is needed, because the pin from Clone ends with its statement and only a raw
  // pointer is returned. Without parent or scene, the world's last scene takes the node, or a new
  // "Main" if there are none.
  if (!parent && !scene)
    scene = World::Main().Scenes().empty() ? World::Main().NewScene("Main") : World::Main().Scenes().back().get();
  Node* node = Clone(prototype, parent, scene, std::move(name)).get();
  const bool active = impl_->rootActive;
  node->SetActive(false);
  // Calls are bound while the node is inactive, so components find them ready when it's switched
  // on.
  BindCalls(node);
  node->SetActive(active);
  return node;
}

void Template::SetSource(Source source) {
  // Templates already cached came from the earlier source and stay until ForgetAll.
  TheSource() = std::move(source);
}

std::shared_ptr<const Template> Template::Find(std::string_view address) {
  const std::string key(address);
  if (auto found = Cache().find(key); found != Cache().end()) return found->second;
  // Having no source counts as not finding the template. A miss isn't cached, so the next call
  // asks again.
  std::optional<std::string> json = TheSource() ? TheSource()(address) : std::nullopt;
  if (!json) {
    Guarded("template", nullptr, [&] { throw std::runtime_error("no template \"" + key + "\""); });
    return nullptr;
  }
  auto made = std::make_shared<const Template>(key, std::move(*json));
  // The entry must be there before Issues starts the build: a template that uses itself then finds
  // this one, still building, instead of making another without end.
  Cache()[key] = made;
  for (const TemplateIssue& issue : made->Issues()) {
    if (issue.unbound) continue;  // the content check reports those
    Guarded("template", nullptr,
            [&] { throw std::runtime_error(issue.address + " " + issue.path + ": " + issue.message); });
  }
  return made;
}

void Template::ForgetAll() {
  // Drops the cache's hold only; a template goes, with its prototype, when its last holder lets
  // go. Instances are separate nodes and remain.
  Cache().clear();
}

}  // namespace engine
