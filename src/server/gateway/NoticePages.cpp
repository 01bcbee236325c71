// The game's notice pages, served as a small web site of the local services.
#include <algorithm>
#include <cctype>

#include "server/gateway/Gateway.h"

namespace Ulmar::Korvex::Server {

Gateway::Reply Gateway::NoticePage(const std::string& name) {
  const std::string page = name.empty() ? "index" : name;
  const bool plain =
      std::all_of(page.begin(), page.end(), [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; });
  auto html = plain ? ReadPacked("server/notice/" + page) : std::nullopt;
  if (!html) return {404, "<html><body><h1>Not found</h1><p>There is no such notice.</p></body></html>", "text/html"};
  return {200, std::move(*html), "text/html; charset=utf-8"};
}

}  // namespace Ulmar::Korvex::Server
