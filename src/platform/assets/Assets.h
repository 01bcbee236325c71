// Loading by logical address. The content folder holds `catalogue.json` and the bundles it names; mounting
// it makes every address readable and connects templates to it. A bundle is opened once and kept while
// mounted; what is read is handed out as bytes, and the caller keeps what it makes of them.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/assets/Catalogue.h"

namespace engine {

class ZipReader;

class Assets {
 public:
  static Assets& Main();

  // Reads the catalogue of a content folder. False, with the reason, when it is missing or damaged.
  bool Mount(const std::filesystem::path& folder, std::string* error = nullptr);
  void Unmount();
  bool Mounted() const { return !folder_.empty(); }
  const std::filesystem::path& Folder() const { return folder_; }
  const Catalogue& GetCatalogue() const { return catalogue_; }

  bool Has(std::string_view address) const;
  const CatalogueEntry* Find(std::string_view address) const;
  // The bytes at an address; nothing when the address is unknown or its bundle cannot be read.
  std::optional<std::string> Read(std::string_view address);

  // Where the packer puts the content of a build: beside the programs, in ../content.
  static std::filesystem::path DefaultFolder();

 private:
  ZipReader* Bundle(const std::string& name);

  std::filesystem::path folder_;
  Catalogue catalogue_;
  std::map<std::string, std::unique_ptr<ZipReader>, std::less<>> bundles_;
};

}  // namespace engine
