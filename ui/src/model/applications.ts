// Applications as discovery and the running-application scan report them.

/** An application found by discovery or running now. */
export interface InstalledApplication {
  id: string;
  name: string;
  bundleId: string | null;
  path: string;
}

/** The answer of `discover_applications` and `detect_running_applications`. */
export interface Discovery {
  applications: InstalledApplication[];
  warnings: string[];
}

/** What the catalogue needs to find an application: a workspace's or a candidate's. */
export interface ApplicationIdentity {
  name: string;
  bundleId?: string | null;
  path?: string | null;
}
