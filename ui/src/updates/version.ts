// Release versions as the update service writes them: exactly three dot-separated parts of one to
// eight decimal digits. Anything else (a prefix, a suffix, a fourth part) never counts as newer.

const VERSION = /^(\d{1,8})\.(\d{1,8})\.(\d{1,8})$/;

function parts(version: string): number[] | null {
  const match = VERSION.exec(version);
  return match ? match.slice(1).map(Number) : null;
}

/** Whether `candidate` is a later version than `installed`, part by part as numbers. */
export function isNewerVersion(candidate: string, installed: string): boolean {
  const a = parts(candidate);
  const b = parts(installed);
  if (!a || !b) return false;
  for (let i = 0; i < 3; i += 1) {
    if (a[i] !== b[i]) return a[i] > b[i];
  }
  return false;
}
