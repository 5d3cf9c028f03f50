// The footer of a picker: how many entries are ticked, Cancel, and "Add Selected".

interface PickerFooterProps {
  count: number;
  disabled: boolean;
  onCancel: () => void;
  onAdd: () => void;
}

export function PickerFooter({ count, disabled, onCancel, onAdd }: PickerFooterProps) {
  return (
    <div className="dialog-footer picker-footer">
      <span className="picker-count">{count} selected</span>
      <button type="button" className="secondary-button" onClick={onCancel}>
        Cancel
      </button>
      <button type="button" className="primary-button" disabled={disabled} onClick={onAdd}>
        Add Selected{count > 0 ? ` (${count})` : ''}
      </button>
    </div>
  );
}
