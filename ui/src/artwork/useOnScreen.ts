// Whether an element is on screen now, through one visibility observer shared by every picture.
// Where visibility cannot be observed, every element counts as on screen.

import { useEffect, useState } from 'react';

const observable = typeof IntersectionObserver !== 'undefined';
const watchers = new Map<Element, (visible: boolean) => void>();
let observer: IntersectionObserver | null = null;

function sharedObserver(): IntersectionObserver {
  observer ??= new IntersectionObserver((entries) => {
    for (const entry of entries) watchers.get(entry.target)?.(entry.isIntersecting);
  });
  return observer;
}

/** A ref for the element, and whether it is visible on screen (clipped by scrolling ancestors). */
export function useOnScreen<T extends Element>(): [(element: T | null) => void, boolean] {
  const [element, setElement] = useState<T | null>(null);
  const [visible, setVisible] = useState(!observable);

  useEffect(() => {
    if (!observable || !element) return;
    watchers.set(element, setVisible);
    sharedObserver().observe(element);
    return () => {
      watchers.delete(element);
      sharedObserver().unobserve(element);
      setVisible(false);
    };
  }, [element]);

  return [setElement, visible];
}
