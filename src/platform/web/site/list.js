// The page's list part: a column of codes pasted, or a CSV file or a
// workbook dropped or opened, checked by zelvora-cli itself (compiled into
// the page's module, and for workbooks into a module loaded when needed and
// run in a worker), shown as a table in the page's language (zelvora-cli's
// own sentences and the dialog's dates) and offered for download exactly as
// zelvora-cli writes it, with its messages said and its failures keeping
// the download back. Everything stays in the page; what is pasted or opened
// is only ever shown as text.
'use strict';

// Lines per run of the program, so that a long list keeps the page
// responsive: the page gets a turn between runs.
const ZV_LIST_CHUNK_LINES = 10000;
const ZV_ROWS_AROUND = 30;
// A larger paste goes straight to the checker: a text box with megabytes in
// it holds the page up for seconds.
const ZV_PASTE_IN_BOX = 65536;
// zelvora-cli's exit status for a usage or input error: its output is not
// the table with its columns added.
const ZV_EXIT_TROUBLE = 2;
// How a workbook's file starts (a zip: .xlsx, .ods; a compound file: .xls).
const ZV_WORKBOOK_MAGIC = [[0x50, 0x4b, 0x03, 0x04],
                           [0xd0, 0xcf, 0x11, 0xe0, 0xa1, 0xb1, 0x1a, 0xe1]];
// The media types of the workbooks that zelvora-cli writes.
const ZV_SHEET_TYPES = {
  xlsx: 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet',
  xlsm: 'application/vnd.ms-excel.sheet.macroEnabled.12',
  ods: 'application/vnd.oasis.opendocument.spreadsheet',
};

class ZelvoraList {
  // `startModule` starts the list part's module; `localeFacts` gives the
  // browser's date facts as the page reads them, for the workbook module.
  constructor(section, texts, language, startModule, localeFacts) {
    this.section = section;
    this.texts = texts;
    this.language = language;
    this.startModule = startModule;
    this.localeFacts = localeFacts;
    this.module = null;
    this.sheet = null;  // the workbook module's client, once asked for
    this.words = null;
    this.rows = [];
    this.output = [];
    this.saveAs = null;  // the download's file name and type
    this.pasted = null;  // a large paste, held outside the text box
    this.run = 0;
    this.build();
    section.hidden = false;
  }

  build() {
    const t = this.texts;
    const make = (tag, props, ...children) => {
      const element = document.createElement(tag);
      Object.assign(element, props);
      element.append(...children);
      return element;
    };
    const heading = make('h2', {id: 'zv-list-heading',
                                textContent: t.listHeading});
    const hint = make('p', {textContent: t.listHint});
    this.input = make('textarea', {id: 'zv-list-input', spellcheck: false,
                                   autocomplete: 'off'});
    const inputLabel = make('label', {htmlFor: this.input.id,
                                      textContent: t.listInput});
    const check = make('button', {type: 'button', textContent: t.listCheck});
    check.addEventListener('click', () => this.checkLines());
    this.file = make('input', {
      type: 'file', id: 'zv-list-file',
      accept: '.csv,text/csv,text/plain,.xlsx,.xlsm,.ods,.xls',
    });
    this.file.hidden = true;
    const open = make('button', {type: 'button', textContent: t.listFile});
    open.addEventListener('click', () => this.file.click());
    this.file.addEventListener('change', () => {
      if (this.file.files.length > 0) this.checkFile(this.file.files[0]);
      this.file.value = '';  // so that the same file may be opened again
    });
    this.download = make('button', {type: 'button',
                                    textContent: t.listDownload,
                                    disabled: true});
    this.download.addEventListener('click', () => this.save());
    this.status = make('p', {className: 'zv-list-status'});
    this.status.setAttribute('role', 'status');
    this.status.setAttribute('aria-live', 'polite');
    this.progress = make('progress', {hidden: true});
    this.progress.setAttribute('aria-labelledby', heading.id);
    const actions = make('div', {className: 'zv-list-actions'},
                         check, open, this.file, this.download, this.progress,
                         this.status);
    this.source = make('p', {className: 'zv-list-file'});
    this.messages = make('div', {className: 'zv-list-messages'});
    this.messages.setAttribute('role', 'alert');

    this.view = make('div', {className: 'zv-table-view', tabIndex: 0});
    this.table = make('table', {className: 'zv-table'});
    this.table.setAttribute('aria-labelledby', heading.id);
    // The roles stated, as a narrow screen lays the rows out as grids.
    this.table.setAttribute('role', 'table');
    const head = make('thead');
    head.setAttribute('role', 'rowgroup');
    const headRow = make('tr');
    headRow.setAttribute('role', 'row');
    for (const name of [t.columnCode, t.columnStatus, t.columnBirthDate,
                        t.columnSex, t.columnAge]) {
      const cell = make('th', {textContent: name, scope: 'col'});
      cell.setAttribute('role', 'columnheader');
      headRow.append(cell);
    }
    head.append(headRow);
    this.body = make('tbody');
    this.body.setAttribute('role', 'rowgroup');
    this.table.append(head, this.body);
    this.view.append(this.table);
    this.view.addEventListener('scroll', () => this.render());

    this.input.addEventListener('paste', (e) => this.onPaste(e));
    this.input.addEventListener('input', () => this.dropPasted());
    this.section.addEventListener('dragover', (e) => {
      e.preventDefault();
      this.section.classList.add('zv-dragging');
    });
    this.section.addEventListener('dragleave', () =>
        this.section.classList.remove('zv-dragging'));
    this.section.addEventListener('drop', (e) => {
      e.preventDefault();
      this.section.classList.remove('zv-dragging');
      const files = e.dataTransfer && e.dataTransfer.files;
      if (files && files.length > 0) {
        this.checkFile(files[0]);
      } else if (e.dataTransfer) {
        this.takeText(e.dataTransfer.getData('text/plain'));
      }
    });
    this.section.append(heading, hint, inputLabel, this.input, actions,
                        this.source, this.messages, this.view);
  }

