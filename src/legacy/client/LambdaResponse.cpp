/*
 * Opens a reply in two steps, first the envelope and then the text in its body, and files the
 * parsed body under data or errors according to the status. After construction exactly one of
 * JSONData and Errors is non-null.
 */
#include "legacy/client/LambdaResponse.h"

#include <stdexcept>

#include "legacy/model/LegacyJsonNode.h"

namespace legacy {

struct LambdaResponse::Trees {
  std::optional<engine::Json> data;
  std::optional<engine::Json> errors;
  std::optional<JsonNode> dataNode;
  std::optional<JsonNode> errorsNode;
};

namespace {

// A body text that is not JSON reads as that text, as a text node.
engine::Json ParseBody(const std::string& text) {
  engine::Json parsed = engine::Json::parse(text, nullptr, false);
  return parsed.is_discarded() ? engine::Json(text) : parsed;
}

}  // namespace

LambdaResponse::LambdaResponse(const std::string& responseText) : trees_(std::make_unique<Trees>()) {
  engine::Json reply = engine::Json::parse(responseText, nullptr, false);
  if (!reply.is_object()) throw std::invalid_argument("the reply is not a JSON object");
  const engine::Json& status = Member(reply, "statusCode");
  // The status must be a number: 200 and 200.0 succeed, while the text "200" or a missing status
  // is an error.
  hasErrors_ = !(status.is_number() && status.get<double>() == 200);
  const std::string body = Text(reply, "body");
  if (hasErrors_) {
    trees_->errors = ParseBody(body);
    trees_->errorsNode.emplace(JsonNode{*trees_->errors});
  } else {
    jsonString_ = body;
    trees_->data = ParseBody(body);
    trees_->dataNode.emplace(JsonNode{*trees_->data});
  }
}

// Defined here because destroying the trees needs their complete type. A moved-from response has
// no trees, so its JSONData and Errors must not be called.
LambdaResponse::~LambdaResponse() = default;
LambdaResponse::LambdaResponse(LambdaResponse&&) noexcept = default;

const JsonNode* LambdaResponse::JSONData() const {
  return trees_->dataNode ? &*trees_->dataNode : nullptr;
}

const JsonNode* LambdaResponse::Errors() const {
  return trees_->errorsNode ? &*trees_->errorsNode : nullptr;
}

}  // namespace legacy
