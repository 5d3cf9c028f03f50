/*
 * Holds the page's side of the bridge as a script template and fills it in for one page. In the
 * page, a call becomes a JSON message with the token, and the promise it returns settles from the
 * shell's reply; invoke may answer the first call from the early reply instead. Listeners sit in a
 * private table, which the delivery function copies before it calls them. Filling is plain text
 * replacement, so whatever is inserted must already be valid JavaScript at its place.
 */
#include "platform/shell/bootstrap_script.h"

#include "support/build_info.h"
#include "support/json.h"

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
  // The page's scripts run after this one and may replace any built-in function or add setters and
  // toJSON to Object.prototype. Everything a call does later goes through the copies taken here,
  // and the message that carries the token has no prototype, so no page function ever sees it.
  const post = handler.postMessage.bind(handler);
  const token = '@CALL_TOKEN@';
  const parse = JSON.parse;
  const stringify = JSON.stringify;
  const apply = Reflect.apply;
  const then = Promise.prototype.then;
  const reject = Promise.reject.bind(Promise);
  const toText = String;
  const consoleError = console.error.bind(console);
  const resolve = Promise.resolve.bind(Promise);
  const isArray = Array.isArray;

  // A reply the shell had before the page existed (the library's list): it answers the page's
  // first call, when that call is this command without arguments. Any call sent before it may
  // change what the command answers, so it is dropped then, except the update check, which the
  // page sends first at start and which touches no workspace.
  let early = @EARLY_REPLY@;
  const leavesEarlyReply = { __proto__: null, check_app_updates: true };

  function send(right, fields) {
    let message;
    try {
      // Spreading defines the members as its own; assigning could run a setter of the page's.
      message = stringify({ __proto__: null, right, ...fields, token });
    } catch (error) {
      return reject('The arguments cannot be sent: ' + toText(error && error.message || error));
    }
    return apply(then, post(message), [
      (text) => (typeof text === 'string' ? parse(text) : null),
      (error) => { throw (error && typeof error.message === 'string') ? error.message : toText(error); }]);
  }

  // Listeners by id, ascending (ids only grow); no prototype, so the page cannot reach them.
  const listeners = { __proto__: null };
  let nextListener = 1;

  function listen(event, handler) {
    if (typeof event !== 'string') return reject('An event name must be a string.');
    if (typeof handler !== 'function') return reject('An event handler must be a function.');
    const id = nextListener++;
    listeners[id] = { __proto__: null, event, handler };
    return apply(then, send('event.listen', { event, id }), [
      () => () => {
        if (!(id in listeners)) return;
        delete listeners[id];
        apply(then, send('event.unlisten', { event, id }), [undefined, () => {}]);
      },
      (error) => { delete listeners[id]; throw error; }]);
  }

  Object.defineProperty(window, '__QUILLMAR_DELIVER__', {
    value: (event, payload) => {
      // The listeners at the time of delivery, so that a handler may add or remove some.
      const due = { __proto__: null };
      for (const id in listeners) due[id] = listeners[id];
      for (const id in due) {
        const listener = due[id];
        if (listener.event !== event) continue;
        try { apply(listener.handler, undefined, [payload]); } catch (error) { consoleError(error); }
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
      if (typeof command !== 'string') return reject('A command name must be a string.');
      const given = early;
      if (!(command in leavesEarlyReply)) early = null;
      const noArguments = args === undefined || (typeof args === 'object' && args !== null && !isArray(args));
      if (given !== null && given.command === command && noArguments) return resolve(parse(given.text));
      return send('invoke', { command, args: args === undefined ? {} : args });
    },
    listen,
    emit(event, payload) {
      if (typeof event !== 'string') return reject('An event name must be a string.');
      return apply(then, send('event.emit', { event, payload: payload === undefined ? null : payload }),
        [() => undefined]);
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

// Stands between single quotes in the script, so the token becomes the body of a string literal. A
// quote or backslash in the token would break that literal.
constexpr std::string_view kTokenPlaceholder = "@CALL_TOKEN@";
// Stands without quotes, as the initial value of `early`, so its replacement has to be a whole
// JavaScript expression: null or an object literal.
constexpr std::string_view kEarlyReplyPlaceholder = "@EARLY_REPLY@";

}  // namespace

// Each placeholder occurs once in the template, and a replacement changes the first match. Were a
// placeholder renamed in the script alone, find would return npos and replace would throw
// std::out_of_range.
std::string bootstrap_script(std::string_view call_token, const EarlyReply* early) {
  std::string script(kScript);
  // The token goes in as it is, without escaping. Being letters and digits, it cannot contain the
  // second placeholder, which is searched for next.
  script.replace(script.find(kTokenPlaceholder), kTokenPlaceholder.size(), call_token);
  // Without an early reply the script gets `let early = null`, which invoke tests for before it
  // compares commands, so the first call goes to the shell. Otherwise both members are written as
  // JSON strings, which serve as JavaScript string literals. The reply is JSON already and is thus
  // encoded twice: the text [{"id":"a"}] becomes "[{\"id\":\"a\"}]", which the script keeps as a
  // string and parses when it answers the call. The null prototype keeps members the page adds to
  // Object.prototype out of this object.
  const std::string early_value =
      early == nullptr
          ? std::string("null")
          : "{ __proto__: null, command: " + json::write_compact(Json(early->command)) +
                ", text: " + json::write_compact(Json(early->text)) + " }";
  // Done last, so the reply's own text is not searched: a workspace name that happens to contain a
  // placeholder stays as it is.
  script.replace(script.find(kEarlyReplyPlaceholder), kEarlyReplyPlaceholder.size(), early_value);
  return script;
}

std::string own_pages_pattern(std::string_view page_origin) {
  const auto scheme_end = page_origin.find("://");
  // The search for the port starts after "://", because the scheme's own colon comes first and
  // would cut the origin down to its scheme. Text without a scheme is searched from its start.
  const auto host_start = scheme_end == std::string_view::npos ? 0 : scheme_end + 3;
  const auto port = page_origin.find(':', host_start);
  return std::string(page_origin.substr(0, port)) + "/*";
}

}  // namespace quillmar::shell
