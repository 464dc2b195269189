// The page's side of the web backend (linked with --js-library): the canvas, the input events, the waits between
// frames, the HTML dialogs, the settings in local storage and the skins in IndexedDB. The C++ side calls the
// tavrik_* functions below with numbers and UTF-8 texts; the waits and dialogs suspend it through Asyncify.
mergeInto(LibraryManager.library, {
  $TavrikPage__deps: ['$Asyncify', '$FS'],
  $TavrikPage: {
    // The codes of platform/web/backend.h's PageEvent.
    event: {focusIn: 1, focusOut: 2, enter: 3, f2: 4, escape: 5, pointerMove: 6, pointerDown: 7, skinDropped: 8},
    idOk: 1,
    idCancel: 2,
    skinFileChosen: -2,
    storeKey: 'tavrik-settings',
    database: 'tavrik',
    skinStore: 'skins',

    events: [],        // pending [code, x, y], oldest first
    wakeUp: null,      // continues the suspended game with a value; null while it runs
    finish: null,      // what to undo just before the game continues
    scheduled: false,  // a continuation is posted already
    scheduledValue: 0,
    timer: 0,
    quit: false,       // the page is being left: every wait returns at once, dialogs close as cancelled
    ended: false,
    keys: {left: false, right: false},
    padStartHeld: false,
    dialogs: [],       // every dialog opened, by number; the open ones are also on `modals`
    modals: [],        // open dialogs, innermost last
    chosenSkin: null,  // {name, bytes} of the file chosen or dropped last
    droppedSkin: null, // {name, bytes} of a file dropped while no dialog was open, for the settings dialog it opens
    noticeTimer: 0,
    noticeMs: 5000,
    canvas: null,
    context: null,
    channel: null,

    pageHasFocus: function() {
      return document.hasFocus() && document.visibilityState === 'visible';
    },
    focused: false,  // as the page's last focus event left it

    // An import that may suspend the game. Asyncify calls it a second time when the game continues, and then it
    // must only hand back the value: `immediate` (a value to return at once, or undefined) and `start` (what will
    // continue the game) run on the first call alone, `finish` just before the game continues.
    maySuspend: function(immediate, start, finish) {
      const page = TavrikPage;
      if (Asyncify.state === Asyncify.State.Normal) {
        const value = immediate();
        if (value !== undefined) {
          return value;
        }
      }
      return Asyncify.handleSleep((wakeUp) => {
        page.wakeUp = wakeUp;
        page.finish = finish || null;
        start();
      });
    },

    // A message, not a timer, continues the game: a timer set from within a timer's callback is clamped to 4 ms
    // after a few levels, and the game sets its next one from where it was continued. Once posted, later events
    // wait in their queues.
    resumeSoon: function(value) {
      const page = TavrikPage;
      if (!page.wakeUp || page.scheduled) {
        return;
      }
      if (!page.channel) {
        page.channel = new MessageChannel();
        page.channel.port1.onmessage = () => {
          if (page.scheduled) {
            page.resumeNow(page.scheduledValue);
          }
        };
      }
      page.scheduled = true;
      page.scheduledValue = value;
      page.channel.port2.postMessage(null);
    },

    resumeNow: function(value) {
      const page = TavrikPage;
      const wakeUp = page.wakeUp;
      if (!wakeUp) {
        return;
      }
      page.wakeUp = null;
      page.scheduled = false;
      clearTimeout(page.timer);
      if (page.finish) {
        const finish = page.finish;
        page.finish = null;
        finish();
      }
      wakeUp(value);
    },

    queueEvent: function(code, x, y) {
      if (TavrikPage.ended) {
        return;
      }
      TavrikPage.events.push([code, x || 0, y || 0]);
      if (TavrikPage.modals.length === 0) {
        TavrikPage.resumeSoon(0);
      }
    },

    // The event itself says what changed (a page may be told of a blur while the document still reports the focus);
    // the page has the game's focus while it is visible and focused.
    noteFocus: function(event) {
      const page = TavrikPage;
      const gained = event.type === 'focus' ? document.visibilityState === 'visible'
                                            : event.type === 'visibilitychange' && page.pageHasFocus();
      page.focused = gained;
      page.queueEvent(gained ? page.event.focusIn : page.event.focusOut);
    },

    onKey: function(event, pressed) {
      if (TavrikPage.modals.length > 0 || TavrikPage.ended) {
        return;
      }
      const page = TavrikPage;
      if (event.key === 'ArrowLeft' || event.key === 'ArrowRight') {
        page.keys[event.key === 'ArrowLeft' ? 'left' : 'right'] = pressed;
        event.preventDefault();
        return;
      }
      const codes = {Enter: page.event.enter, F2: page.event.f2, Escape: page.event.escape};
      if (pressed && event.key in codes) {
        event.preventDefault();
        page.queueEvent(codes[event.key]);
      }
    },

    // The pointer in the frame's pixels, whatever the canvas's scale on the page.
    pointerEvent: function(code, event) {
      const canvas = TavrikPage.canvas;
      const box = canvas.getBoundingClientRect();
      const x = Math.floor((event.clientX - box.left) * canvas.width / box.width);
      const y = Math.floor((event.clientY - box.top) * canvas.height / box.height);
      TavrikPage.queueEvent(code, x, y);
    },

    // The whole factor of device pixels per frame pixel that fits the window; the canvas's own pixels stay the
    // frame's, so every frame pixel is a sharp block.
    fitCanvas: function() {
      const canvas = TavrikPage.canvas;
      const ratio = window.devicePixelRatio || 1;
      const factor = Math.max(1, Math.floor(Math.min(window.innerWidth * ratio / canvas.width,
                                                     window.innerHeight * ratio / canvas.height)));
      canvas.style.width = (canvas.width * factor / ratio) + 'px';
      canvas.style.height = (canvas.height * factor / ratio) + 'px';
    },

    watchPixelRatio: function() {
      const query = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
      query.addEventListener('change', () => {
        TavrikPage.fitCanvas();
        TavrikPage.watchPixelRatio();
      }, {once: true});
    },

    // Leaving the page ends the session as a desktop's logout does: the game is continued at once, inside this
    // event, and goes through its saving exit before the page goes away.
    onPageHide: function() {
      if (TavrikPage.ended) {
        return;
      }
      const page = TavrikPage;
      page.quit = true;
      page.resumeNow(page.scheduled ? page.scheduledValue : page.idCancel);
    },

    // A skin file dropped on the page is taken as if chosen in the settings dialog: in the open one, or, while no
    // dialog is open, in the one the drop opens as the Settings button would.
    onDrop: function(event) {
      event.preventDefault();
      const file = event.dataTransfer && event.dataTransfer.files[0];
      if (file) {
        TavrikPage.readSkinFile(file, TavrikPage.takeDroppedSkin);
      }
    },

    takeDroppedSkin: function(skin) {
      const page = TavrikPage;
      const open = page.modals[page.modals.length - 1];
      if (open && open.chooser) {
        page.chooseSkin(open, skin);
      } else if (page.ended) {
        page.showNotice('Вы вышли из игры: файл оболочки не принят.');
      } else if (open) {
        page.showNotice('Файл оболочки не принят: сначала закройте открытое окно.');
      } else {
        // A second drop before the dialog opens replaces the first; one dialog opens.
        if (!page.droppedSkin) {
          page.queueEvent(page.event.skinDropped);
        }
        page.droppedSkin = skin;
      }
    },

    readSkinFile: function(file, take) {
      file.arrayBuffer().then((buffer) => take({name: file.name, bytes: new Uint8Array(buffer)}), (error) => {
        console.error('tavrik: ' + file.name + ': cannot be read: ' + error);
        TavrikPage.showNotice('Файл ' + file.name + ' не удаётся прочитать.');
      });
    },

    chooseSkin: function(dialog, skin) {
      TavrikPage.chosenSkin = skin;
      TavrikPage.sendCommand(dialog, TavrikPage.skinFileChosen);
    },

    // A short line above everything on the page, dialogs too, that goes away by itself.
    showNotice: function(text) {
      const page = TavrikPage;
      const notice = document.getElementById('notice');
      console.warn('tavrik: ' + text);
      if (!notice) {
        return;
      }
      notice.textContent = text;
      // Shown again, so that it comes above a dialog opened since.
      if (notice.matches(':popover-open')) {
        notice.hidePopover();
      }
      notice.showPopover();
      clearTimeout(page.noticeTimer);
      page.noticeTimer = setTimeout(() => notice.hidePopover(), page.noticeMs);
    },

    // ---- The frame log ----

    // With "?frame-log" the page keeps the frames' times (µs on its own clock, which starts with the navigation) for
    // a reader such as the browser tests, which asks for them through window.tavrikFrameLog. Only the last
    // frameTimes.length are kept, in a ring, so that a log read seldom or never takes no more memory the longer the
    // game runs: at a frame delay of 0 some 130,000 frames come a second.
    frameTimes: null,
    framesLogged: 0,

    keepFrameTime: function(microseconds) {
      const page = TavrikPage;
      if (!page.frameTimes) {
        page.frameTimes = new Float64Array(1 << 18);
        window.tavrikFrameLog = {read: page.readFrameTimes};
      }
      page.frameTimes[page.framesLogged % page.frameTimes.length] = microseconds;
      page.framesLogged++;
    },

    // The times of the frames from number `from` on that the ring still holds, and how many of those it no longer
    // holds (`dropped`), which came before them.
    readFrameTimes: function(from) {
      const page = TavrikPage;
      const first = Math.max(from, page.framesLogged - page.frameTimes.length);
      const times = [];
      for (let frame = first; frame < page.framesLogged; frame++) {
        times.push(page.frameTimes[frame % page.frameTimes.length]);
      }
      return {times: times, dropped: first - from};
    },

    // ---- Dialogs ----

    // Dialog units: Windows' quarter of the average character width and eighth of the line height of the dialog
    // font; here of the page's dialog font, 12 px with 16 px lines.
    unitX: 2,
    unitY: 2,

    place: function(element, x, y, width, height) {
      element.style.left = (x * TavrikPage.unitX) + 'px';
      element.style.top = (y * TavrikPage.unitY) + 'px';
      element.style.width = (width * TavrikPage.unitX) + 'px';
      element.style.height = (height * TavrikPage.unitY) + 'px';
    },

    newDialog: function(name, width, height, caption) {
      const element = document.createElement('dialog');
      element.dataset.dialog = name;
      element.className = 'tavrik-dialog';
      if (caption) {
        const title = document.createElement('header');
        title.className = 'caption';
        title.textContent = caption;
        element.append(title);
      }
      const body = document.createElement('div');
      body.className = 'body';
      body.style.width = (width * TavrikPage.unitX) + 'px';
      body.style.height = (height * TavrikPage.unitY) + 'px';
      element.append(body);
      const dialog = {element, body, controls: new Map(), valued: [], commands: [], radioGroup: 0, focus: null,
                      firstTabStop: null, chooser: null};
      element.addEventListener('keydown', (event) => TavrikPage.onDialogKey(dialog, event));
      // Esc is the dialog's Cancel command; only the procedure closes a dialog.
      element.addEventListener('cancel', (event) => event.preventDefault());
      element.addEventListener('close', () => {
        if (dialog.open) {
          element.showModal();
        }
      });
      TavrikPage.dialogs.push(dialog);
      return dialog;
    },

    onDialogKey: function(dialog, event) {
      if (dialog !== TavrikPage.modals[TavrikPage.modals.length - 1]) {
        return;
      }
      // Enter on a focused button or link is its click; anywhere else it is OK.
      const id = Number(event.target.dataset.controlId);
      const onCommand = event.target.tagName === 'BUTTON' || event.target.classList.contains('link');
      if (event.key === 'Enter') {
        event.preventDefault();
        TavrikPage.sendCommand(dialog, onCommand && id ? id : TavrikPage.idOk);
      } else if (event.key === 'Escape') {
        event.preventDefault();
        TavrikPage.sendCommand(dialog, TavrikPage.idCancel);
      }
    },

    sendCommand: function(dialog, command) {
      const page = TavrikPage;
      dialog.commands.push(command);
      if (page.wakeUp && !page.scheduled && dialog === page.modals[page.modals.length - 1]) {
        page.resumeSoon(dialog.commands.shift());
      }
    },

    // A push button or link reports its clicks as commands; Enter on a focused one clicks it.
    commandOnClick: function(dialog, element, id) {
      element.addEventListener('click', (event) => {
        event.preventDefault();
        TavrikPage.sendCommand(dialog, id);
      });
    },

    createControl: function(dialog, id, kind, text, group) {
      const page = TavrikPage;
      if (kind === 'button' || kind === 'default-button') {
        const button = document.createElement('button');
        button.type = 'button';
        button.textContent = text;
        if (kind === 'default-button') {
          button.classList.add('default');
        }
        page.commandOnClick(dialog, button, id);
        return {outer: button, control: button};
      }
      if (kind === 'radio' || kind === 'check-box') {
        const label = document.createElement('label');
        const input = document.createElement('input');
        input.type = kind === 'radio' ? 'radio' : 'checkbox';
        if (kind === 'radio') {
          if (!dialog.lastWasRadio || group) {
            dialog.radioGroup += 1;
          }
          input.name = 'group-' + dialog.radioGroup;
        }
        const caption = document.createElement('span');
        caption.textContent = text;
        label.append(input, caption);
        return {outer: label, control: input};
      }
      if (kind === 'edit') {
        const input = document.createElement('input');
        input.type = 'text';
        input.spellcheck = false;
        input.value = text;
        return {outer: input, control: input};
      }
      if (kind === 'slider') {
        const input = document.createElement('input');
        input.type = 'range';
        return {outer: input, control: input};
      }
      if (kind === 'link') {
        const link = document.createElement('a');
        link.textContent = text;
        link.tabIndex = 0;
        link.className = 'link';
        link.href = '#';
        page.commandOnClick(dialog, link, id);
        return {outer: link, control: link};
      }
      if (kind === 'icon') {
        const frame = document.createElement('div');
        const icon = document.createElement('img');
        icon.src = 'tavrik.png';
        icon.alt = '';
        frame.append(icon);
        return {outer: frame, control: frame};
      }
      const element = document.createElement('div');
      element.textContent = text;
      return {outer: element, control: element};
    },

    // One control of the layout, showing its value from the shell, if it has one.
    addControl: function(dialog, layout) {
      const page = TavrikPage;
      const made = page.createControl(dialog, layout.id, layout.kind, layout.text, layout.group);
      dialog.lastWasRadio = layout.kind === 'radio';
      made.outer.classList.add('control', layout.kind);
      page.place(made.outer, layout.x, layout.y, layout.width, layout.height);
      if (layout.id !== -1) {
        made.control.dataset.controlId = String(layout.id);
        dialog.controls.set(layout.id, made.control);
      }
      if ('checked' in layout) {
        page.showValue(made.control, layout);
        dialog.valued.push({element: made.control, kind: layout.kind});
      }
      // Only the layout's tab stops take the focus by Tab; the first of them has it when the dialog opens, unless the
      // shell puts it elsewhere.
      if (!layout.tabStop && made.control.tabIndex >= 0 && layout.kind !== 'radio') {
        made.control.tabIndex = -1;
      }
      if (layout.tabStop && !dialog.firstTabStop) {
        dialog.firstTabStop = made.control;
      }
      dialog.body.append(made.outer);
      if (layout.chooser) {
        page.addSkinChooser(dialog, layout.chooser);
      }
    },

    showValue: function(element, layout) {
      if (layout.kind === 'slider') {
        element.min = String(layout.minimum);
        element.max = String(layout.maximum);
        element.value = String(layout.position);
      } else if (layout.kind === 'radio' || layout.kind === 'check-box') {
        element.checked = layout.checked;
      } else if (layout.kind === 'edit') {
        element.value = layout.text;
      }
    },

    // The skin field's button that opens the browser's file chooser.
    addSkinChooser: function(dialog, rectangle) {
      const page = TavrikPage;
      const label = document.createElement('label');
      label.className = 'control file-button';
      label.textContent = 'Обзор…';
      const input = document.createElement('input');
      input.type = 'file';
      input.accept = '.dll';
      input.dataset.role = 'skin-file';
      input.addEventListener('change', () => {
        if (input.files.length > 0) {
          page.readSkinFile(input.files[0], (skin) => page.chooseSkin(dialog, skin));
        }
        input.value = '';
      });
      label.append(input);
      page.place(label, rectangle.x, rectangle.y, rectangle.width, rectangle.height);
      dialog.body.append(label);
      dialog.chooser = input;
    },

    // What the controls with a value hold, a line "id checked position text" each, in the layout's order.
    valuesOf: function(dialog) {
      return dialog.valued.map(({element, kind}) => {
        const position = kind === 'slider' ? Math.round(Number(element.value)) : 0;
        const text = kind === 'edit' ? element.value : kind === 'label' ? element.textContent : '';
        return [element.dataset.controlId, element.checked ? 1 : 0, position, text].join(' ');
      }).join('\n');
    },

    // ---- The error box ----

    errorBox: function(message) {
      const dialog = TavrikPage.newDialog('error', 0, 0, 'Error');
      dialog.element.classList.add('error-box');
      dialog.body.style.width = '';
      dialog.body.style.height = '';
      const sign = document.createElement('div');
      sign.className = 'sign';
      sign.textContent = '\u00d7';
      const text = document.createElement('p');
      text.className = 'message';
      text.textContent = message;
      const ok = document.createElement('button');
      ok.type = 'button';
      ok.className = 'default';
      ok.textContent = 'OK';
      ok.dataset.controlId = String(TavrikPage.idOk);
      TavrikPage.commandOnClick(dialog, ok, TavrikPage.idOk);
      const row = document.createElement('div');
      row.className = 'buttons';
      row.append(ok);
      dialog.body.append(sign, text, row);
      dialog.focus = ok;
      return dialog;
    },

    openModal: function(dialog) {
      document.body.append(dialog.element);
      dialog.open = true;
      TavrikPage.modals.push(dialog);
      dialog.element.showModal();
      const focus = dialog.focus || dialog.firstTabStop;
      if (focus) {
        focus.focus();
        if (focus.select) {
          focus.select();
        }
      }
    },

    closeModal: function(dialog) {
      dialog.open = false;
      TavrikPage.modals.splice(TavrikPage.modals.indexOf(dialog), 1);
      dialog.element.close();
      dialog.element.remove();
      if (TavrikPage.modals.length === 0 && TavrikPage.canvas) {
        TavrikPage.canvas.focus();
      }
    },

    // The next command of the innermost dialog; Cancel at once when the page is being left.
    nextCommand: function(dialog) {
      const page = TavrikPage;
      const now = () => (page.quit ? page.idCancel : dialog.commands.shift());
      return page.maySuspend(now, () => {});
    },

    // ---- Skins in IndexedDB ----

    openDatabase: function() {
      return new Promise((resolve, reject) => {
        const request = indexedDB.open(TavrikPage.database, 1);
        request.onupgradeneeded = () => request.result.createObjectStore(TavrikPage.skinStore);
        request.onsuccess = () => resolve(request.result);
        request.onerror = () => reject(request.error);
      });
    },

    // Every kept skin as [name, bytes].
    readKeptSkins: function() {
      return TavrikPage.openDatabase().then((database) => new Promise((resolve, reject) => {
        const store = database.transaction(TavrikPage.skinStore, 'readonly').objectStore(TavrikPage.skinStore);
        const keys = store.getAllKeys();
        const values = store.getAll();
        values.onsuccess = () => {
          database.close();
          resolve(keys.result.map((key, i) => [key, values.result[i]]));
        };
        values.onerror = () => reject(values.error);
      }));
    },

    fetchFile: function(url) {
      return fetch(url).then((response) => {
        if (!response.ok) {
          throw new Error(url + ': ' + response.status + ' ' + response.statusText);
        }
        return response.arrayBuffer();
      });
    },
  },

  tavrik_page_start__deps: ['$TavrikPage'],
  tavrik_page_start: function() {
    const page = TavrikPage;
    // A page that loads visible counts as focused: a headless or freshly opened browser may report no focus until
    // its first focus event, which never comes there; a later blur corrects it.
    page.focused = document.visibilityState === 'visible';
    window.addEventListener('keydown', (event) => page.onKey(event, true));
    window.addEventListener('keyup', (event) => page.onKey(event, false));
    window.addEventListener('focus', page.noteFocus);
    window.addEventListener('blur', page.noteFocus);
    document.addEventListener('visibilitychange', page.noteFocus);
    window.addEventListener('pagehide', page.onPageHide);
    window.addEventListener('dragover', (event) => event.preventDefault());
    window.addEventListener('drop', page.onDrop);
    const again = document.getElementById('play-again');
    if (again) {
      again.addEventListener('click', () => location.reload());
    }
  },

  tavrik_page_wants_frame_log: function() {
    return new URLSearchParams(location.search).has('frame-log') ? 1 : 0;
  },

  // The lines of the frame log that the page keeps; the mapped line's time is not needed there, since the first
  // frame's time on the page's clock tells when the canvas first showed.
  tavrik_page_keep_frame_log__deps: ['$TavrikPage'],
  tavrik_page_keep_frame_log: function(lines, length) {
    UTF8ToString(lines, length).split('\n').forEach((line) => {
      const [word, microseconds] = line.split(' ');
      if (word === 'frame') {
        TavrikPage.keepFrameTime(Number(microseconds));
      }
    });
  },

  tavrik_page_wall_clock_ms: function() {
    return Date.now();
  },

  tavrik_page_load_files__deps: ['$TavrikPage'],
  tavrik_page_load_files: function(gameFolder, skinFolder) {
    const page = TavrikPage;
    const gamePath = UTF8ToString(gameFolder);
    const skinPath = UTF8ToString(skinFolder);
    page.maySuspend(() => undefined, () => {
      FS.mkdirTree(gamePath);
      FS.mkdirTree(skinPath);
      const defaultSkin = page.fetchFile('skin.dll').then(
          (bytes) => FS.writeFile(gamePath + 'skin.dll', new Uint8Array(bytes)),
          (error) => console.error('tavrik: the default skin cannot be fetched: ' + error));
      const keptSkins = page.readKeptSkins().then(
          (skins) => skins.forEach(([name, bytes]) => FS.writeFile(skinPath + name, new Uint8Array(bytes))),
          (error) => console.warn('tavrik: no skins kept in this browser are available: ' + error));
      Promise.all([defaultSkin, keptSkins]).then(() => page.resumeNow(0));
    });
  },

  tavrik_page_create_canvas__deps: ['$TavrikPage'],
  tavrik_page_create_canvas: function(width, height) {
    const page = TavrikPage;
    page.canvas = document.getElementById('game');
    if (!page.canvas) {
      return 0;
    }
    page.canvas.width = width;
    page.canvas.height = height;
    page.context = page.canvas.getContext('2d', {alpha: false});
    page.context.imageSmoothingEnabled = false;
    page.canvas.tabIndex = 0;
    page.canvas.addEventListener('mousemove', (event) => page.pointerEvent(page.event.pointerMove, event));
    page.canvas.addEventListener('mousedown', (event) => {
      if (event.button === 0) {
        page.pointerEvent(page.event.pointerDown, event);
      }
    });
    window.addEventListener('resize', page.fitCanvas);
    page.watchPixelRatio();
    page.fitCanvas();
    return 1;
  },

  tavrik_page_show_canvas__deps: ['$TavrikPage'],
  tavrik_page_show_canvas: function() {
    TavrikPage.canvas.hidden = false;
    TavrikPage.canvas.focus();
  },

  // A new skin's size: the canvas's own pixels become the new frame's, cleared until the game presents it whole, and
  // the page's whole factor is found again for that size.
  tavrik_page_resize_canvas__deps: ['$TavrikPage'],
  tavrik_page_resize_canvas: function(width, height) {
    const page = TavrikPage;
    page.canvas.width = width;
    page.canvas.height = height;
    // A canvas's context is reset with its size.
    page.context.imageSmoothingEnabled = false;
    page.fitCanvas();
  },

  // The frame's 0x00RRGGBB words become the canvas's RGBA bytes rectangle by rectangle.
  tavrik_page_present__deps: ['$TavrikPage'],
  tavrik_page_present: function(pixels, width, height, rects, count) {
    const page = TavrikPage;
    const list = [];
    for (let i = 0; i < count; i++) {
      const at = (rects >> 2) + i * 4;
      list.push([HEAP32[at], HEAP32[at + 1], HEAP32[at + 2], HEAP32[at + 3]]);
    }
    const source = pixels >> 2;
    // The library's minifier takes no for-of loops.
    list.forEach(([x, y, w, h]) => {
      const image = page.context.createImageData(w, h);
      const target = new Uint32Array(image.data.buffer);
      for (let row = 0; row < h; row++) {
        const from = source + (y + row) * width + x;
        const to = row * w;
        for (let column = 0; column < w; column++) {
          const pixel = HEAPU32[from + column];
          // Little-endian RGBA: red in the low byte, opaque alpha in the high one.
          target[to + column] = 0xff000000 | ((pixel & 0xff) << 16) | (pixel & 0xff00) | ((pixel >> 16) & 0xff);
        }
      }
      page.context.putImageData(image, x, y);
    });
  },

  tavrik_page_take_event__deps: ['$TavrikPage'],
  tavrik_page_take_event: function(x, y) {
    const page = TavrikPage;
    let next = page.events.shift();
    // A settings dialog opened meanwhile (by its button) has taken the dropped file already.
    while (next && next[0] === page.event.skinDropped && !page.droppedSkin) {
      next = page.events.shift();
    }
    if (!next) {
      return 0;
    }
    HEAP32[x >> 2] = next[1];
    HEAP32[y >> 2] = next[2];
    return next[0];
  },

  tavrik_page_wait__deps: ['$TavrikPage'],
  tavrik_page_wait: function(deadlineMs) {
    const page = TavrikPage;
    const pending = () => (page.events.length > 0 || page.quit ? 0 : undefined);
    page.maySuspend(pending, () => {
      page.timer = setTimeout(() => page.resumeSoon(0), Math.max(0, deadlineMs - performance.now()));
    });
  },

  tavrik_page_yield__deps: ['$TavrikPage'],
  tavrik_page_yield: function() {
    const page = TavrikPage;
    page.maySuspend(() => (page.quit ? 0 : undefined), () => page.resumeSoon(0));
  },

  tavrik_page_has_focus__deps: ['$TavrikPage'],
  tavrik_page_has_focus: function() {
    return TavrikPage.focused ? 1 : 0;
  },

  tavrik_page_quit_requested__deps: ['$TavrikPage'],
  tavrik_page_quit_requested: function() {
    return TavrikPage.quit ? 1 : 0;
  },

  tavrik_page_end__deps: ['$TavrikPage'],
  tavrik_page_end: function() {
    const page = TavrikPage;
    page.ended = true;
    page.events = [];
    if (page.canvas) {
      page.canvas.hidden = true;
    }
    const ended = document.getElementById('ended');
    if (ended) {
      ended.hidden = false;
    }
    // Never continued: the game's last call does not return.
    page.maySuspend(() => undefined, () => {});
  },

  tavrik_page_read_arrows__deps: ['$TavrikPage'],
  tavrik_page_read_arrows: function() {
    const page = TavrikPage;
    let left = page.keys.left;
    let right = page.keys.right;
    let start = false;
    const pads = navigator.getGamepads ? navigator.getGamepads() : [];
    for (let i = 0; i < pads.length; i++) {
      const pad = pads[i];
      if (!pad) {
        continue;
      }
      const pressed = (index) => pad.buttons[index] !== undefined && pad.buttons[index].pressed;
      const stick = pad.axes.length > 0 ? pad.axes[0] : 0;
      left = left || pressed(14) || stick < -0.5;
      right = right || pressed(15) || stick > 0.5;
      start = start || pressed(9) || pressed(0);
    }
    // Start or A acts as Enter once per press.
    if (start && !page.padStartHeld) {
      page.events.push([page.event.enter, 0, 0]);
    }
    page.padStartHeld = start;
    return (left ? 1 : 0) | (right ? 2 : 0);
  },

  tavrik_page_release_keys__deps: ['$TavrikPage'],
  tavrik_page_release_keys: function() {
    TavrikPage.keys.left = false;
    TavrikPage.keys.right = false;
  },

  tavrik_dialog_open__deps: ['$TavrikPage'],
  tavrik_dialog_open: function(json) {
    const page = TavrikPage;
    const layout = JSON.parse(UTF8ToString(json));
    const dialog = page.newDialog(layout.name, layout.width, layout.height, layout.caption);
    for (const control of layout.controls) {
      page.addControl(dialog, control);
    }
    dialog.focus = dialog.controls.get(layout.focus) || null;
    return page.dialogs.length - 1;
  },

  tavrik_dialog_show__deps: ['$TavrikPage'],
  tavrik_dialog_show: function(number) {
    const page = TavrikPage;
    const dialog = page.dialogs[number];
    page.openModal(dialog);
    // The settings dialog a drop asked for shows the dropped file before anything the player does in it.
    if (dialog.chooser && page.droppedSkin) {
      page.chooseSkin(dialog, page.droppedSkin);
      page.droppedSkin = null;
    }
  },

  tavrik_dialog_next_command__deps: ['$TavrikPage'],
  tavrik_dialog_next_command: function(number) {
    return TavrikPage.nextCommand(TavrikPage.dialogs[number]);
  },

  tavrik_dialog_close__deps: ['$TavrikPage'],
  tavrik_dialog_close: function(number) {
    const page = TavrikPage;
    page.closeModal(page.dialogs[number]);
    page.dialogs[number] = null;
  },

  tavrik_dialog_set_text__deps: ['$TavrikPage'],
  tavrik_dialog_set_text: function(number, id, text) {
    TavrikPage.dialogs[number].controls.get(id).value = UTF8ToString(text);
  },

  tavrik_dialog_values_bytes__deps: ['$TavrikPage'],
  tavrik_dialog_values_bytes: function(number) {
    return lengthBytesUTF8(TavrikPage.valuesOf(TavrikPage.dialogs[number]));
  },

  tavrik_dialog_copy_values__deps: ['$TavrikPage'],
  tavrik_dialog_copy_values: function(number, pointer, size) {
    stringToUTF8(TavrikPage.valuesOf(TavrikPage.dialogs[number]), pointer, size);
  },

  tavrik_chosen_skin_name_bytes__deps: ['$TavrikPage'],
  tavrik_chosen_skin_name_bytes: function() {
    return TavrikPage.chosenSkin ? lengthBytesUTF8(TavrikPage.chosenSkin.name) : 0;
  },

  tavrik_chosen_skin_copy_name__deps: ['$TavrikPage'],
  tavrik_chosen_skin_copy_name: function(pointer, size) {
    stringToUTF8(TavrikPage.chosenSkin ? TavrikPage.chosenSkin.name : '', pointer, size);
  },

  tavrik_chosen_skin_size__deps: ['$TavrikPage'],
  tavrik_chosen_skin_size: function() {
    return TavrikPage.chosenSkin ? TavrikPage.chosenSkin.bytes.length : 0;
  },

  tavrik_chosen_skin_copy__deps: ['$TavrikPage'],
  tavrik_chosen_skin_copy: function(pointer, size) {
    if (TavrikPage.chosenSkin) {
      HEAPU8.set(TavrikPage.chosenSkin.bytes.subarray(0, size), pointer);
    }
  },

  tavrik_page_keep_skin__deps: ['$TavrikPage'],
  tavrik_page_keep_skin: function(name, pointer, size) {
    const page = TavrikPage;
    const key = UTF8ToString(name);
    const bytes = HEAPU8.slice(pointer, pointer + size).buffer;
    page.openDatabase().then((database) => {
      const transaction = database.transaction(page.skinStore, 'readwrite');
      transaction.objectStore(page.skinStore).put(bytes, key);
      transaction.oncomplete = () => database.close();
      transaction.onerror = () => console.error('tavrik: ' + key + ': cannot be kept: ' + transaction.error);
    }, (error) => console.error('tavrik: ' + key + ': cannot be kept in this browser: ' + error));
  },

  tavrik_page_show_error__deps: ['$TavrikPage'],
  tavrik_page_show_error: function(text) {
    const page = TavrikPage;
    let dialog = null;
    // Any command closes the box: OK, Enter or Esc.
    page.maySuspend(() => (page.quit ? 0 : undefined), () => {
      dialog = page.errorBox(UTF8ToString(text));
      page.openModal(dialog);
    }, () => {
      page.closeModal(dialog);
      page.dialogs[page.dialogs.indexOf(dialog)] = null;
    });
  },

  tavrik_page_open_link: function(target) {
    window.open(UTF8ToString(target), '_blank', 'noopener');
  },

  // ---- The store ----

  $TavrikStore: {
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

    isNumber: function(value) {
      return Number.isInteger(value) && value >= -2147483648 && value <= 2147483647;
    },

    isText: function(value) {
      return typeof value === 'string';
    },
  },

  tavrik_store_open__deps: ['$TavrikStore', '$TavrikPage'],
  tavrik_store_open: function() {
    let text = null;
    try {
      text = localStorage.getItem(TavrikPage.storeKey);
    } catch (error) {
      console.error('tavrik: the settings cannot be read: ' + error);
      return 0;
    }
    if (text === null) {
      return 0;
    }
    let values = null;
    try {
      values = JSON.parse(text);
    } catch (error) {
      values = null;
    }
    if (values === null || typeof values !== 'object' || Array.isArray(values)) {
      console.error('tavrik: the stored settings are damaged, every value takes its default: ' + text);
      return 0;
    }
    TavrikStore.loaded = values;
    return 1;
  },

  tavrik_store_read_number__deps: ['$TavrikStore'],
  tavrik_store_read_number: function(name, number) {
    const value = TavrikStore.valueOf(UTF8ToString(name), TavrikStore.isNumber);
    if (value === null) {
      return 0;
    }
    HEAP32[number >> 2] = value;
    return 1;
  },

  tavrik_store_text_bytes__deps: ['$TavrikStore'],
  tavrik_store_text_bytes: function(name) {
    const value = TavrikStore.valueOf(UTF8ToString(name), TavrikStore.isText);
    return value === null ? -1 : lengthBytesUTF8(value);
  },

  tavrik_store_copy_text__deps: ['$TavrikStore'],
  tavrik_store_copy_text: function(name, pointer, size) {
    stringToUTF8(String(TavrikStore.loaded[UTF8ToString(name)]), pointer, size);
  },

  tavrik_store_begin__deps: ['$TavrikStore'],
  tavrik_store_begin: function() {
    TavrikStore.pending = {};
  },

  tavrik_store_write_number__deps: ['$TavrikStore'],
  tavrik_store_write_number: function(name, number) {
    TavrikStore.pending[UTF8ToString(name)] = number;
  },

  tavrik_store_write_text__deps: ['$TavrikStore'],
  tavrik_store_write_text: function(name, text) {
    TavrikStore.pending[UTF8ToString(name)] = UTF8ToString(text);
  },

  // One write of the whole object: the stored settings are either the old ones or the new ones. Storage that is
  // full, denied or missing fails the save, which the game reports as on the desktop.
  tavrik_store_commit__deps: ['$TavrikStore', '$TavrikPage'],
  tavrik_store_commit: function() {
    const values = TavrikStore.pending;
    TavrikStore.pending = null;
    if (values === null) {
      return 0;
    }
    try {
      localStorage.setItem(TavrikPage.storeKey, JSON.stringify(values));
      return 1;
    } catch (error) {
      console.error('tavrik: the settings cannot be saved: ' + error);
      return 0;
    }
  },
});
