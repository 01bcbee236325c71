/*
 * Holds the single registered provider and the set of names asked for but not yet answered.
 * Request enters the name, calls the provider under a guard, and lets only the first answer
 * through.
 */
#include "platform/assets/AtlasRequests.h"

#include <set>

#include "platform/object/Failure.h"

namespace engine {
namespace {

struct Registry {
  const void* owner = nullptr;
  AtlasProvider provider;
  std::set<std::string, std::less<>> awaited;
};

Registry& Provider() {
  static Registry registry;
  return registry;
}

}  // namespace

void AtlasRequests::Register(const void* owner, AtlasProvider provider) {
  Registry& registry = Provider();
  registry.owner = provider ? owner : nullptr;
  registry.provider = std::move(provider);
}

void AtlasRequests::Unregister(const void* owner) {
  Registry& registry = Provider();
  // An owner that has been replaced can thus go away later without removing its successor's
  // provider.
  if (registry.owner != owner) return;
  registry.owner = nullptr;
  registry.provider = nullptr;
}

bool AtlasRequests::HasProvider() {
  return static_cast<bool>(Provider().provider);
}

bool AtlasRequests::Request(const std::string& atlasName, AtlasAnswer answer) {
  Registry& registry = Provider();
  if (!registry.provider || registry.awaited.contains(atlasName)) return false;
  registry.awaited.insert(atlasName);
  // The provider may answer inside this call or long after; each answer counts once.
  auto answered = std::make_shared<bool>(false);
  // Copies of this function share one flag through the shared_ptr, so a second answer is ignored
  // whichever copy it comes through.
  AtlasAnswer once = [atlasName, answered, answer = std::move(answer)](std::shared_ptr<const Atlas> atlas) {
    if (*answered) return;
    *answered = true;
    // Removed before the answer is passed on, so the receiver already sees the atlas as no longer
    // awaited.
    Provider().awaited.erase(atlasName);
    if (answer) answer(std::move(atlas));
  };
  const AtlasProvider provider = registry.provider;  // it may unregister itself while it answers
  // A failed call is answered with null, or the name would stay awaited; if the provider had
  // answered before failing, the flag makes this do nothing.
  if (!Guarded("atlas request " + atlasName, nullptr, [&] { provider(atlasName, once); })) once(nullptr);
  return true;
}

bool AtlasRequests::Awaited(std::string_view atlasName) {
  return Provider().awaited.contains(atlasName);
}

}  // namespace engine
