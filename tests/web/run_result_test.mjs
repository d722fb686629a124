// The page's reading of a run (run_result.js) over a module whose memory
// is full: malloc's 0 is never written to nor read as a result, and what
// was had is freed. (A full run of each module is in list_test.mjs and
// sheet_module_test.mjs.)
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import path from 'node:path';
import {test} from 'node:test';
import vm from 'node:vm';

const kScript = path.join(path.dirname(new URL(import.meta.url).pathname),
                          '../../src/platform/web/site/run_result.js');
const context = vm.createContext({TextEncoder, TextDecoder});
vm.runInContext(readFileSync(kScript, 'utf8'), context);

// A module of 64 bytes whose malloc gives `addresses` in turn, recording
// what is freed.
function fakeModule(addresses) {
  const m = {HEAPU8: new Uint8Array(64), freed: []};
  m._malloc = () => addresses.shift();
  m._free = (at) => { if (at !== 0) m.freed.push(at); };
  return m;
}

test('a full memory is an error, with nothing written at 0 and all freed', () => {
  for (const [what, addresses, block, freed] of [
    ['the input', [0], 8, []],
    ['the language', [8, 0], 8, [8]],
    ['the result', [8, 16], 0, [16, 8]],
  ]) {
    const m = fakeModule(addresses);
    assert.throws(() => context.zvRunOn(m, new Uint8Array([1, 2, 3, 4]),
                                        [2026, 6, 15], 'en', () => block),
                  {name: 'RangeError'}, what);
    assert.deepEqual([...m.HEAPU8.subarray(0, 4)], [0, 0, 0, 0], what);
    assert.deepEqual(m.freed, freed, what);
  }
});
