/*
 * Answers a client's start-up call and the downloads that follow, from a packed content folder and
 * a folder of loose tables. Entry hands out URLs built on the caller's origin, and Download
 * matches the path below "cdn/" against the same version strings. Both ask TakeFault whether a
 * planned failure replaces the normal answer. Switches, faults and the fresh bundle share mutex_,
 * while the parsed catalogue has catalogueMutex_. Neither may be locked twice by one thread, so
 * helpers that lock mutex_ are called with it released.
 */
#include "server/gateway/Gateway.h"

#include <nlohmann/json.hpp>

#include "core/constants/PlayfabConstants.h"
#include "platform/assets/Catalogue.h"
#include "platform/base/Digest.h"
#include "platform/base/Log.h"
#include "platform/reflect/Json.h"
#include "platform/storage/Files.h"
#include "platform/storage/ZipReader.h"
#include "platform/storage/ZipWriter.h"
#include "platform/time/Clock.h"
#include "server/Seasons.h"

namespace Ulmar::Korvex::Server {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {
constexpr const char* kPredownload = "predownload";
// Both the key in the catalogue's bundle table and the file stem, so the published path and the
// one Download matches are "bundles/fresh.zip".
constexpr const char* kFreshBundle = "fresh";

Gateway::Reply NotFound() {
  return {404, "not found", "text/plain"};
}

// The first half of a body: what a cut-off transfer leaves.
std::string CutOff(std::string body) {
  body.resize(body.size() / 2);
  return body;
}
}  // namespace

Gateway::Gateway(fs::path content, fs::path tables, std::string docVersion, std::string abVersion)
    : content_(std::move(content)),
      tables_(std::move(tables)),
      docVersion_(std::move(docVersion)),
      abVersion_(std::move(abVersion)) {}

void Gateway::SetForceUpdate(bool on) {
  std::lock_guard lock(mutex_);
  forceUpdate_ = on;
}

void Gateway::SetFreshDownload(bool on) {
  std::lock_guard lock(mutex_);
  freshDownload_ = on;
}

void Gateway::Fail(const std::string& call, FaultKind kind, int count) {
  std::lock_guard lock(mutex_);
  faults_[call] = {kind, count};
}

void Gateway::ClearFaults() {
  std::lock_guard lock(mutex_);
  faults_.clear();
}

// Uses up one planned failure of the call, or returns nothing when none is planned. With a count
// of 2, the first take leaves 1, the second reaches 0 and erases the entry, and the third finds
// nothing.
std::optional<Gateway::FaultKind> Gateway::TakeFault(const std::string& call) {
  std::lock_guard lock(mutex_);
  auto found = faults_.find(call);
  if (found == faults_.end()) return std::nullopt;
  const FaultKind kind = found->second.first;
  if (--found->second.second <= 0) faults_.erase(found);
  return kind;
}

Gateway::Reply Gateway::Entry(const std::string& origin, const std::string& titleId, const std::string& apiKey) {
  if (auto fault = TakeFault(kEntry)) {
    if (*fault == FaultKind::HttpError) return {503, R"({"error":"the gateway is not available"})"};
    if (*fault == FaultKind::NotJson) return {200, "<html><body>Service Unavailable</body></html>", "text/html"};
    return {200, R"({"pfId":")" + titleId + R"(","docVers)"};
  }
  bool forceUpdate = false;
  {
    std::lock_guard lock(mutex_);
    forceUpdate = forceUpdate_;
    // Each Entry call that gets this far with the switch on counts as a new start; the new serial
    // makes FreshBundle build other bytes.
    if (freshDownload_) ++freshSerial_;
  }
  // The "{0}" in docUrl and abUrl is sent as it stands. Download accepts only docVersion_ and
  // abVersion_ in that place, for example "sd/7.zip" for data version "7".
  Json reply{
      {"pfId", titleId},         {"forceUpdate", forceUpdate},          {"docVersion", docVersion_},
      {"abVersion", abVersion_}, {"docUrl", origin + "cdn/sd/{0}.zip"}, {"apiUrl", origin + "api/"},
      {"apiKey", apiKey},        {"abUrl", origin + "cdn/ab/{0}/"},     {"locUrl", origin + "cdn/loc/HotPatchLoc.csv"}};
  return {200, reply.dump()};
}

std::shared_ptr<const engine::Catalogue> Gateway::PackedCatalogue() {
  auto text = engine::ReadFile(content_ / "catalogue.json");
  if (!text) return nullptr;
  std::lock_guard lock(catalogueMutex_);
  if (!catalogue_ || *text != catalogueText_) {
    // Parsed into a new object and stored only once that succeeds: a throw keeps the previous
    // catalogue and its text, so the next call parses again. Callers that still hold the old
    // pointer keep a complete catalogue.
    auto catalogue = std::make_shared<engine::Catalogue>();
    engine::ReadJson(*catalogue, *text);
    catalogue_ = std::move(catalogue);
    catalogueText_ = std::move(*text);
  }
  return catalogue_;
}

// Goes from address to entry, from entry to bundle, then reads the entry out of that bundle's zip;
// a gap at any of these steps gives nothing. The local shared pointer keeps the found entry alive
// even if another thread swaps the catalogue.
std::optional<std::string> Gateway::ReadPacked(const std::string& address) {
  std::shared_ptr<const engine::Catalogue> catalogue;
  try {
    catalogue = PackedCatalogue();
  } catch (const std::exception&) {
    return std::nullopt;
  }
  if (!catalogue) return std::nullopt;
  const engine::CatalogueEntry* entry = catalogue->entries.Find(address);
  if (!entry) return std::nullopt;
  const engine::BundleInfo* bundle = catalogue->bundles.Find(entry->bundle);
  if (!bundle) return std::nullopt;
  auto reader = engine::ZipReader::Open(content_ / bundle->file);
  if (!reader) return std::nullopt;
  return reader->Read(entry->entry);
}

std::string Gateway::FreshBundle() {
  std::lock_guard lock(mutex_);
  // The closing newline makes the search exact: "serial 1\n" is not found within "serial 12\n".
  if (freshBytes_.empty() || freshBytes_.find("serial " + std::to_string(freshSerial_) + "\n") == std::string::npos) {
    freshBytes_ = engine::ZipBytes({{"fresh/serial.txt", "serial " + std::to_string(freshSerial_) + "\n"}});
  }
  return freshBytes_;
}

std::string Gateway::PublishedCatalogue() {
  const std::shared_ptr<const engine::Catalogue> packed = PackedCatalogue();
  if (!packed) return {};
  // A copy, because the packed catalogue is shared with other calls; the added labels and the
  // fresh bundle must not leak into it.
  engine::Catalogue catalogue = *packed;
  for (auto& [address, entry] : catalogue.entries) {
    if (std::find(entry.labels.begin(), entry.labels.end(), kPredownload) == entry.labels.end()) {
      entry.labels.push_back(kPredownload);
    }
  }
  bool fresh = false;
  {
    std::lock_guard lock(mutex_);
    fresh = freshDownload_;
  }
  if (fresh) {
    const std::string bytes = FreshBundle();
    catalogue.bundles[kFreshBundle] = {std::string("bundles/") + kFreshBundle + ".zip", engine::Sha256Hex(bytes),
                                       bytes.size()};
    engine::CatalogueEntry entry;
    entry.bundle = kFreshBundle;
    entry.entry = "fresh/serial.txt";
    entry.kind = "txt";
    entry.size = 0;
    entry.labels = {kPredownload};
    catalogue.entries["fresh/serial"] = entry;
    // Eight hex digits of the bundle's hash, so the catalogue's version changes along with the
    // bundle.
    catalogue.version += "-" + engine::Sha256Hex(bytes).substr(0, 8);
  }
  return engine::ToJson(catalogue, true);
}

void Gateway::UseSeasons(std::shared_ptr<const Seasons> seasons) {
  seasons_ = std::move(seasons);
}

std::string Gateway::StaticDataArchive() {
  engine::ZipEntries entries;
  const engine::EnumInfo& kinds = DescribeEnum(static_cast<PlayfabConstants::TitleDataType*>(nullptr));
  for (const auto& kind : kinds.entries) {
    const std::string name(kind.name);
    std::optional<std::string> text = engine::ReadFile(tables_ / (name + ".json"));
    // A loose file wins over the packed table; a name found in neither place is left out of the
    // archive.
    if (!text) text = ReadPacked("tables/" + name);
    if (text && seasons_ && name == "OpsScheduleStatic") text = seasons_->Roll(*text, engine::WallClock::NowSeconds());
    if (text) entries.emplace_back(name + ".json", std::move(*text));
  }
  return engine::ZipBytes(entries);
}

Gateway::Reply Gateway::Download(const std::string& path) {
  const std::string abPrefix = "ab/" + abVersion_ + "/";
  if (path.rfind(abPrefix, 0) == 0) {
    const std::string rest = path.substr(abPrefix.size());
    if (rest == "catalogue.json") {
      if (auto fault = TakeFault(kCatalogue)) {
        if (*fault == FaultKind::HttpError) return {500, "the catalogue is not available", "text/plain"};
        return {200, *fault == FaultKind::NotJson ? "<html></html>" : CutOff(PublishedCatalogue())};
      }
      std::string catalogue = PublishedCatalogue();
      if (catalogue.empty()) return NotFound();
      return {200, std::move(catalogue)};
    }
    std::string bytes;
    if (rest == std::string("bundles/") + kFreshBundle + ".zip") {
      bytes = FreshBundle();
    } else {
      // Only files that the catalogue names are served.
      const std::shared_ptr<const engine::Catalogue> catalogue = PackedCatalogue();
      if (!catalogue) return NotFound();
      bool named = false;
      // The whole remainder must equal a listed file, and this is settled before it is joined to
      // content_.
      for (const auto& [name, bundle] : catalogue->bundles) named = named || bundle.file == rest;
      if (!named) return NotFound();
      auto file = engine::ReadFile(content_ / rest);
      if (!file) return NotFound();
      bytes = std::move(*file);
    }
    // Taken only once the bytes are in hand, so a request that ends as not found does not use up a
    // planned failure. Any kind but HttpError sends half the archive.
    if (auto fault = TakeFault(kBundle)) {
      if (*fault == FaultKind::HttpError) return {500, "the bundle is not available", "text/plain"};
      return {200, CutOff(std::move(bytes)), "application/zip"};
    }
    return {200, std::move(bytes), "application/zip"};
  }
  if (path == "sd/" + docVersion_ + ".zip") {
    std::string archive = StaticDataArchive();
    if (auto fault = TakeFault(kStaticData)) {
      if (*fault == FaultKind::HttpError) return {500, "the static data is not available", "text/plain"};
      return {200, CutOff(std::move(archive)), "application/zip"};
    }
    return {200, std::move(archive), "application/zip"};
  }
  if (path == "loc/HotPatchLoc.csv") {
    if (auto fault = TakeFault(kHotPatch)) {
      if (*fault == FaultKind::HttpError) return {500, "the texts are not available", "text/plain"};
      return {200, "Key,Type,Desc,English [en]\n\"HotPatchLoc/Broken", "text/csv"};
    }
    auto csv = ReadPacked("server/HotPatchLoc");
    // Without packed texts the client still gets a readable table: the header row and nothing
    // more.
    return {200, csv.value_or("Key,Type,Desc,English [en]\n"), "text/csv"};
  }
  return NotFound();
}

}  // namespace Ulmar::Korvex::Server