  // A paste small enough goes into the text box as usual; a larger one
  // replaces the list without it.
  onPaste(event) {
    const text = event.clipboardData &&
        event.clipboardData.getData('text/plain');
    if (text && text.length > ZV_PASTE_IN_BOX) {
      event.preventDefault();
      this.takeText(text);
    } else {
      setTimeout(() => this.checkLines(), 0);
    }
  }

  takeText(text) {
    if (text.length > ZV_PASTE_IN_BOX) {
      this.input.value = '';
      this.pasted = text;
      let lines = 0;
      for (let at = text.indexOf('\n'); at >= 0; at = text.indexOf('\n', at + 1)) {
        ++lines;
      }
      if (!text.endsWith('\n')) ++lines;
      this.input.placeholder = this.texts.listPasted
          .replace('{lines}', lines.toLocaleString(this.language));
    } else {
      this.dropPasted();
      this.input.value = text;
    }
    this.checkLines();
  }

  dropPasted() {
    this.pasted = null;
    this.input.placeholder = '';
  }

  async program() {
    if (!this.module) {
      const m = await this.startModule();
      const tag = zvCString(m, this.language);
      const text = m._zv_list_words(tag);
      m._free(tag);
      const lines = new TextDecoder().decode(
          m.HEAPU8.subarray(text, m.HEAPU8.indexOf(0, text))).split('\n');
      m._free(text);
      this.words = {
        statuses: lines.slice(0, 8).map((l) => l.split('\t')),
        sexes: lines.slice(8, 10),
      };
      this.module = m;
    }
    return this.module;
  }

  // One run of the program over `bytes` (run_result.js says what it gives).
  async runProgram(bytes, table) {
    const m = await this.program();
    return zvRunOn(m, bytes, zvToday(), this.language, (input, day, tag) =>
        m._zv_check_list(input, bytes.length, table ? 1 : 0, ...day, tag));
  }

  // The page's side of the workbook module and its texts (sheet_client.js
  // and sheet_texts.js, one script), loaded with the first workbook.
  sheetClient() {
    if (!this.sheet) {
      this.sheet = zvLoadScript('zelvora-sheet-page.js',
                                () => typeof ZelvoraSheetClient === 'function')
          .then(() => new ZelvoraSheetClient(this.language, this.localeFacts))
          .catch((e) => {
            this.sheet = null;  // tried again with the next workbook
            throw e;
          });
    }
    return this.sheet;
  }

