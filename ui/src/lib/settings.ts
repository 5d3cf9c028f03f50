// Values of the product that are settings rather than behaviour.

/** The example website: sample workspace, URL hint and editor placeholder. */
export const EXAMPLE_WEBSITE = 'https://github.com';
