// The page's list part: a column of codes pasted, or a CSV file dropped or
// opened, checked by zelvora-cli itself (compiled into the page's module),
// shown as a table and offered for download exactly as zelvora-cli writes
// it. Everything stays in the page; pasted text is only ever shown as text.
'use strict';

// Lines per run of the program, so that a long list keeps the page
// responsive: the page gets a turn between runs.
const ZV_LIST_CHUNK_LINES = 20000;
const ZV_ROW_HEIGHT = 22;
const ZV_ROWS_AROUND = 30;
const ZV_LANGUAGE_CODES = {uk: 0, ru: 1, en: 2};

class ZelvoraList {
  constructor(section, texts, language, startModule) {
    this.section = section;
    this.texts = texts;
    this.language = ZV_LANGUAGE_CODES[language] || 0;
    this.startModule = startModule;
    this.module = null;
    this.rows = [];
    this.output = [];
    this.fileName = 'codes';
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
    this.file = make('input', {type: 'file', accept: '.csv,text/csv,text/plain',
                               id: 'zv-list-file'});
    this.file.hidden = true;
    const open = make('button', {type: 'button', textContent: t.listFile});
    open.addEventListener('click', () => this.file.click());
    this.file.addEventListener('change', () => {
      if (this.file.files.length > 0) this.checkFile(this.file.files[0]);
    });
    this.download = make('button', {type: 'button',
                                    textContent: t.listDownload,
                                    disabled: true});
    this.download.addEventListener('click', () => this.save());
    this.status = make('p', {className: 'zv-list-status'});
    this.status.setAttribute('role', 'status');
    this.status.setAttribute('aria-live', 'polite');
    const actions = make('div', {className: 'zv-list-actions'},
                         check, open, this.file, this.download, this.status);

    this.view = make('div', {className: 'zv-table-view', tabIndex: 0});
    this.table = make('table', {className: 'zv-table'});
    this.table.setAttribute('aria-labelledby', heading.id);
    const head = make('thead');
    const headRow = make('tr');
    for (const name of [t.columnCode, t.columnStatus, t.columnBirthDate,
                        t.columnSex, t.columnAge]) {
      const cell = make('th', {textContent: name, scope: 'col'});
      headRow.append(cell);
    }
    head.append(headRow);
    this.body = make('tbody');
    this.table.append(head, this.body);
    this.view.append(this.table);
    this.view.addEventListener('scroll', () => this.render());

    this.input.addEventListener('paste', () =>
        setTimeout(() => this.checkLines(), 0));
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
        this.input.value = e.dataTransfer.getData('text/plain');
        this.checkLines();
      }
    });
    this.section.append(heading, hint, inputLabel, this.input, actions,
                        this.view);
  }

  async program() {
    if (!this.module) this.module = await this.startModule();
    return this.module;
  }

  // One run of the program over `bytes`: what it writes, and its records'
  // code, status, birth date, sex and age, each record a tab-separated line.
  async runProgram(bytes, table) {
    const m = await this.program();
    const today = new Date();
    const input = m._malloc(Math.max(bytes.length, 1));
    m.HEAPU8.set(bytes, input);
    const block = m._zv_check_list(input, bytes.length, table ? 1 : 0,
                                   today.getFullYear(), today.getMonth() + 1,
                                   today.getDate(), this.language);
    m._free(input);
    const words = new Uint32Array(m.HEAPU8.buffer, block, 3);
    const outputSize = words[1];
    const viewSize = words[2];
    const output = m.HEAPU8.slice(block + 12, block + 12 + outputSize);
    const view = new TextDecoder().decode(
        m.HEAPU8.subarray(block + 12 + outputSize,
                          block + 12 + outputSize + viewSize));
    m._free(block);
    const rows = view.length === 0 ? [] : view.slice(0, -1).split('\n');
    return {output, rows};
  }

  reset(name) {
    this.run += 1;
    this.rows = [];
    this.output = [];
    this.fileName = name;
    this.download.disabled = true;
    this.view.scrollTop = 0;
    this.render();
    return this.run;
  }

  // A pasted column: one code a line, as zelvora-cli reads standard input;
  // long lists in pieces, each piece's header but the first left out.
  async checkLines() {
    const run = this.reset('codes');
    const bytes = new TextEncoder().encode(this.input.value);
    // Where each line ends (after its line feed; the last may have none).
    const ends = [];
    for (let at = bytes.indexOf(10); at >= 0; at = bytes.indexOf(10, at + 1)) {
      ends.push(at + 1);
    }
    if (ends.length === 0 || ends[ends.length - 1] < bytes.length) {
      ends.push(bytes.length);
    }
    for (let first = 0; first < ends.length; first += ZV_LIST_CHUNK_LINES) {
      const last = Math.min(first + ZV_LIST_CHUNK_LINES, ends.length) - 1;
      const piece = bytes.subarray(first === 0 ? 0 : ends[first - 1], ends[last]);
      const result = await this.runProgram(piece, false);
      if (run !== this.run) return;
      let output = result.output;
      if (first > 0) output = output.subarray(output.indexOf(10) + 1);
      this.output.push(output);
      this.rows.push(...result.rows);
      this.showProgress(last + 1, ends.length);
      if (first === 0) this.render();
      await new Promise((resolve) => setTimeout(resolve, 0));
      if (run !== this.run) return;
    }
    this.finish();
  }

  // A CSV table, its bytes as they are (any encoding): written back with
  // the columns added.
  async checkFile(file) {
    const run = this.reset(file.name.replace(/\.[^.]*$/, '') || 'codes');
    const bytes = new Uint8Array(await file.arrayBuffer());
    const result = await this.runProgram(bytes, true);
    if (run !== this.run) return;
    this.output.push(result.output);
    this.rows = result.rows;
    this.finish();
  }

  finish() {
    // The status is a row's second field; no code field holds a tab.
    const valid = this.rows.filter((r) => r.includes('\tvalid\t')).length;
    this.status.textContent = this.texts.listSummary
        .replace('{total}', String(this.rows.length))
        .replace('{valid}', String(valid));
    this.download.disabled = false;
    this.render();
  }

  showProgress(done, total) {
    this.status.textContent = this.texts.listProgress
        .replace('{done}', String(done)).replace('{total}', String(total));
  }

  // Only the rows in sight are in the document; spacers stand for the rest.
  render() {
    const total = this.rows.length;
    this.table.setAttribute('aria-rowcount', String(total + 1));
    const top = Math.max(0, Math.floor(this.view.scrollTop / ZV_ROW_HEIGHT) -
                            ZV_ROWS_AROUND);
    const shown = Math.ceil(this.view.clientHeight / ZV_ROW_HEIGHT) +
        2 * ZV_ROWS_AROUND;
    const end = Math.min(total, top + shown);
    const spacer = (rows) => {
      const row = document.createElement('tr');
      row.setAttribute('aria-hidden', 'true');
      row.style.height = rows * ZV_ROW_HEIGHT + 'px';
      return row;
    };
    const fragment = document.createDocumentFragment();
    if (top > 0) fragment.append(spacer(top));
    for (let i = top; i < end; ++i) {
      const [code, status, birth, sex, age] = this.rows[i].split('\t');
      const row = document.createElement('tr');
      row.setAttribute('aria-rowindex', String(i + 2));
      for (const value of [code, status, birth, sex, age]) {
        const cell = document.createElement('td');
        cell.textContent = value;  // text, never markup
        row.append(cell);
      }
      const statusCell = row.children[1];
      statusCell.className = status === 'valid' ? 'zv-status-valid' :
          'zv-status-bad';
      statusCell.title = this.texts.statusNames[status] || '';
      fragment.append(row);
    }
    if (end < total) fragment.append(spacer(total - end));
    this.body.replaceChildren(fragment);
  }

  save() {
    const blob = new Blob(this.output, {type: 'text/csv'});
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = this.fileName + '.zelvora.csv';
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 0);
  }
}
