// The game's canvas: its size, its scale on the page, the pointer and the touches in its pixels, and the frames put
// into it.
mergeInto(LibraryManager.library, {
  $TavrikWindow__deps: ['$TavrikBridge', '$TavrikConstants', '$TavrikEvents', '$TavrikPads'],
  $TavrikWindow: {
    canvas: null,
    context: null,
    scale: 1,       // CSS pixels per frame pixel, as the canvas was last fitted
    touches: null,  // a Map: each finger or pen on the canvas, by pointer id, to where it touched, in frame pixels
    pictureKept: false,
    // Where the primary pointer is a finger, the page has no keyboard to speak of: its hint says "tap". A laptop's
    // touch screen leaves its touchpad the primary pointer, and a headless browser has none.
    finger: null,
    // At a scale s between 1 and 2 device pixels per frame pixel, a share 2 - s of the frame's pixels are drawn one
    // device pixel wide instead of two: at most one in twenty.
    leastFittedScale: 1.95,
    hintGap: 12,  // CSS pixels between the picture and the hint below it

    // Where the event is in the frame's pixels, whatever the canvas's scale on the page.
    framePoint: function(event) {
      const canvas = TavrikWindow.canvas;
      const box = canvas.getBoundingClientRect();
      return [Math.floor((event.clientX - box.left) * canvas.width / box.width),
              Math.floor((event.clientY - box.top) * canvas.height / box.height)];
    },

    pointerEvent: function(code, event) {
      const [x, y] = TavrikWindow.framePoint(event);
      TavrikEvents.queue(code, x, y);
    },

    // Fingers and pens come as Pointer Events; the mouse keeps the mouse events it always had. The finger's events
    // make no mouse events of their own, and the canvas keeps each finger until it lifts, wherever it slides.
    onTouchDown: function(event) {
      const page = TavrikWindow;
      if (event.pointerType === 'mouse' || event.button !== 0) {
        return;
      }
      event.preventDefault();
      const point = page.framePoint(event);
      page.touches.set(event.pointerId, point);
      page.canvas.setPointerCapture(event.pointerId);
      TavrikPads.playerSteersWithoutPad();
      TavrikEvents.queue(TavrikConstants.event.touchPressed, point[0], point[1]);
    },

    onTouchUp: function(event) {
      const point = TavrikWindow.touches.get(event.pointerId);
      if (point) {
        TavrikWindow.touches.delete(event.pointerId);
        TavrikEvents.queue(TavrikConstants.event.touchLifted, point[0], point[1]);
      }
    },

    // Device pixels per frame pixel: the largest whole factor that fits the window, so that every frame pixel is a
    // sharp block. Where that leaves the picture narrower than two thirds of the page (a phone held upright), the
    // largest size that fits, nearest-neighbour, while nearly every frame pixel still takes two device pixels.
    devicePixelsPerPixel: function(ratio) {
      const canvas = TavrikWindow.canvas;
      const fits = Math.min(window.innerWidth * ratio / canvas.width, window.innerHeight * ratio / canvas.height);
      const whole = Math.max(1, Math.floor(fits));
      const narrow = whole * canvas.width < window.innerWidth * ratio * 2 / 3;
      return narrow && fits >= TavrikWindow.leastFittedScale ? fits : whole;
    },

    // The canvas's own pixels stay the frame's; only its size on the page changes, in whole device pixels.
    fitCanvas: function() {
      const page = TavrikWindow;
      const canvas = page.canvas;
      const ratio = window.devicePixelRatio || 1;
      const scale = page.devicePixelsPerPixel(ratio);
      // A fitted width that should be the window's exactly may come out a hair under it.
      const width = Math.floor(canvas.width * scale + 1e-6) / ratio;
      const height = Math.floor(canvas.height * scale + 1e-6) / ratio;
      canvas.style.width = width + 'px';
      canvas.style.height = height + 'px';
      page.scale = width / canvas.width;
      page.placeHint(height);
    },

    // The hint for a finger, under the picture where there is room for it.
    placeHint: function(pictureHeight) {
      const hint = document.getElementById('touch-hint');
      if (!hint) {
        return;
      }
      const room = (window.innerHeight - pictureHeight) / 2;
      hint.style.top = (window.innerHeight - room + TavrikWindow.hintGap) + 'px';
      hint.hidden = !TavrikWindow.finger.matches;
      hint.hidden = hint.hidden || hint.offsetHeight + 2 * TavrikWindow.hintGap > room;
    },

    watchPixelRatio: function() {
      const query = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
      query.addEventListener('change', () => {
        TavrikWindow.fitCanvas();
        TavrikWindow.watchPixelRatio();
      }, {once: true});
    },

    // Page-load measures (Lighthouse's among them) count no canvas as content: the first picture also becomes the
    // canvas's background, an image they count, at the picture's place; the canvas's opaque pixels hide it.
    keepFirstPicture: function() {
      const canvas = TavrikWindow.canvas;
      TavrikWindow.pictureKept = true;
      canvas.toBlob((picture) => {
        if (picture) {
          canvas.style.backgroundImage = 'url(' + URL.createObjectURL(picture) + ')';
        }
      });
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
    page.touches = new Map();
    page.finger = window.matchMedia('(pointer: coarse)');
    page.canvas.addEventListener('pointerdown', page.onTouchDown);
    page.canvas.addEventListener('pointerup', page.onTouchUp);
    page.canvas.addEventListener('pointercancel', page.onTouchUp);
    // A finger held still is steering, not asking for the page's menu.
    page.canvas.addEventListener('contextmenu', (menu) => {
      if (page.touches.size > 0) {
        menu.preventDefault();
      }
    });
    window.addEventListener('resize', page.fitCanvas);
    page.finger.addEventListener('change', page.fitCanvas);
    page.watchPixelRatio();
    page.fitCanvas();
    return 1;
  },

  tavrik_page_show_canvas__deps: ['$TavrikWindow'],
  tavrik_page_show_canvas: function() {
    TavrikWindow.canvas.hidden = false;
    TavrikWindow.canvas.focus();
    TavrikWindow.fitCanvas();
  },

  tavrik_page_forget_touches__deps: ['$TavrikWindow'],
  tavrik_page_forget_touches: function() {
    // Also at a shutdown before the canvas was made.
    if (TavrikWindow.touches) {
      TavrikWindow.touches.clear();
    }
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

  // A changed rectangle, its RGBA bytes already as the canvas takes them: put straight from the game's memory, with
  // no copy of the page's own to make.
  tavrik_page_put_pixels__deps: ['$TavrikWindow', '$TavrikBridge'],
  tavrik_page_put_pixels: function(rgba, x, y, width, height) {
    const image = new ImageData(TavrikBridge.pixelBytes(rgba, width * height * 4), width, height);
    TavrikWindow.context.putImageData(image, x, y);
    if (!TavrikWindow.pictureKept) {
      TavrikWindow.keepFirstPicture();
    }
  },
});
