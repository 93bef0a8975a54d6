#!/usr/bin/env python3
"""Takes the user manual's screenshots from the real program.

Starts a private X server (Xvfb), runs the built quillpix on it with a private configuration
folder, drives the window with xdotool through its menus and keyboard, and saves each window
with ImageMagick's import as a PNG file in the output folder:

    main-window.png            the main window with sample files imported from a list file
    input-chooser.png          the input chooser
    about.png                  the about dialog
    custom-converter.png       the search for a converter
    preferences-general.png    the preferences at General
    preferences-output.png     ... at Output
    preferences-watermark.png  ... at Watermark, with a text watermark chosen

Every wait has a time limit and the whole run has one too; the X server and the program are
ended whatever happens. Exit code 0 when every picture was saved, 1 otherwise.

    take_screenshots.py --program build/quillpix --samples samples/photos --out build/doc/manual
"""

import argparse
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

STEP_SECONDS = 15  # the longest wait for one window or one tool
MAIN_TITLE = r"^Quillmere( [0-9.]+)?$"


class ShotError(Exception):
    pass


class Display:
    """A private Xvfb that ends with the object."""

    def __init__(self, work):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL,
            stderr=open(os.path.join(work, "xvfb.log"), "wb"), start_new_session=True)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + STEP_SECONDS
        try:
            while not number.endswith(b"\n"):
                left = deadline - time.monotonic()
                if left <= 0 or not select.select([read_end], [], [], left)[0]:
                    raise ShotError("Xvfb did not report its display")
                chunk = os.read(read_end, 16)
                if not chunk:
                    raise ShotError("Xvfb ended before it reported its display")
                number += chunk
        except BaseException:
            self.close()
            raise
        finally:
            os.close(read_end)
        self.name = ":" + number.decode().strip()

    def close(self):
        stop(self.process)


