// The one layer of the page that knows the game's memory, its UTF-8 texts and Asyncify: the other modules of the
// page hand it pointers, numbers and strings, and suspend or continue the game through it.
mergeInto(LibraryManager.library, {
  $TavrikBridge__deps: ['$Asyncify'],
  $TavrikBridge: {
    wakeUp: null,      // continues the suspended game with a value; null while it runs
    finish: null,      // what to undo just before the game continues
    scheduled: false,  // a continuation is posted already
    scheduledValue: 0,
    timer: 0,          // a frame wait's one-shot timer
    channel: null,
    frameWait: false,  // the game waits for a frame's deadline, which the frame clock's next firing ends
    clock: 0,          // the frame clock: a repeating timer at the frames' spacing, or 0
    clockOrigin: 0,    // when it was started, in performance.now() milliseconds
    clockPeriod: 0,
    shortestClockPeriodMs: 4,
    hiddenWaits: 0,    // frame waits since the page hid

    text: function(pointer, length) {
      return UTF8ToString(pointer, length);
    },

    textBytes: function(text) {
      return lengthBytesUTF8(text);
    },

    copyText: function(text, pointer, size) {
      stringToUTF8(text, pointer, size);
    },

    bytes: function(pointer, size) {
      return HEAPU8.slice(pointer, pointer + size);
    },

    copyBytes: function(bytes, pointer, size) {
      HEAPU8.set(bytes.subarray(0, size), pointer);
    },

    setInt32: function(pointer, value) {
      HEAP32[pointer >> 2] = value;
    },

    // The game's bytes from `pointer` on as pixels' bytes, a view into its memory for the present call alone.
    pixelBytes: function(pointer, size) {
      return new Uint8ClampedArray(HEAPU8.buffer, pointer, size);
    },

    // An import that may suspend the game. Asyncify calls it a second time when the game continues, and then it
    // must only hand back the value: `immediate` (a value to return at once, or undefined) and `start` (what will
    // continue the game) run on the first call alone, `finish` just before the game continues.
    maySuspend: function(immediate, start, finish) {
      const bridge = TavrikBridge;
      if (Asyncify.state === Asyncify.State.Normal) {
        const value = immediate();
        if (value !== undefined) {
          return value;
        }
      }
      return Asyncify.handleSleep((wakeUp) => {
        bridge.wakeUp = wakeUp;
        bridge.finish = finish || null;
        start();
      });
    },

    // Whether the game waits and nothing has been posted to continue it yet.
    waitsUnanswered: function() {
      return TavrikBridge.wakeUp !== null && !TavrikBridge.scheduled;
    },

    // A message, not a timer, continues the game: a timer set from within a timer's callback is clamped to 4 ms
    // after a few levels, and the game sets its next one from where it was continued. Once posted, later events
    // wait in their queues.
    resumeSoon: function(value) {
      const bridge = TavrikBridge;
      if (!bridge.waitsUnanswered()) {
        return;
      }
      if (!bridge.channel) {
        bridge.channel = new MessageChannel();
        bridge.channel.port1.onmessage = () => {
          if (bridge.scheduled) {
            bridge.resumeNow(0);
          }
        };
      }
      bridge.scheduled = true;
      bridge.scheduledValue = value;
      bridge.channel.port2.postMessage(null);
    },

    // Continues the game once the browser has run; a hidden page only when something happens, such as the page
    // showing again.
    resumeAfterBrowser: function() {
      if (document.visibilityState !== 'hidden') {
        TavrikBridge.resumeSoon(0);
      }
    },

    // Continues the game at a frame's deadline, in the page's performance.now() milliseconds, from the frame clock's
    // own callback: one task a frame. The browser keeps a repeating timer on the grid of its first firing whatever
    // its callbacks take, so the frames come a whole delay apart; a one-shot timer counts from when it is set, in
    // whole milliseconds, and would come late or early by a fraction of one. A deadline off the clock's grid (the
    // first frame, a new delay, a frame begun late) starts the clock anew, at the spacing to that deadline, which the
    // next frame corrects. Under 4 ms a timer set from a timer's callback is clamped to 4 ms after a few levels, so
    // there a one-shot timer posts the message that continues the game. On a hidden page, where the game is paused,
    // the first frame wait keeps its deadline so that the frame showing the pause is drawn, and later ones set no
    // timer: the page showing again continues the game, as any other event does.
    resumeAt: function(deadlineMs) {
      const bridge = TavrikBridge;
      const now = performance.now();
      if (document.visibilityState !== 'hidden') {
        bridge.hiddenWaits = 0;
      } else if (bridge.hiddenWaits++ > 0) {
        bridge.stopClock();
        return;
      }
      bridge.frameWait = true;
      if (bridge.clock && Math.floor(bridge.nextClockFiring(now)) === deadlineMs) {
        return;
      }
      bridge.stopClock();
      const period = deadlineMs - Math.floor(now);
      if (period < bridge.shortestClockPeriodMs) {
        bridge.timer = setTimeout(() => bridge.resumeSoon(0), Math.max(0, deadlineMs - now));
        return;
      }
      bridge.clockOrigin = now;
      bridge.clockPeriod = period;
      bridge.clock = setInterval(bridge.onClock, period);
    },

    nextClockFiring: function(now) {
      const bridge = TavrikBridge;
      const firings = Math.floor((now - bridge.clockOrigin) / bridge.clockPeriod);
      return bridge.clockOrigin + bridge.clockPeriod * (firings + 1);
    },

    // A firing while the game waits for no frame (a dialog is open, the speed is 0) stops the clock.
    onClock: function() {
      const bridge = TavrikBridge;
      if (bridge.frameWait) {
        bridge.resumeNow(0);
      } else {
        bridge.stopClock();
      }
    },

    stopClock: function() {
      clearInterval(TavrikBridge.clock);
      TavrikBridge.clock = 0;
    },

    // Continues the game inside this event, with the value already posted if there is one.
    resumeNow: function(value) {
      const bridge = TavrikBridge;
      const wakeUp = bridge.wakeUp;
      if (!wakeUp) {
        return;
      }
      const answer = bridge.scheduled ? bridge.scheduledValue : value;
      bridge.wakeUp = null;
      bridge.scheduled = false;
      bridge.frameWait = false;
      clearTimeout(bridge.timer);
      if (bridge.finish) {
        const finish = bridge.finish;
        bridge.finish = null;
        finish();
      }
      wakeUp(answer);
    },
  },
});
