// The page's side of the workbook module's worker (sheet_worker.js),
// loaded with the list part's texts for workbooks when the first workbook
// is opened, as a first visit needs none of it: the worker started, the
// module's WebAssembly compiled on the page (the browser compiles off the
// page's thread) and handed to it, and each workbook's bytes moved to it in
// turn, one at a time, so that a workbook whose run ends the worker takes
// no other with it. A failure to load or run ends the worker, and the next
// workbook starts a new one (the compiled module kept).
'use strict';

class ZelvoraSheetClient {
  // `localeFacts` gives the browser's date facts as the page reads them.
  constructor(language, localeFacts) {
    this.language = language;
    this.localeFacts = localeFacts;
    this.code = null;  // the compiled module, once asked for
    this.worker = null;  // the running worker
    this.turns = Promise.resolve();  // settles once the last request has
    this.next = 0;
  }

  // Resolves to the run's result over `bytes` (a whole buffer, moved to the
  // worker when its turn comes), or rejects when the module cannot be
  // loaded or run.
  check(bytes) {
    if (!this.code) {
      this.code = zvCompileSheet().catch((e) => {
        this.code = null;
        throw e;
      });
    }
    const code = this.code;
    const day = zvToday();
    const turn = this.turns.then(() => code)
        .then((compiled) => this.ask(compiled, bytes, day));
    this.turns = turn.catch(() => {});
    return turn;
  }

  // The worker starts with its first request, which its failure to load
  // answers: one started sooner could fail while nothing listens.
  ask(code, bytes, day) {
    if (!this.worker) this.worker = new Worker('zelvora-sheet-worker.js');
    const worker = this.worker;
    const id = ++this.next;
    return new Promise((resolve, reject) => {
      // `stage` is 'run' when the module loaded but stopped on the workbook.
      const failed = (stage) => {
        worker.terminate();
        if (this.worker === worker) this.worker = null;
        const error = new Error('the workbook reader failed');
        error.stage = stage === 'run' ? 'run' : 'load';
        reject(error);
      };
      worker.onmessage = ({data}) => {
        if (data.id !== id) return;
        if (data.failed) {
          failed(data.failed);
        } else {
          resolve(data.result);
        }
      };
      worker.onerror = () => failed('load');
      worker.postMessage({id, bytes: bytes.buffer, code, day,
                          language: this.language,
                          facts: this.localeFacts()}, [bytes.buffer]);
    });
  }
}

// The workbook module's WebAssembly, compiled as it arrives; a server that
// does not say the file is WebAssembly has it compiled once it is whole.
function zvCompileSheet() {
  return fetch('zelvora-sheet.wasm').then((response) => {
    if (!response.ok) throw new Error('zelvora-sheet.wasm: ' + response.status);
    const type = (response.headers.get('Content-Type') || '').split(';')[0];
    return type.trim() === 'application/wasm' ?
        WebAssembly.compileStreaming(response) :
        response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes));
  });
}
