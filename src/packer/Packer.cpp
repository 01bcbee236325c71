/*
 * Turns a content folder into zipped bundles, a catalogue of logical addresses and a manifest that
 * lets the next run skip unchanged work. Files are gathered and sorted, those under a generator's
 * folder are set aside, and the rest are grouped by top folder. A bundle whose signature matches
 * the old manifest is kept, otherwise it is written again; both ways end in the catalogue. YAML is
 * parsed on every run, even for kept bundles, because the optional check at the end builds the
 * templates from it and looks names up in the finished catalogue.
 */
#include "packer/Packer.h"

#include <algorithm>
#include <map>
#include <set>

#include "packer/Generator.h"
#include "packer/YamlJson.h"
#include "packer/tables/Tables.h"
#include "platform/assets/Assets.h"
#include "platform/assets/Catalogue.h"
#include "platform/base/Digest.h"
#include "platform/localization/LanguageSource.h"
#include "platform/localization/LocalizedText.h"
#include "platform/reflect/Json.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/storage/Files.h"
#include "platform/storage/ZipWriter.h"
#include "platform/ui/graphics/Image.h"

namespace packer {
namespace {

namespace fs = std::filesystem;

// Size and modified time stand in for the contents when deciding whether a bundle changed; the
// bytes are read only when its zip is written.
struct Input {
  std::string relative;  // under the content folder, with '/'
  fs::path path;
  uint64_t size = 0;
  int64_t modified = 0;
};

// What is remembered of a bundle between runs. An empty signature never matches, since a computed
// one holds at least a ';', so clearing it forces the bundle to be made again.
struct ManifestBundle {
  std::string signature;
  std::string sha256;
  uint64_t size = 0;
  // Lets a kept bundle be catalogued without running its generator; folder bundles leave it empty
  // because their entries are worked out again from the inputs.
  engine::OrderedMap<std::string, engine::CatalogueEntry> entries;  // of a generated bundle
  DESCRIBE_STRUCT(ManifestBundle, signature, sha256, size, entries)
};
DEFINE_DESCRIPTION(ManifestBundle)

struct Manifest {
  engine::OrderedMap<std::string, ManifestBundle> bundles;
  DESCRIBE_STRUCT(Manifest, bundles)
};
DEFINE_DESCRIPTION(Manifest)

struct ParsedTemplate {
  // Starts with the content folder's name, as problems report it, unlike the relative path that
  // keys the templates map.
  std::string file;
  YamlDocument document;
};

// Chooses the bundle: "art/icons/Coin.png" goes to "art", while a file directly in the content
// folder, such as "theme.yaml", goes to "root".
std::string TopFolder(const std::string& relative) {
  const size_t slash = relative.find('/');
  return slash == std::string::npos ? std::string("root") : relative.substr(0, slash);
}

// A dot before the last slash belongs to a folder, so "art/v1.2/Coin" stays whole while
// "art/Coin.png" becomes "art/Coin".
std::string WithoutExtension(const std::string& path) {
  const size_t dot = path.rfind('.');
  const size_t slash = path.rfind('/');
  return dot == std::string::npos || (slash != std::string::npos && dot < slash) ? path : path.substr(0, dot);
}

std::string Extension(const std::string& path) {
  const size_t dot = path.rfind('.');
  return dot == std::string::npos ? std::string() : path.substr(dot + 1);
}

// Templates are addressed without their folder ("kit/Label"); everything else by its path ("art/icons/Coin").
std::string AddressOf(const std::string& relative) {
  // The 10 is the length of "templates/", so "templates/kit/Label.yaml" becomes "kit/Label".
  if (relative.rfind("templates/", 0) == 0) return WithoutExtension(relative.substr(10));
  return WithoutExtension(relative);
}

// "template" and "json" are the two kinds converted from YAML; Pack tests for both wherever it
// chooses between the parsed document and the file's own bytes.
std::string KindOf(const std::string& relative) {
  const std::string extension = Extension(relative);
  if (relative.rfind("templates/", 0) == 0 && extension == "yaml") return "template";
  if (extension == "yaml" || extension == "yml") return "json";
  return extension;
}

// The YAML keys of a template issue's path: "Root/child/inner.Type.field" -> root, children, child, ...
std::vector<std::vector<std::string>> KeyCandidates(const std::string& path) {
  // The first dot ends the node path. Without one, substr takes the whole string, rest stays empty
  // and a single candidate comes back.
  const size_t dot = path.find('.');
  const std::string nodePart = path.substr(0, dot);
  std::vector<std::string> keys;
  size_t start = 0;
  bool first = true;
  while (start <= nodePart.size()) {
    const size_t slash = nodePart.find('/', start);
    const std::string segment = nodePart.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (!first) keys.push_back("children");
    keys.push_back(segment);
    first = false;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  std::vector<std::string> rest;
  if (dot != std::string::npos) {
    std::string tail = path.substr(dot + 1);
    size_t at = 0;
    while (at <= tail.size()) {
      const size_t next = tail.find('.', at);
      rest.push_back(tail.substr(at, next == std::string::npos ? std::string::npos : next - at));
      if (next == std::string::npos) break;
      at = next + 1;
    }
  }
  // An issue's path doesn't say how the author wrote the field, so each spelling is offered.
  // "Root/a.Image.sprite" gives Root/children/a followed by components/Image/sprite, then by
  // Image/sprite, then by sprite alone.
  std::vector<std::vector<std::string>> candidates;
  auto with = [&](std::vector<std::string> prefix, size_t skip) {
    for (size_t i = skip; i < rest.size(); ++i) prefix.push_back(rest[i]);
    candidates.push_back(std::move(prefix));
  };
  if (!rest.empty()) {
    auto components = keys;
    components.push_back("components");
    with(components, 0);  // components/Type/field
  }
  with(keys, 0);  // rect/field, or a field set beside `use`
  if (rest.size() > 1) with(keys, 1);
  return candidates;
}

int LineOfIssue(const YamlDocument& document, const std::string& path) {
  int best = 1;
  size_t bestDepth = 0;
  for (const auto& keys : KeyCandidates(path)) {
    std::string joined;
    size_t depth = 0;
    int line = 1;
    for (const std::string& key : keys) {
      joined = joined.empty() ? key : joined + "/" + key;
      auto found = document.lines.find(joined);
      if (found == document.lines.end()) break;
      line = found->second;
      ++depth;
    }
    // Strictly deeper, so on a tie the earlier candidate wins.
    if (depth > bestDepth) {
      bestDepth = depth;
      best = line;
    }
  }
  return best;
}

// Pictures and terms that a template names but the content does not hold: each missing name once, where it
// is first met. Terms are checked when the content has texts. Paths of the prototype start at its root, as
// the builder's issues do.
struct NameCheck {
  const engine::Catalogue& catalogue;
  // Null when there is no term list, which turns the term check off and leaves the picture check
  // on.
  const engine::LanguageSource* terms = nullptr;
  // Shared by all templates walked with this object. Terms are stored with the prefix "term ", so
  // a picture and a term of the same name don't hide each other.
  std::set<std::string> reported;

  void Walk(const engine::Node& node, std::vector<std::pair<std::string, std::string>>& missing) {
    for (const auto& component : node.Components()) {
      if (const auto* image = dynamic_cast<const engine::ui::Image*>(component.get())) {
        // The insert comes last in the condition, so that only names already found missing are
        // remembered.
        if (!image->sprite.empty() && !catalogue.entries.Find(image->sprite) && reported.insert(image->sprite).second) {
          missing.emplace_back(node.Path() + ".Image.sprite", "no picture \"" + image->sprite + "\"");
        }
      } else if (const auto* text = dynamic_cast<const engine::LocalizedText*>(component.get()); text && terms) {
        if (!text->term.empty() && !terms->HasTerm(text->term) && reported.insert("term " + text->term).second) {
          missing.emplace_back(node.Path() + ".LocalizedText.term", "no term \"" + text->term + "\"");
        }
      }
    }
    for (const auto& child : node.Children()) Walk(*child, missing);
  }
};

}  // namespace

// Problems with single files, generators and names are collected in the result while packing goes
// on, so one bad template doesn't stop the other bundles from being written.
PackResult Pack(const PackOptions& options) {
  PackResult result;
  const std::string contentName = options.content.filename().string();
  std::vector<Input> inputs;
  if (fs::is_directory(options.content)) {
    for (const auto& item : fs::recursive_directory_iterator(options.content)) {
      if (!item.is_regular_file()) continue;
      Input input;
      input.path = item.path();
      input.relative = fs::relative(item.path(), options.content).generic_string();
      // Skips hidden files and anything inside a hidden folder, at the root or deeper.
      if (input.relative.starts_with('.') || input.relative.find("/.") != std::string::npos) continue;
      if (Extension(input.relative) == "md") continue;  // notes for authors
      if (IsTableSource(input.relative)) continue;      // packed by the table step below
      input.size = item.file_size();
      input.modified = item.last_write_time().time_since_epoch().count();
      inputs.push_back(std::move(input));
    }
  }
  // Directory iteration has no fixed order. Signatures and zip entries follow the order of the
  // inputs, so without the sort an unchanged folder could look changed.
  std::sort(inputs.begin(), inputs.end(), [](const Input& a, const Input& b) { return a.relative < b.relative; });

  // What a generator reads is not bundled as it stands.
  std::vector<std::vector<Input>> generated(Generators().size());
  // Moves each owned input to its generator's list, in sorted order. With folders "art/" and
  // "art/figures/", a file under "art/figures/" goes to the second; on equal lengths the generator
  // registered first keeps it.
  std::erase_if(inputs, [&](const Input& input) {
    size_t owner = Generators().size();  // the generator of the longest folder that holds it
    for (size_t g = 0; g < Generators().size(); ++g) {
      if (input.relative.starts_with(Generators()[g].folder) &&
          (owner == Generators().size() || Generators()[g].folder.size() > Generators()[owner].folder.size())) {
        owner = g;
      }
    }
    if (owner == Generators().size()) return false;
    generated[owner].push_back(input);
    return true;
  });

  // Templates first: they are converted for the bundle and checked.
  std::map<std::string, ParsedTemplate> templates;
  for (const Input& input : inputs) {
    if (KindOf(input.relative) != "template" && KindOf(input.relative) != "json") continue;
    const std::string file = contentName + "/" + input.relative;
    std::optional<std::string> text = engine::ReadFile(input.path);
    if (!text) {
      result.problems.push_back({file, 1, "cannot be read"});
      continue;
    }
    try {
      templates[input.relative] = {file, ParseYaml(*text)};
    } catch (const std::exception& error) {
      const std::string what = error.what();
      const size_t colon = what.find(':');
      result.problems.push_back(
          {file, std::atoi(what.c_str()), colon == std::string::npos ? what : what.substr(colon + 2)});
    }
  }

  Manifest manifest;
  if (auto text = engine::ReadFile(options.output / "manifest.json")) {
    try {
      engine::ReadJson(manifest, *text);
    } catch (const std::exception&) {
      manifest = Manifest();  // a damaged manifest only costs a full repack
    }
  }

  // Holds pointers into inputs, so that vector must not grow, shrink or be reordered from here on.
  // The map's name order also fixes the order of digests in versionSeed.
  std::map<std::string, std::vector<const Input*>> bundles;
  for (const Input& input : inputs) bundles[TopFolder(input.relative)].push_back(&input);

  engine::Catalogue catalogue;
  // Filled afresh rather than by editing the old manifest, so a bundle that no longer has inputs
  // drops out of it.
  Manifest written;
  std::string versionSeed;
  for (const auto& [name, members] : bundles) {
    // The stamp leads the signature, so a new stamp repacks every bundle. After it comes
    // path:size:modified for each file, as in "art/Coin.png:120:77;", so adding, removing,
    // renaming or touching a file changes it too.
    std::string signature = options.stamp + ";";
    for (const Input* input : members) {
      signature += input->relative + ":" + std::to_string(input->size) + ":" + std::to_string(input->modified) + ";";
    }
    const std::string bundleFile = "bundles/" + name + ".zip";
    const fs::path bundlePath = options.output / bundleFile;
    ManifestBundle record;
    const ManifestBundle* previous = manifest.bundles.Find(name);
    // The zip must still exist as well, or a cleared output folder would be catalogued from the
    // manifest alone.
    if (previous && previous->signature == signature && fs::exists(bundlePath)) {
      record = *previous;
      ++result.bundlesKept;
    } else {
      std::vector<std::pair<std::string, std::string>> entries;
      for (const Input* input : members) {
        const std::string kind = KindOf(input->relative);
        if (kind == "template" || kind == "json") {
          auto parsed = templates.find(input->relative);
          // A file that failed to parse has its problem recorded already. It is left out here and,
          // by the same test, out of the catalogue below, so no address points at an entry the zip
          // lacks.
          if (parsed == templates.end()) continue;
          entries.emplace_back(WithoutExtension(input->relative) + ".json", parsed->second.document.json.dump());
        } else if (auto bytes = engine::ReadFile(input->path)) {
          entries.emplace_back(input->relative, std::move(*bytes));
        }
      }
      engine::WriteZip(bundlePath, entries);
      const std::string bytes = engine::ReadFile(bundlePath).value_or("");
      record = {signature, engine::Sha256Hex(bytes), bytes.size(), {}};
      ++result.bundlesWritten;
    }
    written.bundles[name] = record;
    catalogue.bundles[name] = {bundleFile, record.sha256, record.size};
    versionSeed += record.sha256;
    for (const Input* input : members) {
      const std::string kind = KindOf(input->relative);
      const bool converted = kind == "template" || kind == "json";
      if (converted && !templates.contains(input->relative)) continue;
      engine::CatalogueEntry entry;
      entry.bundle = name;
      entry.entry = converted ? WithoutExtension(input->relative) + ".json" : input->relative;
      entry.kind = kind;
      entry.size = input->size;
      catalogue.entries[AddressOf(input->relative)] = entry;
      ++result.entries;
    }
  }
  for (size_t g = 0; g < Generators().size(); ++g) {
    const Generator& generator = Generators()[g];
    if (generated[g].empty()) continue;  // nothing to make from
    // The generator's version joins the signature, so changed output for unchanged files still
    // causes a new run.
    std::string signature = options.stamp + ";" + generator.version + ";";
    std::vector<GeneratorInput> given;
    for (const Input& input : generated[g]) {
      signature += input.relative + ":" + std::to_string(input.size) + ":" + std::to_string(input.modified) + ";";
      given.push_back({input.relative, input.path});
    }
    const std::string bundleFile = "bundles/" + generator.bundle + ".zip";
    const fs::path bundlePath = options.output / bundleFile;
    ManifestBundle record;
    const ManifestBundle* previous = manifest.bundles.Find(generator.bundle);
    if (previous && previous->signature == signature && fs::exists(bundlePath)) {
      record = *previous;
      ++result.bundlesKept;
    } else {
      GeneratorRun run = generator.run(given, contentName);
      for (Problem& problem : run.problems) result.problems.push_back(std::move(problem));
      std::vector<std::pair<std::string, std::string>> entries;
      // Moving the problems out above leaves the vector's length as it was, so empty() still tells
      // whether the run had any.
      record.signature = run.problems.empty() ? signature : std::string();  // a failed run runs again
      for (GeneratedEntry& made : run.entries) {
        // The size must be taken here, before the next statement moves the bytes away.
        record.entries[made.address] = {generator.bundle, made.entry, made.kind, made.bytes.size(), {}};
        entries.emplace_back(made.entry, std::move(made.bytes));
      }
      for (const auto& [alias, target] : run.aliases) {
        if (const engine::CatalogueEntry* entry = record.entries.Find(target)) {
          const engine::CatalogueEntry copy = *entry;  // the insertion below may move the entries
          record.entries[alias] = copy;
        } else {
          result.problems.push_back({contentName + "/" + generator.folder, 1,
                                     "\"" + alias + "\" names \"" + target + "\", which is not made"});
          // Like a failed run, a dangling alias leaves no signature, so the generator runs again
          // next time and the problem is reported again.
          record.signature.clear();
        }
      }
      fs::create_directories(bundlePath.parent_path());
      engine::WriteZip(bundlePath, entries);
      const std::string bytes = engine::ReadFile(bundlePath).value_or("");
      record.sha256 = engine::Sha256Hex(bytes);
      record.size = bytes.size();
      ++result.bundlesWritten;
    }
    catalogue.bundles[generator.bundle] = {bundleFile, record.sha256, record.size};
    versionSeed += record.sha256;
    // Kept and newly made bundles meet here: the record holds the entries and aliases either way.
    for (const auto& [address, entry] : record.entries) {
      catalogue.entries[address] = entry;
      ++result.entries;
    }
    written.bundles[generator.bundle] = std::move(record);
  }
  // The version depends only on the bundle digests and their order, cut to 16 hex digits; the same
  // digests give the same version.
  catalogue.version = engine::Sha256Hex(versionSeed).substr(0, 16);

  auto saved = engine::WriteFileAtomically(options.output / "catalogue.json", engine::ToJson(catalogue, true));
  // The manifest is saved only after the catalogue. If the catalogue fails, the old manifest
  // stays, and bundles changed in this run won't match it next time.
  if (saved) saved = engine::WriteFileAtomically(options.output / "manifest.json", engine::ToJson(written, true));
  if (!saved) result.problems.push_back({contentName, 1, saved.error});
  // Comes before the check, which reads text/Terms.csv from the output folder.
  PackTables(options.content, options.output, result.problems);

  if (options.check) {
    if (auto theme = templates.find("theme.yaml"); theme != templates.end()) {
      engine::RegisterThemeColors(theme->second.document.json.dump());
    }
    std::map<std::string, std::string> byAddress;
    for (const auto& [relative, parsed] : templates) {
      if (KindOf(relative) == "template") byAddress[AddressOf(relative)] = relative;
    }
    // Forgetting before and after keeps templates from another source out of this check, and these
    // out of later use.
    engine::Template::ForgetAll();
    // The lambda refers to templates and byAddress, which are locals, so the source has to be
    // reset before this function returns.
    engine::Template::SetSource([&](std::string_view address) -> std::optional<std::string> {
      auto found = byAddress.find(std::string(address));
      if (found == byAddress.end()) return std::nullopt;
      return templates.at(found->second).document.json.dump();
    });
    std::shared_ptr<engine::LanguageSource> terms;
    if (auto csv = engine::ReadFile(options.output / "text" / "Terms.csv")) {
      terms = std::make_shared<engine::LanguageSource>();
      terms->ImportCsv(*csv);
    }
    // One object serves all templates, so a name missing from several is reported once, for the
    // first template in address order.
    NameCheck names{catalogue, terms.get(), {}};
    for (const auto& [address, relative] : byAddress) {
      const ParsedTemplate& parsed = templates.at(relative);
      engine::Template built(address, parsed.document.json.dump());
      for (const engine::TemplateIssue& issue : built.Issues()) {
        // Issues of a used template belong to its own file, where they are reported once.
        if (issue.address != address) continue;
        result.problems.push_back({parsed.file, LineOfIssue(parsed.document, issue.path), issue.message});
      }
      if (const engine::Node* prototype = built.Prototype()) {
        std::vector<std::pair<std::string, std::string>> missing;
        names.Walk(*prototype, missing);
        for (const auto& [path, message] : missing) {
          result.problems.push_back({parsed.file, LineOfIssue(parsed.document, path), message});
        }
      }
    }
    engine::Template::ForgetAll();
    engine::Template::SetSource(nullptr);
  }
  return result;
}

}  // namespace packer
