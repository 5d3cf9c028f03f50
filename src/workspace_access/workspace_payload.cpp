#include "workspace_access/workspace_payload.h"

#include <simdjson.h>

#include <cstdint>

namespace quillmar::workspace_access {
namespace {

using simdjson::error_code;

// Keeps simdjson within the nesting json::parse accepts, so that whatever it reads, json::parse
// would have read too.
constexpr std::size_t kFastParserDepth = json::kMaxDepth - 1;

// Whether the text may hold the number -0, which json::parse reads as a signed integer and
// simdjson as one without a sign: such a text takes json::parse's path. (Dates hold "-0" too, but
// after a digit.)
bool may_hold_negative_zero(std::string_view text) {
  for (auto at = text.find("-0"); at != std::string_view::npos; at = text.find("-0", at + 2)) {
    const char before = at == 0 ? ' ' : text[at - 1];
    const char after = at + 2 < text.size() ? text[at + 2] : ' ';
    const bool starts_token = std::string_view(":,[ \t\n\r").find(before) != std::string_view::npos;
    if (starts_token && after != '.' && after != 'e' && after != 'E') return true;
  }
  return false;
}

error_code to_json(simdjson::dom::element element, Json& out);

error_code object_to_json(simdjson::dom::object object, Json& out) {
  out = Json::object();
  auto& members = out.get_ref<Json::object_t&>();
  for (const auto [key, value] : object) {
    // Stored keys come in ascending order, so each goes at the end without a search; a key
    // given twice keeps its last value, as json::parse does.
    const auto before = members.size();
    auto place = members.emplace_hint(members.end(), key, Json());
    if (members.size() == before) place->second = Json();
    if (const error_code e = to_json(value, place->second); e != simdjson::SUCCESS) return e;
  }
  return simdjson::SUCCESS;
}

error_code to_json(simdjson::dom::element element, Json& out) {
  switch (element.type()) {
    case simdjson::dom::element_type::OBJECT:
      return object_to_json(element.get_object().value_unsafe(), out);
    case simdjson::dom::element_type::ARRAY: {
      out = Json::array();
      auto& items = out.get_ref<Json::array_t&>();
      const auto array = element.get_array().value_unsafe();
      items.reserve(array.size());
      for (const auto item : array) {
        if (const error_code e = to_json(item, items.emplace_back()); e != simdjson::SUCCESS) {
          return e;
        }
      }
      return simdjson::SUCCESS;
    }
    case simdjson::dom::element_type::INT64: {
      // json::parse reads a number without a sign as unsigned.
      const std::int64_t number = element.get_int64().value_unsafe();
      out = number < 0 ? Json(number) : Json(static_cast<std::uint64_t>(number));
      return simdjson::SUCCESS;
    }
    case simdjson::dom::element_type::UINT64:
      out = element.get_uint64().value_unsafe();
      return simdjson::SUCCESS;
    case simdjson::dom::element_type::DOUBLE:
      out = element.get_double().value_unsafe();
      return simdjson::SUCCESS;
    case simdjson::dom::element_type::STRING:
      out = std::string(element.get_string().value_unsafe());
      return simdjson::SUCCESS;
    case simdjson::dom::element_type::BOOL:
      out = element.get_bool().value_unsafe();
      return simdjson::SUCCESS;
    case simdjson::dom::element_type::NULL_VALUE:
      out = nullptr;
      return simdjson::SUCCESS;
  }
  return simdjson::TAPE_ERROR;
}

}  // namespace

struct PayloadReader::Parser {
  simdjson::dom::parser parser{kMaxPayloadBytes};
  // The depth is set once; the room for each text comes with the text.
  bool ready = parser.allocate(0, kFastParserDepth) == simdjson::SUCCESS;
  std::string padded;  // the payload and the room the parser may read past its end
};

PayloadReader::PayloadReader() : parser_(std::make_unique<Parser>()) {}

PayloadReader::~PayloadReader() = default;

Result<Json> PayloadReader::read(std::string_view payload) {
  auto& padded = parser_->padded;
  padded.assign(payload);
  padded.resize(payload.size() + simdjson::SIMDJSON_PADDING);
  simdjson::dom::element root;
  Json value;
  if (parser_->ready && !may_hold_negative_zero(payload) &&
      parser_->parser.parse(padded.data(), payload.size(), false).get(root) == simdjson::SUCCESS &&
      to_json(root, value) == simdjson::SUCCESS) {
    return value;
  }
  return json::parse(payload);
}

Result<std::string> write_payload(const Json& workspace) {
  std::string payload = json::write_compact(workspace);
  if (payload.size() > kMaxPayloadBytes) return Error{"Workspace is too large"};
  return payload;
}

}  // namespace quillmar::workspace_access
