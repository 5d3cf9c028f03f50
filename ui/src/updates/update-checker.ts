// The one update checker of the page: runs at most one check at a time (a request made while one
// runs joins it), keeps automatic checks to one a day, and holds the update state for React to
// read. Plain TypeScript, so the schedule rules are tested without a page.

import { failureMessage } from '../lib/failure';
import { initialUpdateState, reduceUpdates } from './update-state';
import type { UpdateAction, UpdateState } from './update-state';
import type { UpdateCheck } from '../model/updates';

export const CHECK_INTERVAL_MS = 86_400_000;
export const BROWSER_MODE_MESSAGE = 'Update checks are available in Quillmar for Mac.';
export const CHECK_FAILED_MESSAGE = 'Cannot check for updates. Try again later.';

export interface CheckerServices {
  desktop: boolean;
  /** Asks the backend: `check_app_updates`, its answer decoded. */
  ask: () => Promise<UpdateCheck>;
  now: () => number;
}

export class UpdateChecker {
  private state: UpdateState = initialUpdateState;
  private running: Promise<void> | null = null;
  private readonly listeners = new Set<() => void>();
  private readonly services: CheckerServices;

  constructor(services: CheckerServices) {
    this.services = services;
  }

  readonly getState = (): UpdateState => this.state;

  readonly subscribe = (listener: () => void): (() => void) => {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  };

  /** Starts a check; `requested` when the user asked for it. Settles when the check has ended. */
  check(requested: boolean): Promise<void> {
    if (this.running) return this.running;
    const now = this.services.now();
    const { attemptedAt } = this.state;
    const recent = attemptedAt !== null && now - attemptedAt < CHECK_INTERVAL_MS;
    if (!requested && (!this.services.desktop || recent)) return Promise.resolve();
    this.apply({ type: 'checkStarted', at: now });
    this.running = this.run(requested).finally(() => {
      this.running = null;
    });
    return this.running;
  }

  /** Sets the available release aside until another version appears or the user checks. */
  later(): void {
    this.apply({ type: 'later' });
  }

  private async run(requested: boolean): Promise<void> {
    try {
      if (!this.services.desktop) throw BROWSER_MODE_MESSAGE;
      const result = await this.services.ask();
      this.apply({ type: 'checkSucceeded', result, at: this.services.now(), requested });
    } catch (error) {
      const message = error === undefined || error === null ? '' : failureMessage(error);
      this.apply({ type: 'checkFailed', message: message || CHECK_FAILED_MESSAGE, requested });
    }
  }

  private apply(action: UpdateAction): void {
    this.state = reduceUpdates(this.state, action);
    for (const listener of this.listeners) listener();
  }
}
