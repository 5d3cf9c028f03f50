#include "session/first_screen_store.h"

#include <openssl/evp.h>

#include <array>
#include <variant>

#include "session/first_screen_markup.h"
#include "support/bounded_read.h"
#include "support/hex.h"
#include "support/replace_file.h"

namespace quillmar::session {
namespace {

// The file: this line, the digest on a line of its own, then the markup as it is.
constexpr std::string_view kHeader = "quillmar first screen 1\n";
constexpr std::size_t kDigestLength = 64;
// The page's markup is the user's own library: readable by its owner only, like the database.
constexpr mode_t kFileMode = 0600;

}  // namespace

std::filesystem::path first_screen_file(const std::filesystem::path& configuration_folder) {
  return configuration_folder / "first-screen.html";
}

std::string list_digest(std::string_view list_reply_text) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  if (EVP_Digest(list_reply_text.data(), list_reply_text.size(), digest.data(), &length,
                 EVP_sha256(), nullptr) != 1) {
    return {};  // matches no stored digest
  }
  return hex::encode({reinterpret_cast<const char*>(digest.data()), length});
}

Status store_first_screen(const std::filesystem::path& file, std::string_view markup,
                          std::string_view digest) {
  if (auto checked = check_first_screen_markup(markup); !checked.ok()) return checked;
  if (digest.size() != kDigestLength) return Error{"The list digest is not a SHA-256 digest."};
  std::string content;
  content.reserve(kHeader.size() + digest.size() + 1 + markup.size());
  content.append(kHeader).append(digest).append("\n").append(markup);
  return replace_file(file, content, kFileMode);
}

std::optional<std::string> remembered_first_screen(const std::filesystem::path& file,
                                                   std::string_view list_reply_text) {
  const std::size_t limit = kHeader.size() + kDigestLength + 1 + kMaxFirstScreenBytes;
  auto read = bounded_read::read_regular_file(file, limit);
  auto* content = std::get_if<std::string>(&read);
  if (content == nullptr) return std::nullopt;
  std::string_view text(*content);
  if (!text.starts_with(kHeader)) return std::nullopt;
  text.remove_prefix(kHeader.size());
  if (text.size() < kDigestLength + 1 || text[kDigestLength] != '\n') return std::nullopt;
  if (text.substr(0, kDigestLength) != list_digest(list_reply_text)) return std::nullopt;
  text.remove_prefix(kDigestLength + 1);
  if (!check_first_screen_markup(text).ok()) return std::nullopt;
  return std::string(text);
}

}  // namespace quillmar::session
