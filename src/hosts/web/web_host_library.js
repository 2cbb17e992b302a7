// The web host's calls into its page, linked into bloxen.js: the clock, the wait (through
// Asyncify, so that the page runs on while the program waits), the page's events, the canvas,
// the speaker, and the folder of files that the browser keeps.
mergeInto(LibraryManager.library, {
  bloxen_page_now_ms: function() {
    return bloxenPage.now();
  },

  bloxen_page_sleep_ms: function(ms) {
    return Asyncify.handleSleep(function(wakeUp) {
      bloxenPage.sleep(ms, function() { wakeUp(0); });
    });
  },

  bloxen_page_take_event: function(code, codeSize, typed) {
    var event = bloxenPage.takeEvent();
    if (!event) return 0;
    stringToUTF8(event.code || '', code, codeSize);
    HEAPU32[typed >> 2] = event.typed || 0;
    return event.kind;
  },

  bloxen_page_closing: function() {
    return bloxenPage.closing();
  },

  bloxen_page_draw: function(rgba, width, top, rows) {
    bloxenPage.draw(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * rows * 4), width, top, rows);
  },

  bloxen_page_tone: function(atMs, hertz) {
    bloxenSpeaker.tone(atMs, hertz);
  },

  bloxen_page_finished: function(status) {
    bloxenPage.finished(status);
  },

  // The folder's files are filled from the browser's storage. A file renamed into the folder,
  // as a save puts the whole new table in place, is stored whole before the rename happens, so
  // that a refusal leaves both the stored file and the folder as they were and fails the rename.
  // (The game never deletes its table, so a file deleted stays stored.)
  bloxen_page_keep_folder__deps: ['$FS', '$PATH'],
  bloxen_page_keep_folder: function(pathPointer) {
    var folder = PATH.normalize(UTF8ToString(pathPointer));
    FS.mkdirTree(folder);
    bloxenStorage.files().forEach(function(file) {
      FS.writeFile(folder + '/' + file.name, file.bytes);
    });

    var rename = FS.rename;
    FS.rename = function(from, to) {
      var full = PATH.normalize(to[0] === '/' ? to : FS.cwd() + '/' + to);
      if (PATH.dirname(full) === folder) {
        var fault = bloxenStorage.store(PATH.basename(full), FS.readFile(from));
        if (fault === 'full') throw new FS.ErrnoError({{{ cDefine('ENOSPC') }}});
        if (fault) throw new FS.ErrnoError({{{ cDefine('EROFS') }}});
      }
      rename(from, to);
    };
  },
});
