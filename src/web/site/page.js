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
  let windowElement = null;
  let clientWidth = 0;
  let clientHeight = 0;
  let programFocus = false;    // a focus move the program made itself
  let clipboardWrite = null;   // the write started by the user action running now
  const boxes = [];
  let openBox = null;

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
      showNextBox();
    }
  }

  function idOf(element) {
    return element && element.dataset.control !== undefined ? Number(element.dataset.control) : WINDOW;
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
    userAction(() => withText(inserted, (a, n) => _kestrin_type(id, a, n, start, before.length - end)));
  }

  function bindEdit(id, input) {
    input.addEventListener('beforeinput', (event) => {
      if (event.isComposing || event.inputType === 'insertCompositionText') return;
      const type = event.inputType;
      const selStart = input.selectionStart;
      const selEnd = input.selectionEnd;
      if (type === 'insertText' && event.data !== null) {
        event.preventDefault();
        userAction(() => withText(event.data, (a, n) => _kestrin_type(id, a, n, selStart, selEnd)));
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

  function createElement(id, kind, parent, left, top, width, height, caption, name, target) {
    const container = parent === WINDOW ? windowElement : elements.get(parent);
    let element;
    if (kind === kinds.LABEL) {
      element = document.createElement('label');
      element.textContent = caption;
      element.htmlFor = 'control-' + target;
    } else if (kind === kinds.EDIT) {
      element = document.createElement('input');
      element.type = 'text';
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
      element = document.createElement('fieldset');
      const legend = document.createElement('legend');
      legend.textContent = caption;
      element.appendChild(legend);
    } else if (kind === kinds.GRID) {
      element = document.createElement('div');
      element.className = 'grid';
      const table = document.createElement('table');
      if (name) table.setAttribute('aria-label', name);
      const columns = document.createElement('colgroup');
      const body = document.createElement('tbody');
      table.append(columns, body);
      element.appendChild(table);
      grids.set(id, {table, columns, body, scroller: element, colCount: 0});
    }
    element.id = 'control-' + id;
    if (kind !== kinds.LABEL) element.dataset.control = id;
    place(element, left, top, width, height);
    container.appendChild(element);
    elements.set(id, element);
  }

  function setClientSize(width, height) {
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
    elements.get(id).disabled = disabled;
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
    while (grid.columns.children.length < cols) grid.columns.appendChild(document.createElement('col'));
    Array.from(grid.body.rows).forEach((row, index) => {
      while (row.cells.length > cols) row.deleteCell(-1);
      while (row.cells.length < cols) row.appendChild(makeCell(index));
    });
  }

  function setGridColWidth(id, col, width) {
    grids.get(id).columns.children[col].style.width = width + 'px';
  }

  function setGridCell(id, col, row, text) {
    const grid = grids.get(id);
    grid.body.rows[row].cells[col].textContent = text;
    // The newest row comes into view.
    if (row === grid.body.rows.length - 1 && text !== '') {
      grid.scroller.scrollTop = grid.scroller.scrollHeight;
    }
  }

  function showBox(text, error) {
    boxes.push({text, error, after: clipboardWrite});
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

  function buildBox(text, error) {
    const dialog = document.createElement('dialog');
    dialog.className = error ? 'box error' : 'box';
    const title = document.createElement('div');
    title.className = 'title';
    title.id = 'box-title';
    title.textContent = document.kestrinTitle;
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
    ok.addEventListener('click', () => dialog.close());
    buttons.appendChild(ok);
    dialog.append(title, body, buttons);
    dialog.addEventListener('close', () => {
      dialog.remove();
      openBox = null;
      if (boxes.length === 0) focus(_kestrin_active_control());
      showNextBox();
    });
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
    const box = buildBox(next.text, next.error);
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

  function decimalSeparator() {
    try {
      const parts = new Intl.NumberFormat(navigator.language).formatToParts(1.5);
      const decimal = parts.find((part) => part.type === 'decimal');
      return decimal && decimal.value.length === 1 ? decimal.value.charCodeAt(0) : 0;
    } catch (error) {
      return 0;
    }
  }

  function start() {
    windowElement = document.getElementById('window');
    document.kestrinTitle = 'Kestrin';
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
    window.addEventListener('languagechange', () => _kestrin_language_changed(decimalSeparator()));
    _kestrin_start(decimalSeparator());
    document.body.classList.add('ready');
    // For the benchmark: when the voltage field takes input.
    performance.mark('kestrin-ready');
  }

  return {
    createElement, setClientSize, setValue, setDisabled, focus, setGridRowCount,
    setGridColCount, setGridColWidth, setGridCell, showBox, writeClipboard, announce, start,
  };
})();

Module.onRuntimeInitialized = () => Module.kestrinPage.start();
