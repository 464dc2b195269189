// The local storage store.js reads, as an object of the test's own.
mergeInto(LibraryManager.library, {
  // One item per key, as local storage keeps them; a failing storage refuses every write, as a full one does.
  $StandInStorage__deps: ['$TavrikStore'],
  $StandInStorage__postset: 'TavrikStore.storage = () => StandInStorage;',
  $StandInStorage: {
    items: {},
    failing: false,
    seeded: null,
    getItem: (key) => (Object.prototype.hasOwnProperty.call(StandInStorage.items, key) ? StandInStorage.items[key] :
                                                                                   null),
    setItem: (key, value) => {
      if (StandInStorage.failing) {
        throw new Error('the quota is exceeded');
      }
      StandInStorage.items[key] = String(value);
    },
  },

  store_stand_in_remove__deps: ['$StandInStorage'],
  store_stand_in_remove: function() {
    StandInStorage.items = {};
  },

  store_stand_in_begin__deps: ['$StandInStorage'],
  store_stand_in_begin: function() {
    StandInStorage.seeded = {};
  },

  store_stand_in_number__deps: ['$StandInStorage'],
  store_stand_in_number: function(name, number) {
    StandInStorage.seeded[UTF8ToString(name)] = number;
  },

  store_stand_in_text__deps: ['$StandInStorage'],
  store_stand_in_text: function(name, utf8) {
    StandInStorage.seeded[UTF8ToString(name)] = UTF8ToString(utf8);
  },

  store_stand_in_end__deps: ['$StandInStorage', '$TavrikStore'],
  store_stand_in_end: function() {
    StandInStorage.items[TavrikStore.key] = JSON.stringify(StandInStorage.seeded);
  },

  // Text that is no JSON, as a write cut short would leave.
  store_stand_in_damage__deps: ['$StandInStorage', '$TavrikStore'],
  store_stand_in_damage: function() {
    StandInStorage.items[TavrikStore.key] = '{"Speed": 4';
  },

  store_stand_in_fail__deps: ['$StandInStorage'],
  store_stand_in_fail: function(fail) {
    StandInStorage.failing = fail !== 0;
  },
});