def stop(process):
    if process is None or process.poll() is not None:
        return
    try:
        os.killpg(process.pid, signal.SIGTERM)
        process.wait(timeout=5)
    except (ProcessLookupError, subprocess.TimeoutExpired):
        try:
            os.killpg(process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        process.wait(timeout=5)


class Session:
    """One run of the program on the display, with its own configuration."""

    def __init__(self, program, display, work, name, config):
        self.env = dict(os.environ)
        config_home = os.path.join(work, name, "config")
        os.makedirs(os.path.join(config_home, "Brackwater", "quillpix"))
        with open(os.path.join(config_home, "Brackwater", "quillpix", "config.ini"), "w",
                  newline="") as file:
            file.write(config.replace("\n", "\r\n"))
        self.env.update({"DISPLAY": display, "XDG_CONFIG_HOME": config_home,
                         "HOME": os.path.join(work, name), "NO_AT_BRIDGE": "1",
                         "GTK_THEME": "Adwaita", "LANG": "C.UTF-8",
                         "GSETTINGS_BACKEND": "memory"})
        self.env.pop("WAYLAND_DISPLAY", None)
        self.log = open(os.path.join(work, name + ".log"), "wb")
        self.process = subprocess.Popen([program], env=self.env, stdout=self.log,
                                        stderr=subprocess.STDOUT, start_new_session=True)
        try:
            self.main = self.wait_window(MAIN_TITLE)
        except BaseException:
            self.close()
            raise

    def close(self):
        stop(self.process)
        self.log.close()

    def tool(self, *command):
        result = subprocess.run(command, env=self.env, capture_output=True, text=True,
                                timeout=STEP_SECONDS)
        return result.stdout

    def windows(self, title):
        found = self.tool("xdotool", "search", "--onlyvisible", "--name", title)
        return [w for w in found.split()]

    def wait_window(self, title, gone=False):
        deadline = time.monotonic() + STEP_SECONDS
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise ShotError("the program ended while waiting for " + title)
            found = self.windows(title)
            if found and not gone:
                time.sleep(0.5)  # the window's first painting
                return found[-1]
            if gone and not found:
                return None
            time.sleep(0.1)
        raise ShotError(("still open: " if gone else "no window: ") + title)

    def keys(self, window, *keys):
        self.tool("xdotool", "windowfocus", "--sync", window)
        for key in keys:
            self.tool("xdotool", "key", key)
            time.sleep(0.15)

    def type_text(self, window, text):
        self.tool("xdotool", "windowfocus", "--sync", window)
        self.tool("xdotool", "type", "--delay", "10", text)

    def menu(self, *keys):
        """Opens the menu bar with F10 and walks it with the arrow keys, then Return."""
        self.keys(self.main, "F10")
        time.sleep(0.3)
        self.keys(self.main, *keys, "Return")

    def shoot(self, window, path):
        time.sleep(0.3)
        self.tool("import", "-window", window, path)
        if not os.path.isfile(path) or os.path.getsize(path) == 0:
            raise ShotError("no picture written: " + path)
        print("take_screenshots: wrote " + path)

    def dismiss(self, title, window):
        self.keys(window, "Escape")
        self.wait_window(title, gone=True)


# No question about updates at start, and a window that shows the whole sample list.
BASE_CONFIG = """[General]
Update Range=5
[Window]
Width=600
Height=420
"""

WATERMARK_CONFIG = BASE_CONFIG + """[Watermark]
Do Watermark=1
Text=Summer 2026
"""


def take(program, samples, out, work, display):
    # The samples are copied where a user keeps pictures, so the list shows a familiar path.
    pictures_folder = os.path.join(work, "Pictures")
    os.makedirs(pictures_folder)
    pictures = []
    for name in sorted(os.listdir(samples)):
        if name.lower().endswith(".png"):
            pictures.append(shutil.copy(os.path.join(samples, name), pictures_folder))
    if not pictures:
        raise ShotError("no PNG files in " + samples)
    list_file = os.path.join(pictures_folder, "photos.txt")
    with open(list_file, "w") as file:
        file.write("".join(path + "\n" for path in pictures))

    session = Session(program, display, work, "main", BASE_CONFIG)
    try:
        # File > Import Files... reads the list file through the system's file chooser.
        session.menu("Down", "Down", "Down", "Down")
        chooser = session.wait_window("^Import Input Files From A List$")
        session.keys(chooser, "ctrl+l")
        session.type_text(chooser, list_file)
        time.sleep(0.5)  # the location box completes the name before Return opens it
        session.keys(chooser, "Return")
        session.wait_window("^Import Input Files From A List$", gone=True)
        # The import reports what it added in the status line.
        time.sleep(1.0)
        session.shoot(session.main, os.path.join(out, "main-window.png"))

        session.menu("Down", "Down")
        window = session.wait_window("^Add Input Files\\.\\.\\.$")
        session.shoot(window, os.path.join(out, "input-chooser.png"))
        session.dismiss("^Add Input Files\\.\\.\\.$", window)

        session.menu("Left", "Up")
        window = session.wait_window("^About\\.\\.\\.$")
        session.shoot(window, os.path.join(out, "about.png"))
        session.dismiss("^About\\.\\.\\.$", window)

        session.menu("Right", "Right", "Down", "Down")
        window = session.wait_window("^Find a File Converter$")
        session.shoot(window, os.path.join(out, "custom-converter.png"))
        session.dismiss("^Find a File Converter$", window)

        session.menu("Right", "Right", "Up")
        window = session.wait_window("^Preferences\\.\\.\\.$")
        session.shoot(window, os.path.join(out, "preferences-general.png"))
        session.keys(window, "Down", "Down", "Down")
        session.shoot(window, os.path.join(out, "preferences-output.png"))
        session.dismiss("^Preferences\\.\\.\\.$", window)
    finally:
        session.close()

    session = Session(program, display, work, "watermark", WATERMARK_CONFIG)
    try:
        session.menu("Right", "Right", "Up")
        window = session.wait_window("^Preferences\\.\\.\\.$")
        session.keys(window, *(["Down"] * 7))
        session.shoot(window, os.path.join(out, "preferences-watermark.png"))
        session.dismiss("^Preferences\\.\\.\\.$", window)
    finally:
        session.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True, help="the built quillpix")
    parser.add_argument("--samples", required=True, help="a folder of PNG files for the list")
    parser.add_argument("--out", required=True, help="where the PNG files go")
    parser.add_argument("--timeout", type=int, default=180, help="limit of the whole run, s")
    args = parser.parse_args()

    for tool in ("Xvfb", "xdotool", "import"):
        if shutil.which(tool) is None:
            print("take_screenshots: " + tool + " is not installed", file=sys.stderr)
            return 1

    def out_of_time(signum, frame):
        raise ShotError("the run took longer than %d s" % args.timeout)

    signal.signal(signal.SIGALRM, out_of_time)
    signal.alarm(args.timeout)
    os.makedirs(args.out, exist_ok=True)
    work = tempfile.mkdtemp(prefix="quill-shots-")
    display = None
    try:
        display = Display(work)
        take(os.path.abspath(args.program), os.path.abspath(args.samples),
             os.path.abspath(args.out), work, display.name)
        return 0
    except (ShotError, subprocess.SubprocessError, OSError) as error:
        print("take_screenshots: " + str(error), file=sys.stderr)
        for name in sorted(os.listdir(work)):
            if name.endswith(".log"):
                with open(os.path.join(work, name), errors="replace") as log:
                    sys.stderr.write(log.read()[-2000:])
        return 1
    finally:
        signal.alarm(0)
        if display is not None:
            display.close()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
