// Skin files: the default skin the page's loader fetched and the kept ones read from IndexedDB at start-up, a file
// dropped on the page or picked in the settings dialog's chooser, and a skin kept in the browser for the next visit.
mergeInto(LibraryManager.library, {
  $TavrikFiles__deps: ['$FS', '$TavrikBridge', '$TavrikConstants', '$TavrikEvents', '$TavrikMain', '$TavrikDialogs',
                       '$TavrikDesktop'],
  $TavrikFiles: {
    database: 'tavrik',
    skinStore: 'skins',
    chosenSkin: null,   // {name, bytes} of the file chosen or dropped last
    droppedSkin: null,  // {name, bytes} of a file dropped while no dialog was open, for the settings dialog it opens

    listen: function() {
      window.addEventListener('dragover', (event) => event.preventDefault());
      window.addEventListener('drop', TavrikFiles.onDrop);
    },

    // A skin file dropped on the page is taken as if chosen in the settings dialog: in the open one, or, while no
    // dialog is open, in the one the drop opens as the Settings button would.
    onDrop: function(event) {
      event.preventDefault();
      const file = event.dataTransfer && event.dataTransfer.files[0];
      if (file) {
        TavrikFiles.readSkinFile(file, TavrikFiles.takeDroppedSkin);
      }
    },

    takeDroppedSkin: function(skin) {
      const files = TavrikFiles;
      const open = TavrikDialogs.innermost();
      if (open && open.chooser) {
        files.chooseSkin(open, skin);
      } else if (TavrikMain.ended) {
        TavrikDesktop.showNotice('Вы вышли из игры: файл оболочки не принят.');
      } else if (open) {
        TavrikDesktop.showNotice('Файл оболочки не принят: сначала закройте открытое окно.');
      } else {
        // A second drop before the dialog opens replaces the first; one dialog opens.
        if (!files.droppedSkin) {
          TavrikEvents.queue(TavrikConstants.event.skinDropped);
        }
        files.droppedSkin = skin;
      }
    },

    readSkinFile: function(file, take) {
      file.arrayBuffer().then((buffer) => take({name: file.name, bytes: new Uint8Array(buffer)}), (error) => {
        console.error('tavrik: ' + file.name + ': cannot be read: ' + error);
        TavrikDesktop.showNotice('Файл ' + file.name + ' не удаётся прочитать.');
      });
    },

    chooseSkin: function(dialog, skin) {
      TavrikFiles.chosenSkin = skin;
      TavrikDialogs.sendCommand(dialog, TavrikConstants.control.skinFileChosen);
    },

    // The settings dialog a drop asked for shows the dropped file before anything the player does in it.
    showDroppedSkin: function(dialog) {
      if (dialog.chooser && TavrikFiles.droppedSkin) {
        TavrikFiles.chooseSkin(dialog, TavrikFiles.droppedSkin);
        TavrikFiles.droppedSkin = null;
      }
    },

    // The skin field's button that opens the browser's file chooser.
    addSkinChooser: function(dialog, rectangle) {
      const label = document.createElement('label');
      label.className = 'control file-button';
      label.textContent = 'Обзор…';
      const input = document.createElement('input');
      input.type = 'file';
      input.accept = '.dll';
      input.dataset.role = 'skin-file';
      input.addEventListener('change', () => {
        if (input.files.length > 0) {
          TavrikFiles.readSkinFile(input.files[0], (skin) => TavrikFiles.chooseSkin(dialog, skin));
        }
        input.value = '';
      });
      label.append(input);
      TavrikDialogs.place(label, rectangle.x, rectangle.y, rectangle.width, rectangle.height);
      dialog.body.append(label);
      dialog.chooser = input;
    },

    // The settings dialog opened for a refused skin offers the skins the game has: one chosen goes into the skin
    // field, as if typed, for OK to load.
    addSkinChoice: function(dialog, choice) {
      const label = document.createElement('label');
      label.className = 'control label';
      label.textContent = 'Оболочки в браузере:';
      TavrikDialogs.place(label, choice.label.x, choice.label.y, choice.label.width, choice.label.height);
      const list = document.createElement('select');
      list.className = 'control skin-choice';
      list.dataset.role = 'skin-choice';
      const prompt = new Option('Выберите оболочку', '', true, true);
      prompt.disabled = true;
      list.append(prompt);
      for (const skin of choice.skins) {
        list.append(new Option(skin.isDefault ? skin.name + ' (стандартная)' : skin.name, skin.name));
      }
      label.htmlFor = list.id = 'skin-choice-' + TavrikDialogs.all.indexOf(dialog);
      list.addEventListener('change', () => {
        dialog.controls.get(choice.field).value = list.value;
      });
      TavrikDialogs.place(list, choice.list.x, choice.list.y, choice.list.width, choice.list.height);
      dialog.body.append(label, list);
    },

    openDatabase: function() {
      return new Promise((resolve, reject) => {
        const request = indexedDB.open(TavrikFiles.database, 1);
        request.onupgradeneeded = () => request.result.createObjectStore(TavrikFiles.skinStore);
        request.onsuccess = () => resolve(request.result);
        request.onerror = () => reject(request.error);
      });
    },

    // Every kept skin as [name, bytes].
    readKeptSkins: function() {
      const files = TavrikFiles;
      return files.openDatabase().then((database) => new Promise((resolve, reject) => {
        const store = database.transaction(files.skinStore, 'readonly').objectStore(files.skinStore);
        const keys = store.getAllKeys();
        const values = store.getAll();
        values.onsuccess = () => {
          database.close();
          resolve(keys.result.map((key, i) => [key, values.result[i]]));
        };
        values.onerror = () => reject(values.error);
      }));
    },
  },

  tavrik_page_load_files__deps: ['$TavrikFiles'],
  tavrik_page_load_files: function(gameFolder, skinFolder) {
    const files = TavrikFiles;
    const gamePath = TavrikBridge.text(gameFolder);
    const skinPath = TavrikBridge.text(skinFolder);
    TavrikBridge.maySuspend(() => undefined, () => {
      FS.mkdirTree(gamePath);
      FS.mkdirTree(skinPath);
      // Fetched by the page's loader beside the game's code (loading.js).
      const defaultSkin = Module['defaultSkin'].then(
          (bytes) => FS.writeFile(gamePath + 'skin.dll', new Uint8Array(bytes)),
          (error) => console.error('tavrik: the default skin cannot be fetched: ' + error));
      const keptSkins = files.readKeptSkins().then(
          (skins) => skins.forEach(([name, bytes]) => FS.writeFile(skinPath + name, new Uint8Array(bytes))),
          (error) => console.warn('tavrik: no skins kept in this browser are available: ' + error));
      Promise.all([defaultSkin, keptSkins]).then(() => TavrikBridge.resumeNow(0));
    });
  },

  tavrik_chosen_skin_name_bytes__deps: ['$TavrikFiles'],
  tavrik_chosen_skin_name_bytes: function() {
    return TavrikFiles.chosenSkin ? TavrikBridge.textBytes(TavrikFiles.chosenSkin.name) : 0;
  },

  tavrik_chosen_skin_copy_name__deps: ['$TavrikFiles'],
  tavrik_chosen_skin_copy_name: function(pointer, size) {
    TavrikBridge.copyText(TavrikFiles.chosenSkin ? TavrikFiles.chosenSkin.name : '', pointer, size);
  },

  tavrik_chosen_skin_size__deps: ['$TavrikFiles'],
  tavrik_chosen_skin_size: function() {
    return TavrikFiles.chosenSkin ? TavrikFiles.chosenSkin.bytes.length : 0;
  },

  tavrik_chosen_skin_copy__deps: ['$TavrikFiles'],
  tavrik_chosen_skin_copy: function(pointer, size) {
    if (TavrikFiles.chosenSkin) {
      TavrikBridge.copyBytes(TavrikFiles.chosenSkin.bytes, pointer, size);
    }
  },

  tavrik_page_keep_skin__deps: ['$TavrikFiles'],
  tavrik_page_keep_skin: function(name, pointer, size) {
    const files = TavrikFiles;
    const key = TavrikBridge.text(name);
    const bytes = TavrikBridge.bytes(pointer, size).buffer;
    files.openDatabase().then((database) => {
      const transaction = database.transaction(files.skinStore, 'readwrite');
      transaction.objectStore(files.skinStore).put(bytes, key);
      transaction.oncomplete = () => database.close();
      transaction.onerror = () => console.error('tavrik: ' + key + ': cannot be kept: ' + transaction.error);
    }, (error) => console.error('tavrik: ' + key + ': cannot be kept in this browser: ' + error));
  },
});
