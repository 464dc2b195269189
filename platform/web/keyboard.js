// The arrows held, from the page's key events and a gamepad, and the other keys the game takes as events.
mergeInto(LibraryManager.library, {
  $TavrikKeyboard__deps: ['$TavrikConstants', '$TavrikEvents', '$TavrikMain', '$TavrikDialogs', '$TavrikPads'],
  $TavrikKeyboard: {
    left: false,
    right: false,
    padStartHeld: false,

    onKey: function(event, pressed) {
      if (TavrikDialogs.anyOpen() || TavrikMain.ended) {
        return;
      }
      if (event.key === 'ArrowLeft' || event.key === 'ArrowRight') {
        TavrikKeyboard[event.key === 'ArrowLeft' ? 'left' : 'right'] = pressed;
        TavrikPads.playerSteersWithoutPad();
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

    listen: function() {
      window.addEventListener('keydown', (event) => TavrikKeyboard.onKey(event, true));
      window.addEventListener('keyup', (event) => TavrikKeyboard.onKey(event, false));
      TavrikPads.listen(true);
    },
  },

  // Whether a gamepad is connected. Listening for pads has the browser poll its devices about 60 times a second
  // (some tenths of a per cent of a core) whether or not one is there, and a pad only shows itself once one of its
  // buttons is pressed while the browser polls. So the page listens from the start, for a player who begins on a
  // pad; once the player steers with the keys or a finger while no pad is connected, it listens only for half a
  // second in every four, in which a pad pressed meanwhile (or one the browser has already seen) shows itself. A pad
  // showing itself has the page listen on for good, and the pads are read each frame while one is there.
  $TavrikPads__deps: ['$TavrikKeyboard'],
  $TavrikPads: {
    connected: 0,
    listening: false,
    glimpsing: false,    // the player steers without a pad: the page listens now and then
    glimpseChangeMs: 0,  // when the page next starts or stops listening while glimpsing, in performance.now() ms
    glimpseMs: 500,
    glimpseEveryMs: 4000,

    count: function() {
      const pads = TavrikPads;
      pads.connected = Array.from(navigator.getGamepads()).filter((pad) => pad && pad.connected).length;
      if (pads.connected > 0) {
        pads.glimpsing = false;
      }
    },

    listen: function(on) {
      const pads = TavrikPads;
      if (!navigator.getGamepads || pads.listening === on) {
        return;
      }
      pads.listening = on;
      const change = (on ? window.addEventListener : window.removeEventListener).bind(window);
      change('gamepadconnected', pads.count);
      change('gamepaddisconnected', pads.count);
    },

    playerSteersWithoutPad: function() {
      const pads = TavrikPads;
      if (pads.connected === 0 && !pads.glimpsing) {
        pads.glimpsing = true;
        pads.listen(false);
        pads.glimpseChangeMs = performance.now() + pads.glimpseEveryMs - pads.glimpseMs;
      }
    },

    // At each frame, with no timer of its own: a page that makes no frames (hidden, or a dialog open) changes
    // nothing until it makes them again. No look begins while an arrow key is held: the player steers with the keys.
    onFrame: function() {
      const pads = TavrikPads;
      const now = performance.now();
      if (!pads.glimpsing || now < pads.glimpseChangeMs ||
          (!pads.listening && (TavrikKeyboard.left || TavrikKeyboard.right))) {
        return;
      }
      pads.listen(!pads.listening);
      pads.glimpseChangeMs = now + (pads.listening ? pads.glimpseMs : pads.glimpseEveryMs - pads.glimpseMs);
    },
  },

  tavrik_page_read_arrows__deps: ['$TavrikKeyboard', '$TavrikPads'],
  tavrik_page_read_arrows: function() {
    const keys = TavrikKeyboard;
    let left = keys.left;
    let right = keys.right;
    let start = false;
    TavrikPads.onFrame();
    const pads = TavrikPads.connected > 0 ? navigator.getGamepads() : [];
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
