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
      TavrikPads.start();
    },
  },

  // Whether a gamepad is connected. Listening for pads has the browser poll its devices about 60 times a second
  // (some tenths of a per cent of a core) whether or not one is there, and a pad only shows itself once one of its
  // buttons is pressed while the browser polls. So the page listens for its first 30 s, for a player who begins on a
  // pad, and after them, or as soon as the keys or a finger steer, only in looks of half a second every four seconds
  // (none begun while an arrow key is held), in which a pad pressed (or one the browser has seen already) shows
  // itself. While a pad is connected the page listens on and reads the pads each frame; when the last one goes, it
  // listens as it did at the start.
  $TavrikPads__deps: ['$TavrikKeyboard'],
  $TavrikPads: {
    connected: 0,
    listening: false,
    changeMs: 0,  // while no pad is connected, when the page next starts or stops listening (performance.now() ms)
    firstListenMs: 30000,
    lookMs: 500,
    lookEveryMs: 4000,

    start: function() {
      TavrikPads.listenFor(TavrikPads.firstListenMs);
    },

    count: function() {
      const pads = TavrikPads;
      pads.connected = Array.from(navigator.getGamepads()).filter((pad) => pad && pad.connected).length;
      if (pads.connected === 0) {
        pads.start();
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

    listenFor: function(ms) {
      TavrikPads.listen(true);
      TavrikPads.changeMs = performance.now() + ms;
    },

    pause: function() {
      const pads = TavrikPads;
      pads.listen(false);
      pads.changeMs = performance.now() + pads.lookEveryMs - pads.lookMs;
    },

    playerSteersWithoutPad: function() {
      if (TavrikPads.connected === 0 && TavrikPads.listening) {
        TavrikPads.pause();
      }
    },

    // At each frame, with no timer of its own: a page that makes no frames (hidden, or a dialog open) changes
    // nothing until it makes them again.
    onFrame: function() {
      const pads = TavrikPads;
      if (pads.connected > 0 || performance.now() < pads.changeMs) {
        return;
      }
      if (pads.listening) {
        pads.pause();
      } else if (!TavrikKeyboard.left && !TavrikKeyboard.right) {
        pads.listenFor(pads.lookMs);
      }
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
