// Lint rules of the page. Besides the recommended TypeScript rules, it keeps the folders of src/
// in layers: a folder imports only the folders listed for it below, so shared code sits below
// the features that use it and no feature reaches into another's insides. The files at the top
// of src/ (main.tsx, App.tsx, the deferred parts) compose the features and may import any of them.

import js from '@eslint/js';
import { defineConfig } from 'eslint/config';
import tseslint from 'typescript-eslint';

const base = ['lib', 'model', 'shell'];

/** The folders each folder of src/ may import from (besides itself). */
const allowed = {
  lib: [],
  model: ['lib'],
  shell: ['lib', 'model'],
  frame: ['lib', 'model'],
  catalogue: base,
  repository: base,
  tabs: base,
  layouts: base,
  artwork: [...base, 'frame', 'catalogue'],
  folders: [...base, 'frame', 'artwork'],
  pickers: [...base, 'frame', 'artwork', 'catalogue', 'tabs'],
  editor: [...base, 'frame', 'artwork', 'folders', 'pickers'],
  detection: [...base, 'frame', 'artwork', 'folders', 'tabs', 'layouts'],
  library: [...base, 'frame', 'artwork', 'repository', 'layouts'],
  share: [...base, 'frame', 'catalogue'],
  switcher: [...base, 'frame'],
  templates: [...base, 'frame'],
  settings: [...base, 'frame'],
  updates: [...base, 'frame'],
  'first-screen': [...base, 'frame'],
};

/** Components show and ask; they reach the backend through their feature's api modules. */
const backendCalls = [
  { name: '../shell/commands', importNames: ['call', 'decodeReply'], message: 'Call the backend from an api module of the feature.' },
  {
    name: '../shell/bridge',
    importNames: ['invoke', 'listen', 'deepLink'],
    message: 'Call the backend from an api module of the feature.',
  },
];

function layerRule(folder, extraPaths) {
  const forbidden = Object.keys(allowed).filter((other) => other !== folder && !allowed[folder].includes(other));
  return [
    'error',
    {
      patterns: [
        {
          group: forbidden.flatMap((other) => [`../${other}`, `../${other}/*`]),
          message: `${folder}/ may import only from ${allowed[folder].join(', ') || 'nothing else in src/'} (see eslint.config.js).`,
        },
        { group: ['../*', '!../*/'], message: 'Only the files at the top of src/ compose the features; no folder imports them.' },
      ],
      paths: extraPaths,
    },
  ];
}

export default defineConfig(
  { ignores: ['dist/', 'node_modules/', 'test-results/', 'coverage/'] },
  js.configs.recommended,
  tseslint.configs.recommended,
  {
    languageOptions: { ecmaVersion: 2023, sourceType: 'module' },
    rules: {
      '@typescript-eslint/no-unused-vars': ['error', { argsIgnorePattern: '^_', varsIgnorePattern: '^_' }],
    },
  },
  // The classic script served with a remembered first screen runs in the page, before any module.
  {
    files: ['public/**/*.js'],
    languageOptions: {
      sourceType: 'script',
      globals: { window: 'readonly', document: 'readonly', requestAnimationFrame: 'readonly', setTimeout: 'readonly' },
    },
  },
  // The image tools run in Node.js.
  { files: ['tools/**/*.mjs'], languageOptions: { globals: { process: 'readonly', console: 'readonly' } } },
  ...Object.keys(allowed).flatMap((folder) => [
    { files: [`src/${folder}/**/*.ts`], rules: { 'no-restricted-imports': layerRule(folder, []) } },
    { files: [`src/${folder}/**/*.tsx`], rules: { 'no-restricted-imports': layerRule(folder, backendCalls) } },
  ]),
);
