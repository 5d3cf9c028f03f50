import { StrictMode } from 'react';
import { flushSync } from 'react-dom';
import { createRoot } from 'react-dom/client';
import { App } from './App';
import { applyTheme, systemTheme } from './frame/theme';
import { markStartup } from './shell/startup-marks';
import './frame/tokens.css';
import './frame/frame.css';
import './frame/dialogs.css';
import './library/library.css';
import './editor/editor.css';
import './pickers/pickers.css';
import './detection/detection.css';
import './templates/templates.css';

markStartup('script evaluated');

// The theme is set before anything is drawn, so the first paint already has the right colours.
applyTheme(systemTheme());

// The first render is synchronous, so its effects (the update check, the links, the list request)
// start at once instead of waiting for the first paint, which is slow on a cold engine.
const root = createRoot(document.getElementById('root')!);
flushSync(() =>
  root.render(
    <StrictMode>
      <App />
    </StrictMode>,
  ),
);
