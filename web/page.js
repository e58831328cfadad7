// roxcust.html's own script, after emcc's loader in the same inline script.
// It decodes the WebAssembly module from the page's data block and hands it
// to the loader as wasmBinary (so nothing is fetched), then wires the file
// inputs, the drop target, the text pane and the save button to the C++
// side, which is reached only through the plain functions of
// web/page_module.h.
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
  };

  // platform::ConversionResult
  const kConversionOk = 0;

  const status = document.getElementById('status');
  const pane = document.getElementById('cfg-text');

  // Says `parts` (word keys and plain texts) in both languages.
  function say(trouble, ...parts) {
    const text = (language) =>
      parts.map((part) => (kWords[part] ? kWords[part][language] : part)).join('');
    const english = document.createElement('span');
    english.className = 'en';
    english.lang = 'en';
    english.textContent = text(1);
    status.replaceChildren(text(0) + ' ', english);
    status.classList.toggle('trouble', trouble);
  }

  function decodeBase64(text) {
    const binary = atob(text.trim());
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  // The C++ side: each call copies the bytes in, runs one function of
  // web/page_module.h on them and copies the output buffer out.
  let core = null;
  function call(name, bytes) {
    const buffer = core._rox_alloc(Math.max(bytes.length, 1));
    if (buffer === 0) return null;
    core.HEAPU8.set(bytes, buffer);
    const result = core['_rox_' + name](buffer, bytes.length);
    core._rox_free(buffer);
    const data = core._rox_output_data();
    const output = core.HEAPU8.slice(data, data + core._rox_output_size());
    return { result, output, stop: core._rox_stop_offset() };
  }

  // What was opened: the configuration file's encoding and line ends, so
  // that saving writes it back alike.
  const opened = { cfgName: 'ROX.CFG', utf8: false, byteOrderMark: false, lineEnd: '\r\n' };

  function openExecutable(file, bytes, found) {
    const answer = found || call('find_block', bytes);
    if (answer === null) return say(true, 'noMemory', file.name);
    if (answer.result < 0) return say(true, 'exeNoBlock', file.name);
    say(false, 'exeBlock', '0x' + answer.result.toString(16).toUpperCase() + ' (' + file.name + ')');
  }

  function openConfig(file, bytes) {
    const answer = call('config_text', bytes);
    if (answer === null) return say(true, 'noMemory', file.name);
    const text = new TextDecoder('utf-8').decode(answer.output);
    opened.utf8 = answer.result === 1;
    opened.byteOrderMark = opened.utf8 && bytes[0] === 0xef;
    opened.lineEnd = text.includes('\r\n') || !text.includes('\n') ? '\r\n' : '\n';
    pane.value = text;
    const notText = opened.utf8 ? 0 : (text.match(/\uFFFD/g) || []).length;
    const parts = [opened.utf8 ? 'cfgUtf8' : 'cfgShiftJis', file.name];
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
    const text = pane.value.replace(/\n/g, opened.lineEnd);
    let bytes;
    if (opened.utf8) {
      const utf8 = new TextEncoder().encode(text);
      bytes = opened.byteOrderMark ? new Blob([new Uint8Array([0xef, 0xbb, 0xbf]), utf8]) : utf8;
    } else {
      const utf8 = new TextEncoder().encode(text);
      const answer = call('utf8_to_shift_jis', utf8);
      if (answer === null) return say(true, 'noMemory', opened.cfgName);
      if (answer.result !== kConversionOk) {
        const before = new TextDecoder('utf-8').decode(utf8.subarray(0, answer.stop));
        const character = String.fromCodePoint(text.codePointAt(before.length));
        const line = before.split(opened.lineEnd).length;
        const code = 'U+' + character.codePointAt(0).toString(16).toUpperCase().padStart(4, '0');
        return say(true, 'noCharacter', character + ' ' + code + ',', 'line', String(line));
      }
      bytes = answer.output;
    }
    download(opened.cfgName, bytes);
    say(false, 'saved', opened.cfgName);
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
    document.getElementById('save-cfg').addEventListener('click', saveConfig);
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
      wire();
      say(false, 'ready');
      document.documentElement.dataset.state = 'ready';
      performance.mark('roxcust-ready');
    },
    (error) => say(true, 'noModule', String(error)),
  );
})();
