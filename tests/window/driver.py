"""Drives the test host's editor command in a real X window: the host's line protocol, xdotool
input, `import -window` screenshots and pixel checks with PIL, all waiting for conditions rather
than for fixed times, so that a loaded machine only makes a test slower."""

import io
import os
import queue
import socket
import subprocess
import threading
import time
import xml.etree.ElementTree as ElementTree

from PIL import Image, ImageChops

# Long enough for a debug build on a machine with every core busy.
TIMEOUT = 60.0


class Failure(Exception):
    pass


def wait_for(condition, what, timeout=TIMEOUT, interval=0.05):
    """Polls `condition` until it returns something true, and returns that."""
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise Failure("timed out waiting for " + what)
        time.sleep(interval)


class Layout:
    """A layout document: its canvas colour ("AARRGGBB") and its components' bounds by name."""

    def __init__(self, path):
        root = ElementTree.parse(path).getroot()
        self.canvas_colour = root.find("canvas/color").get("color")
        self.bounds = {}
        for component in root.iter("component"):
            name = component.find("general").get("name")
            bounds = component.find("bounds")
            self.bounds[name] = tuple(int(bounds.get(key)) for key in ("x", "y", "width", "height"))

    def centre(self, name):
        x, y, width, height = self.bounds[name]
        return x + width // 2, y + height // 2


class Host:
    """One run of `vst3host editor`. Replies to commands are read in order; the lines the host
    prints on its own (windows, edits, gestures) are collected as they arrive."""

    def __init__(self, host, bundle, environment, instances=1, arguments=()):
        self.process = subprocess.Popen(
            [host, "editor", bundle, "--instances", str(instances), *arguments],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1,
            env={**os.environ, **environment})
        self.replies = queue.Queue()
        self.lock = threading.Lock()
        self.windows = {}
        # The edits and gestures the plug-in sent, in the order they came.
        self.sent = []
        self.ready = False
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()
        wait_for(lambda: self.ready or self.process.poll() is not None, "the host to open its windows")
        if not self.ready:
            raise Failure("the host ended with exit code %d before its windows opened" % self.process.returncode)

    def _read(self):
        for line in self.process.stdout:
            line = line.rstrip("\n")
            print("host: " + line, flush=True)
            kind, _, rest = line.partition(" ")
            with self.lock:
                if kind == "window":
                    number, window = rest.split()
                    self.windows[int(number)] = int(window, 16)
                elif kind in ("edit", "gesture"):
                    self.sent.append(line)
                elif kind == "ready":
                    self.ready = True
                else:
                    self.replies.put(line)
        self.replies.put(None)

    def _exchange(self, line):
        """Sends a command; returns the lines it printed and its error text, or None for "ok"."""
        print("driver: " + line, flush=True)
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()
        printed = []
        while True:
            try:
                reply = self.replies.get(timeout=TIMEOUT)
            except queue.Empty:
                raise Failure("no answer to " + line)
            if reply is None:
                raise Failure("the host ended during " + line)
            if reply == "ok":
                return printed, None
            if reply.startswith("error "):
                return printed, reply.removeprefix("error ")
            printed.append(reply)

    def command(self, line):
        """Sends a command and returns the lines it printed before its "ok"."""
        printed, error = self._exchange(line)
        if error is not None:
            raise Failure(line + ": " + error)
        return printed

    def refusal(self, line):
        """Sends a command the host must refuse and returns its error text."""
        _, error = self._exchange(line)
        if error is None:
            raise Failure("the host ran " + line)
        return error

    def parameters(self, instance=1):
        texts = {}
        for line in self.command("params %d" % instance):
            name, _, text = line.removeprefix("param ").partition("=")
            texts[name] = text
        return texts

    def plugin_edits(self):
        with self.lock:
            return list(self.sent)

    def window(self, instance=1):
        with self.lock:
            return self.windows.get(instance)

    def quit(self):
        self.command("quit")
        code = self.process.wait(timeout=TIMEOUT)
        if code != 0:
            raise Failure("the host ended with exit code %d" % code)

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def shown_window(host, instance=1):
    """The instance's window once it shows and the editor embedded in it has drawn: input sent
    before the editor's own window is mapped would be lost."""
    window = wait_for(lambda: host.window(instance), "the window of instance %d" % instance)
    wait_for(lambda: is_viewable(window), "the window of instance %d to show" % instance)
    wait_for(lambda: screenshot(window).getextrema() != ((0, 0),) * 3, "the editor to draw into window %d" % instance)
    return window


