// Atlases that a sprite names but the content does not hold. The game may register one provider of such
// atlases; the engine asks it by the atlas's name when a sprite refers to an atlas that is not loaded, and the
// provider answers, at once or later, with the atlas or with nothing. An answered atlas is bound to its
// address, so every sprite of it looked up from then on finds it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Atlas;

using AtlasAnswer = std::function<void(std::shared_ptr<const Atlas>)>;
using AtlasProvider = std::function<void(const std::string& atlasName, AtlasAnswer answer)>;

class AtlasRequests {
 public:
  // Registers `owner`'s provider in place of any other.
  static void Register(const void* owner, AtlasProvider provider);
  // Takes the provider away, only when the registered one is `owner`'s.
  static void Unregister(const void* owner);
  static bool HasProvider();
  // Asks the provider for an atlas; `answer` receives it, or null. False, with no answer, when no provider
  // is registered or that atlas is being asked for already (a provider that looks up sprites of the atlas it
  // is asked for does not ask itself again).
  static bool Request(const std::string& atlasName, AtlasAnswer answer);
  // The atlas has been asked for and its answer has not come yet.
  static bool Awaited(std::string_view atlasName);
};

}  // namespace engine
