// Saving from a dialog: the front-end workspace check, then the library's save flow. The dialog
// closes once saved; otherwise the message goes to its error line and it stays open as edited.

import { useState } from 'react';
import type { Workspace } from '../model/workspace';
import { checkWorkspace } from '../model/workspace-check';

export function useSaveFlow(
  onSave: (workspace: Workspace) => Promise<string | null>,
  onClose: () => void,
  showError: (message: string | null) => void,
) {
  const [saving, setSaving] = useState(false);
  const save = async (workspace: Workspace) => {
    showError(null);
    const problem = checkWorkspace(workspace);
    if (problem) {
      showError(problem);
      return;
    }
    setSaving(true);
    const failure = await onSave(workspace);
    if (failure === null) {
      onClose();
      return;
    }
    setSaving(false);
    showError(failure);
  };
  return { saving, save };
}
