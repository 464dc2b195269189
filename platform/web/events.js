// The page's events for the game, oldest first, and the waits between frames that they end.
mergeInto(LibraryManager.library, {
  $TavrikEvents__deps: ['$TavrikBridge', '$TavrikConstants', '$TavrikMain', '$TavrikDialogs', '$TavrikFiles'],
  $TavrikEvents: {
    pending: [],  // [code, x, y]

    queue: function(code, x, y) {
      if (TavrikMain.ended) {
        return;
      }
      TavrikEvents.pending.push([code, x || 0, y || 0]);
      if (!TavrikDialogs.anyOpen()) {
        TavrikBridge.resumeSoon(0);
      }
    },
  },

  tavrik_page_take_event__deps: ['$TavrikEvents'],
  tavrik_page_take_event: function(x, y) {
    const pending = TavrikEvents.pending;
    let next = pending.shift();
    // A settings dialog opened meanwhile (by its button) has taken the dropped file already.
    while (next && next[0] === TavrikConstants.event.skinDropped && !TavrikFiles.droppedSkin) {
      next = pending.shift();
    }
    if (!next) {
      return 0;
    }
    TavrikBridge.setInt32(x, next[1]);
    TavrikBridge.setInt32(y, next[2]);
    return next[0];
  },

  tavrik_page_wait__deps: ['$TavrikEvents'],
  tavrik_page_wait: function(deadlineMs) {
    const pending = () => (TavrikEvents.pending.length > 0 || TavrikMain.quit ? 0 : undefined);
    TavrikBridge.maySuspend(pending, () => TavrikBridge.resumeAt(deadlineMs));
  },

  tavrik_page_yield__deps: ['$TavrikBridge', '$TavrikMain'],
  tavrik_page_yield: function() {
    TavrikBridge.maySuspend(() => (TavrikMain.quit ? 0 : undefined), () => TavrikBridge.resumeAfterBrowser());
  },

  tavrik_page_quit_requested__deps: ['$TavrikMain'],
  tavrik_page_quit_requested: function() {
    return TavrikMain.quit ? 1 : 0;
  },
});
