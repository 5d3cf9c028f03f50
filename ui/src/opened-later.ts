// The pages and dialogs opened after the first screen. They make up one script of their own,
// loaded after start-up (see deferred-parts.ts), so the start-up script holds only the first screen.

export { DetectWorkspaceDialog } from './detection/DetectWorkspaceDialog';
export { WorkspaceEditor } from './editor/WorkspaceEditor';
export { DetailsDialog } from './library/DetailsDialog';
export { SettingsPage } from './settings/SettingsPage';
export { HandoffDialog } from './share/HandoffDialog';
export { QuickSwitch } from './switcher/QuickSwitch';
export { TemplatesPage } from './templates/TemplatesPage';
export { UpdatesSection } from './updates/UpdatesSection';
