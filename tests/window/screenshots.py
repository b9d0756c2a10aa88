"""Takes the README's pictures of the editor through the test host, on the X server run.sh starts:
    python3 screenshots.py --host VST3HOST --bundle BUNDLE --data SHARE --config DIR --layouts DIR --out DIR
writes editor-main.png, editor-settings.png, editor-brand.png, editor-warning.png and
editor-port-blocked.png into OUT."""

import argparse
import sys
import time
from pathlib import Path

import driver
from driver import Failure

# The meters move with the noise the host plays: let them fill before a picture.
SETTLE_SECONDS = 1.0


def picture(window, path):
    time.sleep(SETTLE_SECONDS)
    driver.screenshot(window).save(path)
    print("wrote " + str(path), flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    for option in ("--host", "--bundle", "--data", "--config", "--layouts", "--out"):
        parser.add_argument(option, required=True)
    arguments = parser.parse_args()
    out = Path(arguments.out)
    layout = driver.Layout(Path(arguments.layouts) / "Design.xml")

    def host(data, instances=1):
        environment = {"XDG_DATA_DIRS": data, "XDG_CONFIG_HOME": arguments.config}
        return driver.Host(arguments.host, arguments.bundle, environment, instances)

    hosts = []
    try:
        # The main page, then each page its button opens, in a fresh window each.
        for name, opener in (("main", None), ("settings", "cogButton"), ("brand", "sylvaLogo")):
            hosts.append(host(arguments.data))
            window = driver.shown_window(hosts[-1])
            if opener:
                # Each overlay darkens the OVRA logo's bright dot, which lies outside its panels.
                dot = (layout.centre("ovraLogo")[0], layout.bounds["ovraLogo"][1] + 2)
                before = sum(driver.screenshot(window).getpixel(dot))
                driver.click(window, *layout.centre(opener))
                driver.move_away(window)
                driver.wait_for(lambda: sum(driver.screenshot(window).getpixel(dot)) < before // 2, "the %s page to open" % name)
            picture(window, out / ("editor-%s.png" % name))
            hosts[-1].quit()

        # The plug-in without its data folder.
        hosts.append(host(str(out / "no-such-folder")))
        picture(driver.shown_window(hosts[-1]), out / "editor-warning.png")
        hosts[-1].quit()

        # Two instances on one port: the second cannot bind it.
        hosts.append(host(arguments.data, instances=2))
        driver.shown_window(hosts[-1], 1)
        second = driver.shown_window(hosts[-1], 2)
        light = layout.centre("oscStatusTernaryLight")
        red, _ = driver.hex_colour("fff51804")
        driver.wait_for(lambda: driver.near(driver.screenshot(second).getpixel(light), red, 24), "the light to turn red")
        picture(second, out / "editor-port-blocked.png")
        hosts[-1].quit()
    except Failure as failure:
        print("FAILED: %s" % failure, flush=True)
        return 1
    finally:
        for each in hosts:
            each.kill()
    return 0


if __name__ == "__main__":
    sys.exit(main())
