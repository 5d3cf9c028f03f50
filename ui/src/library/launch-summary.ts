import type { LaunchResult } from '../model/workspace';

/** "2 open requests accepted by macOS · 1 failed" */
export function launchSummary(results: readonly LaunchResult[]): string {
  if (results.length === 0) return 'No open requests returned';
  const failed = results.filter((r) => r.error !== null).length;
  const accepted = results.length - failed;
  const head = `${accepted} ${accepted === 1 ? 'open request' : 'open requests'} accepted by macOS`;
  return failed > 0 ? `${head} · ${failed} failed` : head;
}
