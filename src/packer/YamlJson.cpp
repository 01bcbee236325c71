/*
 * Parses YAML text and rebuilds it recursively as JSON, noting each node's line under its
 * slash-joined path on the way down. LineOf later walks the same paths to turn a list of keys back
 * into a line.
 */
#include "packer/YamlJson.h"

#include <yaml-cpp/yaml.h>

#include <charconv>
#include <stdexcept>

namespace packer {
namespace {

engine::Json Scalar(const YAML::Node& node) {
  const std::string& text = node.Scalar();
  // yaml-cpp tags quoted scalars with "!". This test must come first, so that a quoted "12" or
  // "true" stays text.
  if (node.Tag() == "!") return text;  // quoted
  if (text.empty() || text == "~" || text == "null") return nullptr;
  if (text == "true") return true;
  if (text == "false") return false;
  int64_t whole = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), whole);
  // The whole text must be used up: "12abc" stays text and "1.5" goes on to the floating-point
  // attempt, as does an integer too large for 64 bits.
  if (error == std::errc() && end == text.data() + text.size()) return whole;
  double number = 0;
  auto [numberEnd, numberError] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (numberError == std::errc() && numberEnd == text.data() + text.size()) return number;
  return text;
}

engine::Json Convert(const YAML::Node& node, const std::string& path, std::map<std::string, int>& lines) {
  switch (node.Type()) {
    case YAML::NodeType::Map: {
      engine::Json object = engine::Json::object();
      for (const auto& pair : node) {
        const std::string key = pair.first.as<std::string>();
        const std::string keyPath = path.empty() ? key : path + "/" + key;
        // yaml-cpp counts lines from 0. List items use their index as the key, giving paths such
        // as "kit/slot/0".
        lines[keyPath] = pair.first.Mark().line + 1;
        object[key] = Convert(pair.second, keyPath, lines);
      }
      return object;
    }
    case YAML::NodeType::Sequence: {
      engine::Json list = engine::Json::array();
      for (size_t i = 0; i < node.size(); ++i) {
        const std::string itemPath = path + "/" + std::to_string(i);
        lines[itemPath] = node[i].Mark().line + 1;
        list.push_back(Convert(node[i], itemPath, lines));
      }
      return list;
    }
    case YAML::NodeType::Scalar:
      return Scalar(node);
    default:
      return nullptr;
  }
}

}  // namespace

int YamlDocument::LineOf(const std::vector<std::string>& keys) const {
  int line = 1;
  std::string path;
  for (const std::string& key : keys) {
    path = path.empty() ? key : path + "/" + key;
    auto found = lines.find(path);
    // Stops at the first missing key, so the line of its nearest existing parent is returned.
    if (found == lines.end()) break;
    line = found->second;
  }
  return line;
}

YamlDocument ParseYaml(const std::string& text) {
  YamlDocument document;
  try {
    document.json = Convert(YAML::Load(text), "", document.lines);
  } catch (const YAML::Exception& error) {
    throw std::runtime_error(std::to_string(error.mark.line + 1) + ": " + error.msg);
  }
  return document;
}

}  // namespace packer
