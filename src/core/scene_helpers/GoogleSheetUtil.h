// Waiting on the engine's asynchronous operations, and the plain text download the authoring tools use to
// fetch a public spreadsheet sheet as CSV (no credentials are sent).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/async/Routine.h"
#include "platform/async/Task.h"
#include "platform/net/Http.h"
#include "platform/reflect/OrderedMap.h"

class GoogleSheetUtil {
 public:
  using OnText = std::function<void(std::optional<std::string> text)>;

  // A task that completes, with no value, exactly when the operation reports itself done (at once when
  // it already is). It never fails.
  static engine::Task<> GetAwaiter(std::shared_ptr<engine::HttpOperation> asyncOp);

  // A frame-stepped download for a component to run; onComplete receives the text, or nothing when the
  // request failed.
  static engine::Routine DownloadData(std::string url, OnText onComplete);
  // The same download, started and left to run.
  static void DownloadDataTask(std::string url, OnText onComplete);
  // The same download with optional request headers (in the map's order), giving the text or nothing.
  static engine::Task<std::optional<std::string>> DownloadDataTaskAsync(
      std::string url, std::optional<engine::OrderedMap<std::string, std::string>> headerDict);
};
