// What the page shows beside the game: short notices, the error box, and links opened in a new tab.
mergeInto(LibraryManager.library, {
  $TavrikDesktop__deps: ['$TavrikBridge', '$TavrikMain', '$TavrikDialogs'],
  $TavrikDesktop: {
    noticeTimer: 0,
    noticeMs: 5000,

    // A short line above everything on the page, dialogs too, that goes away by itself.
    showNotice: function(text) {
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
      clearTimeout(TavrikDesktop.noticeTimer);
      TavrikDesktop.noticeTimer = setTimeout(() => notice.hidePopover(), TavrikDesktop.noticeMs);
    },
  },

  tavrik_page_show_error__deps: ['$TavrikDesktop'],
  tavrik_page_show_error: function(text) {
    let dialog = null;
    // Any command closes the box: OK, Enter or Esc.
    TavrikBridge.maySuspend(() => (TavrikMain.quit ? 0 : undefined), () => {
      dialog = TavrikDialogs.errorBox(TavrikBridge.text(text));
      TavrikDialogs.openModal(dialog);
    }, () => TavrikDialogs.forget(dialog));
  },

  tavrik_page_open_link__deps: ['$TavrikBridge'],
  tavrik_page_open_link: function(target) {
    window.open(TavrikBridge.text(target), '_blank', 'noopener');
  },
});
