// The files the browser keeps for the game (the high-score table), in the page's local storage:
// each file whole under a key of its own, so that a file is stored entirely or not at all.
'use strict';

const bloxenStorage = (() => {
  const prefix = 'bloxen/';

  // Throws where the browser refuses the page its storage (site data blocked, say).
  const area = () => window.localStorage;

  const encode = (bytes) => {
    let text = '';
    for (const byte of bytes) text += String.fromCharCode(byte);
    return btoa(text);
  };
  const decode = (text) => Uint8Array.from(atob(text), (c) => c.charCodeAt(0));

  return {
    // True where the browser refuses the page its storage.
    refused() {
      try {
        area();
        return false;
      } catch (e) {
        return true;
      }
    },

    // Every file stored, as {name, bytes}; none where the storage is refused. A value that is not
    // one of ours (not base64) is left out.
    files() {
      const found = [];
      try {
        const storage = area();
        for (let i = 0; i < storage.length; ++i) {
          const key = storage.key(i);
          if (!key.startsWith(prefix)) continue;
          try {
            found.push({ name: key.slice(prefix.length), bytes: decode(storage.getItem(key)) });
          } catch (e) {}
        }
      } catch (e) {}
      return found;
    },

    // The bytes stored under `name` now, or null (none, not one of ours, or the storage refused).
    read(name) {
      try {
        const text = area().getItem(prefix + name);
        return text === null ? null : decode(text);
      } catch (e) {
        return null;
      }
    },

    // Stores the file whole; null when it is stored, 'full' when the storage has no room for it,
    // 'refused' when the browser refuses the page its storage.
    store(name, bytes) {
      try {
        area().setItem(prefix + name, encode(bytes));
        return null;
      } catch (e) {
        return e && (e.name === 'QuotaExceededError' || e.code === 22) ? 'full' : 'refused';
      }
    },
  };
})();
