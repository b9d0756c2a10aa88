"""The editor in the test host's real windows, one case per run:
    python3 window_tests.py CASE --host VST3HOST --snapshot WINDOW_SNAPSHOT --bundle BUNDLE --data SHARE
                                 --layouts DIR --out DIR
SHARE is a folder holding Virelan/OVRA, as on $XDG_DATA_DIRS; each case gets fresh preferences
and keeps its screenshots in OUT/CASE."""

import argparse
import shutil
import sys
from pathlib import Path

from PIL import Image

import driver
from driver import Failure, wait_for

CASES = {}


def case(function):
    CASES[function.__name__] = function
    return function


class Context:
    def __init__(self, arguments, name):
        self.arguments = arguments
        self.out = Path(arguments.out) / name
        shutil.rmtree(self.out, ignore_errors=True)
        self.out.mkdir(parents=True)
        self.hosts = []
        self.layout = driver.Layout(Path(arguments.layouts) / "Design.xml")

    def environment(self, data=True):
        share = self.arguments.data if data else str(self.out / "no-data")
        return {"XDG_DATA_DIRS": share, "XDG_CONFIG_HOME": str(self.out / "config")}

    def host(self, instances=1, data=True, arguments=()):
        host = driver.Host(self.arguments.host, self.arguments.bundle, self.environment(data), instances, arguments)
        self.hosts.append(host)
        return host

    def close(self):
        for host in self.hosts:
            host.kill()


def expect(condition, what):
    if not condition:
        raise Failure(what)


def shown_window(host, instance=1):
    window = wait_for(lambda: host.window(instance), "the window of instance %d" % instance)
    wait_for(lambda: driver.is_viewable(window), "the window of instance %d to show" % instance)
    return window


@case
def smoke(context):
    """The editor opens in a window that a screenshot captures, closes, reopens and quits."""
    host = context.host()
    window = shown_window(host)
    size = driver.window_size(window)
    expect(size[0] > 0 and size[1] > 0, "the window has a size")
    def drawn():
        shot = driver.screenshot(window)
        return shot if shot.getextrema() != ((0, 0),) * 3 else None

    image = wait_for(drawn, "the editor to draw into its window")
    expect(image.size == size, "the screenshot is the window's %dx%d, not %dx%d" % (size + image.size))
    image.save(context.out / "editor.png")

    host.command("close 1")
    wait_for(lambda: not driver.is_viewable(window), "the window to close")
    host.command("open 1")
    reopened = shown_window(host)
    expect(driver.window_size(reopened) == size, "the reopened window has the first one's size")
    host.quit()
    expect(host.plugin_edits() == [], "the plug-in sent no edits: %s" % host.plugin_edits())


# Levels change from block to block, so a picture of the page leaves the meters out.
METERS = ["ch%dMeter" % channel for channel in range(1, 13)] + ["outputLeftMeter", "outputRightMeter"]


@case
def main_page(context):
    """The main page in the window is the page the editor draws headless in the same state."""
    headless = context.out / "headless.png"
    driver.run(context.arguments.snapshot, str(headless), environment={**context.environment(), "XDG_CONFIG_HOME": str(context.out / "headless-config")})
    expected = Image.open(headless).convert("RGB")
    expect(expected.size == (888, 528), "the headless page is 888x528, not %dx%d" % expected.size)

    host = context.host()
    window = shown_window(host)
    excluded = [context.layout.bounds[name] for name in METERS]
    # A few pixels of text may be drawn a little differently on the way to the screen.
    allowed = 888 * 528 // 200

    def matching():
        shot = driver.screenshot(window)
        return shot if driver.differing_pixels(shot, expected, 24, excluded) <= allowed else None

    try:
        shot = wait_for(matching, "the window to show the headless page", timeout=20)
    finally:
        driver.screenshot(window).save(context.out / "window.png")
    expect(shot.size == (888, 528), "the window is 888x528")
    host.quit()
    expect(host.plugin_edits() == [], "the plug-in sent no edits: %s" % host.plugin_edits())


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("case", choices=sorted(CASES))
    for option in ("--host", "--snapshot", "--bundle", "--data", "--layouts", "--out"):
        parser.add_argument(option, required=True)
    arguments = parser.parse_args()
    context = Context(arguments, arguments.case)
    try:
        CASES[arguments.case](context)
    except Failure as failure:
        print("FAILED: %s" % failure, flush=True)
        return 1
    finally:
        context.close()
    print("passed", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
