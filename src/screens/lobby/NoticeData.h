// What opens the notice page: the address of the operator's notice page.
#pragma once

#include <string>

struct NoticeAnnouncement_View_V2_Data {
  std::string url;
};
