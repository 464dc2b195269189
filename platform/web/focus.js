// Whether the page has the game's focus: while it is visible and focused.
mergeInto(LibraryManager.library, {
  $TavrikFocus__deps: ['$TavrikConstants', '$TavrikEvents'],
  $TavrikFocus: {
    focused: false,  // as the page's last focus event left it

    pageHasFocus: function() {
      return document.hasFocus() && document.visibilityState === 'visible';
    },

    // The event itself says what changed (a page may be told of a blur while the document still reports the focus).
    noteFocus: function(event) {
      const gained = event.type === 'focus' ? document.visibilityState === 'visible'
                                            : event.type === 'visibilitychange' && TavrikFocus.pageHasFocus();
      TavrikFocus.focused = gained;
      TavrikEvents.queue(gained ? TavrikConstants.event.focusIn : TavrikConstants.event.focusOut);
    },

    listen: function() {
      // A page that loads visible counts as focused: a headless or freshly opened browser may report no focus until
      // its first focus event, which never comes there; a later blur corrects it.
      TavrikFocus.focused = document.visibilityState === 'visible';
      window.addEventListener('focus', TavrikFocus.noteFocus);
      window.addEventListener('blur', TavrikFocus.noteFocus);
      document.addEventListener('visibilitychange', TavrikFocus.noteFocus);
    },
  },

  tavrik_page_has_focus__deps: ['$TavrikFocus'],
  tavrik_page_has_focus: function() {
    return TavrikFocus.focused ? 1 : 0;
  },
});
