// The game's canvas: its size, its whole factor on the page, the pointer in its pixels, and the frames put into it.
mergeInto(LibraryManager.library, {
  $TavrikWindow__deps: ['$TavrikBridge', '$TavrikConstants', '$TavrikEvents'],
  $TavrikWindow: {
    canvas: null,
    context: null,

    // The pointer in the frame's pixels, whatever the canvas's scale on the page.
    pointerEvent: function(code, event) {
      const canvas = TavrikWindow.canvas;
      const box = canvas.getBoundingClientRect();
      const x = Math.floor((event.clientX - box.left) * canvas.width / box.width);
      const y = Math.floor((event.clientY - box.top) * canvas.height / box.height);
      TavrikEvents.queue(code, x, y);
    },

    // The whole factor of device pixels per frame pixel that fits the window; the canvas's own pixels stay the
    // frame's, so every frame pixel is a sharp block.
    fitCanvas: function() {
      const canvas = TavrikWindow.canvas;
      const ratio = window.devicePixelRatio || 1;
      const factor = Math.max(1, Math.floor(Math.min(window.innerWidth * ratio / canvas.width,
                                                     window.innerHeight * ratio / canvas.height)));
      canvas.style.width = (canvas.width * factor / ratio) + 'px';
      canvas.style.height = (canvas.height * factor / ratio) + 'px';
    },

    watchPixelRatio: function() {
      const query = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
      query.addEventListener('change', () => {
        TavrikWindow.fitCanvas();
        TavrikWindow.watchPixelRatio();
      }, {once: true});
    },

    // The keys go to the canvas again once no dialog is open.
    focusCanvas: function() {
      if (TavrikWindow.canvas) {
        TavrikWindow.canvas.focus();
      }
    },
  },

  tavrik_page_create_canvas__deps: ['$TavrikWindow'],
  tavrik_page_create_canvas: function(width, height) {
    const page = TavrikWindow;
    page.canvas = document.getElementById('game');
    if (!page.canvas) {
      return 0;
    }
    page.canvas.width = width;
    page.canvas.height = height;
    page.context = page.canvas.getContext('2d', {alpha: false});
    page.context.imageSmoothingEnabled = false;
    page.canvas.tabIndex = 0;
    const event = TavrikConstants.event;
    page.canvas.addEventListener('mousemove', (move) => page.pointerEvent(event.pointerMove, move));
    page.canvas.addEventListener('mousedown', (press) => {
      if (press.button === 0) {
        page.pointerEvent(event.pointerDown, press);
      }
    });
    window.addEventListener('resize', page.fitCanvas);
    page.watchPixelRatio();
    page.fitCanvas();
    return 1;
  },

  tavrik_page_show_canvas__deps: ['$TavrikWindow'],
  tavrik_page_show_canvas: function() {
    TavrikWindow.canvas.hidden = false;
    TavrikWindow.canvas.focus();
  },

  // A new skin's size: the canvas's own pixels become the new frame's, cleared until the game presents it whole, and
  // the page's whole factor is found again for that size.
  tavrik_page_resize_canvas__deps: ['$TavrikWindow'],
  tavrik_page_resize_canvas: function(width, height) {
    const page = TavrikWindow;
    page.canvas.width = width;
    page.canvas.height = height;
    // A canvas's context is reset with its size.
    page.context.imageSmoothingEnabled = false;
    page.fitCanvas();
  },

  // The frame's 0x00RRGGBB words become the canvas's RGBA bytes rectangle by rectangle.
  tavrik_page_present__deps: ['$TavrikWindow', '$TavrikBridge'],
  tavrik_page_present: function(pixels, width, height, rects, count) {
    const context = TavrikWindow.context;
    const frame = TavrikBridge.words(pixels, width * height);
    // The library's minifier takes no for-of loops.
    TavrikBridge.rectangles(rects, count).forEach(([x, y, w, h]) => {
      const image = context.createImageData(w, h);
      const target = new Uint32Array(image.data.buffer);
      for (let row = 0; row < h; row++) {
        const from = (y + row) * width + x;
        const to = row * w;
        for (let column = 0; column < w; column++) {
          const pixel = frame[from + column];
          // Little-endian RGBA: red in the low byte, opaque alpha in the high one.
          target[to + column] = 0xff000000 | ((pixel & 0xff) << 16) | (pixel & 0xff00) | ((pixel >> 16) & 0xff);
        }
      }
      context.putImageData(image, x, y);
    });
  },
});
