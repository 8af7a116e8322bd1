// The page's side of the program: it builds and changes the DOM when the program asks
// (PageBridge.cpp) and hands every user action on a control to the program (main.cpp). No rule
// of the calculator lives here, only the browser's events and elements.
'use strict';

// UTF-16 code units in the module's memory as a string, in slices (long pastes).
function kestrinText(address, length) {
  const units = HEAPU16.subarray(address >> 1, (address >> 1) + length);
  let text = '';
  for (let at = 0; at < units.length; at += 8192) {
    text += String.fromCharCode.apply(null, units.subarray(at, at + 8192));
  }
  return text;
}

Module.kestrinPage = (function () {
  const kinds = {LABEL: 1, EDIT: 2, BUTTON: 3, GROUP: 4, GRID: 5};
  const WINDOW = -1;
  const elements = new Map();  // control number -> element
  const shown = new Map();     // entry field -> the text the program holds
  const grids = new Map();     // control number -> {table, body, cols, scroller}
  const scrollsDue = new Set();  // grids whose newest row is to come into view
  let windowElement = null;
  let clientWidth = 0;
  let clientHeight = 0;
  let programFocus = false;    // a focus move the program made itself
  let clipboardWrite = null;   // the write started by the user action running now
  const boxes = [];
  let openBox = null;
  // When the window's font is missing, the page's (kestrin.css).
  const FALLBACK_FONTS = 'var(--fallback-fonts)';

  // Calls the program with a text as UTF-16 units; the memory is freed afterwards.
  function withText(text, call) {
    const address = _malloc(Math.max(2, text.length * 2));
    const units = HEAPU16.subarray(address >> 1, (address >> 1) + text.length);
    for (let i = 0; i < text.length; ++i) units[i] = text.charCodeAt(i);
    try {
      return call(address, text.length);
    } finally {
      _free(address);
    }
  }

  // One user action: the program's handlers run, then the boxes they queued may show.
  function userAction(call) {
    try {
      call();
    } finally {
      clipboardWrite = null;
      scrollDue();
      showNextBox();
    }
  }

  function idOf(element) {
    const control = element ? element.dataset.control : undefined;
    return control !== undefined ? Number(control) : WINDOW;
  }

  function fitToWidth() {
    const scale = Math.min(1, document.documentElement.clientWidth / clientWidth);
    windowElement.style.transform = scale < 1 ? 'scale(' + scale + ')' : '';
    document.body.style.height = Math.ceil(clientHeight * scale) + 'px';
  }

  function place(element, left, top, width, height) {
    element.style.left = left + 'px';
    element.style.top = top + 'px';
    element.style.width = width + 'px';
    element.style.height = height + 'px';
  }

  // The field's text differs from what the program holds: the browser inserted text that did
  // not pass the filter (an input method's or an on-screen keyboard's composition, a
  // correction). Put the program's text back and type the inserted part through the filter.
  function typeThroughFilter(id, element) {
    const before = shown.get(id);
    const after = element.value;
    if (after === before) return;
    let start = 0;
    while (start < before.length && start < after.length && before[start] === after[start]) ++start;
    let end = 0;
    while (end < before.length - start && end < after.length - start &&
           before[before.length - 1 - end] === after[after.length - 1 - end]) ++end;
    const inserted = after.substring(start, after.length - end);
    element.value = before;
    if (inserted.length === 0) {
      userAction(() => withText(after, (a, n) => _kestrin_edited(id, a, n)));
      return;
    }
    const selEnd = before.length - end;
    userAction(() => withText(inserted, (a, n) => _kestrin_type(id, a, n, start, selEnd)));
  }

  // Typed characters over the field's selection, through the program's key handling.
  function typeKeys(id, input, keys) {
    const selStart = input.selectionStart;
    const selEnd = input.selectionEnd;
    userAction(() => withText(keys, (a, n) => _kestrin_type(id, a, n, selStart, selEnd)));
  }

  // The control character a key with Ctrl types, as a desktop field receives it: Ctrl+letter
  // U+0001..U+001A (by the letter the layout gives, or the key's place on a non-Latin layout),
  // Ctrl+[ \ ] ^ _ U+001B..U+001F, Ctrl+Backspace U+007F. null for any other key.
  function controlCharacter(event) {
    const key = event.key;
    let letter = /^[a-z]$/i.test(key) ? key : null;
    if (letter === null && key.length === 1 && /^Key[A-Z]$/.test(event.code)) {
      letter = event.code[3];
    }
    if (letter !== null) return String.fromCharCode(letter.toUpperCase().charCodeAt(0) - 64);
    const row = '[\\]^_'.indexOf(key);
    if (key.length === 1 && row >= 0) return String.fromCharCode(0x1B + row);
    if (key === 'Backspace') return '\x7f';
    return null;
  }

  // The keys with Ctrl that edit a field in the browser (select all, copy, cut, paste, undo,
  // redo, delete a word): their characters go to the filter instead. Other Ctrl keys (reload,
  // find, print) keep the browser's meaning; their characters still pass the filter, which drops
  // them, so the field never sees them.
  const EDITING_CONTROL_CHARACTERS = '\x01\x03\x18\x16\x1a\x19\x7f';

  function bindEdit(id, input) {
    input.addEventListener('keydown', (event) => {
      if (event.isComposing || event.altKey || event.metaKey) return;
      let typed = null;
      if (event.ctrlKey) {
        typed = controlCharacter(event);
        if (typed !== null && EDITING_CONTROL_CHARACTERS.includes(typed)) event.preventDefault();
      } else if (event.key === 'Enter') {
        typed = '\r';
      } else if (event.key === 'Escape') {
        typed = '\x1b';
      }
      if (typed !== null) typeKeys(id, input, typed);
    });
    input.addEventListener('beforeinput', (event) => {
      if (event.isComposing || event.inputType === 'insertCompositionText') return;
      const type = event.inputType;
      const selStart = input.selectionStart;
      const selEnd = input.selectionEnd;
      if (type === 'insertText' && event.data !== null) {
        event.preventDefault();
        typeKeys(id, input, event.data);
      } else if (type === 'deleteContentBackward') {
        // Backspace is a typed character that the filter sees.
        event.preventDefault();
        typeKeys(id, input, '\b');
      } else if (type === 'insertFromPaste' || type === 'insertFromDrop' ||
                 type === 'insertFromPasteAsQuotation' || type === 'insertFromYank') {
        event.preventDefault();
        const text = event.dataTransfer ? event.dataTransfer.getData('text/plain')
                                        : (event.data || '');
        userAction(() => withText(text, (a, n) => _kestrin_paste(id, a, n, selStart, selEnd)));
      } else if (type === 'insertLineBreak' || type === 'insertParagraph') {
        event.preventDefault();
      }
    });
    input.addEventListener('input', (event) => {
      if (event.isComposing) return;
      if (event.inputType && event.inputType.startsWith('insert')) {
        typeThroughFilter(id, input);
        return;
      }
      const text = input.value;
      shown.set(id, text);
      userAction(() => withText(text, (a, n) => _kestrin_edited(id, a, n)));
    });
    input.addEventListener('compositionend', () => typeThroughFilter(id, input));
    // Text dragged out of a field moves nothing: only the drop side changes.
    input.addEventListener('dragstart', (event) => {
      if (event.dataTransfer) event.dataTransfer.effectAllowed = 'copy';
    });
  }

  function createElement(id, kind, parent, left, top, width, height, caption, name) {
    const container = parent === WINDOW ? windowElement : elements.get(parent);
    let element;
    if (kind === kinds.LABEL) {
      // Tied to no field: a click on it does nothing, as on the desktop.
      element = document.createElement('span');
      element.className = 'label';
      element.textContent = caption;
    } else if (kind === kinds.EDIT) {
      element = document.createElement('input');
      element.type = 'text';
      element.setAttribute('aria-label', name);
      element.inputMode = 'decimal';
      element.autocomplete = 'off';
      element.spellcheck = false;
      element.setAttribute('autocapitalize', 'off');
      element.setAttribute('autocorrect', 'off');
      shown.set(id, '');
      bindEdit(id, element);
    } else if (kind === kinds.BUTTON) {
      element = document.createElement('button');
      element.type = 'button';
      element.textContent = caption;
      element.addEventListener('click', () => userAction(() => _kestrin_click(id)));
    } else if (kind === kinds.GROUP) {
      // A frame with the caption set into its top edge. Not a fieldset: its legend would push
      // the children down from the places the window gives them.
      element = document.createElement('div');
      element.className = 'group';
      element.setAttribute('role', 'group');
      const frame = document.createElement('div');
      frame.className = 'frame';
      frame.setAttribute('aria-hidden', 'true');
      const legend = document.createElement('span');
      legend.className = 'legend';
      legend.id = 'control-' + id + '-caption';
      legend.textContent = caption;
      element.setAttribute('aria-labelledby', legend.id);
      element.append(frame, legend);
    } else if (kind === kinds.GRID) {
      element = document.createElement('div');
      element.className = 'grid';
      const table = document.createElement('table');
      if (name) table.setAttribute('aria-label', name);
      const columns = document.createElement('colgroup');
      const body = document.createElement('tbody');
      table.append(columns, body);
      element.appendChild(table);
      grids.set(id, {table, columns, body, scroller: element, colCount: 0, rowHeight: 0});
    }
    element.id = 'control-' + id;
    if (kind !== kinds.LABEL) element.dataset.control = id;
    place(element, left, top, width, height);
    if (kind === kinds.LABEL) element.style.lineHeight = height + 'px';
    container.appendChild(element);
    elements.set(id, element);
  }

  function setWindow(caption, width, height, fontName, fontHeight) {
    document.title = caption;
    windowElement.setAttribute('aria-label', caption);
    // The boxes use the window's font too.
    document.body.style.fontFamily = '"' + fontName + '", ' + FALLBACK_FONTS;
    document.body.style.fontSize = fontHeight + 'px';
    clientWidth = width;
    clientHeight = height;
    windowElement.style.width = width + 'px';
    windowElement.style.height = height + 'px';
    fitToWidth();
  }

  function setValue(id, text, caret) {
    const input = elements.get(id);
    shown.set(id, text);
    if (input.value !== text) input.value = text;
    if (document.activeElement === input) input.setSelectionRange(caret, caret);
  }

  function setDisabled(id, disabled) {
    const element = elements.get(id);
    if (grids.has(id)) {
      grids.get(id).table.setAttribute('aria-disabled', disabled ? 'true' : 'false');
    } else {
      element.disabled = disabled;
    }
  }

  function focus(id) {
    if (openBox) return;  // the box gives the focus back when it closes
    programFocus = true;
    try {
      (id === WINDOW ? windowElement : elements.get(id)).focus({preventScroll: true});
    } finally {
      programFocus = false;
    }
  }

  function makeRow(grid, index) {
    const row = document.createElement('tr');
    for (let col = 0; col < grid.colCount; ++col) row.appendChild(makeCell(index));
    return row;
  }

  function makeCell(rowIndex) {
    const cell = document.createElement(rowIndex === 0 ? 'th' : 'td');
    if (rowIndex === 0) cell.scope = 'col';
    return cell;
  }

  function setGridRowCount(id, rows) {
    const grid = grids.get(id);
    const body = grid.body;
    while (body.rows.length > rows) body.deleteRow(-1);
    while (body.rows.length < rows) body.appendChild(makeRow(grid, body.rows.length));
  }

  function setGridColCount(id, cols) {
    const grid = grids.get(id);
    grid.colCount = cols;
    while (grid.columns.children.length > cols) grid.columns.lastChild.remove();
    while (grid.columns.children.length < cols) {
      grid.columns.appendChild(document.createElement('col'));
    }
    Array.from(grid.body.rows).forEach((row, index) => {
      while (row.cells.length > cols) row.deleteCell(-1);
      while (row.cells.length < cols) row.appendChild(makeCell(index));
    });
  }

  function setGridColWidth(id, col, width) {
    grids.get(id).columns.children[col].style.width = width + 'px';
  }

  function setGridRowHeight(id, height) {
    grids.get(id).scroller.style.setProperty('--row-height', height + 'px');
  }

  function setGridCell(id, col, row, text) {
    const grid = grids.get(id);
    grid.body.rows[row].cells[col].textContent = text;
    // The newest row comes into view once the handler has written all of it: one layout of the
    // table for the row, not one for each cell.
    if (row === grid.body.rows.length - 1 && text !== '') {
      if (scrollsDue.size === 0) queueMicrotask(scrollDue);
      scrollsDue.add(grid);
    }
  }

  // Brings the newest rows written since into view; before the browser paints again.
  function scrollDue() {
    scrollsDue.forEach((grid) => { grid.scroller.scrollTop = grid.scroller.scrollHeight; });
    scrollsDue.clear();
  }

  function showBox(title, text, error) {
    boxes.push({title, text, error, after: clipboardWrite});
  }

  // The box's text as the desktop boxes show it, a read-only text view: Tab reaches it before OK
  // and the keys move a caret and select in it. Chromium moves no caret in a readOnly field, so
  // the view is a field whose every change is refused.
  function messageView(text) {
    const view = document.createElement('textarea');
    view.textContent = text;
    view.setAttribute('aria-readonly', 'true');
    view.inputMode = 'none';
    view.spellcheck = false;
    view.addEventListener('beforeinput', (event) => event.preventDefault());
    // What cannot be refused beforehand (an input method's composition) is undone.
    view.addEventListener('input', () => { view.value = text; });
    return view;
  }

  // Engines without content sizing of fields (WebKit): the view as wide as its longest line
  // allows and as high as its text.
  function fitMessage(view) {
    if (CSS.supports('field-sizing', 'content')) return;
    const longest = view.value.split(/\r\n|\r|\n/)
      .reduce((most, line) => Math.max(most, line.length), 0);
    view.cols = Math.min(Math.max(longest, 20), 70);
    view.style.height = '0';
    view.style.height = view.scrollHeight + 'px';
  }

  function buildBox(titleText, text, error) {
    const dialog = document.createElement('dialog');
    dialog.className = error ? 'box error' : 'box';
    const title = document.createElement('div');
    title.className = 'title';
    title.id = 'box-title';
    title.textContent = titleText;
    dialog.setAttribute('aria-labelledby', title.id);
    const body = document.createElement('div');
    body.className = 'body';
    if (error) {
      const icon = document.createElement('div');
      icon.className = 'icon';
      icon.setAttribute('role', 'img');
      icon.setAttribute('aria-label', 'Error');
      icon.textContent = '\u2715';
      body.appendChild(icon);
    }
    const message = messageView(text);
    message.className = 'message';
    message.id = 'box-message';
    dialog.setAttribute('aria-describedby', message.id);
    body.appendChild(message);
    const buttons = document.createElement('div');
    buttons.className = 'buttons';
    const ok = document.createElement('button');
    ok.type = 'button';
    ok.textContent = 'OK';
    // Closed at once, so the focus is back before the click returns.
    ok.addEventListener('click', () => {
      dialog.close();
      closed();
    });
    buttons.appendChild(ok);
    dialog.append(title, body, buttons);
    let done = false;
    function closed() {
      if (done) return;
      done = true;
      dialog.remove();
      openBox = null;
      if (boxes.length === 0) focus(_kestrin_active_control());
      showNextBox();
    }
    // Escape closes it too.
    dialog.addEventListener('close', closed);
    return {dialog, ok};
  }

  function showNextBox() {
    if (openBox || boxes.length === 0) return;
    const next = boxes[0];
    if (next.after) {
      // The boxes of a click that wrote to the clipboard wait for the write to finish.
      const write = next.after;
      openBox = {pending: true};
      write.then(() => {
        openBox = null;
        boxes.forEach((box) => { if (box.after === write) box.after = null; });
        showNextBox();
      }, (reason) => {
        // Refused: those boxes (the confirmation) give way to the clipboard's error.
        openBox = null;
        for (let i = boxes.length - 1; i >= 0; --i) {
          if (boxes[i].after === write) boxes.splice(i, 1);
        }
        const text = reason && reason.message ? String(reason.message) : String(reason);
        userAction(() => withText(text, (a, n) => _kestrin_clipboard_refused(a, n)));
      });
      return;
    }
    boxes.shift();
    const box = buildBox(next.title, next.text, next.error);
    openBox = box;
    document.body.appendChild(box.dialog);
    box.dialog.showModal();
    fitMessage(box.dialog.querySelector('.message'));
    box.ok.focus();
  }

  function writeClipboard(text) {
    if (!navigator.clipboard || !navigator.clipboard.writeText) {
      clipboardWrite = Promise.reject(new Error('The browser offers no clipboard'));
    } else {
      clipboardWrite = navigator.clipboard.writeText(text);
    }
    // Handled where the boxes wait for it; never an unhandled rejection.
    clipboardWrite.catch(() => {});
  }

  let announcement = 0;
  function announce(text) {
    const region = document.getElementById('announcement');
    // Emptied first, so that the same result twice is spoken twice.
    region.textContent = '';
    const turn = ++announcement;
    setTimeout(() => {
      if (turn === announcement) region.textContent = text;
    }, 50);
  }

  // The decimal separator of the language's form with the digits 0 to 9, the ones every keyboard
  // types and the filter admits: the Arabic, Persian or Devanagari form's own separator (U+066B)
  // is on no keyboard that types 0 to 9. The program holds it to the separator rule.
  function decimalSeparator(language) {
    try {
      const parts = new Intl.NumberFormat(language, {numberingSystem: 'latn'}).formatToParts(1.5);
      const decimal = parts.find((part) => part.type === 'decimal');
      return decimal ? decimal.value : '.';
    } catch (error) {
      return '.';
    }
  }

  function start() {
    windowElement = document.getElementById('window');
    windowElement.addEventListener('focusin', (event) => {
      if (!programFocus) _kestrin_focus(idOf(event.target));
    });
    window.addEventListener('resize', fitToWidth);
    // A click on the result list leaves the focus where it was: the list takes no input.
    windowElement.addEventListener('mousedown', (event) => {
      if (event.target.closest('.grid')) event.preventDefault();
    });
    // A module without the program (the conformance tests) builds its controls itself.
    if (typeof _kestrin_start !== 'function') return;
    window.addEventListener('languagechange', () => userAction(() => withText(
      decimalSeparator(navigator.language), (a, n) => _kestrin_language_changed(a, n))));
    let started = false;
    userAction(() => {
      started = withText(decimalSeparator(navigator.language), (a, n) => _kestrin_start(a, n));
    });
    if (!started) return;  // the program said why in its box
    document.body.classList.add('ready');
    // For the benchmark: when the voltage field takes input.
    performance.mark('kestrin-ready');
  }

  return {
    setWindow, createElement, setValue, setDisabled, focus, setGridRowCount, setGridColCount,
    setGridColWidth, setGridRowHeight, setGridCell, scrollDue, showBox, showNextBox, writeClipboard,
    announce, start, decimalSeparator,
  };
})();

Module.onRuntimeInitialized = () => Module.kestrinPage.start();
// The module could not be fetched, compiled or run: the page says so (start-check.js).
Module.onAbort = () => {
  if (typeof window.kestrinStartFailed === 'function') {
    window.kestrinStartFailed('its program could not be loaded or run.');
  }
};
