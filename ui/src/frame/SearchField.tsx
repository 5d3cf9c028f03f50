// The search field of a picking list.

import { Search } from 'lucide-react';

interface SearchFieldProps {
  label: string;
  placeholder: string;
  value: string;
  onChange: (value: string) => void;
  autoFocus?: boolean;
}

export function SearchField({ label, placeholder, value, onChange, autoFocus = false }: SearchFieldProps) {
  return (
    <label className="search-field picker-search">
      <Search size={15} aria-hidden="true" />
      <input
        data-autofocus={autoFocus || undefined}
        type="search"
        aria-label={label}
        placeholder={placeholder}
        value={value}
        onChange={(event) => onChange(event.currentTarget.value)}
      />
    </label>
  );
}
