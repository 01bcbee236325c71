// What the first-generation screens and services look up alike: the text of a term, and the layers their
// dialogs open on.
#pragma once

#include <string>

namespace engine {
class Node;
}

namespace legacy {

// The term's text, with the localization's fallbacks (English, then a readable form of the term).
std::string Translated(const std::string& term);
// The term's text in the current language's tables, empty when none has it.
std::string FoundText(const std::string& term);

// The game frame's top layer, else the view controller's.
engine::Node* TopLayer();
// The game frame's layer above the top one, else the view controller's top layer.
engine::Node* OnTopLayer();
// The game frame's popup layer, else the view controller's.
engine::Node* FirstGenerationPopupLayer();

}  // namespace legacy
