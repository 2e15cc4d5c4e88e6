// SPDX-License-Identifier: GPL-3.0-or-later
// A composition of text, as a phone's keyboard or an input method makes
// one, for the drivers that have no input method of their own.

// Run in the page: a composition of `parts` in the field that has the
// focus, as Chromium's input method gives it: compositionstart; for each
// part compositionupdate, beforeinput, the field's new text and an input
// event, all composing; then compositionend with the committed text.
export function dispatchComposition(parts) {
  const field = document.activeElement;
  const start = field.value;
  const fire = (event) => field.dispatchEvent(event);
  fire(new CompositionEvent('compositionstart', { bubbles: true, data: '' }));
  for (const text of parts) {
    fire(new CompositionEvent('compositionupdate', { bubbles: true, data: text }));
    fire(new InputEvent('beforeinput', { bubbles: true, cancelable: true, inputType: 'insertCompositionText', data: text, isComposing: true }));
    field.value = start + text;
    fire(new InputEvent('input', { bubbles: true, inputType: 'insertCompositionText', data: text, isComposing: true }));
  }
  fire(new CompositionEvent('compositionend', { bubbles: true, data: parts.at(-1) }));
}
