"""The store writer program and checks of the store it leaves: shared by the kill and the disk-fault tests."""

import configparser
import os
import subprocess

STORE_NAMES = (["Top", "Left"] + [name for i in range(10) for name in ("Name%d" % i, "Score%d" % i)] +
               ["Skin", "Style", "Speed", "LastName"])


class StoreFault(Exception):
    pass


class StoreWriter:
    """store_writer with its own configuration folder, optionally run as another user."""

    def __init__(self, program, config_home, user_prefix=()):
        self.program = program
        self.config_home = config_home
        self.user_prefix = list(user_prefix)
        self.tables = {}

    def folder(self):
        return os.path.join(self.config_home, "tavrik")

    def path(self):
        return os.path.join(self.folder(), "settings.ini")

    def _environment(self):
        return dict(os.environ, XDG_CONFIG_HOME=self.config_home, ASAN_OPTIONS="detect_leaks=0")

    def start(self, *args):
        return subprocess.Popen(self.user_prefix + [self.program, *args], env=self._environment(),
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def run(self, *args, check=True):
        result = subprocess.run(self.user_prefix + [self.program, *args], env=self._environment(),
                                capture_output=True, text=True, timeout=30)
        if check and result.returncode != 0:
            raise StoreFault("store_writer %s: exit %d, %s" % (" ".join(args), result.returncode, result.stderr))
        return result

    def table(self, number):
        if number not in self.tables:
            self.tables[number] = self.run("table", str(number)).stdout
        return self.tables[number]

    def check_whole_store(self):
        """The number of the one table the store holds whole; StoreFault otherwise."""
        values = read_store(self.path())
        if list(values) != STORE_NAMES:
            raise StoreFault("the store holds %s" % list(values))
        number = int(values["Top"])
        loaded = self.run("load").stdout
        if loaded != self.table(number):
            raise StoreFault("the store mixes table %d with others:\n%s" % (number, loaded))
        return number


def read_store(path):
    """The store's values in file order, as texts; StoreFault when it is no key file."""
    parser = configparser.ConfigParser(interpolation=None)
    parser.optionxform = str
    try:
        with open(path, encoding="utf-8") as store:
            parser.read_file(store)
        return dict(parser["Tavrik"])
    except (OSError, UnicodeDecodeError, configparser.Error, KeyError) as error:
        raise StoreFault("%s is not a whole store: %s" % (path, error))
