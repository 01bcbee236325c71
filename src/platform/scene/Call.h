// Operations of a component that templates, animation events and timeline signals call by name,
// and `Call`, a field that holds such calls as authored: "Close", "SelectTab(2)",
// "OnDrop(gear)", or with the node to look on: "Panel/Tabs:SelectTab(2)". The operation is looked
// for on that node (or the field's own node) and then on its ancestors, first match wins. Several
// calls are separated by ";" and run in their order: "CheckToggleChanges(gearAutoLock); Switching".
//
//   class Lobby_View : public View {
//     void OpenGacha();
//     void SelectTab(int index);
//     DESCRIBE(Lobby_View, View, ...)
//     OPERATIONS(Lobby_View, OpenGacha, SelectTab)
//   };
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/object/Object.h"

namespace engine {

class Component;
class Node;

// The argument of a call: none, a whole number, a number, a text or a flag.
using CallArgument = std::variant<std::monostate, int, float, std::string, bool>;

struct Operation {
  std::string_view name;
  void (*invoke)(Component* target, const CallArgument& argument);
};

bool RegisterOperations(const TypeInfo& type, std::vector<Operation> operations);
// The operation of that name on the type or the nearest base that has one.
const Operation* FindOperation(const TypeInfo& type, std::string_view name);

namespace detail {
template <class Class>
void InvokeMember(Class* target, void (Class::*member)(), const CallArgument&) {
  (target->*member)();
}
template <class Class, class Argument>
void InvokeMember(Class* target, void (Class::*member)(Argument), const CallArgument& argument) {
  using Plain = std::remove_cvref_t<Argument>;
  if constexpr (std::is_same_v<Plain, int>) {
    if (auto* number = std::get_if<float>(&argument)) return (target->*member)(static_cast<int>(*number));
    (target->*member)(std::holds_alternative<int>(argument) ? std::get<int>(argument) : 0);
  } else if constexpr (std::is_same_v<Plain, float>) {
    if (auto* whole = std::get_if<int>(&argument)) return (target->*member)(static_cast<float>(*whole));
    (target->*member)(std::holds_alternative<float>(argument) ? std::get<float>(argument) : 0.0f);
  } else if constexpr (std::is_same_v<Plain, bool>) {
    (target->*member)(std::holds_alternative<bool>(argument) && std::get<bool>(argument));
  } else {
    static_assert(std::is_same_v<Plain, std::string>, "operations take nothing, an int, a float, a bool or a text");
    (target->*member)(std::holds_alternative<std::string>(argument) ? std::get<std::string>(argument) : std::string());
  }
}
}  // namespace detail

// A call named in data, bound to its target when its template is instantiated.
class Call {
 public:
  Call() = default;
  explicit Call(std::string text) : text_(std::move(text)) {}

  const std::string& Text() const { return text_; }
  bool IsSet() const { return !text_.empty(); }
  bool IsBound() const;
  // Finds each call's target from `node` (see the top of this file). False when one matches nothing.
  bool Bind(Node* node);
  // Calls them in order; a failure is reported and swallowed. Nothing happens for one unbound or gone.
  void Invoke() const;
  size_t Count() const { return steps_.size(); }
  Component* Target(size_t index = 0) const { return index < steps_.size() ? steps_[index].target.Get() : nullptr; }
  void Retarget(Component* target, size_t index = 0) {
    if (index < steps_.size()) steps_[index].target = target;
  }

  // Parses "path:Name(argument)".
  struct Parsed {
    std::string path, name;
    CallArgument argument;
  };
  static Parsed Parse(std::string_view text);

 private:
  struct Step {
    Ref<Component> target;
    const Operation* operation = nullptr;
    CallArgument argument;
  };
  std::string text_;
  std::vector<Step> steps_;
};

namespace reflect {
template <>
struct Traits<Call> {
  static TypeOps Make() {
    return {.kind = Kind::Text,
            .name = "call",
            .assign = &Assign<Call>,
            .fromText = [](void* value, const std::string& text) { *static_cast<Call*>(value) = Call(text); },
            .toText = [](const void* value) { return static_cast<const Call*>(value)->Text(); }};
  }
};
}  // namespace reflect

}  // namespace engine

#define KX_OPERATION_ENTRY(member)                                                                               \
  ::engine::Operation{#member, [](::engine::Component* target, const ::engine::CallArgument& argument) {         \
                        ::engine::detail::InvokeMember(static_cast<KxSelf*>(target), &KxSelf::member, argument); \
                      }},

// After DESCRIBE: the operations that data may call by name. They are registered with the class's
// description (DEFINE_DESCRIPTION).
#define OPERATIONS(Class, ...)                                                          \
 public:                                                                                \
  using KxOperationsOf = Class;                                                         \
  template <class KxSelf = Class>                                                       \
  static void KxRegisterOperations(const ::engine::TypeInfo& type) {                    \
    ::engine::RegisterOperations(type, {KX_FOR_EACH(KX_OPERATION_ENTRY, __VA_ARGS__)}); \
  }                                                                                     \
                                                                                        \
 private:
