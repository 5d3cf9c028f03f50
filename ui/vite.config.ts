import { defineConfig } from 'vitest/config';

// No React plugin: the built-in transform compiles JSX with the automatic runtime. The page runs on
// Preact's React-compatible layer, a fraction of React's size, so the start-up script parses and
// runs sooner; every React import, including the icon package's, resolves to it.
const compat = 'preact/compat';

export default defineConfig({
  resolve: {
    alias: [
      { find: /^react(-dom)?$/, replacement: compat },
      { find: /^react-dom\/client$/, replacement: `${compat}/client` },
      { find: /^react\/(jsx-(dev-)?runtime)$/, replacement: `${compat}/$1` },
    ],
  },
  server: { host: '127.0.0.1', port: 1420, strictPort: true },
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    assetsInlineLimit: 0,
    rolldownOptions: {
      // How long plugins took depends on the machine's load, not on the code: a busy build machine
      // must not turn that report into a failed build.
      checks: { bundlerTimings: false },
      // Warnings fail the build. The icon package marks its modules "use client", a marker for
      // server rendering that means nothing in this client-only bundle.
      onwarn(warning) {
        if (warning.code === 'MODULE_LEVEL_DIRECTIVE' && warning.message.includes('node_modules/lucide-react/')) return;
        throw new Error(`Build warning: ${warning.message}`);
      },
    },
  },
  test: {
    projects: [
      {
        extends: true,
        test: { name: 'unit', include: ['src/**/*.test.ts'], environment: 'node' },
      },
      {
        extends: true,
        test: {
          name: 'browser',
          include: ['e2e/**/*.e2e.ts'],
          environment: 'node',
          testTimeout: 60_000,
          hookTimeout: 60_000,
          fileParallelism: false,
        },
      },
    ],
  },
});
