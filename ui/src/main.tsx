import { StrictMode } from 'react';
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

createRoot(document.getElementById('root')!).render(
  <StrictMode>
    <App />
  </StrictMode>,
);
