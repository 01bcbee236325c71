#include "platform/base/RuntimePlatform.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace engine {
namespace {

std::string& Overridden() {
  static std::string name;
  return name;
}

const char* BuiltFor() {
#if defined(__ANDROID__)
  return "Android";
#elif defined(__APPLE__) && TARGET_OS_IPHONE
  return "IPhonePlayer";
#elif defined(__APPLE__)
  return "OSXPlayer";
#elif defined(_WIN32)
  return "WindowsPlayer";
#else
  return "LinuxPlayer";
#endif
}

}  // namespace

std::string RuntimePlatform() {
  return Overridden().empty() ? BuiltFor() : Overridden();
}

void OverrideRuntimePlatform(std::string name) {
  Overridden() = std::move(name);
}

}  // namespace engine
