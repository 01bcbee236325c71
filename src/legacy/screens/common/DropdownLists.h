// The open list of a first-generation drop-down, as its screens touch it when the player opens it: the first
// option's mark is taken away (a filter's "OFF" entry carries none), and a language list can write each language
// in the bold font of its own language.
#pragma once

#include <vector>

#include "platform/scene/Node.h"

namespace legacy {

// The name the drop-down gives its open list.
inline constexpr const char* kDropdownListName = "Dropdown List";

// The open lists under a node (active ones only), outermost first.
std::vector<engine::Node*> OpenDropdownLists(engine::Node* root);

// Hides the first picture of the list's first option row, an inactive one included.
void HideFirstOptionImage(engine::Node* list);

}  // namespace legacy
