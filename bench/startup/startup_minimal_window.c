/* The reference for the start-up benchmark: the smallest WebKitGTK window, set up like Quillmar's
 * (GTK 3, WebKitGTK 4.1, web process sandbox on). Without arguments it loads an empty page; given
 * a folder (ui/dist), it serves that folder's files through a scheme of its own, uncompressed and
 * without a backend, so that the page's own cost can be told from the shell's. It prints marks as
 * "minimal-mark <name> <CLOCK_MONOTONIC ns>" and keeps running until it is killed. */
#include <gtk/gtk.h>
#include <stdio.h>
#include <string.h>
#include <time.h>
#include <webkit2/webkit2.h>

static void mark(const char *name) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  fprintf(stderr, "minimal-mark %s %lld\n", name, (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
  fflush(stderr);
}

static void on_load_changed(WebKitWebView *view, WebKitLoadEvent event, gpointer data) {
  (void)view;
  (void)data;
  if (event == WEBKIT_LOAD_FINISHED) mark("load finished");
}

static const char *media_type(const char *path) {
  const char *dot = strrchr(path, '.');
  if (dot == NULL) return "application/octet-stream";
  if (strcmp(dot, ".html") == 0) return "text/html";
  if (strcmp(dot, ".js") == 0) return "text/javascript";
  if (strcmp(dot, ".css") == 0) return "text/css";
  if (strcmp(dot, ".svg") == 0) return "image/svg+xml";
  if (strcmp(dot, ".png") == 0) return "image/png";
  return "application/octet-stream";
}

static void serve(WebKitURISchemeRequest *request, gpointer folder) {
  const char *path = webkit_uri_scheme_request_get_path(request);
  if (path == NULL || strcmp(path, "/") == 0 || path[0] == '\0') path = "/index.html";
  if (strstr(path, "..") != NULL) {
    GError *error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "Not found");
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
    return;
  }
  char *file = g_build_filename((const char *)folder, path, NULL);
  gchar *contents = NULL;
  gsize size = 0;
  GError *error = NULL;
  if (!g_file_get_contents(file, &contents, &size, &error)) {
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
    g_free(file);
    return;
  }
  g_free(file);
  GInputStream *stream = g_memory_input_stream_new_from_data(contents, (gssize)size, g_free);
  webkit_uri_scheme_request_finish(request, stream, (gint64)size, media_type(path));
  g_object_unref(stream);
  char name[300];
  snprintf(name, sizeof name, "served %s", path);
  mark(name);
}

/* The page's own marks, when it is ours: the same names the program reports; and "first paint",
 * which the page variants of the parts benchmark post after their first frame. */
static void on_page_mark(WebKitUserContentManager *manager, WebKitJavascriptResult *result, gpointer data) {
  (void)manager;
  (void)data;
  JSCValue *value = webkit_javascript_result_get_js_value(result);
  if (!jsc_value_is_string(value)) return;
  char *name = jsc_value_to_string(value);
  if (strcmp(name, "script evaluated") == 0 || strcmp(name, "first list painted") == 0 ||
      strcmp(name, "live list painted") == 0 || strcmp(name, "first paint") == 0)
    mark(name);
  g_free(name);
}

int main(int argc, char **argv) {
  gtk_init(&argc, &argv);
  mark("gtk ready");
  WebKitWebContext *context = webkit_web_context_new();
  webkit_web_context_set_sandbox_enabled(context, TRUE);
  if (argc > 1) {
    webkit_web_context_register_uri_scheme(context, "bench", serve, argv[1], NULL);
    webkit_security_manager_register_uri_scheme_as_secure(webkit_web_context_get_security_manager(context), "bench");
  }
  GtkWidget *window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 1180, 760);
  GtkWidget *view = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, NULL));
  mark("web view created");
  WebKitUserContentManager *manager = webkit_web_view_get_user_content_manager(WEBKIT_WEB_VIEW(view));
  g_signal_connect(manager, "script-message-received::quillmarStartupMark", G_CALLBACK(on_page_mark), NULL);
  webkit_user_content_manager_register_script_message_handler(manager, "quillmarStartupMark");
  gtk_container_add(GTK_CONTAINER(window), view);
  g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), NULL);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
  if (argc > 1) {
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), "bench://page/index.html");
  } else {
    webkit_web_view_load_html(WEBKIT_WEB_VIEW(view), "<!doctype html><html><body></body></html>", "about:blank");
  }
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
