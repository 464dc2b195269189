// The page's lifetime: its listeners at start-up, leaving the page as the session's end, and the game's end.
mergeInto(LibraryManager.library, {
  $TavrikMain__deps: ['$TavrikBridge', '$TavrikConstants', '$TavrikEvents', '$TavrikKeyboard', '$TavrikFocus',
                      '$TavrikWindow', '$TavrikFiles'],
  $TavrikMain: {
    quit: false,  // the page is being left: every wait returns at once, dialogs close as cancelled
    ended: false,

    // Leaving the page ends the session as a desktop's logout does: the game is continued at once, inside this
    // event, and goes through its saving exit before the page goes away.
    onPageHide: function() {
      if (TavrikMain.ended) {
        return;
      }
      TavrikMain.quit = true;
      TavrikBridge.resumeNow(TavrikConstants.control.cancel);
    },
  },

  tavrik_page_start__deps: ['$TavrikMain'],
  tavrik_page_start: function() {
    TavrikFocus.listen();
    TavrikKeyboard.listen();
    window.addEventListener('pagehide', TavrikMain.onPageHide);
    TavrikFiles.listen();
    const again = document.getElementById('play-again');
    if (again) {
      again.addEventListener('click', () => location.reload());
    }
  },

  tavrik_page_end__deps: ['$TavrikMain'],
  tavrik_page_end: function() {
    TavrikMain.ended = true;
    TavrikEvents.pending = [];
    if (TavrikWindow.canvas) {
      TavrikWindow.canvas.hidden = true;
    }
    const ended = document.getElementById('ended');
    if (ended) {
      ended.hidden = false;
    }
    // Never continued: the game's last call does not return.
    TavrikBridge.maySuspend(() => undefined, () => {});
  },
});
