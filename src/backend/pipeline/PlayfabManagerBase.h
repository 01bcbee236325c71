// The request pipeline that every backend operation goes through: it adds the session ticket, numbers
// the request, sends it through the backend library and completes when it has ended. Synchronous requests
// are sent one at a time, in the order they were made. An error goes to the caller's failure handler when
// it gave one, else to the general error path: a "Notice" popup whose confirm restarts the game.
//
// Everything pending belongs to the manager: when it is destroyed (a restart), transfers are cancelled and
// the operations that wait on them are dropped, so they never write into the next run's player state.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "backend/pipeline/BackendService.h"
#include "platform/async/Task.h"
#include "platform/object/Event.h"
#include "platform/scene/Component.h"

namespace Ulmar::Korvex {

class FunctionParameters;

class PlayfabManagerBase : public engine::Component {
 public:
  using Failure = std::function<void(const BackendError&)>;
  using Reply = std::optional<ExecuteFunctionResult>;
  using TextFailure = std::function<void(const std::optional<std::string>&)>;

  // Sends a request again at once when it failed with 1206 (function time limit) and has no handler.
  bool autoRecallWhenPlayfabTimeOut = false;
  // Raised before the pipeline's error popups.
  engine::Event<> OnNetworkError;

  // The session ticket of the current log-in; empty when nobody is logged in.
  virtual std::string SessionTicket() const { return {}; }
  // The serverless functions' base address and key, from the gateway's Entry reply.
  std::string apiUrl;
  std::string apiKey;

  virtual engine::Task<Reply> PlayfabExecuteFunction(ExecuteFunctionRequest request, Failure failure, bool sync);
  virtual engine::Task<Reply> PlayfabExecuteFunctionInternal(int32_t taskId, ExecuteFunctionRequest request,
                                                             Failure failure, bool sync);
  virtual void HandlePlayfabGeneralError(BackendError error);
  // The plain HTTP call to a serverless function: a POST of the body (the session ticket added), or a GET
  // without one. Completes with the reply's text, or nothing.
  engine::Task<std::optional<std::string>> ExecuteAZFunction(std::string apiName,
                                                             std::shared_ptr<FunctionParameters> postBody,
                                                             TextFailure onFailure);

  // Requests started and not yet ended.
  size_t PendingRequests() const { return pending_.size(); }

 protected:
  void OnDestroy() override;
  // Shows the general popup titled "Notice" whose confirm restarts the game.
  void ShowNoticeAndRestart(std::string message);

 private:
  // What the library's two callbacks of one request share: the envelope, the reply (absent until success), whether
  // the request has ended (with or without a reply), and the caller's failure handler.
  struct CompletionRecord {
    ExecuteFunctionRequest request;
    Reply result;
    bool isSuccess = false;
    Failure failure;
    std::shared_ptr<engine::HttpOperation> operation;
    engine::TaskSource<Reply> ended;
  };
  struct PlainOutcome {
    std::optional<std::string> text;
    std::optional<std::string> error;
  };
  struct QueueEntry {
    int32_t taskId = 0;
    std::shared_ptr<engine::TaskSource<>> turn;
  };

  engine::Task<Reply> Send(ExecuteFunctionRequest request, std::string ticket, Failure failure);
  void SendAttempt(int64_t key, std::string ticket);
  void FinishTransfer(int64_t key, Reply reply);
  void ReleaseQueueHead();

  // The synchronous requests in flight, oldest first.
  std::deque<QueueEntry> apiQueue;
  // The next task id; every request takes one.
  int32_t currentSyncTaskId = 0;
  int64_t nextTransfer_ = 0;
  std::unordered_map<int64_t, CompletionRecord> pending_;
  std::unordered_map<int64_t, std::shared_ptr<engine::HttpOperation>> plainTransfers_;
  std::unordered_map<int64_t, std::shared_ptr<engine::TaskSource<PlainOutcome>>> plainEnded_;

  DESCRIBE(PlayfabManagerBase, engine::Component, autoRecallWhenPlayfabTimeOut)
};

}  // namespace Ulmar::Korvex
