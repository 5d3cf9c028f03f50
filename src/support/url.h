// Url: an address parsed by the WHATWG URL Standard, the same algorithm as the page's own URL
// class, so that the backend and the user interface agree on every address they both check.
// A Url is an immutable value; parsing is thread-safe. Hosts go through UTS #46 (libidn2).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/result.h"

namespace quillmar {

class Url {
 public:
  // Parses input (UTF-8), relative to base when given. The message is "Invalid URL".
  [[nodiscard]] static Result<Url> parse(std::string_view input, const Url* base = nullptr);

  // The scheme in lower case, without its colon ("https").
  const std::string& scheme() const { return scheme_; }
  // http, https, ws, wss, ftp and file: schemes with their own parsing rules.
  bool is_special() const;
  const std::string& username() const { return username_; }
  const std::string& password() const { return password_; }
  // The serialised host: a domain, "1.2.3.4", "[::1]", an opaque host, or empty.
  // has_host() tells an empty host (file:///x) from none (mailto:x).
  bool has_host() const { return host_.has_value(); }
  const std::string& host() const;
  // The port, absent when it is the scheme's default.
  std::optional<std::uint16_t> port() const { return port_; }
  // Whether the path is one opaque text (mailto:x) rather than a list of segments.
  bool has_opaque_path() const { return opaque_path_.has_value(); }
  // The serialised path ("/a/b", or the opaque path), still percent-encoded.
  std::string path() const;
  const std::optional<std::string>& query() const { return query_; }
  const std::optional<std::string>& fragment() const { return fragment_; }

  // The serialisation (the href).
  std::string href() const;
  // The origin's serialisation: "https://host:port" for tuple origins, "null" for opaque ones.
  std::string origin() const;

 private:
  friend class UrlParser;

  std::string scheme_;
  std::string username_;
  std::string password_;
  std::optional<std::string> host_;
  std::optional<std::uint16_t> port_;
  std::optional<std::string> opaque_path_;
  std::vector<std::string> segments_;
  std::optional<std::string> query_;
  std::optional<std::string> fragment_;
};

// The input without the leading and trailing C0 controls and spaces that parsing ignores: the
// address as a program that is handed the text should see it.
std::string_view trim_c0_control_or_space(std::string_view input);

// The URL Standard's percent-decode: every % followed by two hexadecimal digits becomes the byte
// it names; everything else, a lone or short % included, stays as it is.
std::string percent_decode(std::string_view input);

}  // namespace quillmar
