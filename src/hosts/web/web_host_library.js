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

  // The folder that the browser keeps, and the names in it that came from its storage (the
  // others, a lock file or a new table before its rename, are the program's own).
  $bloxenKept: { folder: '', stored: {} },

  // The name of the file at `path` where it is in the kept folder, else null.
  $bloxenKeptName__deps: ['$bloxenKept', '$FS', '$PATH'],
  $bloxenKeptName: function(path) {
    if (typeof path !== 'string') return null;
    var full = PATH.normalize(path[0] === '/' ? path : FS.cwd() + '/' + path);
    return PATH.dirname(full) === bloxenKept.folder ? PATH.basename(full) : null;
  },

  // Makes the kept file at `path` what the browser stores now, since another page of this site
  // may have stored a new table since; a file no longer stored (its site data cleared) is gone,
  // as a missing file.
  $bloxenAsStored__deps: ['$bloxenKept', '$bloxenKeptName', '$FS'],
  $bloxenAsStored: function(path) {
    var name = bloxenKeptName(path);
    if (name === null) return;
    var bytes = bloxenStorage.read(name);
    if (bytes) {
      FS.writeFile(bloxenKept.folder + '/' + name, bytes);
      bloxenKept.stored[name] = true;
    } else if (bloxenKept.stored[name]) {
      FS.unlink(bloxenKept.folder + '/' + name);
      delete bloxenKept.stored[name];
    }
  },

  // The folder's files are the browser's: each as stored at the moment the game looks at it or
  // opens it to read it (it opens its table for reading and writing). A file renamed into the
  // folder, as a save puts the whole new table in place, is stored whole before the rename
  // happens, so that a refusal leaves both the stored file and the folder as they were and fails
  // the rename. (The game never deletes its table, so a file deleted stays stored.)
  bloxen_page_keep_folder__deps: ['$FS', '$PATH', '$bloxenKept', '$bloxenKeptName', '$bloxenAsStored'],
  bloxen_page_keep_folder: function(pathPointer) {
    bloxenKept.folder = PATH.normalize(UTF8ToString(pathPointer));
    FS.mkdirTree(bloxenKept.folder);
    bloxenStorage.files().forEach(function(file) {
      FS.writeFile(bloxenKept.folder + '/' + file.name, file.bytes);
      bloxenKept.stored[file.name] = true;
    });

    var stat = FS.stat;
    FS.stat = function(path, dontFollow) {
      bloxenAsStored(path);
      return stat(path, dontFollow);
    };
    var open = FS.open;
    FS.open = function(path, flags, mode, fdStart, fdEnd) {
      if (typeof flags === 'number' &&
          (flags & {{{ cDefine('O_ACCMODE') }}}) !== {{{ cDefine('O_WRONLY') }}})
        bloxenAsStored(path);
      return open(path, flags, mode, fdStart, fdEnd);
    };
    var rename = FS.rename;
    FS.rename = function(from, to) {
      var name = bloxenKeptName(to);
      if (name !== null) {
        var fault = bloxenStorage.store(name, FS.readFile(from));
        if (fault === 'full') throw new FS.ErrnoError({{{ cDefine('ENOSPC') }}});
        if (fault) throw new FS.ErrnoError({{{ cDefine('EROFS') }}});
      }
      rename(from, to);
      if (name !== null) bloxenKept.stored[name] = true;
    };
  },
});
