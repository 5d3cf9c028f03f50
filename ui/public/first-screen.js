// Served only with a remembered first screen (the shell put the library's markup into #root).
// Sets the theme the page would set before the markup is painted, marks the paint for the start-up
// benchmark, and only then starts the page's module script (named in data-main and already
// fetched ahead), which replaces the markup with the live page.
(function () {
  'use strict';
  var script = document.currentScript;
  var main = script && script.getAttribute('data-main');
  var root = document.documentElement;
  var dark = window.matchMedia && window.matchMedia('(prefers-color-scheme: dark)').matches;
  root.setAttribute('data-theme', dark ? 'dark' : 'light');
  root.style.colorScheme = dark ? 'dark' : 'light';

  function start() {
    var handlers = window.webkit && window.webkit.messageHandlers;
    var marks = handlers && handlers.quillmarStartupMark;
    if (marks) marks.postMessage('first list painted');
    if (!main) return;
    var module = document.createElement('script');
    module.type = 'module';
    module.crossOrigin = 'anonymous';
    module.src = main;
    document.head.appendChild(module);
  }

  // The animation frame comes before the paint; the task queued from it runs after.
  document.addEventListener('DOMContentLoaded', function () {
    requestAnimationFrame(function () {
      setTimeout(start);
    });
  });
})();
