// roxcust.html's own script, after emcc's loader in the same inline script.
// It decodes the WebAssembly module from the page's data block and hands it
// to the loader as wasmBinary (so nothing is fetched), then lays out the
// settings form from the key tables and ties it to the text pane. The C++
// side is reached only through the plain functions of web/page_module.h.
//
// The configuration file is kept as bytes, one line at a time: each line is
// its bytes up to and including a line feed, the last one the bytes after
// the last line feed. The pane shows each line's text (its line end left
// off), the lines joined by line feeds. How an edit maps back to bytes:
//   - a line the edit leaves as it was keeps its bytes, byte for byte, even
//     where its text would not give them back (a marked line);
//   - a line the edit writes (typed in the pane, or rewritten by the form)
//     is its text in the file's encoding: UTF-8, or Shift-JIS with each
//     character that has no code left out (marked, and the file cannot be
//     saved until the line is rewritten);
//   - every line but the last ends in a line end: its own, or the file's
//     (CR LF, or LF when the file has LF alone) when it had none; the last
//     line has none.
// The pane's edit is found by comparing its lines with the lines before:
// the lines alike at the start and at the end are left as they were, the
// lines between them are written.
(function () {
  'use strict';

  // The page's own words: Japanese, then English beside it.
  const kWords = {
    loading: ['読み込んでいます…', 'Loading…'],
    ready: ['準備ができました。ファイルを開いてください。', 'Ready: open your files.'],
    noModule: ['このページのプログラムを起動できません: ', 'The page’s program cannot start: '],
    readFailed: ['ファイルを読めません: ', 'The file cannot be read: '],
    noMemory: ['メモリが足りません: ', 'Not enough memory for '],
    exeBlock: ['設定ブロックの位置: ', 'Configuration block at offset '],
    exeNoBlock: ['設定ブロックが見つかりません: ', 'No configuration block in '],
    cfgShiftJis: ['Shift-JIS として読みました: ', 'Read as Shift-JIS: '],
    cfgUtf8: ['UTF-8 として読みました: ', 'Read as UTF-8: '],
    cfgNotText: [' (Shift-JIS でないバイト: ', ' (bytes that are no Shift-JIS: '],
    imageLater: ['ディスクイメージはまだ開けません: ', 'Disk images cannot be opened yet: '],
    noCharacter: ['Shift-JIS にない文字があるので保存しません: ',
                  'Not saved: Shift-JIS has no code for '],
    line: [' 行 ', ' line '],
    saved: ['ダウンロードしました: ', 'Downloaded: '],
    lineAt: ['行 ', 'line '],
    inFile: ['行 ', 'line '],
    notInFile: ['ファイルに行がなく初期値です', 'not in the file: built in'],
    sameAsBuiltIn: ['（初期値と同じ）', ' (as built in)'],
    builtIn: ['初期値', 'Built in'],
    builtInNone: ['（行を消す）', '(removes the line)'],
    written: ['書かれた値: ', 'written: '],
    bytes: [' バイト', ' bytes'],
    pieces: [' 個', ' pieces'],
    noCode: ['Shift-JIS にない文字: ', 'no Shift-JIS code: '],
    entries: [' 項目', ' entries'],
    perLine: ['1 行 ', 'a line up to '],
    entryHeading: ['項目', 'Entry'],
    bytesHeading: ['バイト数', 'Bytes'],
    actionsHeading: ['操作', 'Actions'],
    addEntry: ['項目を加える', 'Add an entry'],
    up: ['上へ', 'Up'],
    down: ['下へ', 'Down'],
    remove: ['消す', 'Remove'],
    markNotText: ['Shift-JIS でないバイトがあります。この行はバイトのまま保ちます',
                  'bytes that are no Shift-JIS text: the line is kept as its bytes'],
    markHeldTwice: ['コードページが二つ持つ文字のコードです。この行はバイトのまま保ちます',
                    'a code of a character that the code page holds twice: the line is kept as its bytes'],
    markControl: ['制御文字があります（記号で表示）。この行はバイトのまま保ちます',
                  'a control character, shown as its symbol: the line is kept as its bytes'],
    noNotes: ['なし', 'none'],
    markLeftOut: ['Shift-JIS にない文字は書けません。書き直すまで保存できません: ',
                  'characters without a Shift-JIS code are left out; not saved until rewritten: '],
  };
  const kMarkWords = [null, 'markNotText', 'markHeldTwice', 'markControl'];
  // What a list row's buttons show; their names say it in words.
  const kActionSymbols = { up: '↑', down: '↓', remove: '✕' };

  const status = document.getElementById('status');
  const pane = document.getElementById('cfg-text');
  const gutter = document.getElementById('pane-gutter');
  const backdrop = document.getElementById('pane-backdrop');
  const notes = document.getElementById('pane-notes');
  const formKeys = document.getElementById('form-keys');

  function words(part, language) {
    return kWords[part] ? kWords[part][language] : part;
  }

  // An element holding `parts` (word keys and plain texts) in Japanese,
  // then in English beside it.
  function bilingual(element, ...parts) {
    const english = document.createElement('span');
    english.className = 'en';
    english.lang = 'en';
    english.textContent = parts.map((part) => words(part, 1)).join('');
    element.replaceChildren(parts.map((part) => words(part, 0)).join('') + ' ', english);
    return element;
  }

  function say(trouble, ...parts) {
    bilingual(status, ...parts);
    status.classList.toggle('trouble', trouble);
  }

  function make(tag, properties, ...children) {
    const element = document.createElement(tag);
    for (const [name, value] of Object.entries(properties || {})) {
      if (name === 'class') element.className = value;
      else if (name.startsWith('aria-') || name.startsWith('data-')) element.setAttribute(name, value);
      else element[name] = value;
    }
    element.append(...children);
    return element;
  }

  function decodeBase64(text) {
    const binary = atob(text.trim());
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  const utf8Decoder = new TextDecoder('utf-8');
  const utf8Encoder = new TextEncoder();

  // --- the C++ side ------------------------------------------------------------------

  // Each call copies its byte arguments in (each passed as its address and
  // size; a number is passed as it is), runs one function of
  // web/page_module.h and copies the output buffer out.
  let core = null;
  function call(name, ...args) {
    const buffers = [];
    const values = [];
    for (const arg of args) {
      if (typeof arg === 'number') {
        values.push(arg);
        continue;
      }
      const buffer = core._rox_alloc(Math.max(arg.length, 1));
      if (buffer === 0) {
        for (const taken of buffers) core._rox_free(taken);
        return null;
      }
      core.HEAPU8.set(arg, buffer);
      buffers.push(buffer);
      values.push(buffer, arg.length);
    }
    const result = core['_rox_' + name](...values);
    for (const buffer of buffers) core._rox_free(buffer);
    const data = core._rox_output_data();
    const output = core.HEAPU8.slice(data, data + core._rox_output_size());
    return { result, output, stop: core._rox_stop_offset() };
  }
  function callJson(name, ...args) {
    const answer = call(name, ...args);
    return answer === null ? null : JSON.parse(utf8Decoder.decode(answer.output));
  }
  // The last call's bytes (a patched file, the writes of a patch).
  function callData() {
    const data = core._rox_data_data();
    return core.HEAPU8.slice(data, data + core._rox_data_size());
  }
  function utf8(text) {
    return utf8Encoder.encode(text);
  }

  // --- the file as bytes, a line at a time -------------------------------------------

  const kLf = 0x0a;
  const kCr = 0x0d;
  const doc = { name: 'ROX.CFG', utf8: false, bom: 0, lineEnd: '\r\n', lines: [] };

  function concat(parts) {
    const size = parts.reduce((total, part) => total + part.length, 0);
    const bytes = new Uint8Array(size);
    let at = 0;
    for (const part of parts) {
      bytes.set(part, at);
      at += part.length;
    }
    return bytes;
  }

  function hasLineEnd(bytes) {
    return bytes.length > 0 && bytes[bytes.length - 1] === kLf;
  }
  function withoutLineEnd(bytes) {
    if (!hasLineEnd(bytes)) return bytes;
    const cut = bytes.length >= 2 && bytes[bytes.length - 2] === kCr ? 2 : 1;
    return bytes.subarray(0, bytes.length - cut);
  }

  // `text` as Shift-JIS, each character without a code left out; `leftOut`
  // is the first of those, or ''.
  function shiftJis(text) {
    const utf8 = utf8Encoder.encode(text);
    const answer = call('encode_text', utf8);
    const before = answer.result > 0 ? utf8Decoder.decode(utf8.subarray(0, answer.stop)) : null;
    const leftOut = before === null ? '' : String.fromCodePoint(text.codePointAt(before.length));
    return { bytes: answer.output, leftOut };
  }

  // A line written from `text`, in the file's encoding, with the file's line end.
  function writtenLine(text) {
    const { bytes, leftOut } = doc.utf8 ? { bytes: utf8Encoder.encode(text), leftOut: '' } : shiftJis(text);
    return { bytes: concat([bytes, utf8Encoder.encode(doc.lineEnd)]), text, mark: 0, leftOut };
  }

  // Every line but the last ends in a line end; the last has none.
  function settleLineEnds() {
    const last = doc.lines.length - 1;
    doc.lines.forEach((line, i) => {
      if (i < last && !hasLineEnd(line.bytes)) {
        line.bytes = concat([line.bytes, utf8Encoder.encode(doc.lineEnd)]);
      } else if (i === last && hasLineEnd(line.bytes)) {
        line.bytes = withoutLineEnd(line.bytes);
      }
    });
  }

  // The one way lines change: `count` lines from `start` give way to lines
  // written from `texts`.
  function replaceLines(start, count, texts) {
    doc.lines.splice(start, count, ...texts.map(writtenLine));
    if (doc.lines.length === 0) doc.lines.push({ bytes: new Uint8Array(), text: '', mark: 0, leftOut: '' });
    settleLineEnds();
  }

  function fileBytes() {
    const parts = doc.lines.map((line) => line.bytes);
    if (doc.bom > 0) parts.unshift(new Uint8Array([0xef, 0xbb, 0xbf]));
    return concat(parts);
  }

  function loadConfig(name, bytes) {
    const read = callJson('config_lines', bytes);
    if (read === null) return false;
    doc.name = name;
    doc.utf8 = read.utf8;
    doc.bom = read.bom;
    doc.lineEnd = read.lineEnd;
    doc.lines = [];
    let at = read.bom;
    for (const [text, mark] of read.lines) {
      let end = bytes.indexOf(kLf, at);
      end = end < 0 ? bytes.length : end + 1;
      doc.lines.push({ bytes: bytes.slice(at, end), text, mark, leftOut: '' });
      at = end;
    }
    return true;
  }

  // --- the outline: which line each key and section stands on -----------------------

  let layout = null;
  let outline = { open: -1, read: 0, keys: [], lists: [] };
  const keyLines = new Map(); // key index -> {line, taken}
  const listLines = new Map(); // key index -> {start, end, entries}
  let findings = [];
  let edited = -1; // the line the form changed last

  function readOutline() {
    outline = callJson('config_outline', fileBytes());
    keyLines.clear();
    listLines.clear();
    for (const [key, line, taken] of outline.keys) keyLines.set(key, { line, taken });
    for (const [key, start, end, entries] of outline.lists) listLines.set(key, { start, end, entries });
  }

  // Where a line the file lacks goes: at the end of what is read (before a
  // Ctrl-Z), and before a section the file ends in, which would take it.
  function insertionLine() {
    let at = outline.read;
    doc.lines.forEach((line, i) => {
      if (i < at && line.bytes.includes(0x1a)) at = i;
    });
    if (outline.open >= 0 && outline.open < at) at = outline.open;
    return Math.min(at, doc.lines.length);
  }

  // The one place where the configuration is compiled: its own bytes.
  function compile() {
    findings = callJson('compile', fileBytes()).findings;
  }

  // After every change: the form and the pane's marks follow the bytes.
  function refresh() {
    readOutline();
    compile();
    updateForm();
    drawMarks();
  }

  // --- the text pane -----------------------------------------------------------------

  function paneText() {
    return doc.lines.map((line) => line.text).join('\n');
  }

  function showPane() {
    const top = pane.scrollTop;
    const start = pane.selectionStart;
    const end = pane.selectionEnd;
    pane.value = paneText();
    pane.scrollTop = top;
    if (document.activeElement === pane) pane.setSelectionRange(start, end);
  }

  function paneEdited() {
    edited = -1;
    const texts = pane.value.split('\n');
    const old = doc.lines;
    let same = 0;
    while (same < old.length && same < texts.length && old[same].text === texts[same]) ++same;
    let after = 0;
    while (after < old.length - same && after < texts.length - same &&
           old[old.length - 1 - after].text === texts[texts.length - 1 - after]) ++after;
    replaceLines(same, old.length - same - after, texts.slice(same, texts.length - after));
    refresh();
  }

  // The marks beside the lines: line numbers, the lines kept as bytes, the
  // lines with a finding; and the notes that say why, each a button that
  // takes the caret to its line.
  function drawMarks() {
    const findingLines = new Set(findings.filter((f) => !f[2]).map((f) => f[0] - 1));
    const numbers = [];
    const rows = [];
    doc.lines.forEach((line, i) => {
      const kind = line.leftOut ? 'lost' : line.mark ? 'kept' : findingLines.has(i) ? 'finding'
        : i === edited ? 'edited' : '';
      numbers.push(make('div', { class: kind }, String(i + 1)));
      rows.push(make('div', { class: kind }));
    });
    gutter.replaceChildren(...numbers);
    backdrop.replaceChildren(...rows);
    syncScroll();

    const items = [];
    const note = (line, kind, said) => {
      const button = make('button', { type: 'button', class: 'to-line', 'data-line': String(line) });
      bilingual(button, 'lineAt', String(line + 1));
      button.addEventListener('click', () => caretToLine(line));
      items.push([line, make('li', { class: kind }, button, ' ', said)]);
    };
    doc.lines.forEach((line, i) => {
      if (line.mark) note(i, 'kept', bilingual(make('span'), kMarkWords[line.mark]));
      if (line.leftOut) {
        note(i, 'lost', bilingual(make('span'), 'markLeftOut', line.leftOut + ' ' + codePoint(line.leftOut)));
      }
    });
    // The command line's own words for its findings.
    for (const [line, message, notice] of findings) note(line - 1, notice ? 'notice' : 'finding', message);
    items.sort((a, b) => a[0] - b[0]);  // stable: a line's marks before its findings
    if (items.length === 0) items.push([0, bilingual(make('li', { class: 'none' }), 'noNotes')]);
    notes.replaceChildren(...items.map(([, item]) => item));
  }

  function syncScroll() {
    gutter.scrollTop = pane.scrollTop;
    backdrop.scrollTop = pane.scrollTop;
  }

  // Scrolls the pane to show `line` a third of the way down, unless it is
  // in view already.
  function showLine(line) {
    const height = pane.scrollHeight / Math.max(doc.lines.length, 1);
    if (line * height >= pane.scrollTop && (line + 1) * height <= pane.scrollTop + pane.clientHeight) return;
    pane.scrollTop = Math.max(0, line * height - pane.clientHeight / 3);
    syncScroll();
  }

  function caretToLine(line) {
    let at = 0;
    for (let i = 0; i < line; ++i) at += doc.lines[i].text.length + 1;
    pane.focus();
    pane.setSelectionRange(at, at + doc.lines[line].text.length);
    showLine(line);
  }

  function codePoint(character) {
    return 'U+' + character.codePointAt(0).toString(16).toUpperCase().padStart(4, '0');
  }

  // --- the form ----------------------------------------------------------------------

  const controls = []; // per key index: what updates its control from the file

  // The Shift-JIS bytes of a text, and the first character without a code.
  function measure(text) {
    const { bytes, leftOut } = shiftJis(text);
    return { bytes: bytes.length, noCode: leftOut };
  }

  // Writes the line of key `index` with `value`, or adds one.
  function writeKey(index, value) {
    const key = layout.keys[index].key;
    const found = keyLines.get(index);
    const line = found ? found.line : insertionLine();
    if (found) {
      const text = doc.lines[line].text;
      replaceLines(line, 1, [text.slice(0, key.length) + value]);
    } else {
      replaceLines(line, 0, [key + value]);
    }
    formEdited(line);
  }

  // After a form edit of `line`: the pane shows it, marked as the line the
  // form changed last.
  function formEdited(line) {
    edited = line;
    showPane();
    refresh();
    showLine(line);
  }

  // Back to the built-in value: its value written on the key's line; or,
  // when no line writes it, the key's lines taken away.
  function setBuiltIn(index) {
    const entry = layout.keys[index];
    if (entry.builtin !== null) {
      if (keyLines.has(index)) writeKey(index, entry.builtin);
      else updateForm();
      return;
    }
    let line = -1;
    while (keyLines.has(index)) {
      line = keyLines.get(index).line;
      replaceLines(line, 1, []);
      readOutline();
    }
    if (line >= 0) formEdited(line);
    else updateForm();
  }

  function description(entry, id) {
    const box = make('div', { class: 'description', id });
    const [ja, en] = entry.summary;
    box.append(make('p', { lang: 'ja' }, ja), make('p', { lang: 'en', class: 'en' }, en));
    const list = make('dl');
    for (const [jaLabel, jaText, enLabel, enText] of entry.lines) {
      list.append(make('dt', {}, jaLabel, ' ', make('span', { class: 'en', lang: 'en' }, enLabel)),
                  make('dd', {}, jaText, make('br'), make('span', { class: 'en', lang: 'en' }, enText)));
    }
    box.append(list);
    return box;
  }

  function numbersOf(runs) {
    const all = [];
    for (const [low, high] of runs) for (let n = low; n <= high; ++n) all.push(String(n));
    return all;
  }

  // The control of a key: a number with its range, a choice list, or a text
  // with its bytes counted.
  function keyControl(entry, index) {
    const id = 'key-' + index;
    const descriptionId = id + '-description';
    const box = make('div', { class: 'key', id: id + '-box' });
    const label = make('label', { htmlFor: id, class: 'key-name' }, entry.key);
    const where = make('span', { class: 'where', id: id + '-where' });
    let control;
    let counter = null;
    let choices = null;
    if (entry.kind === 'numbers' && entry.runs.length === 1) {
      control = make('input', { type: 'number', id, min: entry.runs[0][0], max: entry.runs[0][1], step: 1 });
      control.addEventListener('change', () => {
        if (control.value !== '') writeKey(index, control.value);
      });
    } else if (entry.kind === 'numbers' || entry.kind === 'choices') {
      choices = entry.kind === 'numbers' ? numbersOf(entry.runs) : entry.words;
      control = make('select', { id });
      control.addEventListener('change', () => {
        if (control.value !== '') writeKey(index, control.value);
      });
    } else {
      control = make('input', { type: 'text', id, autocomplete: 'off', spellcheck: false });
      counter = make('span', { class: 'bytes', id: id + '-bytes' });
      control.addEventListener('input', () => {
        count();
        writeKey(index, control.value);
      });
    }
    control.setAttribute('aria-describedby', descriptionId + (counter ? ' ' + counter.id : ''));
    const builtin = make('button', { type: 'button', class: 'builtin', 'aria-describedby': descriptionId });
    if (entry.builtin !== null) {
      bilingual(builtin, 'builtIn', ': ' + (entry.builtin === '' ? '""' : entry.builtin));
    } else {
      bilingual(builtin, 'builtIn', ' ', 'builtInNone');
    }
    builtin.addEventListener('click', () => setBuiltIn(index));

    function count() {
      const { bytes, noCode } = measure(control.value);
      const parts = [String(bytes), ' / ',
                     (entry.least > 0 ? entry.least + '–' : '') + entry.most, 'bytes'];
      if (entry.kind === 'pieces') {
        const pieces = control.value === '' ? 0 : control.value.split(',').length;
        parts.push(', ', String(pieces), ' / ', String(entry.slots), 'pieces');
      }
      if (noCode) parts.push(', ', 'noCode', noCode);
      bilingual(counter, ...parts);
      const over = bytes > entry.most || (bytes < entry.least && control.value !== '') || noCode !== '';
      counter.classList.toggle('over', over && entry.kind !== 'pieces');
    }

    function setChoices(written) {
      const options = choices.map((value) => make('option', { value }, value));
      if (written !== null) {
        const option = make('option', { value: '' });
        bilingual(option, 'written', written);
        options.unshift(option);
      }
      control.replaceChildren(...options);
    }

    // Shows the value the file gives the key, or its built-in value.
    function update() {
      const found = keyLines.get(index);
      const text = found ? doc.lines[found.line].text.slice(entry.key.length) : null;
      const shown = found ? found.taken : entry.builtin;
      const value = entry.kind === 'text' || entry.kind === 'pieces' ? text : shown;
      box.classList.toggle('in-file', Boolean(found));
      if (!found) {
        bilingual(where, 'notInFile');
      } else {
        const same = value !== null && String(value) === entry.builtin;
        bilingual(where, 'inFile', String(found.line + 1), same ? 'sameAsBuiltIn' : '');
      }
      if (choices) {
        const choice = shown === null ? null : String(shown);
        setChoices(choice !== null && choices.includes(choice) ? null : text);
        control.value = choice !== null && choices.includes(choice) ? choice : '';
      } else if (entry.kind === 'numbers') {
        const number = shown === null ? '' : String(shown);
        if (control.value !== number) control.value = number;
      } else {
        const written = found ? text : entry.builtin || '';
        if (control.value !== written) control.value = written;
        count();
      }
    }

    const head = make('div', { class: 'key-head' }, label, control, builtin, where);
    if (counter) head.append(counter);
    box.append(head, description(entry, descriptionId));
    controls[index] = update;
    return box;
  }

  // A list section: a table of its entry lines, each row written back to
  // its own line; rows can be added (within the list's slots), removed and
  // moved.
  function sectionControl(entry, index) {
    const id = 'key-' + index;
    const descriptionId = id + '-description';
    const box = make('div', { class: 'section', id: id + '-box' });
    const caption = make('caption', { id: id + '-caption', class: 'key-name' }, entry.key);
    const body = make('tbody');
    const head = make('tr', {},
                      make('th', { scope: 'col' }, '#'),
                      bilingual(make('th', { scope: 'col' }), 'entryHeading'),
                      bilingual(make('th', { scope: 'col' }), 'bytesHeading'),
                      bilingual(make('th', { scope: 'col' }), 'actionsHeading'));
    const table = make('table', { id, 'aria-describedby': descriptionId }, caption, make('thead', {}, head), body);
    const add = make('button', { type: 'button', class: 'add', id: id + '-add' });
    bilingual(add, 'addEntry');
    add.setAttribute('aria-describedby', id + '-caption ' + id + '-holds');
    const holds = make('span', { class: 'where', id: id + '-holds' });

    function section() {
      return listLines.get(index) || null;
    }

    function addEntry() {
      const found = section();
      if (found) {
        const after = found.entries.length > 0 ? found.entries[found.entries.length - 1] + 1 : found.start + 1;
        replaceLines(after, 0, ['']);
        formEdited(after);
      } else {
        const at = insertionLine();
        replaceLines(at, 0, [entry.key, '', entry.end]);
        formEdited(at + 1);
      }
      const inputs = body.querySelectorAll('input');
      if (inputs.length > 0) inputs[inputs.length - 1].focus();
    }
    add.addEventListener('click', addEntry);

    function rowAction(row, action) {
      const lines = section().entries;
      const line = lines[row];
      let focus = null;
      if (action === 'remove') {
        replaceLines(line, 1, []);
        focus = [Math.min(row, lines.length - 2), 'remove'];
      } else {
        const other = lines[action === 'up' ? row - 1 : row + 1];
        const moved = doc.lines[line];
        doc.lines[line] = doc.lines[other];
        doc.lines[other] = moved;
        settleLineEnds();
        focus = [action === 'up' ? row - 1 : row + 1, action];
      }
      formEdited(action === 'remove' ? line : lines[focus[0]]);
      const target = body.querySelector(`[data-row="${focus[0]}"][data-action="${focus[1]}"]`) ||
                     body.querySelector(`[data-row="${focus[0]}"] input`) || add;
      target.focus();
    }

    function rowCount(input, cell) {
      const text = input.value;
      const { bytes, noCode } = measure(text);
      const counted = `${bytes} / ${entry.read}`;
      if (noCode) bilingual(cell, counted + ', ', 'noCode', noCode);
      else cell.textContent = counted;
      cell.classList.toggle('over', bytes > entry.read || noCode !== '');
    }

    function makeRow(row, count) {
      const number = make('th', { scope: 'row', id: `${id}-row-${row}` }, String(row + 1));
      const input = make('input', { type: 'text', autocomplete: 'off', spellcheck: false,
                                    'aria-labelledby': `${id}-caption ${id}-row-${row}`,
                                    'aria-describedby': `${id}-row-${row}-bytes` });
      const bytes = make('td', { class: 'bytes', id: `${id}-row-${row}-bytes` });
      input.addEventListener('input', () => {
        rowCount(input, bytes);
        const line = section().entries[row];
        replaceLines(line, 1, [input.value]);
        formEdited(line);
      });
      const actions = make('td');
      for (const action of ['up', 'down', 'remove']) {
        const name = `${words(action, 0)} ${words(action, 1)}: ${entry.key} ${row + 1}`;
        const button = make('button', { type: 'button', 'data-row': String(row), 'data-action': action,
                                        'aria-label': name, title: name }, kActionSymbols[action]);
        button.disabled = (action === 'up' && row === 0) || (action === 'down' && row === count - 1);
        button.addEventListener('click', () => rowAction(row, action));
        actions.append(button);
      }
      return make('tr', { 'data-row': String(row) }, number, make('td', {}, input), bytes, actions);
    }

    function update() {
      const found = section();
      const entries = found ? found.entries : [];
      box.classList.toggle('in-file', Boolean(found));
      while (body.rows.length > entries.length) body.deleteRow(-1);
      for (let row = body.rows.length; row < entries.length; ++row) body.append(makeRow(row, entries.length));
      entries.forEach((line, row) => {
        const tr = body.rows[row];
        const input = tr.querySelector('input');
        if (input.value !== doc.lines[line].text) input.value = doc.lines[line].text;
        rowCount(input, tr.querySelector('td.bytes'));
        tr.querySelector('[data-action="down"]').disabled = row === entries.length - 1;
      });
      add.disabled = entries.length >= entry.slots;
      const parts = [String(entries.length), ' / ', String(entry.slots), 'entries', ', ', 'perLine',
                     String(entry.read), 'bytes'];
      if (found) parts.push(', ', 'inFile', String(found.start + 1));
      else parts.push(', ', 'notInFile');
      bilingual(holds, ...parts);
    }

    box.append(make('div', { class: 'table-box' }, table), make('div', { class: 'key-head' }, add, holds),
               description(entry, descriptionId));
    controls[index] = update;
    return box;
  }

  function buildForm() {
    const groups = layout.topics.map((topic, i) => {
      const legend = make('legend', {}, topic.ja, ' ', make('span', { class: 'en', lang: 'en' }, topic.en));
      return make('fieldset', { id: 'topic-' + i }, legend);
    });
    layout.keys.forEach((entry, index) => {
      const control = entry.kind === 'section' ? sectionControl(entry, index) : keyControl(entry, index);
      groups[entry.topic].append(control);
    });
    formKeys.replaceChildren(...groups);
  }

  function updateForm() {
    for (const update of controls) update();
  }

  // --- opening and saving ------------------------------------------------------------

  function openExecutable(file, bytes, found) {
    const answer = found || call('find_block', bytes);
    if (answer === null) return say(true, 'noMemory', file.name);
    if (answer.result < 0) return say(true, 'exeNoBlock', file.name);
    say(false, 'exeBlock', '0x' + answer.result.toString(16).toUpperCase() + ' (' + file.name + ')');
  }

  function openConfig(file, bytes) {
    if (!loadConfig(file.name, bytes)) return say(true, 'noMemory', file.name);
    showPane();
    refresh();
    const notText = doc.utf8 ? 0 : doc.lines.reduce(
      (total, line) => total + (line.mark === 1 ? (line.text.match(/\uFFFD/g) || []).length : 0), 0);
    const parts = [doc.utf8 ? 'cfgUtf8' : 'cfgShiftJis', file.name];
    if (notText > 0) parts.push('cfgNotText', String(notText), ')');
    say(notText > 0, ...parts);
  }

  function openImage(file) {
    say(true, 'imageLater', file.name);
  }

  async function openFile(file, as) {
    let bytes;
    try {
      bytes = new Uint8Array(await file.arrayBuffer());
    } catch (error) {
      return say(true, 'readFailed', file.name + ' (' + error.message + ')');
    }
    if (as === 'exe') return openExecutable(file, bytes);
    if (as === 'image') return openImage(file);
    if (as === 'cfg') return openConfig(file, bytes);
    // Dropped: an executable holds a block; anything else is taken as text.
    const answer = call('find_block', bytes);
    return answer !== null && answer.result >= 0 ? openExecutable(file, bytes, answer)
                                                 : openConfig(file, bytes);
  }

  function saveConfig() {
    const lost = doc.lines.findIndex((line) => line.leftOut);
    if (lost >= 0) {
      const character = doc.lines[lost].leftOut;
      return say(true, 'noCharacter', character + ' ' + codePoint(character) + ',', 'line',
                 String(lost + 1));
    }
    download(doc.name, fileBytes());
    say(false, 'saved', doc.name);
  }

  function download(name, bytes) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  function wire() {
    for (const [id, as] of [['open-exe', 'exe'], ['open-cfg', 'cfg'], ['open-image', 'image']]) {
      const input = document.getElementById(id);
      input.addEventListener('change', () => {
        for (const file of input.files) openFile(file, as);
      });
    }
    // The whole page takes dropped files.
    document.addEventListener('dragover', (event) => {
      event.preventDefault();
      document.body.classList.add('dropping');
    });
    document.addEventListener('dragleave', () => document.body.classList.remove('dropping'));
    document.addEventListener('drop', (event) => {
      event.preventDefault();
      document.body.classList.remove('dropping');
      for (const file of event.dataTransfer.files) openFile(file, 'dropped');
    });
    pane.addEventListener('input', paneEdited);
    pane.addEventListener('scroll', syncScroll);
    document.getElementById('save-cfg').addEventListener('click', saveConfig);
  }

  function start() {
    const answer = core._rox_form_layout();
    const data = core._rox_output_data();
    layout = JSON.parse(utf8Decoder.decode(core.HEAPU8.subarray(data, data + core._rox_output_size())));
    if (answer !== 0) throw new Error('no layout');
    loadConfig('ROX.CFG', new Uint8Array());
    buildForm();
    showPane();
    refresh();
    wire();
  }

  say(false, 'loading');
  const wasmBinary = decodeBase64(document.getElementById('rox-module').textContent);
  createRoxModule({
    wasmBinary,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  }).then(
    (module) => {
      core = module;
      try {
        start();
      } catch (error) {
        return say(true, 'noModule', String(error));
      }
      say(false, 'ready');
      document.documentElement.dataset.state = 'ready';
      performance.mark('roxcust-ready');
    },
    (error) => say(true, 'noModule', String(error)),
  );
})();
