// roxcust.html's own script, after emcc's loader in the same inline script.
// It decodes the WebAssembly module from the page's data block and hands it
// to the loader as wasmBinary (so nothing is fetched), then lays out the
// settings form from the key tables and ties it to the text pane. The C++
// side is reached only through the plain functions of web/page_module.h:
// every compile, check, patch and step over a disk image is the C++ code's;
// the script holds the files, reads a disk image's pieces as they are asked
// for, and saves (a download, or a write back through a file's handle where
// the browser gives one).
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
    cfgShiftJis: ['Shift-JIS として読みました: ', 'Read as Shift-JIS: '],
    cfgUtf8: ['UTF-8 として読みました: ', 'Read as UTF-8: '],
    cfgNotText: [' (Shift-JIS でないバイト: ', ' (bytes that are no Shift-JIS: '],
    cfgNotUtf8: [' (UTF-8 でないバイト: ', ' (bytes that are no UTF-8: '],
    refusalEn: ['', '(roxcust’s own words for this file)'],
    imageOpened: ['ディスクイメージを開きました: ', 'Disk image opened: '],
    imageExes: [' 個の実行ファイル', ' executables'],
    imageCfgs: [' 個の設定ファイル', ' configuration files'],
    yes: ['はい', 'yes'],
    no: ['いいえ', 'no'],
    d88Protected: [' (D88 の書き込み禁止: 中のファイルは変更できません)',
                   ' (write-protected D88: the files inside cannot be changed)'],
    noneInImage: ['なし', 'none'],
    imageChanged: ['開いた後でイメージの中の実行ファイルが変わりました。開き直してください',
                   'The executable inside the image changed since it was opened: open it again'],
    writtenBack: ['書き戻しました: ', 'Written back: '],
    writeFailed: ['書き込めません: ', 'Cannot write: '],
    exeTime: ['保存した ROX.EXE の日時は保存した時のもので、設定ファイルの日時ではありません。保存したファイルのあるフォルダで roxcust --stamp を実行すると ROX.CFG の日時になります (開いた設定の日時なら ',
              'The saved ROX.EXE carries the time it was saved, not the configuration’s: run roxcust --stamp beside the saved files to give it ROX.CFG’s time (or, for the time of the configuration as opened, '],
    exeTimeEnd: [')。ディスクイメージの中の ROX.EXE には、このページがその日時を書き込みます。',
                 '). Inside a disk image the page sets the entry’s time itself.'],
    imageTime: ['イメージの中の ROX.EXE の日時を設定の日時にしました: ',
                'ROX.EXE inside the image got the configuration’s time: '],
    recodeKept: ['バイトのまま保っている行があるので、文字コードを変えられません。その行を書き直してください',
                 'Lines kept as their bytes cannot be written in another encoding: rewrite them first'],
    recodedUtf8: ['UTF-8 で保存します (1 行目に文字コードの行を置きました)',
                  'Saved as UTF-8 from now on (the line that declares it is line 1)'],
    recodedShiftJis: ['Shift-JIS で保存します (1 行目に文字コードの行を置きました)',
                      'Saved as Shift-JIS from now on (the line that declares it is line 1)'],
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
    markNotUtf8: ['UTF-8 でないバイトがあります。この行はバイトのまま保ちます',
                  'bytes that are no UTF-8 text: the line is kept as its bytes'],
    markHeldTwice: ['コードページが二つ持つ文字のコードです。この行はバイトのまま保ちます',
                    'a code of a character that the code page holds twice: the line is kept as its bytes'],
    markControl: ['制御文字があります（記号で表示）。この行はバイトのまま保ちます',
                  'a control character, shown as its symbol: the line is kept as its bytes'],
    noNotes: ['なし', 'none'],
    markLeftOut: ['Shift-JIS にない文字は書けません。書き直すまで保存できません: ',
                  'characters without a Shift-JIS code are left out; not saved until rewritten: '],
  };
  const kMarkWords = [null, 'markNotText', 'markHeldTwice', 'markControl'];
  function markWords(mark) {
    return mark === 1 && doc.utf8 ? 'markNotUtf8' : kMarkWords[mark];
  }
  // What a list row's buttons show; their names say it in words.
  const kActionSymbols = { up: '↑', down: '↓', remove: '✕' };

  const status = document.getElementById('status');
  const pane = document.getElementById('cfg-text');
  const gutter = document.getElementById('pane-gutter');
  const backdrop = document.getElementById('pane-backdrop');
  const remarks = document.getElementById('pane-remarks');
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
  // Whether a line (line 1) declares an encoding, as roxcust reads one.
  function declaresCoding(text) {
    const answer = call('declared_coding', utf8(text));
    return answer !== null && answer.result !== 0;
  }

  // --- the file as bytes, a line at a time -------------------------------------------

  const kLf = 0x0a;
  const kCr = 0x0d;
  // The configuration file: its name, how it is read, its lines, and its
  // time as the DOS words the command line would give ROX.EXE from it (null
  // when it has none: a file the page made), kept until its lines change.
  const doc = { name: 'ROX.CFG', utf8: false, bom: 0, lineEnd: '\r\n', lines: [], changed: false, stamp: null };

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
    doc.changed = true;
    doc.lines.splice(start, count, ...texts.map(writtenLine));
    if (doc.lines.length === 0) doc.lines.push({ bytes: new Uint8Array(), text: '', mark: 0, leftOut: '' });
    settleLineEnds();
  }

  function fileBytes() {
    const parts = doc.lines.map((line) => line.bytes);
    if (doc.bom > 0) parts.unshift(new Uint8Array([0xef, 0xbb, 0xbf]));
    return concat(parts);
  }

  function loadConfig(name, bytes, stamp) {
    const read = callJson('config_lines', bytes);
    if (read === null) return false;
    doc.name = name;
    doc.changed = false;
    doc.stamp = stamp;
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
    // Each line's first finding, shown beside it (notices after findings).
    const beside = new Map();
    for (const finding of findings) {
      const [line, , , notice] = finding;
      const shown = beside.get(line - 1);
      if (!shown || (shown[3] && !notice)) beside.set(line - 1, finding);
    }
    const numbers = [];
    const rows = [];
    const remarkRows = [];
    doc.lines.forEach((line, i) => {
      const finding = beside.get(i);
      const kind = line.leftOut ? 'lost' : line.mark ? 'kept' : finding && !finding[3] ? 'finding'
        : i === edited ? 'edited' : '';
      numbers.push(make('div', { class: kind }, String(i + 1)));
      rows.push(make('div', { class: kind }));
      const remark = make('div', { class: finding ? (finding[3] ? 'notice' : 'finding') : '' });
      if (finding) {
        remark.append(finding[1].trimEnd(), ' ', make('span', { class: 'en', lang: 'en' }, finding[2]));
        remark.title = finding[1].trimEnd() + '\n' + finding[2];
        remark.dataset.line = String(i + 1);
      }
      remarkRows.push(remark);
    });
    gutter.replaceChildren(...numbers);
    backdrop.replaceChildren(...rows);
    remarks.replaceChildren(...remarkRows);
    syncScroll();

    const items = [];
    const note = (line, kind, said) => {
      const button = make('button', { type: 'button', class: 'to-line', 'data-line': String(line) });
      bilingual(button, 'lineAt', String(line + 1));
      button.addEventListener('click', () => caretToLine(line));
      items.push([line, make('li', { class: kind }, button, ' ', said)]);
    };
    doc.lines.forEach((line, i) => {
      if (line.mark) note(i, 'kept', bilingual(make('span'), markWords(line.mark)));
      if (line.leftOut) {
        note(i, 'lost', bilingual(make('span'), 'markLeftOut', line.leftOut + ' ' + codePoint(line.leftOut)));
      }
    });
    // The command line's own words for its findings, English beside them.
    for (const [line, message, english, notice] of findings) {
      const said = make('span', {}, message.trimEnd());
      if (english) said.append(' ', make('span', { class: 'en', lang: 'en' }, english));
      note(line - 1, notice ? 'notice' : 'finding', said);
    }
    items.sort((a, b) => a[0] - b[0]);  // stable: a line's marks before its findings
    if (items.length === 0) items.push([0, bilingual(make('li', { class: 'none' }), 'noNotes')]);
    notes.replaceChildren(...items.map(([, item]) => item));
  }

  function syncScroll() {
    gutter.scrollTop = pane.scrollTop;
    backdrop.scrollTop = pane.scrollTop;
    remarks.scrollTop = pane.scrollTop;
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
        doc.changed = true;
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

  // --- opening -----------------------------------------------------------------------

  // What is open beside the configuration: the executable (its bytes as
  // opened, where its block stands, where it came from) and the disk image
  // (its file, never read whole, and what is chosen inside it). A handle is
  // the File System Access API's, for writing back; null without one.
  let exe = null; // {name, shown, bytes, label, handle, inImage: {partition, path} | null}
  let cfgHandle = null;
  let image = null; // {file, name, handle, listing, exe: choice | null, cfg: choice | null}

  // Image steps, and everything that reads a file, one at a time.
  let busy = Promise.resolve();
  function serially(work) {
    busy = busy.then(work).catch((error) => say(true, 'readFailed', String(error)));
    return busy;
  }

  // The DOS date and time words (date << 16 | time) of a moment, in the
  // browser's time zone, as the command line takes a file's time.
  function dosStamp(milliseconds) {
    return core._rox_dos_stamp(Math.floor(milliseconds / 1000)) >>> 0;
  }
  function stampText(stamp) {
    const date = stamp >>> 16;
    const time = stamp & 0xffff;
    const two = (n) => String(n).padStart(2, '0');
    return `${1980 + (date >>> 9)}-${two((date >>> 5) & 15)}-${two(date & 31)}T` +
      `${two(time >>> 11)}:${two((time >>> 5) & 63)}:${two((time & 31) * 2)}`;
  }

  // The command line's words for a file the page cannot use.
  function sayRefusal(answer) {
    if (answer.page) return say(true, answer.page);
    status.replaceChildren(answer.message.trimEnd() + ' ',
                           make('span', { class: 'en', lang: 'en' }, words('refusalEn', 1)));
    status.classList.add('trouble');
  }

  function openExecutable(name, bytes, handle, inImage) {
    const shown = inImage ? imageName(inImage) : name;
    const answer = callJson('check_executable', bytes, utf8(shown));
    if (answer === null) return say(true, 'noMemory', name);
    if (answer.message) return sayRefusal(answer);
    exe = { name, shown, bytes, label: answer.label, handle, inImage };
    updateSaves();
    say(false, 'exeBlock', '0x' + answer.label.toString(16).toUpperCase() + ' (' + shown + ')');
  }

  function openConfig(name, bytes, stamp, handle) {
    if (!loadConfig(name, bytes, stamp)) return say(true, 'noMemory', name);
    cfgHandle = handle;
    coding.value = doc.utf8 ? 'utf8' : 'sjis';
    showPane();
    refresh();
    updateSaves();
    const notText = doc.lines.reduce(
      (total, line) => total + (line.mark === 1 ? (line.text.match(/\uFFFD/g) || []).length : 0), 0);
    const parts = [doc.utf8 ? 'cfgUtf8' : 'cfgShiftJis', name];
    if (notText > 0) parts.push(doc.utf8 ? 'cfgNotUtf8' : 'cfgNotText', String(notText), ')');
    say(notText > 0, ...parts);
  }

  // One step over the image (web/page_image.h), run again with each piece
  // it asks for until it ends: {result, answer, data}.
  const kImagePiece = 64 * 1024;
  async function imageStep(file, name, ...args) {
    for (;;) {
      const answer = call(name, ...args);
      if (answer === null) throw new Error(words('noMemory', 1) + file.name);
      if (answer.result !== 2) {
        return { result: answer.result, answer: JSON.parse(utf8Decoder.decode(answer.output)),
                 data: callData() };
      }
      const index = core._rox_needed_piece();
      const start = index * kImagePiece;
      const piece = new Uint8Array(await file.slice(start, start + kImagePiece).arrayBuffer());
      call('image_piece', index, piece);
    }
  }

  // IMAGE::N:PATH, as the command line names a file inside an image.
  function imageName(choice) {
    return image.name + '::' + (choice.partition ? choice.partition + ':' : '') + choice.path;
  }

  // The bytes of a file inside the image, read through its ranges.
  async function readInImage(choice) {
    const { result, answer } = await imageStep(image.file, 'image_file', utf8(image.name),
                                               choice.partition, utf8(choice.path));
    if (result !== 0) {
      sayRefusal(answer);
      return null;
    }
    const parts = answer.ranges.map(([offset, size]) => image.file.slice(offset, offset + size));
    const bytes = new Uint8Array(await new Blob(parts).arrayBuffer());
    return { bytes, stamp: (answer.date << 16 | answer.time) >>> 0 };
  }

  // Opens the image; `listing`, when given, is its listing already made.
  async function openImage(file, handle, listing) {
    if (!listing) {
      core._rox_image_begin(file.size);
      const { result, answer } = await imageStep(file, 'image_list', utf8(file.name));
      if (result !== 0) return sayRefusal(answer);
      listing = answer;
    }
    image = { file, name: file.name, handle, listing, exe: null, cfg: null };
    const choices = { exe: [], cfg: [] };
    for (const volume of listing.volumes) {
      for (const file of volume.files) {
        const choice = { partition: volume.partition, path: file.path, size: file.size };
        choices[/\.exe$/i.test(file.path) ? 'exe' : 'cfg'].push(choice);
      }
    }
    showImage(choices);
    say(false, 'imageOpened', file.name);
    // ROX.EXE, and the ROX.CFG beside it, if there are.
    const folder = (choice) => choice.partition + ':' + choice.path.replace(/[^\\]*$/, '');
    const named = (list, name) => list.find((c) => c.path.replace(/.*\\/, '').toUpperCase() === name);
    const chosenExe = named(choices.exe, 'ROX.EXE') || choices.exe[0] || null;
    const chosenCfg = chosenExe && choices.cfg.find((c) => folder(c) === folder(chosenExe) &&
                                                    /(^|\\)ROX\.CFG$/i.test(c.path));
    if (chosenExe) {
      imageExe.value = JSON.stringify([chosenExe.partition, chosenExe.path]);
      await chooseInImage('exe');
    }
    if (chosenCfg) {
      imageCfg.value = JSON.stringify([chosenCfg.partition, chosenCfg.path]);
      await chooseInImage('cfg');
    }
    updateSaves();
  }

  function showImage(choices) {
    const section = document.getElementById('image');
    section.hidden = false;
    const table = document.getElementById('image-partitions');
    table.hidden = image.listing.partitions.length === 0;
    table.tBodies[0].replaceChildren(...image.listing.partitions.map((p) => make('tr', {},
      make('td', {}, String(p.number)), make('td', {}, p.name), make('td', {}, String(p.megabytes)),
      bilingual(make('td'), p.dos ? 'yes' : 'no'))));
    const summary = document.getElementById('image-summary');
    bilingual(summary, `${image.name}: ${image.listing.kind}; `, String(choices.exe.length), 'imageExes', ', ',
              String(choices.cfg.length), 'imageCfgs', image.listing.writeProtected ? 'd88Protected' : '');
    for (const volume of image.listing.volumes) {
      if (volume.message) summary.append(make('br'), volume.message.trimEnd());
    }
    const option = (choice) => make('option', { value: JSON.stringify([choice.partition, choice.path]) },
      (choice.partition ? choice.partition + ':' : '') + choice.path + ` (${choice.size} bytes)`);
    const none = bilingual(make('option', { value: '' }), 'noneInImage');
    imageExe.replaceChildren(none.cloneNode(true), ...choices.exe.map(option));
    imageCfg.replaceChildren(none, ...choices.cfg.map(option));
  }

  // The file chosen in the image's `which` list, read and opened.
  async function chooseInImage(which) {
    const select = which === 'exe' ? imageExe : imageCfg;
    if (select.value === '') {
      image[which] = null;
      if (which === 'exe' && exe && exe.inImage) exe = null;
      return updateSaves();
    }
    const [partition, path] = JSON.parse(select.value);
    const choice = { partition, path };
    const read = await readInImage(choice);
    if (read === null) return;
    image[which] = choice;
    const name = path.replace(/.*\\/, '');
    if (which === 'exe') openExecutable(name, read.bytes, null, choice);
    else openConfig(name, read.bytes, read.stamp, null);
  }

  async function openFile(file, as, handle) {
    if (as === 'image') return openImage(file, handle);
    if (as === 'dropped') {
      // A disk image is told by its content and never read whole.
      core._rox_image_begin(file.size);
      const { result, answer } = await imageStep(file, 'image_list', utf8(file.name));
      if (result === 0) return openImage(file, handle, answer);
      if (answer.image) return sayRefusal(answer);
    }
    const bytes = new Uint8Array(await file.arrayBuffer());
    if (as === 'dropped') {
      // An executable holds a block's label; anything else is taken as text.
      const answer = callJson('check_executable', bytes, utf8(file.name));
      as = answer !== null && (answer.label !== undefined || answer.labelled) ? 'exe' : 'cfg';
    }
    if (as === 'exe') return openExecutable(file.name, bytes, handle, null);
    return openConfig(file.name, bytes, dosStamp(file.lastModified), handle);
  }

  function openFiles(files, as) {
    for (const [file, handle] of files) serially(() => openFile(file, as, handle));
  }

  // --- saving ------------------------------------------------------------------------

  const coding = document.getElementById('save-coding');
  const imageExe = document.getElementById('image-exe');
  const imageCfg = document.getElementById('image-cfg');
  const saveNote = document.getElementById('save-note');

  // The configuration's time, as the command line gives it to ROX.EXE: the
  // file's as opened, or, once its lines change here, now, as a file saved
  // now would have it.
  function configStamp() {
    return doc.changed || doc.stamp === null ? dosStamp(Date.now()) : doc.stamp;
  }

  // Each save, a button named after the file it saves, and beside it, where
  // the file came with a handle, one that writes it back.
  function updateSaves() {
    const label = (id, ja, en) => {
      const button = document.getElementById(id);
      button.replaceChildren(ja + ' ', make('span', { lang: 'en' }, en));
      return button;
    };
    label('save-cfg', `${doc.name} を保存`, `Save ${doc.name}`);
    label('write-cfg', `${doc.name} に書き戻す`, `Write back to ${doc.name}`).hidden = !cfgHandle;
    const exeName = exe ? exe.name : 'ROX.EXE';
    label('save-exe', `${exeName} を保存`, `Save ${exeName}`).disabled = !exe;
    label('write-exe', `${exeName} に書き戻す`, `Write back to ${exeName}`).hidden = !(exe && exe.handle);
    const inside = image && image.exe && exe && exe.inImage === image.exe;
    const name = image ? image.name : '';
    const path = inside ? image.exe.path : '';
    label('save-image', `${name} を保存 (中の ${path} に書き込む)`, `Save ${name} (${path} patched inside)`)
      .hidden = !inside;
    label('write-image', `${name} に書き戻す (中の ${path} に書き込む)`,
          `Write back to ${name} (${path} patched inside)`).hidden = !(inside && image.handle);
  }

  function configBytes() {
    const lost = doc.lines.findIndex((line) => line.leftOut);
    if (lost < 0) return fileBytes();
    const character = doc.lines[lost].leftOut;
    say(true, 'noCharacter', character + ' ' + codePoint(character) + ',', 'line', String(lost + 1));
    return null;
  }

  // The patched executable, as file mode patches it with the configuration
  // as it stands; null, said why, when the command line would refuse.
  function patchedExecutable() {
    compile();
    const start = performance.now();
    const answer = call('patch_executable', exe.bytes, utf8(exe.shown), utf8(doc.name));
    const bytes = answer !== null && answer.result === 0 ? callData() : null;
    performance.measure('roxcust-patch', { start });
    if (answer === null) say(true, 'noMemory', exe.name);
    else if (bytes === null) sayRefusal(JSON.parse(utf8Decoder.decode(answer.output)));
    return bytes;
  }

  // The writes of the patch in place, and the image's bytes as a Blob of the
  // file's own pieces around them.
  async function patchedImage() {
    const stamp = configStamp();
    const { result, answer, data } = await imageStep(
      image.file, 'image_patch', utf8(image.name), image.exe.partition, utf8(image.exe.path), exe.bytes,
      utf8(doc.name), stamp);
    if (result !== 0) {
      sayRefusal(answer);
      return null;
    }
    let at = 0;
    const writes = answer.writes.map(([offset, size]) => {
      const bytes = data.subarray(at, at + size);
      at += size;
      return { offset, bytes };
    }).sort((a, b) => a.offset - b.offset);
    const parts = [];
    let done = 0;
    for (const { offset, bytes } of writes) {
      parts.push(image.file.slice(done, offset), bytes);
      done = offset + bytes.length;
    }
    parts.push(image.file.slice(done));
    return { writes, stamp, blob: new Blob(parts, { type: 'application/octet-stream' }) };
  }

  function download(name, data) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(data instanceof Blob ? data : new Blob([data], { type: 'application/octet-stream' }));
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  // Writes `data` over the file of `handle`, or (`writes`) only those bytes.
  async function writeBack(handle, data, writes) {
    const writable = await handle.createWritable({ keepExistingData: Boolean(writes) });
    if (writes) {
      for (const { offset, bytes } of writes) await writable.write({ type: 'write', position: offset, data: bytes });
    } else {
      await writable.write(data);
    }
    await writable.close();
  }

  // What a saved ROX.EXE's time is, and how it gets the configuration's.
  function noteExecutableTime(inImage) {
    const time = stampText(configStamp());
    if (inImage) {
      bilingual(saveNote, 'imageTime', time);
      return;
    }
    bilingual(saveNote, 'exeTime', `roxcust --stamp --time=${time}`, 'exeTimeEnd');
  }

  async function save(what, back) {
    try {
      if (what === 'cfg') {
        const bytes = configBytes();
        if (bytes === null) return;
        if (back) await writeBack(cfgHandle, bytes);
        else download(doc.name, bytes);
        say(false, back ? 'writtenBack' : 'saved', doc.name);
      } else if (what === 'exe') {
        const bytes = patchedExecutable();
        if (bytes === null) return;
        if (back) await writeBack(exe.handle, bytes);
        else download(exe.name, bytes);
        noteExecutableTime(false);
        say(false, back ? 'writtenBack' : 'saved', exe.name);
      } else {
        const patched = await patchedImage();
        if (patched === null) return;
        if (back) {
          await writeBack(image.handle, null, patched.writes);
          image.file = await image.handle.getFile();
        } else {
          download(image.name, patched.blob);
        }
        noteExecutableTime(true);
        say(false, back ? 'writtenBack' : 'saved', `${image.name} (${imageName(image.exe)})`);
      }
    } catch (error) {
      say(true, 'writeFailed', String(error));
    }
  }

  // The encoding chosen to save in: every line written in it, the line that
  // declares it first.
  function recode() {
    const toUtf8 = coding.value === 'utf8';
    if (toUtf8 === doc.utf8) return;
    if (doc.lines.some((line) => line.mark)) {
      coding.value = doc.utf8 ? 'utf8' : 'sjis';
      return say(true, 'recodeKept');
    }
    const texts = doc.lines.map((line) => line.text);
    const declaration = layout.declarations[toUtf8 ? 'utf8' : 'shiftJis'];
    if (texts.length > 0 && declaresCoding(texts[0])) texts[0] = declaration;
    else texts.unshift(declaration);
    doc.utf8 = toUtf8;
    doc.bom = toUtf8 ? 3 : 0;
    doc.lines = [];
    replaceLines(0, 0, texts);
    showPane();
    refresh();
    say(false, toUtf8 ? 'recodedUtf8' : 'recodedShiftJis');
  }

  function wire() {
    for (const [id, as] of [['open-exe', 'exe'], ['open-cfg', 'cfg'], ['open-image', 'image']]) {
      const input = document.getElementById(id);
      input.addEventListener('change', () => openFiles(Array.from(input.files, (file) => [file, null]), as));
    }
    // Where the browser offers handles to files, they can be written back.
    if (window.showOpenFilePicker) {
      document.getElementById('open-handles-box').hidden = false;
      document.getElementById('open-handles').addEventListener('click', async () => {
        let handles;
        try {
          handles = await window.showOpenFilePicker({ multiple: true });
        } catch (error) {
          return; // the user closed the picker
        }
        openFiles(await Promise.all(handles.map(async (handle) => [await handle.getFile(), handle])), 'dropped');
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
      // A handle is asked for while the drop lasts; a browser without one gives none.
      const items = Array.from(event.dataTransfer.items || []).filter((item) => item.kind === 'file');
      const files = items.map((item) => item.getAsFile());
      const handles = items.map((item) => item.getAsFileSystemHandle
        ? item.getAsFileSystemHandle().then((handle) => (handle && handle.kind === 'file' ? handle : null),
                                            () => null)
        : null);
      Promise.all(handles).then((given) =>
        openFiles(files.map((file, i) => [file, given[i]]).filter(([file]) => file), 'dropped'));
    });
    pane.addEventListener('input', paneEdited);
    pane.addEventListener('scroll', syncScroll);
    coding.addEventListener('change', recode);
    imageExe.addEventListener('change', () => serially(() => chooseInImage('exe')));
    imageCfg.addEventListener('change', () => serially(() => chooseInImage('cfg')));
    for (const [id, what, back] of [['save-cfg', 'cfg', false], ['write-cfg', 'cfg', true],
                                    ['save-exe', 'exe', false], ['write-exe', 'exe', true],
                                    ['save-image', 'image', false], ['write-image', 'image', true]]) {
      document.getElementById(id).addEventListener('click', () => serially(() => save(what, back)));
    }
  }

  function start() {
    const answer = core._rox_form_layout();
    const data = core._rox_output_data();
    layout = JSON.parse(utf8Decoder.decode(core.HEAPU8.subarray(data, data + core._rox_output_size())));
    if (answer !== 0) throw new Error('no layout');
    loadConfig('ROX.CFG', new Uint8Array(), null);
    buildForm();
    showPane();
    refresh();
    updateSaves();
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
