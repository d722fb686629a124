// The page's side of one run of the program: the dialog's elements, the
// user's actions handed to the program as they come, the report box, the
// end of the program, and the browser's language and date facts. The
// program decides everything else (page_bridge.h lists what it asks).
'use strict';

// Control kinds, in the order of PageControl in page_bridge.h.
const ZV_PUSH_BUTTON = 0;
const ZV_DEFAULT_PUSH_BUTTON = 1;
const ZV_INPUT_FIELD = 2;
const ZV_OUTPUT_FIELD = 3;
const ZV_LABEL = 4;
const ZV_PANEL = 5;

// Message kinds and the keys the dialog manager takes, as page_bridge.cc
// and dialog_keyboard.h read them.
const ZV_COMMAND = 1;
const ZV_KEY = 2;
const ZV_NO_CONTROL = 0xff;
const ZV_DIALOG_KEYS = {
  Tab: 0x09, Enter: 0x0d, Escape: 0x1b,
  ArrowLeft: 0x25, ArrowUp: 0x26, ArrowRight: 0x27, ArrowDown: 0x28,
};
const ZV_LATIN_LETTERS =
    'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz';

// The browser's facts for the locale source: names as browser_locale.cc
// asks for them. Every format is Gregorian with Latin digits, whatever the
// language's default calendar.
function zvBrowserLocaleFacts(language) {
  const options = {calendar: 'gregory', numberingSystem: 'latn',
                   timeZone: 'UTC'};
  // Each format is made once: making one is what costs.
  const format = (extra) =>
      new Intl.DateTimeFormat(language, Object.assign({}, options, extra));
  const day = (month, date) => new Date(Date.UTC(2005, month, date));
  const partOf = (parts, type) => {
    const part = parts.find((p) => p.type === type);
    return part ? part.value : '';
  };
  // 2 January 2005, 09:05: single-digit fields show their padding, and the
  // year shows how many digits the format writes.
  const sample = new Date(Date.UTC(2005, 0, 2, 9, 5));
  const quote = (text) => text.length === 0 ? '' :
      "'" + text.replace(/'/g, "''") + "'";
  const longMonth = format({day: 'numeric', month: 'long'});
  const shortMonth = format({day: 'numeric', month: 'short'});
  const facts = {language: language};
  for (let m = 0; m < 12; ++m) {
    facts['month' + (m + 1)] =
        partOf(longMonth.formatToParts(day(m, 2)), 'month');
    facts['monthAbbrev' + (m + 1)] =
        partOf(shortMonth.formatToParts(day(m, 2)), 'month');
  }
  // 3 January 2005 was a Monday; day 1 is Monday, as the locale items count.
  const longDay = format({weekday: 'long'});
  const shortDay = format({weekday: 'short'});
  for (let d = 0; d < 7; ++d) {
    facts['day' + (d + 1)] = longDay.format(day(0, 3 + d));
    facts['dayAbbrev' + (d + 1)] = shortDay.format(day(0, 3 + d));
  }
  // Qt's date and time format letters, which the program's translation into
  // the layout language reads.
  const patternOf = (parts) => parts.map((p) => {
    switch (p.type) {
      case 'day': return p.value.length > 1 ? 'dd' : 'd';
      case 'month':
        if (/^\d+$/.test(p.value)) return p.value.length > 1 ? 'MM' : 'M';
        return p.value === facts.month1 ? 'MMMM' : 'MMM';
      case 'year': return p.value.length <= 2 ? 'yy' : 'yyyy';
      case 'weekday': return p.value.length > 3 ? 'dddd' : 'ddd';
      case 'hour': return p.value.length > 1 ? 'HH' : 'H';
      case 'minute': return 'mm';
      case 'second': return 'ss';
      case 'dayPeriod': return 'AP';
      default: return quote(p.value);
    }
  }).join('');
  facts.shortDate = patternOf(format({dateStyle: 'short'}).formatToParts(sample));
  facts.longDate = patternOf(format({dateStyle: 'long'}).formatToParts(sample));
  const time = format({timeStyle: 'short'});
  const cycle = time.resolvedOptions().hourCycle;
  const twelve = cycle === 'h12' || cycle === 'h11';
  facts.shortTime = patternOf(time.formatToParts(sample))
      .replace(/H+/, (h) => twelve ? h.toLowerCase() : h);
  const period = format({hour: 'numeric', hour12: true});
  facts.am = partOf(period.formatToParts(new Date(Date.UTC(2005, 0, 2, 9))),
                    'dayPeriod');
  return facts;
}

// The facts are the same on every visit in the same browser and language;
// the browser's first use of its locale data is slow, so they are kept in
// the page's storage (nothing else is kept there), which boot.js has read.
function zvBrowserLocale() {
  try {
    if (zvKeptLocale) return JSON.parse(zvKeptLocale);
  } catch (e) {
    // A damaged entry: the facts are read afresh.
  }
  const facts = zvBrowserLocaleFacts(navigator.language);
  try {
    localStorage.setItem(zvLocaleKey, JSON.stringify(facts));
  } catch (e) {
    // No storage: the facts are read afresh on the next visit.
  }
  return facts;
}

class ZelvoraPage {
  // `desktop`: the element the dialog is centred in. `texts`: the page's
  // own texts in the page's language. `onRestart`: starts a new run.
  // `onShown`: called when the dialog is first shown.
  constructor(desktop, texts, onRestart, onShown) {
    this.desktop = desktop;
    this.texts = texts;
    this.onRestart = onRestart;
    this.onShown = onShown;
    this.locale = zvBrowserLocale();
    // Set by the program (page_bridge.cc): takes each action of the user.
    this.receiver = null;
    this.dialog = null;
    this.client = null;
    this.controls = [];
    this.pendingLabel = null;
    this.exitCode = null;
    this.canvas = document.createElement('canvas').getContext('2d');
  }

  // --- Fonts and sizes -----------------------------------------------------

  fontOf(element) {
    const style = getComputedStyle(element);
    return style.fontStyle + ' ' + style.fontWeight + ' ' + style.fontSize +
        ' ' + style.fontFamily;
  }

  // The desktop's font is the dialog's; it is read once, when the dialog's
  // sizes are worked out.
  measureFont() {
    const style = getComputedStyle(this.desktop);
    this.desktopFont = this.fontOf(this.desktop);
    this.canvas.font = this.desktopFont;
    const letters = this.canvas.measureText(ZV_LATIN_LETTERS);
    return {
      lettersWidth: Math.round(letters.width),
      height: Math.round(letters.fontBoundingBoxAscent +
                         letters.fontBoundingBoxDescent),
      fieldChrome: Number(style.getPropertyValue('--zv-field-chrome')),
    };
  }

  textWidth(text) {
    this.canvas.font = this.desktopFont || this.fontOf(this.desktop);
    return Math.ceil(this.canvas.measureText(text).width);
  }

  desktopSize() {
    return {width: this.desktop.clientWidth,
            height: this.desktop.clientHeight};
  }

  // --- The dialog ----------------------------------------------------------

  createDialog(caption, width, height) {
    const dialog = document.createElement('div');
    dialog.className = 'zv-dialog';
    dialog.setAttribute('role', 'dialog');
    dialog.lang = 'ru';  // the program's texts are Russian
    dialog.style.visibility = 'hidden';
    const title = document.createElement('div');
    title.className = 'zv-caption';
    title.id = 'zv-caption';
    title.textContent = caption;
    dialog.setAttribute('aria-labelledby', title.id);
    const client = document.createElement('div');
    client.className = 'zv-client';
    client.style.width = width + 'px';
    client.style.height = height + 'px';
    dialog.append(title, client);
    dialog.addEventListener('keydown', (e) => this.onKey(e));
    // A press on the dialog's background, a label or the caption leaves the
    // focus where it is.
    dialog.addEventListener('mousedown', (e) => {
      if (!(e.target instanceof HTMLInputElement ||
            e.target instanceof HTMLButtonElement)) {
        e.preventDefault();
      }
    });
    this.desktop.append(dialog);
    this.dialog = dialog;
    this.client = client;
    this.controls = [];
  }

  addControl(kind, text, x, y, cx, cy, tabStop, textLine) {
    const index = this.controls.length;
    let element;
    switch (kind) {
      case ZV_PUSH_BUTTON:
      case ZV_DEFAULT_PUSH_BUTTON:
        element = document.createElement('button');
        element.type = 'button';
        element.className = kind === ZV_DEFAULT_PUSH_BUTTON ?
            'zv-button zv-default' : 'zv-button';
        element.textContent = text;
        element.addEventListener('click', () => this.post(ZV_COMMAND, index,
                                                          0, false));
        break;
      case ZV_INPUT_FIELD:
      case ZV_OUTPUT_FIELD:
        element = document.createElement('input');
        element.type = 'text';
        element.className = 'zv-field';
        element.autocomplete = 'off';
        element.spellcheck = false;
        element.value = text;
        if (kind === ZV_OUTPUT_FIELD) {
          element.readOnly = true;
        } else {
          element.dataset.textLine = textLine;
          element.addEventListener('beforeinput', (e) => this.fitInput(e));
        }
        if (this.pendingLabel) this.pendingLabel.htmlFor = 'zv-c' + index;
        break;
      case ZV_PANEL:
        element = document.createElement('div');
        element.className = 'zv-panel';
        element.textContent = text;
        // It opens the home page, as a link does, but stays out of the
        // dialog's Tab order, as the program keeps it.
        element.setAttribute('role', 'link');
        // Read as one line: the empty lines are only spacing.
        element.setAttribute('aria-label',
                             text.split('\n').filter((l) => l).join(', '));
        element.addEventListener('mousedown', (e) => {
          if (e.button !== 0) return;
          e.preventDefault();  // the panel takes no focus
          // The second press of a double click is the double click.
          this.post(ZV_COMMAND, index, e.detail % 2 === 0 ? 1 : 0, false);
        });
        break;
      default:
        element = document.createElement('label');
        element.className = 'zv-label';
        element.textContent = text;
        break;
    }
    this.pendingLabel = kind === ZV_LABEL ? element : null;
    element.id = 'zv-c' + index;
    element.dataset.index = index;
    element.tabIndex = tabStop ? 0 : -1;
    Object.assign(element.style, {left: x + 'px', top: y + 'px',
                                  width: cx + 'px', height: cy + 'px'});
    this.client.append(element);
    this.controls.push(element);
  }

  removeDialog() {
    if (this.dialog) this.dialog.remove();
    Object.assign(this.desktop.style, {marginLeft: '', marginTop: ''});
    this.dialog = null;
    this.controls = [];
  }

  dialogRect() {
    const d = this.dialog;
    return d ? {left: d.offsetLeft, top: d.offsetTop, width: d.offsetWidth,
                height: d.offsetHeight} :
               {left: 0, top: 0, width: 0, height: 0};
  }

  placeDialog(x, y, cx, cy, show) {
    if (!this.dialog) return;
    Object.assign(this.dialog.style, {left: x + 'px', top: y + 'px',
                                      width: cx + 'px', height: cy + 'px'});
    // A dialog larger than the desktop (a phone, a high zoom) has its corner
    // off the desktop, as the program places it; the desktop then moves by
    // as much inside its view, which scrolls to every part of the dialog.
    Object.assign(this.desktop.style, {marginLeft: Math.max(0, -x) + 'px',
                                       marginTop: Math.max(0, -y) + 'px'});
    if (show && this.dialog.style.visibility !== 'visible') {
      this.dialog.style.visibility = 'visible';
      zvMark('dialog shown');
      // After the frame that shows it: the rest of the page waits its turn.
      requestAnimationFrame(() => setTimeout(this.onShown, 0));
    }
  }

  setText(index, text) {
    const element = this.controls[index];
    if (!element) return;
    if (element instanceof HTMLInputElement) {
      element.value = text;
      element.setSelectionRange(0, 0);
      element.scrollLeft = 0;
    } else {
      element.textContent = text;
    }
  }

  text(index) {
    const element = this.controls[index];
    if (!element) return '';
    return element instanceof HTMLInputElement ? element.value :
        element.textContent;
  }

  focus(index) {
    const element = this.controls[index];
    if (element) element.focus();
  }

  // An input field takes only as much as its text line holds: an insertion
  // keeps the longest start of what it inserts that still fits. A character
  // with code 0 ends the inserted text, and a single-line field drops line
  // breaks.
  fitInput(event) {
    const field = event.target;
    if (!event.inputType.startsWith('insert') ||
        event.inputType === 'insertCompositionText') {
      return;
    }
    let data = event.data;
    if (data === null && event.dataTransfer) {
      data = event.dataTransfer.getData('text/plain');
    }
    if (data === null) return;
    event.preventDefault();
    const end = data.indexOf('\0');
    const inserted = Array.from(
        (end < 0 ? data : data.slice(0, end)).replace(/[\r\n]/g, ''));
    const head = field.value.slice(0, field.selectionStart);
    const tail = field.value.slice(field.selectionEnd);
    this.canvas.font = this.fontOf(field);
    const line = Number(field.dataset.textLine);
    const fits = (n) => Math.ceil(this.canvas.measureText(
        head + inserted.slice(0, n).join('') + tail).width) <= line;
    let fitting = 0;
    while (fitting < inserted.length && fits(fitting + 1)) ++fitting;
    // When nothing of a paste fits, the selection still goes; typing that
    // does not fit changes nothing.
    if (fitting === 0 && (event.inputType !== 'insertFromPaste' ||
                          field.selectionStart === field.selectionEnd)) {
      return;
    }
    const piece = inserted.slice(0, fitting).join('');
    field.setRangeText(piece, field.selectionStart, field.selectionEnd, 'end');
  }

  // --- The user's actions, for the program ---------------------------------

  post(kind, control, code, shift) {
    const packed = ((code & 0xffff) | ((control & 0xff) << 16) |
                    (kind << 24) | (shift ? 1 << 28 : 0)) >>> 0;
    if (this.receiver) this.receiver(packed);
  }

  // The dialog manager's keys go to the program; an edit field keeps the
  // arrows for its caret.
  onKey(event) {
    const key = ZV_DIALOG_KEYS[event.key];
    if (key === undefined || event.altKey || event.ctrlKey ||
        event.metaKey || event.isComposing) {
      return;
    }
    const focused = this.controls.indexOf(document.activeElement);
    if (key >= ZV_DIALOG_KEYS.ArrowLeft &&
        !(document.activeElement instanceof HTMLButtonElement)) {
      return;
    }
    event.preventDefault();
    this.post(ZV_KEY, focused < 0 ? ZV_NO_CONTROL : focused, key,
              event.shiftKey);
  }

  // --- The report box and the end ------------------------------------------

  showReport(text, caption) {
    return new Promise((resolve) => {
      const box = document.createElement('dialog');
      box.className = 'zv-report';
      box.lang = 'ru';
      box.setAttribute('role', 'alertdialog');
      const title = document.createElement('div');
      title.className = 'zv-caption';
      title.id = 'zv-report-caption';
      title.textContent = caption;
      const body = document.createElement('div');
      body.className = 'zv-report-body';
      const icon = document.createElement('span');
      icon.className = 'zv-error-icon';
      icon.setAttribute('aria-hidden', 'true');
      const message = document.createElement('p');
      message.id = 'zv-report-text';
      message.textContent = text;
      body.append(icon, message);
      const ok = document.createElement('button');
      ok.type = 'button';
      ok.className = 'zv-button zv-default';
      ok.textContent = 'OK';
      ok.addEventListener('click', () => box.close());
      box.setAttribute('aria-labelledby', title.id);
      box.setAttribute('aria-describedby', message.id);
      box.append(title, body, ok);
      // However it is closed (OK, Enter, Esc), the result is the same.
      box.addEventListener('close', () => { box.remove(); resolve(); });
      document.body.append(box);
      box.showModal();
      ok.focus();
    });
  }

  ended(exitCode) {
    this.exitCode = exitCode;
    this.receiver = null;
    this.removeDialog();
    const notice = document.createElement('div');
    notice.className = 'zv-ended';
    notice.setAttribute('role', 'status');
    const line = document.createElement('p');
    line.textContent = this.texts.ended.replace('{code}', String(exitCode));
    const again = document.createElement('button');
    again.type = 'button';
    again.textContent = this.texts.startAgain;
    again.addEventListener('click', () => {
      notice.remove();
      this.onRestart();
    });
    notice.append(line, again);
    this.desktop.append(notice);
    again.focus();
  }

  openTab(address) {
    window.open(address, '_blank', 'noopener');
  }

  localeFact(name) {
    const fact = this.locale[name];
    return fact === undefined ? '' : fact;
  }
}
