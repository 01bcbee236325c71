/*
 * Answers what platform and locale the process runs under. The platform name is fixed at compile
 * time unless a process-wide override is set, while the locale is read from the environment again
 * on each call and then picks the short date pattern from a table.
 */
#include "platform/base/RuntimePlatform.h"

#include <cstdlib>
#include <string_view>

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace engine {
namespace {

std::string& Overridden() {
  static std::string name;
  return name;
}

// Android and iPhone are tested before the broader cases that would also fit them: an iPhone build
// defines __APPLE__ too.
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

std::string DeviceLocale() {
  std::string value;
  for (const char* name : {"LC_ALL", "LC_TIME", "LANG"}) {
    const char* set = std::getenv(name);
    // The first variable that is set and not empty decides alone: LC_ALL=C gives the neutral
    // locale even when LANG names a language.
    if (set && *set) {
      value = set;
      break;
    }
  }
  value = value.substr(0, value.find_first_of(".@"));  // "en_US.UTF-8" -> "en_US"
  // The encoding is already cut off here, so "C.UTF-8" counts as neutral too.
  if (value == "C" || value == "POSIX") return {};
  for (char& c : value) {
    if (c == '_') c = '-';
  }
  return value;
}

std::string DeviceShortDatePattern() {
  struct Form {
    std::string_view locale;
    std::string_view pattern;
  };
  // A region's own form first; a language alone stands for its main region.
  static constexpr Form kForms[] = {
      {"en-US", "M/d/yyyy"}, {"en-GB", "dd/MM/yyyy"}, {"en-AU", "d/MM/yyyy"}, {"en-CA", "yyyy-MM-dd"},
      {"en", "M/d/yyyy"},    {"zh-HK", "d/M/yyyy"},   {"zh-MO", "d/M/yyyy"},  {"zh-TW", "yyyy/M/d"},
      {"zh-CN", "yyyy/M/d"}, {"zh", "yyyy/M/d"},      {"ja", "yyyy/MM/dd"},   {"ko", "yyyy-MM-dd"},
      {"de", "dd.MM.yyyy"},  {"fr", "dd/MM/yyyy"},    {"es", "dd/MM/yyyy"},   {"it", "dd/MM/yyyy"},
      {"pt", "dd/MM/yyyy"},  {"ru", "dd.MM.yyyy"},    {"nl", "d-M-yyyy"},
  };
  const std::string locale = DeviceLocale();
  const std::string language = locale.substr(0, locale.find('-'));
  // "en-NZ" has no entry, so the second pass finds "en" and gives "M/d/yyyy"; "zh-HK" matches in
  // the first pass and never reaches "zh".
  for (const std::string& wanted : {locale, language}) {
    if (wanted.empty()) continue;
    for (const Form& form : kForms) {
      if (form.locale == wanted) return std::string(form.pattern);
    }
  }
  return "MM/dd/yyyy";
}

}  // namespace engine
