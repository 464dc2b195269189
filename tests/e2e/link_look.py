"""What makes a dialog's text look like a link to a player, read from the screen: underlines in the link colour,
and the pointer's shape, on any X display."""
import ctypes
import ctypes.util

SHORTEST_UNDERLINE = 20  # pixels; longer than any run inside a glyph, where letters leave gaps


def link_tinted(pixel):
    """The links' blue (0x1C5BB0), also where smoothing has blended it with the dialog's grey; black, grey and
    white text are not."""
    red, _, blue = pixel
    return blue - red >= 40


def underlines(width, height, pixel):
    """Each underline drawn in the links' blue as (left, right, y): the rows' longest runs of that colour, rows
    next to each other counted once."""
    found = []
    for y in range(height):
        run, best = 0, (0, 0)
        for x in range(width):
            run = run + 1 if link_tinted(pixel(x, y)) else 0
            if run > best[1] - best[0]:
                best = (x - run + 1, x + 1)
        if best[1] - best[0] >= SHORTEST_UNDERLINE:
            if found and found[-1][2] == y - 1:
                found[-1] = (*best, y)
            else:
                found.append((*best, y))
    return found


def address_underlines(width, height, pixel):
    """The underlines in the About dialog's lower half, where its two addresses stand: a system may draw the
    caption above in a blue of its own."""
    return [line for line in underlines(width, height, pixel) if line[2] >= height // 2]


class _CursorImage(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short), ("width", ctypes.c_ushort),
                ("height", ctypes.c_ushort), ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                ("cursor_serial", ctypes.c_ulong), ("pixels", ctypes.POINTER(ctypes.c_ulong)),
                ("atom", ctypes.c_ulong), ("name", ctypes.c_char_p)]


def pointer_shape(display):
    """The pointer's current picture on the X display, as its size, hot spot and pixels."""
    xlib = ctypes.CDLL(ctypes.util.find_library("X11"))
    xfixes = ctypes.CDLL(ctypes.util.find_library("Xfixes"))
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    xlib.XFree.argtypes = [ctypes.c_void_p]
    xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(_CursorImage)
    xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
    connection = xlib.XOpenDisplay(display.encode())
    if not connection:
        raise AssertionError(f"cannot open the display {display}")
    try:
        image = xfixes.XFixesGetCursorImage(connection)
        if not image:
            raise AssertionError("the X server reports no pointer picture")
        shape = image.contents
        pixels = tuple(shape.pixels[i] for i in range(shape.width * shape.height))
        result = (shape.width, shape.height, shape.xhot, shape.yhot, pixels)
        xlib.XFree(image)
        return result
    finally:
        xlib.XCloseDisplay(connection)
