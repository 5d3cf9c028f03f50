#include "platform/shell/bootstrap_script.h"

#include "support/build_info.h"

namespace quillmar::shell {

namespace {

// Every call becomes one message: a JSON text {"right": ..., "token": ..., ...}. The reply is a
// JSON text too; WebKit rejects with an Error carrying our message, which is rethrown as the plain
// string.
constexpr std::string_view kScript = R"JS((() => {
  'use strict';
  if (window.__QUILLMAR__) return;
  const handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.quillmar;
  if (!handler) return;
  const post = handler.postMessage.bind(handler);
  const token = '@CALL_TOKEN@';
  const parse = JSON.parse;
  const stringify = JSON.stringify;

  function send(right, fields) {
    let message;
    try {
      message = stringify(Object.assign({ right }, fields, { token }));
    } catch (error) {
      return Promise.reject('The arguments cannot be sent: ' + String(error && error.message || error));
    }
    return post(message).then(
      (text) => (typeof text === 'string' ? parse(text) : null),
      (error) => { throw (error && typeof error.message === 'string') ? error.message : String(error); });
  }

  const listeners = new Map();
  let nextListener = 1;

  function listen(event, handler) {
    if (typeof event !== 'string') return Promise.reject('An event name must be a string.');
    if (typeof handler !== 'function') return Promise.reject('An event handler must be a function.');
    const id = nextListener++;
    listeners.set(id, { event, handler });
    return send('event.listen', { event, id }).then(
      () => () => {
        if (listeners.delete(id)) send('event.unlisten', { event, id }).catch(() => {});
      },
      (error) => { listeners.delete(id); throw error; });
  }

  Object.defineProperty(window, '__QUILLMAR_DELIVER__', {
    value: (event, payload) => {
      for (const listener of Array.from(listeners.values())) {
        if (listener.event !== event) continue;
        try { listener.handler(payload); } catch (error) { console.error(error); }
      }
    },
  });

  // Requests that would change the window exist so that they are refused with a clear message
  // by the shell, rather than failing as an undefined function.
  const refusedWindowRequests = ['setSize', 'setMinSize', 'setMaxSize', 'setPosition', 'center',
    'close', 'destroy', 'hide', 'show', 'minimize', 'unminimize', 'maximize', 'unmaximize',
    'toggleMaximize', 'setFullscreen', 'setTitle', 'setFocus', 'setAlwaysOnTop', 'setResizable',
    'setDecorations', 'startDragging', 'setIcon'];
  const windowApi = { innerSize: () => send('window.inner_size', {}) };
  for (const name of refusedWindowRequests) windowApi[name] = () => send('window.' + name, {});

  const shell = {
    invoke(command, args) {
      if (typeof command !== 'string') return Promise.reject('A command name must be a string.');
      return send('invoke', { command, args: args === undefined ? {} : args });
    },
    listen,
    emit(event, payload) {
      if (typeof event !== 'string') return Promise.reject('An event name must be a string.');
      return send('event.emit', { event, payload: payload === undefined ? null : payload }).then(() => undefined);
    },
    deepLink: Object.freeze({
      getCurrent: () => send('deep_link.get_current', {}),
      onOpenUrl: (handler) => listen('deep-link://new-url', handler),
    }),
    app: Object.freeze({
      getName: () => send('app.name', {}),
      getVersion: () => send('app.version', {}),
      getIdentifier: () => send('app.identifier', {}),
      // The maker's website, named in messages that send the user there. The build checks that
      // the address holds no character that would need escaping here.
      website: ')JS" QUILLMAR_WEBSITE_TEXT R"JS(',
    }),
    window: Object.freeze(windowApi),
  };
  Object.defineProperty(window, '__QUILLMAR__', { value: Object.freeze(shell), enumerable: true });
})();
)JS";

constexpr std::string_view kTokenPlaceholder = "@CALL_TOKEN@";

}  // namespace

std::string bootstrap_script(std::string_view call_token) {
  std::string script(kScript);
  script.replace(script.find(kTokenPlaceholder), kTokenPlaceholder.size(), call_token);
  return script;
}

std::string own_pages_pattern(std::string_view page_origin) {
  const auto scheme_end = page_origin.find("://");
  const auto host_start = scheme_end == std::string_view::npos ? 0 : scheme_end + 3;
  const auto port = page_origin.find(':', host_start);
  return std::string(page_origin.substr(0, port)) + "/*";
}

}  // namespace quillmar::shell