  reset(name) {
    this.run += 1;
    this.rows = [];
    this.output = [];
    this.saveAs = [name + '.zelvora.csv', 'text/csv'];
    this.download.disabled = true;
    this.download.textContent = this.texts.listDownload;
    this.source.textContent = '';
    this.messages.replaceChildren();
    this.view.scrollTop = 0;
    this.render();
    return this.run;
  }

  // A failure of the page's own, or zelvora-cli's messages, in the page's
  // language; each message as zelvora-cli wrote it in its title.
  say(lines, own) {
    this.messages.replaceChildren(...lines.map((line) => {
      const paragraph = document.createElement('p');
      paragraph.textContent = own ? line : zvCliMessage(this.texts, line);
      if (!own) paragraph.title = line;
      return paragraph;
    }));
  }

  // A pasted column: one code a line, as zelvora-cli reads standard input;
  // long lists in pieces, each piece's header but the first left out.
  async checkLines() {
    const run = this.reset('codes');
    const text = this.pasted !== null ? this.pasted : this.input.value;
    if (text.trim() === '') {
      this.status.textContent = '';
      this.say([this.texts.nothingToCheck], true);
      return;
    }
    const bytes = new TextEncoder().encode(text);
    // Where each line ends (after its line feed; the last may have none).
    const ends = [];
    for (let at = bytes.indexOf(10); at >= 0; at = bytes.indexOf(10, at + 1)) {
      ends.push(at + 1);
    }
    if (ends.length === 0 || ends[ends.length - 1] < bytes.length) {
      ends.push(bytes.length);
    }
    this.progress.max = ends.length;
    this.progress.value = 0;
    this.progress.hidden = false;
    let status = 0;
    const messages = [];
    for (let first = 0; first < ends.length; first += ZV_LIST_CHUNK_LINES) {
      const last = Math.min(first + ZV_LIST_CHUNK_LINES, ends.length) - 1;
      const piece = bytes.subarray(first === 0 ? 0 : ends[first - 1], ends[last]);
      const result = await this.runProgram(piece, false);
      if (run !== this.run) return;
      let output = result.output;
      if (first > 0) output = output.subarray(output.indexOf(10) + 1);
      this.output.push(output);
      for (const row of result.rows) this.rows.push(row);
      status = Math.max(status, result.status);
      messages.push(...result.messages);
      this.showProgress(last + 1, ends.length);
      if (first === 0) this.render();
      await new Promise((resolve) => setTimeout(resolve, 0));
      if (run !== this.run) return;
    }
    this.finish(status, messages);
  }

  // A CSV table, its bytes as they are (any encoding), written back with
  // the columns added; or a workbook.
  async checkFile(file) {
    const name = file.name.replace(/\.[^.]*$/, '') || 'codes';
    const run = this.reset(name);
    const bytes = new Uint8Array(await file.arrayBuffer());
    if (run !== this.run) return;
    if (bytes.length === 0) {
      this.say([this.texts.nothingToCheck], true);
      return;
    }
    if (ZV_WORKBOOK_MAGIC.some((magic) => magic.every((b, i) => bytes[i] === b))) {
      return this.checkWorkbook(file, bytes, run, name);
    }
    const result = await this.runProgram(bytes, true);
    if (run !== this.run) return;
    this.output.push(result.output);
    this.rows = result.rows;
    if (result.column) {
      const [column, header] = result.column;
      this.source.textContent = zvFill(
          header !== undefined ? this.texts.listFileHeader :
                                 this.texts.listFileColumn,
          {file: file.name, column, header});
    }
    this.finish(result.status, result.messages);
  }

