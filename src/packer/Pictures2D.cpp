// content/art/ outside the figures: pictures drawn at pack time.
// - Icons (`icons/*.yaml`): each atlas file names its atlas and lists icons as a ground, a glyph, a colour and
//   a grade, over the shared shapes of `icons/shapes.yaml`. They are packed into one atlas per file.
// - Loose SVG files: small ones are packed into one atlas per folder; large ones (backgrounds) are drawn to
//   PNG at their own size. PNG files pass through.
// Every picture keeps an address of its own: "art/atlases/<Atlas>/<name>" for an icon, the file's path
// without extension for a file. A packed picture's entry (kind "sprite") names its atlas and sprite.
#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <map>

#include "packer/Generator.h"
#include "packer/Pictures.h"
#include "packer/YamlJson.h"
#include "platform/reflect/JsonTree.h"
#include "platform/render/Color.h"
#include "platform/storage/Files.h"

namespace packer {
namespace {

using engine::Color;
using engine::Json;

constexpr float kDensity = 2;                   // atlas pixels per unit, as pictures drawn at load
constexpr float kLargestPacked = 320;           // units; larger pictures get a PNG of their own
constexpr const char* kPages = "atlas-pages/";  // where atlas descriptions and pages live

float Number(const Json& object, const char* key, float fallback) {
  auto found = object.find(key);
  return found != object.end() && found->is_number() ? found->get<float>() : fallback;
}

std::string WithoutExtension(const std::string& path) {
  return path.substr(0, path.rfind('.'));
}

std::string Folder(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// The tokens of a colour: {color}, {colorDark}, {colorDeep}, {colorLight}.
std::string Fill(std::string svg, const std::map<std::string, std::string>& names) {
  std::string out;
  for (size_t i = 0; i < svg.size(); ++i) {
    if (svg[i] == '{') {
      const size_t end = svg.find('}', i);
      if (end != std::string::npos) {
        if (auto found = names.find(svg.substr(i + 1, end - i - 1)); found != names.end()) {
          out += found->second;
          i = end;
          continue;
        }
      }
    }
    out += svg[i];
  }
  return out;
}

std::map<std::string, std::string> Tokens(Color color) {
  const Color shade = Color::Hex(0x10162A);
  return {{"color", ColorText(color)},
          {"colorDark", ColorText(Mix(color, shade, 0.35f))},
          {"colorDeep", ColorText(Mix(color, shade, 0.6f))},
          {"colorLight", ColorText(Mix(color, Color::White(), 0.45f))},
          {"ink", "#F4F6FB"},
          {"line", "#141A2E"}};
}

// The width and height of an SVG document from its root's attributes or view box; none when it names neither.
std::optional<std::pair<float, float>> SvgSize(const std::string& svg) {
  const size_t root = svg.find("<svg");
  if (root == std::string::npos) return std::nullopt;
  const size_t end = svg.find('>', root);
  const auto attribute = [&](const std::string& name) -> float {
    size_t at = svg.find(" " + name + "=", root);
    if (at == std::string::npos || at > end) return 0;
    return std::strtof(svg.c_str() + at + name.size() + 3, nullptr);
  };
  float width = attribute("width"), height = attribute("height");
  if (width <= 0 || height <= 0) {
    const size_t box = svg.find("viewBox=", root);
    float x = 0, y = 0;
    if (box == std::string::npos || box > end ||
        std::sscanf(svg.c_str() + box + 9, "%f %f %f %f", &x, &y, &width, &height) != 4) {
      return std::nullopt;
    }
  }
  if (width <= 0 || height <= 0) return std::nullopt;
  return std::make_pair(width, height);
}

struct Shapes {
  std::map<std::string, Color> colors;
  std::map<std::string, std::string> bases, glyphs, marks;
};

struct Atlas {
  std::string name;  // "StatusIconAtlas"
  std::vector<AtlasPicture> pictures;
  std::vector<std::string> addresses;  // each picture's own address, in order
};

void AddPacked(GeneratorRun& run, Atlas& atlas) {
  if (atlas.pictures.empty()) return;
  const std::string description = kPages + atlas.name;
  for (size_t i = 0; i < atlas.pictures.size(); ++i) {
    const Json sprite = {{"atlas", description}, {"name", atlas.pictures[i].name}};
    run.entries.push_back({atlas.addresses[i], "pictures/" + atlas.addresses[i] + ".json", "sprite", sprite.dump()});
  }
  for (GeneratedEntry& entry : PackAtlas(description, "pictures/", std::move(atlas.pictures), 2048)) {
    run.entries.push_back(std::move(entry));
  }
}

// One icon: the ground, the glyph over it, a small mark in the corner and the grade's pips.
std::string IconSvg(const Shapes& shapes, const Json& icon, float width, float height, std::string& problem) {
  const std::string base = icon.value("base", std::string("round"));
  const std::string glyph = icon.value("glyph", std::string());
  const std::string colorName = icon.value("color", std::string("blue"));
  auto color = shapes.colors.find(colorName);
  if (color == shapes.colors.end()) return problem = "no colour " + colorName, std::string();
  if (base != "none" && !shapes.bases.contains(base)) return problem = "no ground " + base, std::string();
  if (!glyph.empty() && !shapes.glyphs.contains(glyph)) return problem = "no glyph " + glyph, std::string();
  const auto tokens = Tokens(color->second);
  std::string body;
  if (base != "none") body += Fill(shapes.bases.at(base), tokens);
  if (!glyph.empty()) {
    const float scale = Number(icon, "scale", 1);
    body += fmt::format(R"svg(<g transform="scale({})" stroke="#141A2E" stroke-width="2.2" stroke-linejoin="round" )svg"
                        R"svg(stroke-linecap="round">{}</g>)svg",
                        scale, Fill(shapes.glyphs.at(glyph), tokens));
  }
  if (icon.contains("mark")) {
    const std::string mark = icon["mark"].get<std::string>();
    if (!shapes.marks.contains(mark)) return problem = "no mark " + mark, std::string();
    body += Fill(shapes.marks.at(mark), tokens);
  }
  const int grade = static_cast<int>(Number(icon, "grade", 0));
  for (int pip = 0; pip < grade; ++pip) {
    const float x = (static_cast<float>(pip) - (grade - 1) * 0.5f) * 9;
    body += fmt::format(R"svg(<path d="M{} 22 l4 4 l-4 4 l-4 -4 z" fill="{}" stroke="#141A2E" stroke-width="1.4"/>)svg",
                        x, tokens.at("colorLight"));
  }
  // Icons are drawn in a 64-unit square about their middle, stretched to the icon's own box.
  return fmt::format(
      R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}" viewBox="{2} {3} {4} {5}">{6}</svg>)svg",
      width, height, -32 * width / std::min(width, height), -32 * height / std::min(width, height),
      64 * width / std::min(width, height), 64 * height / std::min(width, height), body);
}

// An icon row: a map, or the short form [glyph, colour, grade].
Json IconRow(const Json& given, const Json& defaults) {
  Json icon = defaults;
  if (given.is_array()) {
    if (given.size() > 0) icon["glyph"] = given[0];
    if (given.size() > 1) icon["color"] = given[1];
    if (given.size() > 2) icon["grade"] = given[2];
    if (given.size() > 3) icon["mark"] = given[3];
  } else if (given.is_object()) {
    for (const auto& [key, value] : given.items()) icon[key] = value;
  }
  return icon;
}

GeneratorRun GeneratePictures(const std::vector<GeneratorInput>& inputs, const std::string& contentName) {
  GeneratorRun run;
  Shapes shapes;
  std::vector<std::pair<const GeneratorInput*, YamlDocument>> atlasFiles, aliasFiles;
  for (const GeneratorInput& input : inputs) {
    if (!input.relative.ends_with(".yaml")) continue;
    const std::string file = contentName + "/" + input.relative;
    YamlDocument document;
    try {
      document = ParseYaml(engine::ReadFile(input.path).value_or(""));
    } catch (const std::exception& error) {
      run.problems.push_back({file, std::atoi(error.what()), error.what()});
      continue;
    }
    const Json& json = document.json;
    if (json.contains("aliases")) {
      aliasFiles.emplace_back(&input, std::move(document));
    } else if (json.contains("glyphs") || json.contains("bases")) {
      const Json colors = json.value("colors", Json::object());
      for (const auto& [name, text] : colors.items()) {
        shapes.colors[name] = Color::Parse(text.get<std::string>()).value_or(Color::White());
      }
      for (const auto& [key, into] : {std::pair{"bases", &shapes.bases}, std::pair{"glyphs", &shapes.glyphs},
                                      std::pair{"marks", &shapes.marks}}) {
        const Json members = json.value(key, Json::object());
        for (const auto& [name, svg] : members.items()) (*into)[name] = svg.get<std::string>();
      }
    } else {
      atlasFiles.emplace_back(&input, std::move(document));
    }
  }

  for (auto& [input, document] : atlasFiles) {
    const std::string file = contentName + "/" + input->relative;
    const Json& json = document.json;
    Atlas atlas;
    atlas.name = json.value("atlas", std::string());
    if (atlas.name.empty()) {
      run.problems.push_back({file, 1, "an icon file names its atlas"});
      continue;
    }
    const std::string prefix = json.value("prefix", std::string());
    // Icons answer at "art/atlases/<Atlas>/<sprite>", or under a folder of their own (mythos pictures).
    const std::string folder = json.value("folder", "art/atlases/" + atlas.name);
    const Json defaults = json.value("defaults", Json::object());
    const float size = Number(json, "size", 64);
    const Json icons = json.value("icons", Json::object());
    for (const auto& [name, given] : icons.items()) {
      const Json icon = IconRow(given, defaults);
      const float width = icon.contains("box") ? icon["box"][0].get<float>() : size;
      const float height = icon.contains("box") ? icon["box"][1].get<float>() : size;
      const float density = Number(json, "density", kDensity);
      std::string problem;
      const std::string svg = IconSvg(shapes, icon, width, height, problem);
      if (!problem.empty()) {
        run.problems.push_back({file, document.LineOf({"icons", name}), problem});
        continue;
      }
      try {
        const std::string sprite = prefix + name;
        atlas.pictures.push_back({sprite,
                                  DrawSvg(svg, static_cast<int>(width * density), static_cast<int>(height * density)),
                                  0.5f, 0.5f, width, height});
        atlas.addresses.push_back(folder + "/" + sprite);
      } catch (const std::exception& error) {
        run.problems.push_back({file, document.LineOf({"icons", name}), error.what()});
      }
    }
    AddPacked(run, atlas);
  }

  // Loose files, by folder.
  std::map<std::string, Atlas> folders;
  for (const GeneratorInput& input : inputs) {
    const std::string address = WithoutExtension(input.relative);
    if (input.relative.ends_with(".png")) {
      run.entries.push_back({address, "pictures/" + input.relative, "png", engine::ReadFile(input.path).value_or("")});
      continue;
    }
    if (!input.relative.ends_with(".svg")) continue;
    const std::string file = contentName + "/" + input.relative;
    const std::string svg = engine::ReadFile(input.path).value_or("");
    const auto size = SvgSize(svg);
    if (!size) {
      run.problems.push_back({file, 1, "an SVG picture names its width and height or a view box"});
      continue;
    }
    try {
      if (size->first > kLargestPacked || size->second > kLargestPacked) {
        engine::Image image = DrawSvg(svg, static_cast<int>(size->first), static_cast<int>(size->second));
        run.entries.push_back({address, "pictures/" + address + ".png", "png", PngBytes(image)});
        continue;
      }
      Atlas& atlas = folders[Folder(input.relative)];
      atlas.name = Folder(input.relative);
      atlas.pictures.push_back({address.substr(address.rfind('/') + 1),
                                DrawSvg(svg, static_cast<int>(std::ceil(size->first * kDensity)),
                                        static_cast<int>(std::ceil(size->second * kDensity))),
                                0.5f, 0.5f, size->first, size->second});
      atlas.addresses.push_back(address);
    } catch (const std::exception& error) {
      run.problems.push_back({file, 1, error.what()});
    }
  }
  for (auto& [folder, atlas] : folders) AddPacked(run, atlas);

  // Other addresses of the same pictures, where callers write them differently: `aliases: {from: to}`.
  for (auto& [input, document] : aliasFiles) {
    const Json aliases = document.json.value("aliases", Json::object());
    for (const auto& [from, to] : aliases.items()) run.aliases.push_back({from, to.get<std::string>()});
  }
  return run;
}

static RegisterGenerator pictures({"pictures", "art/", "pictures-3", GeneratePictures});

}  // namespace
}  // namespace packer
