#include "platform/linux/bookmark_key.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "support/descriptor.h"
#include "support/private_folders.h"

namespace quillmar::platform_linux {
namespace {

constexpr std::size_t kKeyBytes = 32;

bool read_exactly(int fd, char* buffer, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::read(fd, buffer + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool write_all(int fd, const char* buffer, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, buffer + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Reads the key; ENOENT is reported through errno so the caller can create it. The open neither
// blocks (a FIFO planted at the name would wait for a writer) nor follows a link; what it opened
// is checked before a byte is read.
std::optional<std::string> read_key(const std::filesystem::path& file) {
  Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
  if (fd.get() < 0) return std::nullopt;
  struct stat metadata {};
  if (::fstat(fd.get(), &metadata) != 0 || !S_ISREG(metadata.st_mode) ||
      metadata.st_uid != ::geteuid() || (metadata.st_mode & 077) != 0 ||
      metadata.st_size != static_cast<off_t>(kKeyBytes)) {
    errno = EPERM;
    return std::nullopt;
  }
  std::string key(kKeyBytes, '\0');
  if (!read_exactly(fd.get(), key.data(), key.size())) return std::nullopt;
  return key;
}

// Writes a fresh key beside the final name and links it into place, so that of two processes
// creating the key at once both end up reading the same one.
bool create_key(const std::filesystem::path& file) {
  if (!create_private_folders(file.parent_path()).ok()) return false;
  std::string key(kKeyBytes, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(key.data()), static_cast<int>(key.size())) != 1) {
    return false;
  }
  std::string temporary = file.string() + ".XXXXXX";
  Descriptor fd(::mkstemp(temporary.data()));  // mode 0600
  if (fd.get() < 0) return false;
  const bool written = write_all(fd.get(), key.data(), key.size()) && ::fsync(fd.get()) == 0;
  const bool linked = written && (::link(temporary.c_str(), file.c_str()) == 0 || errno == EEXIST);
  ::unlink(temporary.c_str());
  return linked;
}

std::string hmac_sha256(const std::string& key, std::string_view data) {
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
       reinterpret_cast<const unsigned char*>(data.data()), data.size(), out, &length);
  return std::string(reinterpret_cast<const char*>(out), length);
}

}  // namespace

std::optional<std::string> BookmarkKey::load(bool create) {
  std::lock_guard lock(mutex_);
  if (key_) return key_;
  if (file_.empty()) return std::nullopt;  // no configuration folder, so no place for a key
  auto key = read_key(file_);
  if (!key && errno == ENOENT && create && create_key(file_)) key = read_key(file_);
  key_ = key;
  return key;
}

std::optional<std::string> BookmarkKey::sign(std::string_view data) {
  const auto key = load(true);
  if (!key) return std::nullopt;
  return hmac_sha256(*key, data);
}

bool BookmarkKey::verify(std::string_view data, std::string_view mac) {
  const auto key = load(false);
  if (!key) return false;
  const std::string expected = hmac_sha256(*key, data);
  return mac.size() == expected.size() &&
         CRYPTO_memcmp(mac.data(), expected.data(), mac.size()) == 0;
}

}  // namespace quillmar::platform_linux
