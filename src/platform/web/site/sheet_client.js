// The page's side of the workbook module's worker (sheet_worker.js),
// loaded with the list part's texts for workbooks when the first workbook
// is opened, as a first visit needs none of it: the worker started, the
// module's WebAssembly compiled on the page (the browser compiles off the
// page's thread) and handed to it, each workbook's bytes moved to it, and
// its answers matched to their requests. A failure to load or run ends the
// worker, and the next workbook starts a new one (the compiled module
// kept); a workbook opened while one runs waits its turn.
'use strict';

class ZelvoraSheetClient {
  // `localeFacts` gives the browser's date facts as the page reads them.
  constructor(language, localeFacts) {
    this.language = language;
    this.localeFacts = localeFacts;
    this.code = null;  // the compiled module, once asked for
    this.worker = null;  // the running worker and its waiting requests
    this.next = 0;
  }

  // Resolves to the run's result over `bytes` (a whole buffer, moved to the
  // worker), or rejects when the module cannot be loaded or run.
  check(bytes) {
    if (!this.code) {
      this.code = zvCompileSheet().catch((e) => {
        this.code = null;
        throw e;
      });
    }
    const started = this.worker || this.start();
    const id = ++this.next;
    const day = zvToday();
    return this.code.then((code) => new Promise((resolve, reject) => {
      if (started !== this.worker) throw new Error('the worker ended');
      started.waiting.set(id, {resolve, reject});
      started.worker.postMessage({id, bytes: bytes.buffer, code, day,
                                  language: this.language,
                                  facts: this.localeFacts()}, [bytes.buffer]);
    }));
  }

  start() {
    const worker = new Worker('zelvora-sheet-worker.js');
    const started = {worker, waiting: new Map()};
    const failed = () => {
      worker.terminate();
      if (this.worker === started) this.worker = null;
      for (const request of started.waiting.values()) request.reject();
      started.waiting.clear();
    };
    worker.onmessage = ({data}) => {
      const request = started.waiting.get(data.id);
      started.waiting.delete(data.id);
      if (data.failed) {
        request.reject();
        failed();
      } else {
        request.resolve(data.result);
      }
    };
    worker.onerror = failed;
    this.worker = started;
    return started;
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
