// Every failure the page shows is one message string. These turn whatever a call threw (a plain
// message from the backend, an Error from the platform) into that string.

/** A failure as the one message string the rest of the interface shows. */
export function failureMessage(error: unknown): string {
  if (typeof error === 'string') return error;
  if (error instanceof Error) return error.message;
  return String(error);
}

/** Runs the body and turns anything it throws into one message string. */
export async function settled<T>(body: () => T | Promise<T>): Promise<T> {
  try {
    return await body();
  } catch (error) {
    throw failureMessage(error);
  }
}
