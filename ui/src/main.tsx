import { options } from 'preact';
import { createRoot } from 'react-dom/client';
import { App } from './App';
import { applyTheme, systemTheme } from './frame/theme';
import { liveContainer } from './first-screen/take-over';
import { markStartup } from './shell/startup-marks';
import './styles.css';

markStartup('script evaluated');

// The theme is set before anything is drawn, so the first paint already has the right colours.
applyTheme(systemTheme());

// Preact runs effects after the next frame. The first render's effects (the update check, the
// links, the list request) run right after it instead, in the order they are declared, so they
// start before the first paint, which is slow on a cold engine. Later effects keep the usual timing.
function renderWithEffectsNow(render: () => void) {
  const afterFrame = options.requestAnimationFrame;
  let flushEffects: (() => void) | undefined;
  options.requestAnimationFrame = (flush) => {
    flushEffects = flush;
  };
  try {
    render();
  } finally {
    options.requestAnimationFrame = afterFrame;
  }
  flushEffects?.();
}

// A remembered first screen, painted before this script ran, stays until the live page has its
// first list (first-screen/take-over.ts).
const root = createRoot(liveContainer(document.getElementById('root')!));
renderWithEffectsNow(() => root.render(<App />));
