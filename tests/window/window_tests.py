"""The editor in the test host's real windows, one case per run:
    python3 window_tests.py CASE --host VST3HOST --snapshot WINDOW_SNAPSHOT --bundle BUNDLE --data SHARE
                                 --layouts DIR --out DIR
SHARE is a folder holding Virelan/OVRA, as on $XDG_DATA_DIRS; each case gets fresh preferences
and keeps its screenshots in OUT/CASE. Points and sizes come from the layout documents."""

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
        self.layouts = Path(arguments.layouts)
        self.layout = driver.Layout(self.layouts / "Design.xml")
        # Drawn before any host runs, as the editor binds the head-tracking port when it opens.
        self.headless = self._draw_headless()

    def environment(self, data=True):
        share = self.arguments.data if data else str(self.out / "no-data")
        return {"XDG_DATA_DIRS": share, "XDG_CONFIG_HOME": str(self.out / "config")}

    def host(self, instances=1, data=True, arguments=()):
        host = driver.Host(self.arguments.host, self.arguments.bundle, self.environment(data), instances, arguments)
        self.hosts.append(host)
        return host

    def _draw_headless(self):
        """The main page as the editor draws it headless for a fresh plug-in with the data folder."""
        path = self.out / "headless.png"
        driver.run(self.arguments.snapshot, str(path),
                   environment={**self.environment(), "XDG_CONFIG_HOME": str(self.out / "headless-config")})
        return Image.open(path).convert("RGB")

    def keep_windows(self):
        """Screenshots of every window still open, for a failure's reader."""
        for number, host in enumerate(self.hosts, start=1):
            for instance, window in host.windows.items():
                if driver.is_viewable(window):
                    path = self.out / ("failed-host%d-instance%d.png" % (number, instance))
                    driver.screenshot(window).save(path)
                    print("kept " + str(path), flush=True)

    def close(self):
        for host in self.hosts:
            host.kill()


def expect(condition, what):
    if not condition:
        raise Failure(what)


def expect_no_edits(host, since=0):
    edits = host.plugin_edits()[since:]
    expect(edits == [], "the plug-in sent no edits, but it sent %s" % edits)


def parameter_reads(host, name, text):
    return lambda: host.parameters().get(name) == text


def save(context, host, instance, name):
    path = context.out / name
    printed = host.command("save %d %s" % (instance, path))
    return path, printed[-1].removeprefix("oscPort ")


# Levels change from block to block, so a picture of the page leaves the meters out.
METERS = ["ch%dMeter" % channel for channel in range(1, 13)] + ["outputLeftMeter", "outputRightMeter"]


@case
def smoke(context):
    """The editor opens in a window that a screenshot captures, closes, reopens and quits."""
    host = context.host()
    window = driver.shown_window(host)
    size = driver.window_size(window)
    expect(size[0] > 0 and size[1] > 0, "the window has a size")
    image = driver.screenshot(window)
    expect(image.size == size, "the screenshot is the window's %dx%d, not %dx%d" % (size + image.size))
    image.save(context.out / "editor.png")

    # A command the host cannot run is answered with an error, and the host serves on.
    for line, error in (("params 2", "no instance 2"), ("set 1 No Such Parameter=1", "no parameter named No Such Parameter"),
                        ("frobnicate 1", "cannot read the command: frobnicate 1")):
        refusal = host.refusal(line)
        expect(refusal == error, "the host answers %s with %r, not %r" % (line, error, refusal))
    host.command("close 1")
    wait_for(lambda: not driver.is_viewable(window), "the window to close")
    host.command("open 1")
    reopened = driver.shown_window(host)
    expect(driver.window_size(reopened) == size, "the reopened window has the first one's size")
    host.quit()
    expect_no_edits(host)


def showing_page(context, window, expected, what):
    """Waits until the window shows `expected` but for the meters and a few pixels of text."""
    excluded = [context.layout.bounds[name] for name in METERS]
    allowed = 888 * 528 // 500

    def matching():
        shot = driver.screenshot(window)
        return shot if driver.differing_pixels(shot, expected, 16, excluded) <= allowed else None

    try:
        return wait_for(matching, what)
    finally:
        driver.screenshot(window).save(context.out / "window.png")


@case
def main_page(context):
    """The main page in the window is the page the editor draws headless in the same state."""
    expected = context.headless
    expect(expected.size == (888, 528), "the headless page is 888x528, not %dx%d" % expected.size)
    host = context.host()
    window = driver.shown_window(host)
    shot = showing_page(context, window, expected, "the window to show the headless page")
    expect(shot.size == (888, 528), "the window is 888x528")
    host.quit()
    expect_no_edits(host)


