#include "server/ClientJson.h"

#include <algorithm>
#include <functional>
#include <string>

namespace Ulmar::Korvex::Server {

nlohmann::ordered_json ParseClientJson(std::string_view text, bool* tooDeep) {
  using Json = nlohmann::ordered_json;
  if (tooDeep) *tooDeep = false;
  // A text with fewer opening brackets than the bound cannot nest so deep: read without watching each value.
  if (std::count_if(text.begin(), text.end(), [](char c) { return c == '[' || c == '{'; }) < kMaximumNesting)
    return Json::parse(text.begin(), text.end(), nullptr, false);
  bool deep = false;
  // The parser keeps its own stack of open values, so it reads any depth; past the bound every value is
  // dropped as it is read, and the whole is refused at the end.
  Json value = Json::parse(
      text.begin(), text.end(),
      [&deep](int depth, Json::parse_event_t event, Json&) {
        if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
            depth >= kMaximumNesting) {
          deep = true;
        }
        return !deep;
      },
      false);
  if (tooDeep) *tooDeep = deep;
  if (deep) return Json(Json::value_t::discarded);
  return value;
}

namespace {

using Json = nlohmann::ordered_json;

// Reads a client's JSON without building it: every value is checked as the parser checks it, and only the texts
// directly inside the outermost value are handed on, each with the name it has in an object (none in an array).
class TopTexts : public nlohmann::json_sax<Json> {
 public:
  TopTexts(Json::value_t outermost, std::function<void(const std::string*, std::string*)> onValue)
      : outermost_(outermost), onValue_(std::move(onValue)) {}

  bool tooDeep = false;
  // The outermost value was of another kind: the text is read on, so that too deep a nesting is still told.
  bool otherKind = false;

  bool null() override { return Value(nullptr); }
  bool boolean(bool) override { return Value(nullptr); }
  bool number_integer(number_integer_t) override { return Value(nullptr); }
  bool number_unsigned(number_unsigned_t) override { return Value(nullptr); }
  bool number_float(number_float_t, const string_t&) override { return Value(nullptr); }
  bool string(string_t& value) override { return Value(&value); }
  bool binary(binary_t&) override { return Value(nullptr); }
  bool start_object(std::size_t) override { return Open(Json::value_t::object); }
  bool key(string_t& name) override {
    if (depth_ == 1) name_ = std::move(name);
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(Json::value_t::array); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  // A value that is not an object or an array.
  bool Value(string_t* text) {
    if (depth_ == 0) otherKind = true;
    Inside(text);
    return true;
  }
  bool Open(Json::value_t kind) {
    if (depth_ >= kMaximumNesting) {
      tooDeep = true;
      return false;
    }
    if (depth_ == 0 && kind != outermost_) otherKind = true;
    Inside(nullptr);
    ++depth_;
    return true;
  }
  // A value directly inside the outermost one.
  void Inside(string_t* text) {
    if (depth_ == 1 && !otherKind) onValue_(outermost_ == Json::value_t::object ? &name_ : nullptr, text);
  }
  bool Close() {
    --depth_;
    return true;
  }

  Json::value_t outermost_;
  std::function<void(const std::string*, std::string*)> onValue_;
  int depth_ = 0;
  std::string name_;
};

}  // namespace

bool ReadClientFields(std::string_view text, const std::vector<std::string_view>& names,
                      std::vector<std::string>& values, bool* tooDeep) {
  values.assign(names.size(), std::string());
  TopTexts reader(Json::value_t::object, [&](const std::string* name, std::string* value) {
    for (size_t i = 0; i < names.size(); ++i) {
      if (names[i] != *name) continue;
      if (value) {
        values[i] = std::move(*value);
      } else {
        values[i].clear();
      }
    }
  });
  const bool read = Json::sax_parse(text.begin(), text.end(), &reader) && !reader.otherKind;
  if (tooDeep) *tooDeep = reader.tooDeep;
  if (!read) values.assign(names.size(), std::string());
  return read;
}

bool ReadClientTexts(std::string_view text, std::vector<std::string>& texts) {
  texts.clear();
  TopTexts reader(Json::value_t::array, [&](const std::string*, std::string* value) {
    if (value) texts.push_back(std::move(*value));
  });
  const bool read = Json::sax_parse(text.begin(), text.end(), &reader) && !reader.otherKind;
  if (!read) texts.clear();
  return read;
}

}  // namespace Ulmar::Korvex::Server
