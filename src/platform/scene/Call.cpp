/*
 * Turns authored text into calls on components. `RegisterOperations` fills a table per type;
 * `Bind` splits the text, parses each part and walks from a node to its ancestors until
 * `FindOperation` matches a component's type. The matches are kept as steps, which `Invoke` runs
 * later without looking up names again. Binding must therefore come before invoking, and a fresh
 * `Bind` discards the earlier steps.
 */
#include "platform/scene/Call.h"

#include <charconv>
#include <unordered_map>

#include "platform/object/Failure.h"
#include "platform/scene/Node.h"

namespace engine {
namespace {

// A static inside a function is built on first use, so classes can register during static
// initialisation, whatever the order of their source files.
std::unordered_map<const TypeInfo*, std::vector<Operation>>& Operations() {
  static std::unordered_map<const TypeInfo*, std::vector<Operation>> operations;
  return operations;
}

// Chooses the type by the look of the text: `2` is an int, `2.5` a float, `true` a flag, `'2'` a
// text and `gear` a text without quotes. Nothing but spaces means no argument.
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
  // The whole text must be consumed. For "2.5" the integer parse stops at the dot, so the float
  // parse below gets its turn.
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

// Starts at the type itself and moves to its bases, so an operation of a derived class hides one
// of the same name further up. The pointer leads into the registered list.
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

// "Panel/Tabs:SelectTab(2)" yields path "Panel/Tabs", name "SelectTab" and the int 2. Without a
// colon the path stays empty, which `Bind` reads as the node it was given.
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

namespace {

// The calls of an authored text, split at each ";" outside quotes and parentheses.
std::vector<std::string_view> SplitCalls(std::string_view text) {
  // For "A(1;2); B" the first semicolon lies at depth 1 and is kept, so the parts are "A(1;2)" and
  // "B".
  std::vector<std::string_view> parts;
  int depth = 0;
  char quote = 0;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')') {
      --depth;
    } else if (c == ';' && depth == 0) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  // The last call needs no semicolon after it. A trailing one yields an empty part, which `Bind`
  // skips.
  parts.push_back(text.substr(start));
  for (auto& part : parts) {
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
  }
  return parts;
}

}  // namespace

// True only if there is at least one step and each still has its target, so it can turn false
// after a successful `Bind`.
bool Call::IsBound() const {
  if (steps_.empty()) return false;
  for (const Step& step : steps_) {
    if (!step.operation || !step.target) return false;
  }
  return true;
}

bool Call::Bind(Node* node) {
  steps_.clear();
  if (text_.empty() || !node) return false;
  bool all = true;
  for (std::string_view part : SplitCalls(text_)) {
    if (part.empty()) continue;
    const Parsed parsed = Parse(part);
    Node* from = parsed.path.empty() ? node : node->Find(parsed.path);
    Step step;
    // On each node the components are tried in order, and the walk ends at the first match. An
    // unknown path gives a null start and so no match.
    for (Node* at = from; at && !step.operation; at = at->Parent()) {
      for (const auto& component : at->Components()) {
        if (const Operation* operation = FindOperation(component->GetType(), parsed.name)) {
          step.target = component.get();
          step.operation = operation;
          step.argument = parsed.argument;
          break;
        }
      }
    }
    all = all && step.operation;
    // A step without a match is stored as well, so the indexes used by `Target` and `Retarget`
    // follow the authored order.
    steps_.push_back(std::move(step));
  }
  return all && !steps_.empty();
}

void Call::Invoke() const {
  // A copy: a call may rebind or destroy what holds this one.
  const std::vector<Step> steps = steps_;
  for (const Step& step : steps) {
    Component* target = step.target.Get();
    if (!target || !step.operation) continue;
    // Keeps the component's memory until the call returns, even if the operation destroys it.
    Pin<Component> keep(target);
    Guarded(step.operation->name, target, [&] { step.operation->invoke(target, step.argument); });
  }
}

}  // namespace engine
