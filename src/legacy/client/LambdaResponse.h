// The reply envelope of the first-generation HTTP API: {"statusCode": number, "body": JSON text}. Only the
// number 200 is a success; the body's text is parsed once, into the data on success or the errors otherwise.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "legacy/model/LegacyJson.h"

namespace legacy {

class LambdaResponse {
 public:
  // Throws std::invalid_argument when the text is not a JSON object: such a reply gives no envelope.
  explicit LambdaResponse(const std::string& responseText);
  ~LambdaResponse();
  LambdaResponse(LambdaResponse&&) noexcept;

  bool HasErrors() const { return hasErrors_; }
  // The body's text and its tree on success; empty and null on an error.
  const std::optional<std::string>& JSONString() const { return jsonString_; }
  const JsonNode* JSONData() const;
  // The body's tree on an error (an empty text node when the body is missing); null on success.
  const JsonNode* Errors() const;

 private:
  struct Trees;
  bool hasErrors_ = true;
  std::optional<std::string> jsonString_;
  std::unique_ptr<Trees> trees_;
};

}  // namespace legacy
