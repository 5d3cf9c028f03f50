#include "platform/shell/page_snapshot.h"

#include <cairo.h>

#include <memory>

#include "platform/linux/glib_handles.h"
#include "platform/shell/webkit_handles.h"

namespace quillmar::shell {
namespace {

struct SnapshotJob {
  std::string path;
  std::function<void(Status)> done;
};

// Lets the page render what the last reply changed: two animation frames, then a short pause
// for images that decode after layout.
constexpr char kSettleScript[] =
    "await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));"
    "await new Promise((resolve) => setTimeout(resolve, 300));"
    "return true;";

void on_snapshot(GObject* source, GAsyncResult* result, gpointer data) {
  std::unique_ptr<SnapshotJob> job(static_cast<SnapshotJob*>(data));
  GError* raw_error = nullptr;
  const CairoSurfaceHandle surface(
      webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), result, &raw_error));
  platform::GErrorHandle error(raw_error);
  if (surface == nullptr) {
    job->done(Error{std::string("Could not take a picture of the page: ") +
                    (error ? error->message : "unknown error")});
    return;
  }
  const cairo_status_t written = cairo_surface_write_to_png(surface.get(), job->path.c_str());
  if (written != CAIRO_STATUS_SUCCESS) {
    job->done(Error{"Could not write " + job->path + ": " + cairo_status_to_string(written)});
    return;
  }
  job->done({});
}

void on_settled(GObject* source, GAsyncResult* result, gpointer data) {
  GError* raw_error = nullptr;
  platform::GObjectHandle<JSCValue> value(webkit_web_view_call_async_javascript_function_finish(
      WEBKIT_WEB_VIEW(source), result, &raw_error));
  platform::GErrorHandle error(raw_error);  // a page that cannot run the wait is pictured as it is
  webkit_web_view_get_snapshot(WEBKIT_WEB_VIEW(source), WEBKIT_SNAPSHOT_REGION_VISIBLE,
                               WEBKIT_SNAPSHOT_OPTIONS_NONE, nullptr, on_snapshot, data);
}

}  // namespace

void write_page_snapshot(WebKitWebView* view, std::string path, std::function<void(Status)> done) {
  // The job belongs to the asynchronous calls until on_snapshot takes it back.
  auto job = std::make_unique<SnapshotJob>(SnapshotJob{std::move(path), std::move(done)});
  webkit_web_view_call_async_javascript_function(view, kSettleScript, -1, nullptr, nullptr, nullptr,
                                                 nullptr, on_settled, job.release());
}

}  // namespace quillmar::shell