@case
def meters(context):
    """The meters of the two playing strips follow the noise bursts the host's audio thread plays."""
    host = context.host()
    window = driver.shown_window(host)
    first = driver.screenshot(window)
    for name in ("ch1Meter", "ch2Meter"):
        bounds = context.layout.bounds[name]
        wait_for(lambda: driver.differing_pixels(driver.region(driver.screenshot(window), bounds),
                                                 driver.region(first, bounds), 16) > 0,
                 "%s to move" % name)
    host.quit()
    expect_no_edits(host)


@case
def tooltips(context):
    """With the window focused, resting the pointer on the cog shows its tooltip beside it."""
    host = context.host()
    window = driver.shown_window(host)
    # A click on the bare canvas focuses the window without pressing anything.
    driver.click(window, 2, 2)
    cog = context.layout.bounds["cogButton"]
    driver.run("xdotool", "mousemove", "--window", str(window), *map(str, context.layout.centre("cogButton")))
    area = (cog[0] - 300, cog[1], 300 + cog[2], 120)
    baseline = driver.region(context.headless, area)

    def tooltip_shows():
        shot = driver.region(driver.screenshot(window), area)
        cog_in_area = (cog[0] - area[0], 0, cog[2], cog[3] + cog[1] - area[1])
        return driver.differing_pixels(shot, baseline, 32, [cog_in_area]) > 100

    try:
        wait_for(tooltip_shows, "the cog's tooltip to show")
    finally:
        driver.screenshot(window).save(context.out / "tooltip.png")
    host.quit()
    expect_no_edits(host)


@case
def resize(context):
    """Dragging the resize corner scales the page, and the host's window follows at the page's
    aspect ratio."""
    host = context.host()
    window = driver.shown_window(host)
    showing_page(context, window, context.headless, "the main page")
    # The corner sits in the page's bottom right-hand corner.
    driver.run("xdotool", "mousemove", "--window", str(window), "882", "522", "mousedown", "1",
               "mousemove", "--window", str(window), "1000", "600",
               "mousemove", "--window", str(window), "1104", "654", "mouseup", "1")

    def grown():
        # Sizes pass by while the drag is delivered: wait for one that holds over a screenshot.
        size = driver.window_size(window)
        if size[0] <= 888:
            return None
        shot = driver.screenshot(window)
        return shot if shot.size == size == driver.window_size(window) else None

    shot = wait_for(grown, "the window to grow")
    width, height = shot.size
    expect(abs(width / height - 888 / 528) < 0.01, "the window keeps the page's shape, not %dx%d" % (width, height))
    shot.save(context.out / "resized.png")
    # The cog, drawn at the new scale in the window's top right-hand corner.
    scale = width / 888
    x, y, size, _ = (round(value * scale) for value in context.layout.bounds["cogButton"])
    cog = shot.crop((x, y, x + size, y + size)).convert("L")
    expect(cog.getextrema()[1] > 150, "the cog is drawn at the new scale")
    host.quit()
    expect_no_edits(host)


class Overlay:
    """An overlay page: its canvas colour darkens the main page at the points where none of its own
    components lies (but for a component over the whole page, such as the transparent panel that
    closes the brand page)."""

    def __init__(self, context, document, points):
        layout = driver.Layout(context.layouts / document)
        self.colour, self.alpha = driver.hex_colour(layout.canvas_colour)
        self.points = points
        own = [bounds for bounds in layout.bounds.values() if bounds != (0, 0, 888, 528)]
        for x, y in points:
            if any(left <= x < left + width and top <= y < top + height for left, top, width, height in own):
                raise Failure("%s has a component at %d, %d" % (document, x, y))

    def shown_over(self, page, shot):
        return all(driver.near(shot.getpixel(point), driver.blended(page.getpixel(point), self.colour, self.alpha), 4)
                   for point in self.points)


