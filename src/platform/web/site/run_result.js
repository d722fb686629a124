// One run of zelvora-cli in either of the page's modules (the list part's,
// on the page, and the workbook module, in its worker): the input and the
// texts put into the module's memory, and the block that the run hands
// back (run_result.h) read out of it.
'use strict';

function zvCString(m, text) {
  const bytes = new TextEncoder().encode(text + '\0');
  const at = zvAllocate(m, bytes.length);
  m.HEAPU8.set(bytes, at);
  return at;
}

// `size` bytes of the module's memory. malloc gives 0 when the memory cannot
// grow to hold them: whatever was written there would overwrite the module's
// own first bytes, and a result read from there would be garbage.
function zvAllocate(m, size) {
  const at = m._malloc(size);
  if (at === 0) throw new RangeError('the module\'s memory is full');
  return at;
}

// `check` runs the module on the input's address, the day (year, month,
// day) and the language's address, and gives the block that it writes.
// Gives the exit status, what the run writes (with a buffer of its own)
// and its messages, and as its observer saw them, the records (code,
// status, birth date, sex and age, each a tab-separated line) and the
// column of codes found (its number, a tab and its header, and for a
// workbook a tab and its sheet).
function zvRunOn(m, bytes, day, language, check) {
  const input = zvAllocate(m, Math.max(bytes.length, 1));
  m.HEAPU8.set(bytes, input);
  let tag = 0;
  let block = 0;
  try {
    tag = zvCString(m, language);
    block = check(input, day, tag);
  } finally {
    m._free(tag);
    m._free(input);
  }
  // The run's block is 0 when it could not be had.
  if (block === 0) throw new RangeError('the module\'s memory is full');
  const head = new Uint32Array(m.HEAPU8.buffer, block, 5);
  let at = block + 20;
  const take = (size) => {
    const piece = m.HEAPU8.subarray(at, at + size);
    at += size;
    return piece;
  };
  const output = take(head[1]).slice();
  const messages = new TextDecoder().decode(take(head[2]));
  const rows = new TextDecoder().decode(take(head[3]));
  const column = zvDecodeCell(take(head[4]));
  // Read before the block is freed: free may write its own words into it.
  const status = head[0];
  m._free(block);
  return {status, output,
          messages: messages.split('\n').filter((l) => l),
          rows: rows.length === 0 ? [] : rows.slice(0, -1).split('\n'),
          column: column.length === 0 ? null : column.split('\t')};
}

// A table's cell as text: UTF-8, or else CP1251, the two encodings that
// zelvora-cli keeps.
function zvDecodeCell(bytes) {
  try {
    return new TextDecoder('utf-8', {fatal: true}).decode(bytes);
  } catch (e) {
    return new TextDecoder('windows-1251').decode(bytes);
  }
}
