// The HTML dialogs: built from the one layout and the shell's values, opened modal one over another, their presses
// handed to the game one at a time and their controls' values read back; the error box besides.
mergeInto(LibraryManager.library, {
  $TavrikDialogs__deps: ['$TavrikBridge', '$TavrikConstants', '$TavrikMain', '$TavrikWindow', '$TavrikFiles'],
  $TavrikDialogs: {
    all: [],     // every dialog opened, by number; the open ones are also on `modals`
    modals: [],  // open dialogs, innermost last

    anyOpen: function() {
      return TavrikDialogs.modals.length > 0;
    },

    innermost: function() {
      return TavrikDialogs.modals[TavrikDialogs.modals.length - 1];
    },

    // Dialog units: Windows' quarter of the average character width and eighth of the line height of the dialog
    // font; here of the page's dialog font, 12 px with 16 px lines.
    unitX: 2,
    unitY: 2,
    // The dialogs' own size suits a game shown at two CSS pixels per frame pixel (a 1280 × 800 window shows it so);
    // a larger game has larger dialogs, and every dialog is made smaller where the page has no room for it.
    gameScaleAtOwnSize: 2,
    margin: 8,            // CSS pixels kept free around a dialog
    errorTextWidth: 480,  // the error box's widest text line, where the page has room for it
    resizeWatched: false,

    place: function(element, x, y, width, height) {
      element.style.left = (x * TavrikDialogs.unitX) + 'px';
      element.style.top = (y * TavrikDialogs.unitY) + 'px';
      element.style.width = (width * TavrikDialogs.unitX) + 'px';
      element.style.height = (height * TavrikDialogs.unitY) + 'px';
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
      body.style.width = (width * TavrikDialogs.unitX) + 'px';
      body.style.height = (height * TavrikDialogs.unitY) + 'px';
      element.append(body);
      const dialog = {element, body, controls: new Map(), valued: [], commands: [], radioGroup: 0, focus: null,
                      firstTabStop: null, chooser: null};
      element.addEventListener('keydown', (event) => TavrikDialogs.onDialogKey(dialog, event));
      // Esc is the dialog's Cancel command; only the procedure closes a dialog.
      element.addEventListener('cancel', (event) => event.preventDefault());
      element.addEventListener('close', () => {
        if (dialog.open) {
          element.showModal();
        }
      });
      TavrikDialogs.all.push(dialog);
      return dialog;
    },

    onDialogKey: function(dialog, event) {
      if (dialog !== TavrikDialogs.innermost()) {
        return;
      }
      // Enter on a focused button or link is its click; anywhere else it is OK.
      const id = Number(event.target.dataset.controlId);
      const onCommand = event.target.tagName === 'BUTTON' || event.target.classList.contains('link');
      if (event.key === 'Enter') {
        event.preventDefault();
        TavrikDialogs.sendCommand(dialog, onCommand && id ? id : TavrikConstants.control.ok);
      } else if (event.key === 'Escape') {
        // A page's dialog closes by Esc: one without a Cancel button (About) by its OK.
        const control = TavrikConstants.control;
        event.preventDefault();
        TavrikDialogs.sendCommand(dialog, dialog.controls.has(control.cancel) ? control.cancel : control.ok);
      }
    },

    sendCommand: function(dialog, command) {
      dialog.commands.push(command);
      if (TavrikBridge.waitsUnanswered() && dialog === TavrikDialogs.innermost()) {
        TavrikBridge.resumeSoon(dialog.commands.shift());
      }
    },

    // A push button or link reports its clicks as commands; Enter on a focused one clicks it.
    commandOnClick: function(dialog, element, id) {
      element.addEventListener('click', (event) => {
        event.preventDefault();
        TavrikDialogs.sendCommand(dialog, id);
      });
    },

    createControl: function(dialog, id, kind, text, group) {
      const dialogs = TavrikDialogs;
      if (kind === TavrikConstants.kind.button || kind === TavrikConstants.kind.defaultButton) {
        const button = document.createElement('button');
        button.type = 'button';
        button.textContent = text;
        if (kind === TavrikConstants.kind.defaultButton) {
          button.classList.add('default');
        }
        dialogs.commandOnClick(dialog, button, id);
        return {outer: button, control: button};
      }
      if (kind === TavrikConstants.kind.radio || kind === TavrikConstants.kind.checkBox) {
        const label = document.createElement('label');
        const input = document.createElement('input');
        input.type = kind === TavrikConstants.kind.radio ? 'radio' : 'checkbox';
        if (kind === TavrikConstants.kind.radio) {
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
      if (kind === TavrikConstants.kind.edit) {
        const input = document.createElement('input');
        input.type = 'text';
        input.spellcheck = false;
        input.value = text;
        return {outer: input, control: input};
      }
      if (kind === TavrikConstants.kind.slider) {
        const input = document.createElement('input');
        input.type = 'range';
        return {outer: input, control: input};
      }
      if (kind === TavrikConstants.kind.link) {
        const link = document.createElement('a');
        link.textContent = text;
        link.tabIndex = 0;
        link.className = 'link';
        link.href = '#';
        dialogs.commandOnClick(dialog, link, id);
        return {outer: link, control: link};
      }
      if (kind === TavrikConstants.kind.icon) {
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
      const dialogs = TavrikDialogs;
      const made = dialogs.createControl(dialog, layout.id, layout.kind, layout.text, layout.group);
      dialog.lastWasRadio = layout.kind === TavrikConstants.kind.radio;
      made.outer.classList.add('control', layout.kind);
      dialogs.place(made.outer, layout.x, layout.y, layout.width, layout.height);
      if (layout.id !== TavrikConstants.control.unaddressed) {
        made.control.dataset.controlId = String(layout.id);
        dialog.controls.set(layout.id, made.control);
      }
      if ('checked' in layout) {
        dialogs.showValue(made.control, layout);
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
        TavrikFiles.addSkinChooser(dialog, layout.chooser);
      }
    },

    showValue: function(element, layout) {
      if (layout.kind === TavrikConstants.kind.slider) {
        element.min = String(layout.minimum);
        element.max = String(layout.maximum);
        element.value = String(layout.position);
      } else if (layout.kind === TavrikConstants.kind.radio || layout.kind === TavrikConstants.kind.checkBox) {
        element.checked = layout.checked;
      } else if (layout.kind === TavrikConstants.kind.edit) {
        element.value = layout.text;
      }
    },

    // What the controls with a value hold, a line "id checked position text" each, in the layout's order.
    valuesOf: function(dialog) {
      return dialog.valued.map(({element, kind}) => {
        const position = kind === TavrikConstants.kind.slider ? Math.round(Number(element.value)) : 0;
        const text = kind === TavrikConstants.kind.edit    ? element.value
                     : kind === TavrikConstants.kind.label ? element.textContent
                                                           : '';
        return [element.dataset.controlId, element.checked ? 1 : 0, position, text].join(' ');
      }).join('\n');
    },

    errorBox: function(message) {
      const dialog = TavrikDialogs.newDialog('error', 0, 0, 'Error');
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
      ok.dataset.controlId = String(TavrikConstants.control.ok);
      TavrikDialogs.commandOnClick(dialog, ok, TavrikConstants.control.ok);
      const row = document.createElement('div');
      row.className = 'buttons';
      row.append(ok);
      dialog.body.append(sign, text, row);
      dialog.focus = ok;
      return dialog;
    },

    // The dialog at the game's scale, or smaller where the page has no room for it: measured at its own size.
    fit: function(dialog) {
      const dialogs = TavrikDialogs;
      const element = dialog.element;
      const roomWidth = window.innerWidth - 2 * dialogs.margin;
      const roomHeight = window.innerHeight - 2 * dialogs.margin;
      element.style.zoom = '1';
      if (element.classList.contains('error-box')) {
        const sides = element.offsetWidth - dialog.body.clientWidth;
        dialog.body.style.maxWidth = Math.min(dialogs.errorTextWidth, roomWidth - sides) + 'px';
      }
      const zoom = Math.min(Math.max(1, TavrikWindow.scale / dialogs.gameScaleAtOwnSize),
                            roomWidth / element.offsetWidth, roomHeight / element.offsetHeight);
      element.style.zoom = String(zoom);
    },

    fitOpen: function() {
      TavrikDialogs.modals.forEach(TavrikDialogs.fit);
    },

    openModal: function(dialog) {
      const dialogs = TavrikDialogs;
      if (!dialogs.resizeWatched) {
        dialogs.resizeWatched = true;
        window.addEventListener('resize', dialogs.fitOpen);
      }
      document.body.append(dialog.element);
      dialog.open = true;
      dialogs.modals.push(dialog);
      dialog.element.showModal();
      dialogs.fit(dialog);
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
      TavrikDialogs.modals.splice(TavrikDialogs.modals.indexOf(dialog), 1);
      dialog.element.close();
      dialog.element.remove();
      if (!TavrikDialogs.anyOpen()) {
        TavrikWindow.focusCanvas();
      }
    },

    // The next command of the innermost dialog; Cancel at once when the page is being left.
    nextCommand: function(dialog) {
      const now = () => (TavrikMain.quit ? TavrikConstants.control.cancel : dialog.commands.shift());
      return TavrikBridge.maySuspend(now, () => {});
    },

    // Closed, and its number no longer names it.
    forget: function(dialog) {
      TavrikDialogs.closeModal(dialog);
      TavrikDialogs.all[TavrikDialogs.all.indexOf(dialog)] = null;
    },
  },

  tavrik_dialog_open__deps: ['$TavrikDialogs'],
  tavrik_dialog_open: function(json) {
    const dialogs = TavrikDialogs;
    const layout = JSON.parse(TavrikBridge.text(json));
    const dialog = dialogs.newDialog(layout.name, layout.width, layout.height, layout.caption);
    for (const control of layout.controls) {
      dialogs.addControl(dialog, control);
    }
    if (layout.skinChoice) {
      TavrikFiles.addSkinChoice(dialog, layout.skinChoice);
    }
    dialog.focus = dialog.controls.get(layout.focus) || null;
    return dialogs.all.length - 1;
  },

  tavrik_dialog_show__deps: ['$TavrikDialogs'],
  tavrik_dialog_show: function(number) {
    const dialogs = TavrikDialogs;
    const dialog = dialogs.all[number];
    dialogs.openModal(dialog);
    TavrikFiles.showDroppedSkin(dialog);
  },

  tavrik_dialog_next_command__deps: ['$TavrikDialogs'],
  tavrik_dialog_next_command: function(number) {
    return TavrikDialogs.nextCommand(TavrikDialogs.all[number]);
  },

  tavrik_dialog_close__deps: ['$TavrikDialogs'],
  tavrik_dialog_close: function(number) {
    TavrikDialogs.forget(TavrikDialogs.all[number]);
  },

  tavrik_dialog_set_text__deps: ['$TavrikDialogs'],
  tavrik_dialog_set_text: function(number, id, text) {
    TavrikDialogs.all[number].controls.get(id).value = TavrikBridge.text(text);
  },

  tavrik_dialog_values_bytes__deps: ['$TavrikDialogs'],
  tavrik_dialog_values_bytes: function(number) {
    return TavrikBridge.textBytes(TavrikDialogs.valuesOf(TavrikDialogs.all[number]));
  },

  tavrik_dialog_copy_values__deps: ['$TavrikDialogs'],
  tavrik_dialog_copy_values: function(number, pointer, size) {
    TavrikBridge.copyText(TavrikDialogs.valuesOf(TavrikDialogs.all[number]), pointer, size);
  },
});
