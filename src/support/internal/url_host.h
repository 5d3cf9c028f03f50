// The URL Standard's host parser: domains (through UTS #46 ToASCII), IPv4 in all its historic
// forms, bracketed IPv6, and opaque hosts of non-special URLs. Hosts are returned serialised.
// Thread-safe; used by the URL parser only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillmar::url_internal {

// Parses a host (UTF-8 text); nullopt when the standard says failure.
std::optional<std::string> parse_host(std::string_view input, bool is_opaque);

// Whether the domain's last label is a number, which makes the whole host an IPv4 address.
bool ends_in_a_number(std::string_view domain);

}  // namespace quillmar::url_internal
