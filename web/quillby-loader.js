// The page's side of the web build: the emscripten Module (the canvas, the loading bar, the
// game's options from the page address, the data folder on browser storage), set up before
// quillby.js runs.
(function () {
  'use strict';
  var loading = document.getElementById('loading');
  var loadingText = loading.querySelector('.text');
  var loadingFill = loading.querySelector('.fill');

  // The page address's query as the game's command-line options:
  //   ?dev=1&seed=7&script=/scripts/x.txt&scene=GameScene&no-tutorial=1&date=2024-12-24&timing=1
  var FLAGS = {dev: '--dev', 'no-tutorial': '--no-tutorial', timing: '--timing'};
  var VALUES = {seed: '--seed', scene: '--scene', date: '--date', frames: '--frames'};
  var query = new URLSearchParams(window.location.search);
  var args = ['--data-dir', '/data'];
  var scriptUrl = null;
  query.forEach(function (value, key) {
    if (FLAGS[key]) {
      if (value !== '0' && value !== 'false') args.push(FLAGS[key]);
    } else if (key === 'script') {
      // Only a script of this site: its path is also its place in the page's file system.
      var url = new URL(value, window.location.href);
      if (url.origin !== window.location.origin) {
        console.error('PAGE: a script from another site is not run: "' + value + '"');
        return;
      }
      scriptUrl = url.pathname;
      args.push('--script', scriptUrl);
    } else if (VALUES[key]) {
      args.push(VALUES[key], value);
    } else {
      console.warn('PAGE: unknown option "' + key + '" in the address; ignored');
    }
  });

  function showProgress(fraction, text) {
    loadingFill.style.width = Math.round(Math.max(0, Math.min(1, fraction)) * 100) + '%';
    if (text) loadingText.textContent = text;
  }

  function fail(text) {
    loading.classList.add('failed');
    loading.style.display = '';
    loadingText.textContent = text;
    console.error('PAGE: ' + text);
  }

  var totalDependencies = 0;
  var Module = window.Module = {
    canvas: document.getElementById('canvas'),
    arguments: args,
    print: function (text) { console.log(text); },
    // The game's log goes to stderr: its error lines as console errors, the rest as plain lines.
    printErr: function (text) { if (/^ERROR\b/.test(text)) console.error(text); else console.log(text); },
    // Emscripten reports the download as "Downloading data... (loaded/total)".
    setStatus: function (text) {
      if (!text) return;
      var m = text.match(/\((\d+(?:\.\d+)?)\/(\d+)\)/);
      if (m) showProgress(parseInt(m[1], 10) / parseInt(m[2], 10), 'Loading…');
    },
    monitorRunDependencies: function (left) {
      totalDependencies = Math.max(totalDependencies, left);
      if (left === 0) {
        showProgress(1);
        loading.style.display = 'none';
        Module.quillbyReadyTime = performance.now();
      }
    },
    preRun: [function () {
      // The data folder lives on browser storage; it is read back before main runs, and the
      // game copies it out after each save.
      var FS = Module.FS;
      FS.mkdir('/data');
      FS.mount(FS.filesystems.IDBFS, {}, '/data');
      Module.addRunDependency('quillby-data');
      FS.syncfs(true, function (error) {
        if (error) console.error('DATA: the data folder cannot be read from browser storage: ' + error);
        Module.removeRunDependency('quillby-data');
      });
      // A script named in the address is fetched to the same path in the page's file system.
      if (scriptUrl) {
        Module.addRunDependency('quillby-script');
        fetch(scriptUrl).then(function (reply) {
          if (!reply.ok) throw new Error('HTTP ' + reply.status);
          return reply.text();
        }).then(function (text) {
          var folder = scriptUrl.substring(0, scriptUrl.lastIndexOf('/'));
          if (folder) FS.mkdirTree(folder);
          FS.writeFile(scriptUrl, text);
          Module.removeRunDependency('quillby-script');
        }).catch(function (error) {
          console.error('PAGE: the script "' + scriptUrl + '" cannot be fetched: ' + error);
          Module.removeRunDependency('quillby-script');
        });
      }
    }],
    onAbort: function (what) { fail('The game stopped: ' + what); },
    // Developer mode: one script command between frames; answers {ok, error, lines}.
    quillbyCommand: function (line) {
      if (!Module.calledRun) return {ok: false, error: 'the game has not started yet', lines: []};
      return JSON.parse(Module.ccall('quillby_web_command', 'string', ['string'], [line]));
    },
  };
  window.addEventListener('error', function (e) {
    if (e && e.filename && /quillby\.js$/.test(e.filename)) fail('The game cannot start here: ' + e.message);
  });
})();
