/*
 * Carries a picker request from a task thread to the main thread and brings the answer back
 * through a channel for one result. The job posted to the main thread holds the sending side; a
 * blocking worker waits on the receiving side. Each way the trip can break off has its own
 * message.
 */
#include "folder_selection/select_folders.h"

#include "folder_selection/choose_folders.h"
#include "runtime/one_result.h"

namespace quillmar::folder_selection {

Result<OrderedJson> select_folders(SelectFoldersParams params, runtime::Runtime& runtime,
                                   runtime::MainThread* main_thread, FolderPanel* panel,
                                   BookmarkService& bookmarks) {
  if (params.existing.size() > kMaxFolders) return Error{"Use at most 30 folders"};

  auto channel = runtime::make_one_result_channel<Result<Selection>>();
  // The null checks come first, so `post` is called only when there is both a main thread and a
  // panel.
  const bool posted = main_thread != nullptr && panel != nullptr &&
                      main_thread->post([sender = channel.sender, panel, &bookmarks,
                                         requests = std::move(params.existing)] {
                        sender->send(choose(*panel, bookmarks, requests));
                      });
  // If the job is dropped unrun, its sender goes with it and the wait below ends without a value.
  // A sender kept here would leave that wait open.
  channel.sender.reset();  // only the posted job may send now
  if (!posted) return Error{"Cannot open the folder picker"};

  // Three layers are unpacked in order: whether the wait completed, whether a result was sent, and
  // whether `choose` succeeded.
  auto waited = runtime.blocking([&channel] { return channel.receiver.get(); });
  if (!waited.ok()) return Error{"Folder selection interrupted"};
  if (!waited->has_value()) return Error{"Folder picker was closed"};
  const Result<Selection>& chosen = **waited;
  if (!chosen.ok()) return chosen.take_error();
  return to_json(*chosen);
}

}  // namespace quillmar::folder_selection
