#include "platform/scene/Call.h"

#include <charconv>
#include <unordered_map>

#include "platform/object/Failure.h"
#include "platform/scene/Node.h"

namespace engine {
namespace {

std::unordered_map<const TypeInfo*, std::vector<Operation>>& Operations() {
  static std::unordered_map<const TypeInfo*, std::vector<Operation>> operations;
  return operations;
}

CallArgument ParseArgument(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty()) return std::monostate();
  if (text == "true") return true;
  if (text == "false") return false;
  if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front()) {
    return std::string(text.substr(1, text.size() - 2));
  }
  int whole = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), whole);
  if (error == std::errc() && end == text.data() + text.size()) return whole;
  float number = 0;
  auto [floatEnd, floatError] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (floatError == std::errc() && floatEnd == text.data() + text.size()) return number;
  return std::string(text);
}

}  // namespace

bool RegisterOperations(const TypeInfo& type, std::vector<Operation> operations) {
  auto& list = Operations()[&type];
  for (Operation& operation : operations) list.push_back(operation);
  return true;
}

const Operation* FindOperation(const TypeInfo& type, std::string_view name) {
  for (const TypeInfo* at = &type; at; at = at->base) {
    auto found = Operations().find(at);
    if (found == Operations().end()) continue;
    for (const Operation& operation : found->second) {
      if (operation.name == name) return &operation;
    }
  }
  return nullptr;
}

Call::Parsed Call::Parse(std::string_view text) {
  Parsed parsed;
  if (const size_t colon = text.find(':'); colon != std::string_view::npos) {
    parsed.path = std::string(text.substr(0, colon));
    text.remove_prefix(colon + 1);
  }
  if (const size_t open = text.find('('); open != std::string_view::npos && text.back() == ')') {
    parsed.argument = ParseArgument(text.substr(open + 1, text.size() - open - 2));
    text = text.substr(0, open);
  }
  parsed.name = std::string(text);
  return parsed;
}

bool Call::Bind(Node* node) {
  target_ = nullptr;
  operation_ = nullptr;
  if (text_.empty() || !node) return false;
  const Parsed parsed = Parse(text_);
  if (!parsed.path.empty()) node = node->Find(parsed.path);
  for (Node* at = node; at; at = at->Parent()) {
    for (const auto& component : at->Components()) {
      if (const Operation* operation = FindOperation(component->GetType(), parsed.name)) {
        target_ = component.get();
        operation_ = operation;
        argument_ = parsed.argument;
        return true;
      }
    }
  }
  return false;
}

void Call::Invoke() const {
  Component* target = target_.Get();
  if (!target || !operation_) return;
  Pin<Component> keep(target);
  Guarded(operation_->name, target, [&] { operation_->invoke(target, argument_); });
}

}  // namespace engine
