// The workbook module's worker: zelvora-cli --sheet (zelvora-sheet.js and
// .wasm) run off the page's thread, so that a workbook of any size leaves
// the page responsive. Each request brings the workbook's bytes (moved, not
// copied), the module's WebAssembly as the page compiled it, the reference
// day, the page's language and the browser's date facts as the page reads
// them (the worker's own Intl is not asked, so that the dates are the
// dialog's); each answer, with the same number, brings the run's result
// (its output moved back), or says that the module could not be loaded or
// run. Requests are answered in turn.
'use strict';

let zvSheet = null;  // the module's start, with the first request

self.onmessage = (event) => {
  const {id, bytes, code, day, language, facts} = event.data;
  if (!zvSheet) {
    zvSheet = new Promise((resolve, reject) => {
      importScripts('zelvora-sheet.js');
      const instantiateWasm = (imports, receive) => {
        WebAssembly.instantiate(code, imports).then(
            (instance) => receive(instance), reject);
        return {};
      };
      ZelvoraSheetModule({page: {localeFact: (name) => {
        const fact = facts[name];
        return fact === undefined ? '' : fact;
      }}, instantiateWasm}).then(resolve, reject);
    });
  }
  zvSheet.then((m) => {
    try {
      zvAnswer(m, id, bytes, day, language);
    } catch (e) {
      // The module is there but stopped on this workbook (out of memory,
      // most likely): the page says so, not that it could not be loaded.
      self.postMessage({id, failed: 'run'});
    }
  }, () => self.postMessage({id, failed: 'load'}));
};

// Runs zelvora-cli --sheet over the request's workbook and posts its result,
// the output moved, not copied.
function zvAnswer(m, id, bytes, day, language) {
  const result = zvRunOn(m, new Uint8Array(bytes), day, language,
                         (input, day, tag) => {
    const sheet = zvCString(m, '');  // the CLI's choice of sheet
    const block = m._zv_check_sheet(input, bytes.byteLength, ...day, tag,
                                    sheet);
    m._free(sheet);
    return block;
  });
  self.postMessage({id, result}, [result.output.buffer]);
}