  // A workbook, by zelvora-cli --sheet in its own module and worker, loaded
  // with the first one (said at once: it is larger than the page; the page
  // says it is at work until the result comes), and given back as
  // zelvora-cli writes it: an .ods as .ods, an .xls as .xlsx.
  async checkWorkbook(file, bytes, run, name) {
    this.status.textContent = this.texts.sheetLoading;
    this.progress.removeAttribute('value');  // a wait of no known length
    this.progress.hidden = false;
    let result;
    try {
      const [client] = await Promise.all([this.sheetClient(), this.program()]);
      result = await client.check(bytes);
    } catch (e) {
      if (run !== this.run) return;
      this.progress.hidden = true;
      this.status.textContent = '';
      // A reader that loaded has its texts; one that did not has only the
      // page's.
      this.say([e && e.stage === 'run' && this.texts.sheetStopped ||
                this.texts.sheetFailed], true);
      return;
    }
    if (run !== this.run) return;
    this.download.textContent = this.texts.sheetDownload;
    const output = result.output;
    this.output.push(output);
    this.rows = result.rows;
    // An .ods starts with its type, stored; any other comes back as OOXML.
    const ods = new TextDecoder().decode(output.subarray(0, 256))
        .includes(ZV_SHEET_TYPES.ods);
    const type = ods ? 'ods' : /\.xlsm$/i.test(file.name) ? 'xlsm' : 'xlsx';
    this.saveAs = [name + '.' + type, ZV_SHEET_TYPES[type]];
    if (result.column) {
      const [number, header, sheet] = result.column;
      let column = '';  // as spreadsheets name it: A to Z, AA, ...
      for (let n = Number(number); n > 0; n = Math.floor((n - 1) / 26)) {
        column = String.fromCharCode(65 + (n - 1) % 26) + column;
      }
      this.source.textContent = zvFill(
          header ? this.texts.sheetFileHeader : this.texts.sheetFileColumn,
          {file: file.name, sheet, column, header});
    }
    this.finish(result.status, result.messages);
  }

  finish(status, messages) {
    this.progress.hidden = true;
    // The status is a row's second field; no code field holds a tab.
    const valid = this.rows.filter(
        (r) => r.startsWith('0\t', r.indexOf('\t') + 1)).length;
    this.status.textContent = this.texts.listSummary
        .replace('{total}', String(this.rows.length))
        .replace('{valid}', String(valid));
    this.say(messages, false);
    this.download.disabled = status >= ZV_EXIT_TROUBLE ||
        this.output.every((piece) => piece.length === 0);
    this.render();
  }

  showProgress(done, total) {
    this.progress.value = done;
    this.status.textContent = this.texts.listProgress
        .replace('{done}', done.toLocaleString(this.language))
        .replace('{total}', total.toLocaleString(this.language));
  }

  // Only the rows in sight are in the document; spacers stand for the rest.
  // Every row has the height the style sheet gives (two lines on a narrow
  // screen, where a row's status goes below its other cells).
  render() {
    const total = this.rows.length;
    this.table.setAttribute('aria-rowcount', String(total + 1));
    const rowHeight = Number(getComputedStyle(this.view)
        .getPropertyValue('--zv-row-height'));
    const top = Math.max(0, Math.floor(this.view.scrollTop / rowHeight) -
                            ZV_ROWS_AROUND);
    const shown = Math.ceil(this.view.clientHeight / rowHeight) +
        2 * ZV_ROWS_AROUND;
    const end = Math.min(total, top + shown);
    const spacer = (rows) => {
      const row = document.createElement('tr');
      row.setAttribute('aria-hidden', 'true');
      row.className = 'zv-spacer';
      row.style.height = rows * rowHeight + 'px';
      return row;
    };
    const fragment = document.createDocumentFragment();
    if (top > 0) fragment.append(spacer(top));
    for (let i = top; i < end; ++i) {
      const [code, status, birth, sex, age] = this.rows[i].split('\t');
      const [keyword, sentence] = this.words.statuses[Number(status)];
      const row = document.createElement('tr');
      row.setAttribute('role', 'row');
      row.setAttribute('aria-rowindex', String(i + 2));
      for (const value of [code, sentence, birth,
                           sex === '' ? '' : this.words.sexes[Number(sex)],
                           age]) {
        const cell = document.createElement('td');
        cell.setAttribute('role', 'cell');
        cell.textContent = value;  // text, never markup
        row.append(cell);
      }
      const statusCell = row.children[1];
      statusCell.className = status === '0' ? 'zv-status-valid' :
          'zv-status-bad';
      statusCell.title = keyword;  // as the download has it
      fragment.append(row);
    }
    if (end < total) fragment.append(spacer(total - end));
    this.body.replaceChildren(fragment);
  }

  save() {
    const blob = new Blob(this.output, {type: this.saveAs[1]});
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = this.saveAs[0];
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 0);
  }
}

// The reference day of a run: today, as year, month and day.
function zvToday() {
  const today = new Date();
  return [today.getFullYear(), today.getMonth() + 1, today.getDate()];
}
