// Titles and icon addresses of pages, looked up in a Chromium profile's History and Favicons
// databases. The running browser keeps them locked, so each is copied (with its journal) into a
// ScratchFolder, only when first asked for; only the copies are opened (so that a journal left by
// the browser can be applied to them), and they go with the object, or with the host if it is
// killed. The originals are only read.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "support/unique_handle.h"
#include "tools/tab_host/scratch_folder.h"

struct sqlite3;
struct sqlite3_stmt;

namespace quillmar::tab_host {

class ProfileDetails {
 public:
  explicit ProfileDetails(std::filesystem::path profile) : profile_(std::move(profile)) {}
  ~ProfileDetails();
  ProfileDetails(const ProfileDetails&) = delete;
  ProfileDetails& operator=(const ProfileDetails&) = delete;

  // The title History keeps for this address; nullopt when unknown or empty.
  std::optional<std::string> title(const std::string& url);
  // The icon address Favicons maps this page to; nullopt when there is none.
  std::optional<std::string> icon(const std::string& url);

 private:
  static int close_database(sqlite3* database);
  using Database = UniqueHandle<sqlite3, close_database>;
  static int finalize_query(sqlite3_stmt* query);
  using Query = UniqueHandle<sqlite3_stmt, finalize_query>;
  struct Copy {
    bool tried = false;
    Database database;
    Query query;  // prepared once, run for each tab
  };
  sqlite3* open_copy(Copy& copy, const char* name);

  std::filesystem::path profile_;
  std::unique_ptr<ScratchFolder> copies_;
  bool copies_tried_ = false;
  Copy history_;
  Copy favicons_;
};

}  // namespace quillmar::tab_host
