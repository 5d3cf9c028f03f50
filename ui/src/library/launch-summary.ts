import type { LaunchResult } from '../model/workspace';

/** "2 open requests accepted by macOS · 1 failed · 1 note" */
export function launchSummary(results: readonly LaunchResult[]): string {
  if (results.length === 0) return 'No open requests returned';
  const failed = results.filter((r) => r.error !== null).length;
  const accepted = results.length - failed;
  const head = `${accepted} ${accepted === 1 ? 'open request' : 'open requests'} accepted by macOS`;
  const notes = results.filter((r) => r.note !== undefined).length;
  const tail = [...(failed > 0 ? [`${failed} failed`] : []), ...(notes > 0 ? [`${notes} ${notes === 1 ? 'note' : 'notes'}`] : [])];
  return [head, ...tail].join(' · ');
}