def run(*command, environment=None):
    """Runs a command to its end and returns what it printed; its failure fails the case."""
    result = subprocess.run(command, capture_output=True, text=True,
                            env=None if environment is None else {**os.environ, **environment})
    if result.returncode != 0:
        raise Failure("%s ended with exit code %d: %s" % (" ".join(command), result.returncode, result.stderr.strip()))
    return result.stdout


def window_size(window):
    info = run("xwininfo", "-id", str(window))
    size = {}
    for line in info.splitlines():
        key, _, value = line.strip().partition(":")
        if key in ("Width", "Height"):
            size[key] = int(value)
    return size["Width"], size["Height"]


def is_viewable(window):
    """False also for a window that is gone."""
    info = subprocess.run(["xwininfo", "-id", str(window)], capture_output=True, text=True)
    return info.returncode == 0 and "IsViewable" in info.stdout


def screenshot(window):
    """The window's pixels as an RGB image."""
    png = subprocess.run(["import", "-window", str(window), "png:-"], check=True, capture_output=True).stdout
    return Image.open(io.BytesIO(png)).convert("RGB")


def differing_pixels(a, b, tolerance, excluded=()):
    """How many pixels of two equally large images differ by more than `tolerance` in a channel,
    leaving out the rectangles (x, y, width, height) of `excluded`."""
    if a.size != b.size:
        raise Failure("images of %dx%d and %dx%d cannot be compared" % (a.size + b.size))
    channels = ImageChops.difference(a, b).point(lambda value: 255 if value > tolerance else 0).split()
    mask = ImageChops.lighter(ImageChops.lighter(channels[0], channels[1]), channels[2])
    for x, y, width, height in excluded:
        mask.paste(0, (x, y, x + width, y + height))
    return mask.histogram()[255]


def region(image, bounds):
    x, y, width, height = bounds
    return image.crop((x, y, x + width, y + height))


def click(window, x, y, button=1):
    """A click at a point of the window, through the X server's own input (XTEST)."""
    run("xdotool", "mousemove", "--window", str(window), str(x), str(y), "click", str(button))


def move_away(window):
    """Puts the pointer on a corner of the window, where no widget shows a hover look."""
    run("xdotool", "mousemove", "--window", str(window), "2", "2")


def key(*keys):
    run("xdotool", "key", "--delay", "50", *keys)


def type_text(text):
    run("xdotool", "type", "--delay", "50", text)


def near(colour, expected, tolerance):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, expected))


def blended(under, over, alpha):
    """A colour drawn with `alpha` (0 to 1) over another."""
    return tuple(round(u * (1 - alpha) + o * alpha) for u, o in zip(under, over))


def hex_colour(text):
    """"AARRGGBB" as ((r, g, b), alpha from 0 to 1)."""
    value = int(text, 16)
    return ((value >> 16) & 255, (value >> 8) & 255, value & 255), (value >> 24) / 255


class OscSender:
    """Sends "/ypr fff YAW 0 0" to a port with oscsend, again and again, as a head tracker does,
    until stopped."""

    def __init__(self, port, yaw):
        self.command = ["oscsend", "127.0.0.1", str(port), "/ypr", "fff", str(yaw), "0", "0"]
        self.stopping = threading.Event()
        self.thread = threading.Thread(target=self._send, daemon=True)
        self.thread.start()

    def _send(self):
        while not self.stopping.is_set():
            subprocess.run(self.command, capture_output=True)
            self.stopping.wait(0.1)

    def stop(self):
        self.stopping.set()
        self.thread.join()


def free_udp_port():
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]
