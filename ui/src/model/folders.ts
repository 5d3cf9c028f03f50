// Folders as the folder commands take and return them.

/** A folder as the folder commands receive it. */
export interface FolderRequest {
  id: string;
  path: string;
  bookmark?: string | null;
  securityScoped?: boolean;
}

/** A folder returned by the folder picker. */
export interface SelectedFolder {
  path: string;
  name?: string;
  bookmark?: string;
  securityScoped?: boolean;
  existingId?: string;
}

export interface Selection {
  canceled: boolean;
  folders: SelectedFolder[];
  warnings: string[];
}

/** One folder as the folder check found it. */
export interface FolderStatus {
  id: string;
  path: string;
  name: string;
  error: string | null;
  bookmark?: string;
  securityScoped?: boolean;
}
