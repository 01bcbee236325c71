/*
 * Takes a cloud-function call from its caller to its reply. PlayfabExecuteFunction adds the ticket
 * and, for a synchronous call, a place in apiQueue; the internal step waits for that place's turn;
 * Send makes a record in pending_ and SendAttempt hands it to the library, whose callbacks end the
 * call through FinishTransfer. Records are looked up by key rather than held by reference, since a
 * callback may find its record already gone. ExecuteAZFunction bypasses the queue and pending_,
 * and keeps plain HTTP transfers in maps of its own.
 */
#include "backend/pipeline/PlayfabManagerBase.h"

#include "backend/BackendScreens.h"
#include "backend/pipeline/FunctionParameters.h"
#include "backend/records/BackendRecords.h"
#include "platform/async/SharedSource.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/net/Http.h"
#include "rules/general/DebugUtils.h"

namespace Ulmar::Korvex {

namespace {
constexpr int32_t kFunctionTimeLimitExceeded = 1206;
constexpr const char* kNetworkError = "Network Error (-1)";
}  // namespace

engine::Task<PlayfabManagerBase::Reply> PlayfabManagerBase::PlayfabExecuteFunction(ExecuteFunctionRequest request,
                                                                                   Failure failure, bool sync) {
  const std::string ticket = SessionTicket();
  if (ticket.empty()) {
    DebugUtils::Log("SessionToken is null or empty");
    co_return std::nullopt;
  }
  if (!request.functionParameter) request.functionParameter = std::make_shared<FunctionParameters>();
  // The parameters are shared with the caller, so the ticket is added to the caller's own object;
  // the check keeps a second use of that object from adding the key twice.
  if (!request.functionParameter->Has("sessionToken")) request.functionParameter->Add("sessionToken", ticket);
  const int32_t taskId = currentSyncTaskId++;
  if (sync) {
    auto turn = std::make_shared<engine::TaskSource<>>();
    // Only the oldest entry has its turn completed. With A, B and C asked for in that order, A
    // finds the queue empty and may go at once, while B and C wait until ReleaseQueueHead reaches
    // them.
    if (apiQueue.empty()) turn->Complete();
    apiQueue.push_back({taskId, turn});
  }
  co_return co_await PlayfabExecuteFunctionInternal(taskId, std::move(request), std::move(failure), sync);
}

engine::Task<PlayfabManagerBase::Reply> PlayfabManagerBase::PlayfabExecuteFunctionInternal(
    int32_t taskId, ExecuteFunctionRequest request, Failure failure, bool sync) {
  if (sync) {
    std::shared_ptr<engine::TaskSource<>> turn;
    for (auto& entry : apiQueue) {
      if (entry.taskId == taskId) turn = entry.turn;
    }
    if (turn) co_await engine::WaitFor(turn);
  }
  // Read after the wait, which may have been long, so the send goes out under the ticket of this
  // moment.
  const std::string ticket = SessionTicket();
  Reply reply = co_await Send(std::move(request), ticket, std::move(failure));
  // A call that failed comes back from Send too, with no reply, so it also gives up its place;
  // otherwise those behind it would wait for ever.
  if (sync) ReleaseQueueHead();
  co_return reply;
}

void PlayfabManagerBase::ReleaseQueueHead() {
  if (!apiQueue.empty()) apiQueue.pop_front();
  if (!apiQueue.empty()) apiQueue.front().turn->Complete();
}

engine::Task<PlayfabManagerBase::Reply> PlayfabManagerBase::Send(ExecuteFunctionRequest request, std::string ticket,
                                                                 Failure failure) {
  const int64_t key = nextTransfer_++;
  auto& record = pending_[key];
  record.request = std::move(request);
  record.failure = std::move(failure);
  // The task is taken before the send, because FinishTransfer moves the source out of the record
  // and erases the record.
  engine::Task<Reply> ended = record.ended.GetTask();
  SendAttempt(key, std::move(ticket));
  co_return co_await ended;
}

// One send of a request's envelope; a re-send after 1206 is another attempt with the same completion record.
void PlayfabManagerBase::SendAttempt(int64_t key, std::string ticket) {
  auto found = pending_.find(key);
  if (found == pending_.end()) return;
  const std::string functionName = found->second.request.functionName;
  found->second.operation = BackendService::Shared().ExecuteFunction(
      ticket, found->second.request,
      [this, key, functionName](ExecuteFunctionResult result) {
        if (result.functionResultTooLarge) {
          DebugUtils::Log("The " + functionName + " function result is too large");
          OnNetworkError.Raise();
          BackendScreens::Current().ShowGeneralPopup(
              {"Error", "Something went wrong", "", "", [] { BackendScreens::Current().QuitApplication(); }, {}});
          return;  // isSuccess stays false: the request never completes, the player can only leave the game
        }
        DebugUtils::Log(
            engine::Format("The {0} function took {1} to complete", functionName, result.executionTimeMilliseconds));
        DebugUtils::Log("Result: " + result.functionResult);
        FinishTransfer(key, std::move(result));
      },
      [this, key, ticket](const BackendError& error) {
        auto found = pending_.find(key);
        if (found == pending_.end()) return;
        const Failure failure = found->second.failure;  // a handler may start or end other requests
        if (failure) {
          failure(error);
        } else if (error.code == kFunctionTimeLimitExceeded && autoRecallWhenPlayfabTimeOut) {
          DebugUtils::Log(error.report);
          DebugUtils::Log("Re-execute Playfab Function: " + found->second.request.functionName);
          // The record stays in pending_ with its source uncompleted, so the caller keeps waiting
          // and sees only the last attempt's outcome.
          SendAttempt(key, ticket);
          return;
        } else {
          HandlePlayfabGeneralError(error);
        }
        // Reached after either kind of error handling, so a failed call still resumes its caller,
        // with no reply.
        FinishTransfer(key, std::nullopt);
      });
}

void PlayfabManagerBase::FinishTransfer(int64_t key, Reply reply) {
  auto found = pending_.find(key);
  if (found == pending_.end()) return;
  found->second.result = std::move(reply);
  found->second.isSuccess = true;
  // The source must outlive the waiters it resumes.
  engine::TaskSource<Reply> ended = std::move(found->second.ended);
  Reply result = std::move(found->second.result);
  // Erased before completing, so that the resumed caller no longer finds this call counted in
  // PendingRequests.
  pending_.erase(found);
  ended.Complete(std::move(result));
}

void PlayfabManagerBase::HandlePlayfabGeneralError(BackendError error) {
  const std::string line = engine::Format("Error code: {0}, Opps Something went wrong: {1}", error.code, error.report);
  OnNetworkError.Raise();
  DebugUtils::Log(line);
  auto body = GeneralErrorResponse::CreateGeneralErrorResponseFromPlayFabError(error);
  if (body && body->errorMessage) {
    std::string message = BackendScreens::Current().GetHotPatchLoc(*body->errorMessage);
    // GetHotPatchLoc may give an empty text; the backend's message is then shown as it came, so
    // the notice is not blank.
    if (message.empty()) message = *body->errorMessage;
    ShowNoticeAndRestart(std::move(message));
  } else {
    ShowNoticeAndRestart(kNetworkError);
  }
}

void PlayfabManagerBase::ShowNoticeAndRestart(std::string message) {
  BackendScreens::Current().ShowGeneralPopup(
      {"Notice", std::move(message), "", "", [] { BackendScreens::Current().RestartGame(); }, {}});
}

engine::Task<std::optional<std::string>> PlayfabManagerBase::ExecuteAZFunction(
    std::string apiName, std::shared_ptr<FunctionParameters> postBody, TextFailure onFailure) {
  // A call named "Foo" goes to "FooAZ" below apiUrl, with the key in the query.
  const std::string url = apiUrl + apiName + "AZ?code=" + apiKey;
  const bool post = postBody != nullptr;
  if (post && !postBody->Has("sessionToken")) {
    const std::string ticket = SessionTicket();
    if (ticket.empty()) {
      DebugUtils::Log("SessionToken is null or empty");
      co_return std::nullopt;
    }
    postBody->Add("sessionToken", ticket);
  }
  const int64_t key = nextTransfer_++;
  auto ended = std::make_shared<engine::TaskSource<PlainOutcome>>();
  // Kept under the same key as the transfer, for the completion handler to find and for OnDestroy
  // to drop.
  plainEnded_[key] = ended;
  auto operation =
      post ? engine::HttpClient::Shared().Post(url, postBody->ToJson(), {{"Content-Type", "application/json"}})
           : engine::HttpClient::Shared().Get(url);
  plainTransfers_[key] = operation;
  operation->OnComplete(this, [this, key, post](const engine::HttpOperation& op) {
    auto source = plainEnded_[key];
    plainEnded_.erase(key);
    plainTransfers_.erase(key);
    PlainOutcome outcome;
    const bool blank = op.body().find_first_not_of(" \t\r\n") == std::string::npos;
    // A blank body is a valid answer to a GET but not to a POST: a POST that succeeds with only
    // spaces leaves text and error both absent, and ends below in onFailure with no error or in
    // the network notice.
    if (op.succeeded() && (!post || !blank)) {
      outcome.text = op.body();
    } else if (!op.error().empty()) {
      outcome.error = op.error();
    } else if (!op.succeeded()) {
      // The service's error body is the description of the failure.
      outcome.error = op.body().empty() ? "HTTP " + std::to_string(op.status()) : op.body();
    }
    source->Complete(std::move(outcome));
  });
  PlainOutcome outcome = co_await engine::WaitFor(ended);
  if (outcome.text) {
    if (post) DebugUtils::Log("API: " + apiName + "AZ, response : " + *outcome.text);
    co_return outcome.text;
  }
  DebugUtils::Log("Error : " + outcome.error.value_or(""));
  if (onFailure) {
    onFailure(outcome.error);
    co_return std::nullopt;
  }
  auto body = GeneralErrorResponse::CreateGeneralErrorResponseFromPlayFabError(outcome.error);
  ShowNoticeAndRestart(body && body->errorMessage ? *body->errorMessage : std::string(kNetworkError));
  co_return std::nullopt;
}

void PlayfabManagerBase::OnDestroy() {
  for (auto& [key, transfer] : pending_) {
    if (transfer.operation) transfer.operation->Cancel();
  }
  for (auto& [key, operation] : plainTransfers_) operation->Cancel();
  // Dropping the unfinished sources drops every operation that waits on them.
  auto pending = std::move(pending_);
  // The containers are emptied into locals, so the members are already empty when the sources are
  // destroyed at the end of the scope.
  auto plain = std::move(plainEnded_);
  auto queue = std::move(apiQueue);
  pending_.clear();
  plainEnded_.clear();
  plainTransfers_.clear();
  apiQueue.clear();
}

}  // namespace Ulmar::Korvex

DEFINE_DESCRIPTION(Ulmar::Korvex::PlayfabManagerBase)
