import type { ReactNode } from 'react';
import { openUpdatePage } from './update-pages';
import type { UpdatePage } from './update-pages';

interface PageButtonProps {
  page: UpdatePage;
  className: string;
  /** Called with null as the page is asked for, then with the failure's text if it failed. */
  onOpened: (error: string | null) => void;
  children: ReactNode;
}

/** A button that opens one of the maker's pages in the user's browser. */
export function PageButton({ page, className, onOpened, children }: PageButtonProps) {
  const open = async () => {
    onOpened(null);
    const error = await openUpdatePage(page);
    if (error) onOpened(error);
  };
  return (
    <button type="button" className={className} onClick={() => void open()}>
      {children}
    </button>
  );
}
