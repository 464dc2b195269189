// The settings store: one JSON object in the browser's local storage, read by name and written whole at each
// commit. The game links it as a library; so does tests/platform/web/store_cases.cpp, with a stand-in storage, which
// runs under node the store cases every backend runs.
const TavrikStore = {
  key: 'tavrik-settings',
  storage: () => localStorage,
  loaded: {},
  pending: null,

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

  // Whether there are stored settings to read; damaged ones are reported and count as none.
  open: function() {
    let text = null;
    try {
      text = TavrikStore.storage().getItem(TavrikStore.key);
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

  // One write of the whole object: the stored settings are either the old ones or the new ones. Storage that is
  // full, denied or missing fails the save, which the game reports as on the desktop.
  commit: function() {
    const values = TavrikStore.pending;
    TavrikStore.pending = null;
    if (values === null) {
      return false;
    }
    try {
      TavrikStore.storage().setItem(TavrikStore.key, JSON.stringify(values));
      return true;
    } catch (error) {
      console.error('tavrik: the settings cannot be saved: ' + error);
      return false;
    }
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
      return TavrikStore.commit() ? 1 : 0;
    },
  });
}
