// The arrows held, from the page's key events and a gamepad, and the other keys the game takes as events.
mergeInto(LibraryManager.library, {
  $TavrikKeyboard__deps: ['$TavrikConstants', '$TavrikEvents', '$TavrikMain', '$TavrikDialogs'],
  $TavrikKeyboard: {
    left: false,
    right: false,
    padStartHeld: false,
    padsConnected: 0,

    onKey: function(event, pressed) {
      if (TavrikDialogs.anyOpen() || TavrikMain.ended) {
        return;
      }
      if (event.key === 'ArrowLeft' || event.key === 'ArrowRight') {
        TavrikKeyboard[event.key === 'ArrowLeft' ? 'left' : 'right'] = pressed;
        event.preventDefault();
        return;
      }
      const code = TavrikConstants.event;
      const codes = {Enter: code.enter, F2: code.f2, Escape: code.escape};
      if (pressed && event.key in codes) {
        event.preventDefault();
        TavrikEvents.queue(codes[event.key]);
      }
    },

    // The pads are read each frame only while one is connected, which the browser tells when a pad is plugged in or
    // first used and when it goes: most players have none, and a read asks the browser for every pad.
    countPads: function() {
      const pads = Array.from(navigator.getGamepads());
      TavrikKeyboard.padsConnected = pads.filter((pad) => pad && pad.connected).length;
    },

    listen: function() {
      window.addEventListener('keydown', (event) => TavrikKeyboard.onKey(event, true));
      window.addEventListener('keyup', (event) => TavrikKeyboard.onKey(event, false));
      if (navigator.getGamepads) {
        window.addEventListener('gamepadconnected', TavrikKeyboard.countPads);
        window.addEventListener('gamepaddisconnected', TavrikKeyboard.countPads);
      }
    },
  },

  tavrik_page_read_arrows__deps: ['$TavrikKeyboard'],
  tavrik_page_read_arrows: function() {
    const keys = TavrikKeyboard;
    let left = keys.left;
    let right = keys.right;
    let start = false;
    const pads = keys.padsConnected > 0 ? navigator.getGamepads() : [];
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
    if (start && !keys.padStartHeld) {
      TavrikEvents.pending.push([TavrikConstants.event.enter, 0, 0]);
    }
    keys.padStartHeld = start;
    const arrow = TavrikConstants.arrow;
    return (left ? arrow.left : 0) | (right ? arrow.right : 0);
  },

  tavrik_page_release_keys__deps: ['$TavrikKeyboard'],
  tavrik_page_release_keys: function() {
    TavrikKeyboard.left = false;
    TavrikKeyboard.right = false;
  },
});
