#!/usr/bin/env python3
"""Fails naming every include that reaches up a layer, and every system header or platform test in portable code.

The layers, lowest first: core/ (standard C++ only), render/ (core), the contract in platform/ itself (core and
render value types), what several backends share in platform/common/ (the contract), then beside each other the
backends platform/<os>/ (the contract, the shared folder and their own folder) and shell/ (core, render and the
contract, never the shared backend folder). tools/ is a program of its own on top of render. Tests and benchmarks may include whatever they exercise, so they are not checked.

Usage: check-layers.py [SOURCE_ROOT]
"""
import pathlib
import re
import sys

SOURCE_SUFFIXES = {".h", ".cpp", ".rc"}
CHECKED_FOLDERS = ("core", "render", "platform", "shell", "tools")

# What each layer may include, by the layer of the included file.
ALLOWED = {
    "core": {"core"},
    "render": {"core", "render"},
    "contract": {"core", "render", "contract"},
    "common": {"core", "render", "contract", "common"},
    "shell": {"core", "render", "contract", "shell"},
    "tools": {"core", "render", "tools"},
}

PORTABLE_LAYERS = {"core", "render", "contract", "common", "shell", "tools"}
SYSTEM_HEADER = re.compile(
    r"(windows\.h|winuser\.h|dinput\.h|commctrl\.h|shellapi\.h|mmsystem\.h|gtk/|gdk/|glib|cairo|X11/|unistd\.h|sys/)")
PLATFORM_TEST = re.compile(r"\b_WIN32\b|__linux__|__APPLE__")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def layer_of(path):
    """The layer of a project path such as 'platform/gtk/window.cpp'; None outside the checked folders."""
    parts = pathlib.PurePosixPath(path).parts
    if not parts or parts[0] not in CHECKED_FOLDERS:
        return None
    if parts[0] == "platform":
        if len(parts) == 2:
            return "contract"
        return "common" if parts[1] == "common" else "backend:" + parts[1]
    return parts[0]


def allowed_targets(layer):
    if layer.startswith("backend:"):
        return {"contract", "common", layer}
    return ALLOWED[layer]


def problems_in(root, path):
    layer = layer_of(path)
    text = (root / path).read_text(encoding="utf-8", errors="replace")
    for number, line in enumerate(text.splitlines(), 1):
        where = f"{path}:{number}: {line.strip()}"
        match = INCLUDE.match(line)
        if match:
            quoted, target = match.group(1) == '"', match.group(2)
            if quoted:
                target_layer = layer_of(target)
                if target_layer is None and not (root / target).is_file():
                    yield f"{where}\n    includes a file that is not a project path from the source root"
                elif target_layer is not None and target_layer not in allowed_targets(layer):
                    yield f"{where}\n    {describe(layer)} may not include {describe(target_layer)}"
            elif layer in PORTABLE_LAYERS and SYSTEM_HEADER.search(target):
                yield f"{where}\n    {describe(layer)} is portable: system headers belong to a backend"
        elif layer in PORTABLE_LAYERS and PLATFORM_TEST.search(line) and not line.lstrip().startswith("//"):
            yield f"{where}\n    {describe(layer)} is portable: it does not test for a platform"


def describe(layer):
    if layer == "contract":
        return "the contract (platform/*.h)"
    if layer == "common":
        return "the backends' shared folder (platform/common/)"
    if layer.startswith("backend:"):
        return f"the {layer.split(':')[1]} backend"
    return f"{layer}/"


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    sources = sorted(p.relative_to(root).as_posix() for folder in CHECKED_FOLDERS for p in (root / folder).rglob("*")
                     if p.suffix in SOURCE_SUFFIXES and p.is_file())
    problems = [problem for path in sources for problem in problems_in(root, path)]
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include(s) break the layers")
        return 1
    print(f"{len(sources)} files: every include stays in its layer or goes down")
    return 0


if __name__ == "__main__":
    sys.exit(main())
