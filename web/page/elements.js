// The page's elements that more than one part of the script uses, and where the
// page was opened from.

export const $ = (id) => document.getElementById(id);
export const root = document.documentElement;
export const form = document.querySelector('.form');
export const tabs = [...document.querySelectorAll('#TabSet1 [role="tab"]')];
export const pictures = [...document.querySelectorAll('.picture')];
export const dialog = $('message');
export const tools = $('tools');

// A page opened from a folder. Chromium fetches neither module scripts nor files
// there (each file is an origin of its own), but runs classic scripts.
export const FROM_FOLDER = window.location.protocol === 'file:';

// The element of a control that takes the focus: a button, a radio button's input,
// the tab strip's current tab, or a picture.
export const focusable = (control) =>
    control.querySelector('input, [role="tab"][aria-selected="true"]') ?? control;
