/*
 * Downloads text over HTTP along two routes that both end in Outcome, which logs the result and
 * turns a failure into an empty optional. DownloadData polls the request from a frame-stepped
 * routine, while DownloadDataTaskAsync suspends on GetAwaiter until the completion callback fires.
 * DownloadDataTask wraps the second route for callers that want a callback.
 */
#include "core/scene_helpers/GoogleSheetUtil.h"

#include "platform/async/Waits.h"
#include "rules/general/DebugUtils.h"

namespace {

// The text of a finished request, logged; nothing when it failed.
std::optional<std::string> Outcome(const engine::HttpOperation& request) {
  if (request.succeeded()) {
    DebugUtils::Log("Data :" + request.body());
    return request.body();
  }
  // The transport's own message wins; without one the status is reported, for example "HTTP 404".
  const std::string error = !request.error().empty() ? request.error() : "HTTP " + std::to_string(request.status());
  DebugUtils::Log("DownLoad Error: " + error);
  return std::nullopt;
}

// Both parameters are taken by value because the coroutine outlives the call that starts it.
engine::Task<> RunDownload(std::string url, GoogleSheetUtil::OnText onComplete) {
  std::optional<std::string> text = co_await GoogleSheetUtil::DownloadDataTaskAsync(std::move(url), std::nullopt);
  if (onComplete) onComplete(std::move(text));
}

}  // namespace

engine::Task<> GoogleSheetUtil::GetAwaiter(std::shared_ptr<engine::HttpOperation> asyncOp) {
  auto source = std::make_shared<engine::TaskSource<>>();
  engine::Task<> task = source->GetTask();
  // The callback holds a share of the source, keeping it alive after this function returns and
  // until the operation completes.
  asyncOp->OnComplete(engine::Detached([source](const engine::HttpOperation&) { source->Complete(); }));
  return task;
}

engine::Routine GoogleSheetUtil::DownloadData(std::string url, OnText onComplete) {
  std::shared_ptr<engine::HttpOperation> request = engine::HttpClient::Shared().Get(std::move(url));
  co_await engine::Until([request] { return request->done(); });
  std::optional<std::string> text = Outcome(*request);
  if (onComplete) onComplete(std::move(text));
}

void GoogleSheetUtil::DownloadDataTask(std::string url, OnText onComplete) {
  // The task is dropped on purpose, so onComplete is the caller's only way to learn the outcome.
  static_cast<void>(RunDownload(std::move(url), std::move(onComplete)));
}

engine::Task<std::optional<std::string>> GoogleSheetUtil::DownloadDataTaskAsync(
    std::string url, std::optional<engine::OrderedMap<std::string, std::string>> headerDict) {
  std::vector<engine::HttpHeader> headers;
  if (headerDict) {
    for (const auto& [name, value] : *headerDict) headers.push_back({name, value});
  }
  std::shared_ptr<engine::HttpOperation> request = engine::HttpClient::Shared().Get(std::move(url), std::move(headers));
  co_await GetAwaiter(request);
  co_return Outcome(*request);
}
