// With "?frame-log" the page keeps the frames' times (µs on its own clock, which starts with the navigation) for
// a reader such as the browser tests, which asks for them through window.tavrikFrameLog. Only the last
// times.length are kept, in a ring, so that a log read seldom or never takes no more memory the longer the game
// runs: at a frame delay of 0 some 130,000 frames come a second.
mergeInto(LibraryManager.library, {
  $TavrikFrameLog: {
    times: null,
    logged: 0,

    keep: function(microseconds) {
      const log = TavrikFrameLog;
      if (!log.times) {
        log.times = new Float64Array(1 << 18);
        window.tavrikFrameLog = {read: log.read};
      }
      log.times[log.logged % log.times.length] = microseconds;
      log.logged++;
    },

    // The times of the frames from number `from` on that the ring still holds, and how many of those it no longer
    // holds (`dropped`), which came before them.
    read: function(from) {
      const log = TavrikFrameLog;
      const first = Math.max(from, log.logged - log.times.length);
      const times = [];
      for (let frame = first; frame < log.logged; frame++) {
        times.push(log.times[frame % log.times.length]);
      }
      return {times: times, dropped: first - from};
    },
  },

  tavrik_page_wants_frame_log: function() {
    return new URLSearchParams(location.search).has('frame-log') ? 1 : 0;
  },

  // The lines of the frame log that the page keeps; the mapped line's time is not needed there, since the first
  // frame's time on the page's clock tells when the canvas first showed.
  tavrik_page_keep_frame_log__deps: ['$TavrikFrameLog', '$TavrikBridge'],
  tavrik_page_keep_frame_log: function(lines, length) {
    TavrikBridge.text(lines, length).split('\n').forEach((line) => {
      const [word, microseconds] = line.split(' ');
      if (word === 'frame') {
        TavrikFrameLog.keep(Number(microseconds));
      }
    });
  },

  tavrik_page_wall_clock_ms: function() {
    return Date.now();
  },
});
