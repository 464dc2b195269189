// The settings store: one JSON object in the browser's local storage, read by name and written whole at each
// commit. The game links it as a library; so does tests/platform/web/store_cases.cpp, with a stand-in storage, which
// runs under node the store cases every backend runs. A save that could not be written is kept in the tab's session
// storage, and written at the next start while the store is still the one it was made over.
const TavrikStore = {
  key: 'tavrik-settings',
  storage: () => localStorage,
  unsavedKey: 'tavrik-unsaved',
  sessionStorage: () => sessionStorage,
  loaded: {},
  pending: null,
  started: false,
  standIn: null,  // a save kept from before this start that could not be written yet, {text, over}
  commitResult: {saved: 0, full: 1, refused: 2},  // StoreCommit in backend.h

  report: function(name, problem) {
    console.warn('tavrik: the stored value ' + name + ' ' + problem + '; it takes its default');
  },

  // The value of `name` when it is of the type `isValid` checks; reported and null otherwise.
  valueOf: function(name, isValid) {
    if (!Object.prototype.hasOwnProperty.call(TavrikStore.loaded, name)) {
      TavrikStore.report(name, 'is missing');
      return null;
    }
    const value = TavrikStore.loaded[name];
    if (!isValid(value)) {
      TavrikStore.report(name, 'is damaged (' + JSON.stringify(value) + ')');
      return null;
    }
    return value;
  },

  number: function(name) {
    return TavrikStore.valueOf(name, (value) => Number.isInteger(value) && value >= -2147483648 &&
                                                value <= 2147483647);
  },

  text: function(name) {
    return TavrikStore.valueOf(name, (value) => typeof value === 'string');
  },

  // The save kept in this tab when it could not be written, {text, over} (the stored text it was made over), or null.
  unsaved: function() {
    try {
      return JSON.parse(TavrikStore.sessionStorage().getItem(TavrikStore.unsavedKey)) || null;
    } catch (error) {
      return null;
    }
  },

  keepUnsaved: function(text, over) {
    try {
      TavrikStore.sessionStorage().setItem(TavrikStore.unsavedKey, JSON.stringify({text, over}));
    } catch (error) {
      console.error('tavrik: the unsaved settings cannot be kept for the next start either: ' + error);
    }
  },

  forgetUnsaved: function() {
    try {
      TavrikStore.sessionStorage().removeItem(TavrikStore.unsavedKey);
    } catch (error) {
      // nothing kept where nothing can be
    }
  },

  // At the start, a save this tab kept over the stored text is newer, and is written now. One made over another
  // text is older than a save another tab made since, and gives way to it.
  retryUnsaved: function(text) {
    const unsaved = TavrikStore.unsaved();
    if (unsaved === null) {
      return text;
    }
    if (unsaved.over !== text) {
      console.warn('tavrik: another tab has saved since a save of this one failed; that save gives way to it');
      TavrikStore.forgetUnsaved();
      return text;
    }
    if (TavrikStore.writeText(unsaved.text) === TavrikStore.commitResult.saved) {
      TavrikStore.forgetUnsaved();
    } else {
      TavrikStore.standIn = unsaved;
    }
    return unsaved.text;
  },

  // The stored text as the game knows it: while a save kept from before this start cannot be written, that save
  // stands in for the text it was made over, so that the game's runs since then are told apart from it.
  storedText: function() {
    const text = TavrikStore.storage().getItem(TavrikStore.key);
    if (!TavrikStore.started) {
      TavrikStore.started = true;
      return TavrikStore.retryUnsaved(text);
    }
    const standIn = TavrikStore.standIn;
    return standIn !== null && standIn.over === text ? standIn.text : text;
  },

  // Whether there are stored settings to read; damaged ones are reported and count as none.
  open: function() {
    let text = null;
    try {
      text = TavrikStore.storedText();
    } catch (error) {
      console.error('tavrik: the settings cannot be read: ' + error);
      return false;
    }
    if (text === null) {
      return false;
    }
    let values = null;
    try {
      values = JSON.parse(text);
    } catch (error) {
      values = null;
    }
    if (values === null || typeof values !== 'object' || Array.isArray(values)) {
      console.error('tavrik: the stored settings are damaged, every value takes its default: ' + text);
      return false;
    }
    TavrikStore.loaded = values;
    return true;
  },

  begin: function() {
    TavrikStore.pending = {};
  },

  write: function(name, value) {
    TavrikStore.pending[name] = value;
  },

  // One write of the whole text: the stored settings are either the old ones or the new ones. A commitResult.
  writeText: function(text) {
    try {
      TavrikStore.storage().setItem(TavrikStore.key, text);
      return TavrikStore.commitResult.saved;
    } catch (error) {
      console.error('tavrik: the settings cannot be saved: ' + error);
      const full = error && (error.name === 'QuotaExceededError' || error.name === 'NS_ERROR_DOM_QUOTA_REACHED');
      return full ? TavrikStore.commitResult.full : TavrikStore.commitResult.refused;
    }
  },

  // Storage that is full, denied or missing fails the save, which the game reports with its reason; the save is kept
  // in the tab for the next start, where the browser keeps session storage.
  commit: function() {
    const values = TavrikStore.pending;
    TavrikStore.pending = null;
    if (values === null) {
      return TavrikStore.commitResult.refused;
    }
    const text = JSON.stringify(values);
    const result = TavrikStore.writeText(text);
    if (result === TavrikStore.commitResult.saved) {
      TavrikStore.forgetUnsaved();
      TavrikStore.standIn = null;
      return result;
    }
    let over = null;
    try {
      over = TavrikStore.storage().getItem(TavrikStore.key);
    } catch (error) {
      // a storage that cannot be read is the same at the next start
    }
    TavrikStore.keepUnsaved(text, over);
    return result;
  },
};

