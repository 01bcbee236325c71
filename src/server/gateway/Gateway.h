// The gateway and the content-delivery side of the local services: the "Entry" reply that tells a client
// where everything is for its run, the published asset catalogue and bundles (every entry under the label
// "predownload"), the static-data archive of the run's data version (one "<TitleDataType>.json" per table at
// its top level) and the hot-patch texts. Switches let a test ask for a forced update, a download on every
// start, or a named call that fails.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace engine {
struct Catalogue;
}

namespace Ulmar::Korvex::Server {

class Seasons;

class Gateway {
 public:
  struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
  };
  // How a named call fails: an HTTP error, a reply that is not JSON, or a damaged (cut-off) body.
  enum class FaultKind { HttpError, NotJson, Damaged };
  // The calls that can be made to fail.
  static constexpr const char* kEntry = "Entry";
  static constexpr const char* kCatalogue = "Catalogue";
  static constexpr const char* kBundle = "Bundle";
  static constexpr const char* kStaticData = "StaticData";
  static constexpr const char* kHotPatch = "HotPatch";

  // `content`: the packed content folder (catalogue.json and bundles/); `tables`: a folder of loose table
  // files, read before the packed "tables/" entries.
  Gateway(std::filesystem::path content, std::filesystem::path tables, std::string docVersion, std::string abVersion);

  // The reply to "Entry"; `origin` is "http://host:port/".
  Reply Entry(const std::string& origin, const std::string& titleId, const std::string& apiKey);
  // A download below "cdn/": "ab/<version>/catalogue.json", "ab/<version>/<bundle file>", "sd/<version>.zip",
  // "loc/HotPatchLoc.csv". Nothing outside the content folder is ever served.
  Reply Download(const std::string& path);
  // A page of the game's notices below "notice_main/": "" is the front page, "<name>" another page. Pages are
  // packed content ("server/notice/<name>"); a name of anything but letters, digits, "-" and "_" is not found.
  Reply NoticePage(const std::string& name);

  void SetForceUpdate(bool on);
  // Publishes a small new bundle on every start, so that each start has something to download.
  void SetFreshDownload(bool on);
  // The next `count` calls of `call` fail.
  void Fail(const std::string& call, FaultKind kind, int count = 1);
  void ClearFaults();

  // The static-data archive of the current tables (its entries and their texts), the schedule table rolled on
  // the seasons when the services have any.
  std::string StaticDataArchive();
  void UseSeasons(std::shared_ptr<const Seasons> seasons);

  // A packed entry's text by its address ("server/HotPatchLoc"); nothing when the content has no such entry.
  std::optional<std::string> ReadPacked(const std::string& address);

 private:
  std::optional<FaultKind> TakeFault(const std::string& call);
  // The packed catalogue, read anew only when its file's text has changed (the static-data archive looks up
  // every table in it); nothing when there is no file. Throws when the text does not read.
  std::shared_ptr<const engine::Catalogue> PackedCatalogue();
  std::string PublishedCatalogue();
  std::string FreshBundle();

  std::filesystem::path content_;
  std::filesystem::path tables_;
  std::string docVersion_;
  std::string abVersion_;
  std::mutex mutex_;
  bool forceUpdate_ = false;
  bool freshDownload_ = false;
  int freshSerial_ = 0;
  std::string freshBytes_;
  std::map<std::string, std::pair<FaultKind, int>> faults_;
  std::shared_ptr<const Seasons> seasons_;
  std::mutex catalogueMutex_;
  std::string catalogueText_;
  std::shared_ptr<const engine::Catalogue> catalogue_;
};

}  // namespace Ulmar::Korvex::Server