# Points of the main page outside the overlays' own components: the left end of the ambience
# slider's track, the brand panel, the head-tracking status light, the cog and the OVRA logo (its
# dot at the top, above the settings page's panels).
def overlay(context, name):
    slider_x, slider_y, _, slider_height = context.layout.bounds["ambienceSlider"]
    track = (slider_x + 16, slider_y + slider_height // 2)
    panel = (18, 510)
    light = context.layout.centre("oscStatusTernaryLight")
    cog = context.layout.centre("cogButton")
    logo = context.layout.centre("ovraLogo")
    logo_top = (logo[0], context.layout.bounds["ovraLogo"][1] + 2)
    documents = {
        "settings": ("SettingsDesign.xml", [logo_top, track, (5, 5)]),
        "brand": ("SylvaDesign.xml", [track, panel, light, logo]),
        "warning": ("WarningDesign.xml", [panel, light, cog, logo]),
    }
    document, points = documents[name]
    page = context.headless
    expect(any(sum(page.getpixel(point)) > 300 for point in points), "a bright point to darken for " + name)
    return Overlay(context, document, points)


def wait_for_overlay(context, window, name):
    shown = overlay(context, name)
    page = context.headless
    try:
        return wait_for(lambda: shown.shown_over(page, driver.screenshot(window)), "the %s overlay to show" % name)
    finally:
        driver.screenshot(window).save(context.out / (name + ".png"))


@case
def overlays(context):
    """The cog opens the settings page and the brand logo the brand page, each over the main page;
    a plug-in without its data folder opens with the warning page."""
    host = context.host()
    window = driver.shown_window(host)
    showing_page(context, window, context.headless, "the main page")
    for name, opener in (("settings", "cogButton"), ("brand", "sylvaLogo")):
        driver.click(window, *context.layout.centre(opener))
        driver.move_away(window)
        wait_for_overlay(context, window, name)
        host.command("close 1")
        host.command("open 1")
        window = driver.shown_window(host)
        showing_page(context, window, context.headless, "the main page after reopening")
    host.quit()
    expect_no_edits(host)

    bare = context.host(data=False)
    wait_for_overlay(context, driver.shown_window(bare), "warning")
    bare.quit()
    expect_no_edits(bare)


def type_into_focus(text):
    driver.key("ctrl+a")
    driver.type_text(text)
    driver.key("Return")


@case
def keyboard(context):
    """In the Stereo setup Tab walks from channel 1's solo toggle past the unused strips to the
    port field, which takes a typed port, and on to the cog, which Return presses."""
    host = context.host()
    window = driver.shown_window(host)
    expect(host.parameters()["Setup"] == "Stereo", "the plug-in starts in the Stereo setup")
    x, y = context.layout.centre("ch1SoloTextToggle")
    driver.click(window, x, y)
    wait_for(parameter_reads(host, "Channel 1 State", "Solo"), "channel 1 to read Solo in the host")
    edits = len(host.plugin_edits())
    # Solo and mute of channels 1 and 2, then the head-rotation knob and the port field.
    driver.key(*["Tab"] * 5)
    type_into_focus("7002")
    wait_for(lambda: save(context, host, 1, "state")[1] == "7002", "the state to hold port 7002")
    expect(host.parameters()["Channel 1 State"] == "Solo", "typing changed no parameter")
    driver.key("Tab", "Tab", "Return")
    wait_for_overlay(context, window, "settings")
    host.quit()
    expect_no_edits(host, edits)


@case
def channel_states(context):
    """Clicks on the speaker buttons set solo and mute; a change from the audio thread and a
    state restore show in the window, and neither makes the plug-in send an edit."""
    host = context.host()
    window = driver.shown_window(host)
    driver.move_away(window)
    showing_page(context, window, context.headless, "the main page")
    left = context.layout.centre("main_ternaryButton_12")
    right = context.layout.centre("main_ternaryButton_2")
    right_bounds = context.layout.bounds["main_ternaryButton_2"]
    active = driver.region(driver.screenshot(window), right_bounds)

    driver.click(window, *left)
    wait_for(parameter_reads(host, "Channel 1 State", "Solo"), "a left click on L to solo channel 1")
    driver.click(window, *right, button=3)
    wait_for(parameter_reads(host, "Channel 2 State", "Mute"), "a right click on R to mute channel 2")
    driver.move_away(window)

    def right_looks(expected, tolerance=16):
        return lambda: driver.differing_pixels(driver.region(driver.screenshot(window), right_bounds), expected,
                                               tolerance) == 0

    wait_for(lambda: not right_looks(active)(), "R to look muted")
    muted = driver.region(driver.screenshot(window), right_bounds)
    state, _ = save(context, host, 1, "muted")
    edits = len(host.plugin_edits())

    host.command("set 1 Channel 2 State=Active")
    wait_for(right_looks(active), "R to look active again after the audio thread's change")
    host.command("restore 1 %s" % state)
    wait_for(parameter_reads(host, "Channel 2 State", "Mute"), "the restored state to mute channel 2")
    wait_for(right_looks(muted), "R to look muted again after the restore")
    expect(host.parameters()["Channel 1 State"] == "Solo", "the restore keeps channel 1's solo")
    host.quit()
    expect_no_edits(host, edits)


@case
def setup_change(context):
    """A host-side change of the setup keeps the channels' solo and mute, and the plug-in sends no
    edit for it."""
    host = context.host(arguments=("--signal", "12", "--param", "Setup=7.1.4"))
    window = driver.shown_window(host)
    driver.move_away(window)
    c_button = context.layout.bounds["main_ternaryButton_4"]
    ltf_button = context.layout.bounds["main_ternaryButton_6"]
    wait_for(lambda: host.parameters()["Setup"] == "7.1.4", "the 7.1.4 setup")
    first = driver.screenshot(window)

    def looks_unlike(bounds, picture):
        return lambda: driver.differing_pixels(driver.region(driver.screenshot(window), bounds),
                                               driver.region(picture, bounds), 16) > 0

    driver.click(window, *context.layout.centre("main_ternaryButton_4"), button=3)
    driver.move_away(window)
    wait_for(parameter_reads(host, "Channel 3 State", "Mute"), "a right click on C to mute channel 3")
    wait_for(looks_unlike(c_button, first), "C to look muted")
    muted = driver.screenshot(window)
    edits = len(host.plugin_edits())

    host.command("set 1 Setup=7.1")
    wait_for(looks_unlike(ltf_button, first), "the height loudspeakers to go with the 7.1 setup")
    expect(host.parameters()["Channel 3 State"] == "Mute", "channel 3 stays muted")
    expect(not looks_unlike(c_button, muted)(), "C still looks muted")
    driver.screenshot(window).save(context.out / "7.1.png")
    host.quit()
    expect_no_edits(host, edits)


LIGHT = {"grey": "ffa6abb2", "green": "ff2fd26a", "red": "fff51804"}


def light_shows(context, window, colour):
    point = context.layout.centre("oscStatusTernaryLight")
    expected, _ = driver.hex_colour(LIGHT[colour])
    return lambda: driver.near(driver.screenshot(window).getpixel(point), expected, 24)


def type_port(context, window, port):
    x, y = context.layout.centre("headtrackingPortTextField")
    driver.click(window, x, y)
    type_into_focus(str(port))


@case
def head_tracking(context):
    """OSC messages on the editor's port light the status green and show the OSC knob in place of
    the manual one; both return once the messages stop."""
    host = context.host()
    window = driver.shown_window(host)
    type_port(context, window, 7002)
    wait_for(lambda: save(context, host, 1, "state")[1] == "7002", "the state to hold port 7002")
    driver.move_away(window)
    knob = context.layout.bounds["manualHeadtrackingKnob"]
    wait_for(light_shows(context, window, "grey"), "the status light to be grey")
    manual = driver.region(driver.screenshot(window), knob)

    sender = driver.OscSender(7002, 30)
    try:
        wait_for(light_shows(context, window, "green"), "the status light to turn green")
        wait_for(lambda: driver.differing_pixels(driver.region(driver.screenshot(window), knob), manual, 16) > 0,
                 "the OSC knob to show")
        driver.screenshot(window).save(context.out / "tracking.png")
    finally:
        sender.stop()
    wait_for(light_shows(context, window, "grey"), "the status light to turn grey after the last message")
    wait_for(lambda: driver.differing_pixels(driver.region(driver.screenshot(window), knob), manual, 16) == 0,
             "the manual knob to return")
    host.quit()
    expect_no_edits(host)


@case
def port_blocked(context):
    """A second instance on the first one's port shows the port as blocked, until a free port is
    typed into it."""
    host = context.host(instances=2)
    first = driver.shown_window(host, 1)
    second = driver.shown_window(host, 2)
    expect(save(context, host, 1, "first")[1] == save(context, host, 2, "second")[1], "both instances start on one port")
    wait_for(light_shows(context, first, "grey"), "the first instance's light to stay grey on its port")
    try:
        wait_for(light_shows(context, second, "red"), "the second instance's light to turn red")
    finally:
        driver.screenshot(second).save(context.out / "blocked.png")
    port = driver.free_udp_port()
    type_port(context, second, port)
    wait_for(lambda: save(context, host, 2, "second")[1] == str(port), "the second instance to take port %d" % port)
    wait_for(light_shows(context, second, "grey"), "the second instance's light to turn grey")
    host.quit()
    expect_no_edits(host)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("case", choices=sorted(CASES))
    for option in ("--host", "--snapshot", "--bundle", "--data", "--layouts", "--out"):
        parser.add_argument(option, required=True)
    arguments = parser.parse_args()
    context = None
    try:
        context = Context(arguments, arguments.case)
        CASES[arguments.case](context)
    except Failure as failure:
        print("FAILED: %s" % failure, flush=True)
        if context is not None:
            context.keep_windows()
        return 1
    finally:
        if context is not None:
            context.close()
    print("passed", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