if (typeof mergeInto === 'undefined') {
  module.exports = TavrikStore;
} else {
  mergeInto(LibraryManager.library, {
    $TavrikStore: TavrikStore,

    tavrik_store_open__deps: ['$TavrikStore'],
    tavrik_store_open: function() {
      return TavrikStore.open() ? 1 : 0;
    },

    tavrik_store_read_number__deps: ['$TavrikStore', '$TavrikBridge'],
    tavrik_store_read_number: function(name, number) {
      const value = TavrikStore.number(TavrikBridge.text(name));
      if (value === null) {
        return 0;
      }
      TavrikBridge.setInt32(number, value);
      return 1;
    },

    tavrik_store_text_bytes__deps: ['$TavrikStore', '$TavrikBridge'],
    tavrik_store_text_bytes: function(name) {
      const value = TavrikStore.text(TavrikBridge.text(name));
      return value === null ? -1 : TavrikBridge.textBytes(value);
    },

    tavrik_store_copy_text__deps: ['$TavrikStore', '$TavrikBridge'],
    tavrik_store_copy_text: function(name, pointer, size) {
      TavrikBridge.copyText(String(TavrikStore.loaded[TavrikBridge.text(name)]), pointer, size);
    },

    tavrik_store_begin__deps: ['$TavrikStore'],
    tavrik_store_begin: function() {
      TavrikStore.begin();
    },

    tavrik_store_write_number__deps: ['$TavrikStore', '$TavrikBridge'],
    tavrik_store_write_number: function(name, number) {
      TavrikStore.write(TavrikBridge.text(name), number);
    },

    tavrik_store_write_text__deps: ['$TavrikStore', '$TavrikBridge'],
    tavrik_store_write_text: function(name, text) {
      TavrikStore.write(TavrikBridge.text(name), TavrikBridge.text(text));
    },

    tavrik_store_commit__deps: ['$TavrikStore'],
    tavrik_store_commit: function() {
      return TavrikStore.commit();
    },
  });
}
