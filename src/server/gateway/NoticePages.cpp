// The game's notice pages, served as a small web site of the local services.
#include <algorithm>
#include <cctype>

#include "server/gateway/Gateway.h"

namespace Ulmar::Korvex::Server {

namespace {

bool Plain(const std::string& name) {
  return !name.empty() &&
         std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; });
}

}  // namespace

Gateway::Reply Gateway::NoticePage(const std::string& name) {
  // The pages' pictures: "name.svg" or "name.png" beside the pages.
  for (const auto& [suffix, type] : {std::pair{".svg", "image/svg+xml"}, std::pair{".png", "image/png"}}) {
    const std::string ending(suffix);
    if (name.size() <= ending.size() || name.compare(name.size() - ending.size(), ending.size(), ending) != 0) continue;
    const std::string stem = name.substr(0, name.size() - ending.size());
    auto picture = Plain(stem) ? ReadPacked("server/notice/" + stem) : std::nullopt;
    if (!picture) return {404, "no such picture", "text/plain"};
    return {200, std::move(*picture), type};
  }
  const std::string page = name.empty() ? "index" : name;
  auto html = Plain(page) ? ReadPacked("server/notice/" + page) : std::nullopt;
  if (!html) return {404, "<html><body><h1>Not found</h1><p>There is no such notice.</p></body></html>", "text/html"};
  return {200, std::move(*html), "text/html; charset=utf-8"};
}

}  // namespace Ulmar::Korvex::Server
