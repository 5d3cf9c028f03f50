import { describe, expect, it } from 'vitest';
import { fixtureWorkspace } from '../model/test-fixtures';
import { resourcePreview } from './preview';

describe('resource preview', () => {
  const apps = (n: number) => Array.from({ length: n }, (_, i) => ({ id: `a${i}`, name: `App ${i}`, bundleId: null }));
  const sites = (n: number) => Array.from({ length: n }, (_, i) => ({ id: `s${i}`, url: `https://s${i}.org`, label: '' }));
  const dirs = (n: number) => Array.from({ length: n }, (_, i) => ({ id: `f${i}`, path: `/f${i}` }));

  it('7 apps, 2 websites, 3 folders: three apps, one website, one folder, then 7 more', () => {
    const p = resourcePreview(fixtureWorkspace({ applications: apps(7), websites: sites(2), folders: dirs(3) }));
    expect([p.applications.length, p.website?.id, p.folder?.id, p.hidden]).toEqual([3, 's0', 'f0', 7]);
  });

  it('six applications only: five and one more', () => {
    const p = resourcePreview(fixtureWorkspace({ applications: apps(6), websites: [], folders: [] }));
    expect([p.applications.length, p.website, p.folder, p.hidden]).toEqual([5, null, null, 1]);
  });
});
