#include "platform/assets/Assets.h"

#include <unistd.h>

#include "platform/base/Log.h"
#include "platform/reflect/Json.h"
#include "platform/scene/Template.h"
#include "platform/storage/Files.h"
#include "platform/storage/ZipReader.h"

namespace engine {

Assets& Assets::Main() {
  static Assets assets;
  return assets;
}

bool Assets::Mount(const std::filesystem::path& folder, std::string* error) {
  const auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  const std::filesystem::path file = folder / "catalogue.json";
  std::optional<std::string> text = ReadFile(file);
  if (!text) return fail("no content catalogue at " + file.string() + " (build the content target)");
  Catalogue catalogue;
  try {
    ReadJson(catalogue, *text);
  } catch (const std::exception& problem) {
    return fail("damaged content catalogue " + file.string() + ": " + problem.what());
  }
  Unmount();
  folder_ = folder;
  catalogue_ = std::move(catalogue);
  Template::ForgetAll();
  Template::SetSource([this](std::string_view address) -> std::optional<std::string> {
    const CatalogueEntry* entry = Find(address);
    if (!entry || entry->kind != "template") return std::nullopt;
    return Read(address);
  });
  return true;
}

void Assets::Unmount() {
  bundles_.clear();
  catalogue_ = Catalogue();
  folder_.clear();
}

const CatalogueEntry* Assets::Find(std::string_view address) const {
  return catalogue_.entries.Find(std::string(address));
}

bool Assets::Has(std::string_view address) const {
  return Find(address) != nullptr;
}

ZipReader* Assets::Bundle(const std::string& name) {
  if (auto found = bundles_.find(name); found != bundles_.end()) return found->second.get();
  const BundleInfo* info = catalogue_.bundles.Find(name);
  if (!info) return nullptr;
  std::string error;
  auto reader = ZipReader::Open(folder_ / info->file, &error);
  if (!reader) {
    Log::Error("bundle " + name + ": " + error);
    return nullptr;
  }
  return bundles_.emplace(name, std::move(reader)).first->second.get();
}

std::optional<std::string> Assets::Read(std::string_view address) {
  const CatalogueEntry* entry = Find(address);
  if (!entry) return std::nullopt;
  ZipReader* bundle = Bundle(entry->bundle);
  if (!bundle) return std::nullopt;
  return bundle->Read(entry->entry);
}

std::filesystem::path Assets::DefaultFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return "content";
  return program.parent_path().parent_path() / "content";
}

}  // namespace engine
