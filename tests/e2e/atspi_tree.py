#!/usr/bin/python3
"""Walks the accessibility tree the programs publish on a real AT-SPI bus, as a screen reader sees it.

Starts its own X server (Qt publishes the tree through its X11 platform) and runs inside a private session
bus (dbus-run-session), which starts the accessibility bus when first asked. Each program runs on its own;
the test fails on the first tree that says something a screen reader would get wrong.

Usage: atspi_tree.py --monitor PATH --widget PATH
"""

import argparse
import os
import subprocess
import sys
import tempfile
import time

try:
    import pyatspi
except ImportError:
    sys.exit("atspi_tree: python3-pyatspi is missing (scripts/setup.sh installs it)")

TIMEOUT = 30
problems = []


def check(condition, text):
    if not condition:
        problems.append(text)


def states(node):
    return {pyatspi.stateToString(s) for s in node.getState().getStates()}


def nodes(node, depth=0):
    yield node
    if depth > 40:
        return
    for child in node:
        if child is not None:
            yield from nodes(child, depth + 1)


def wait_for(what, find):
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        found = find()
        if found is not None:
            return found
        time.sleep(0.2)
    problems.append("never appeared: " + what)
    return None


def application(executable):
    path = os.path.realpath(executable)

    def find():
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.description == path and app.childCount > 0:
                return app
        return None

    return wait_for(os.path.basename(executable) + " on the accessibility bus", find)


def named(root, role, name):
    for node in nodes(root):
        if node.getRoleName() == role and node.name == name:
            return node
    return None


def start_x():
    read, write = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
        pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read, 16)
        if not chunk:
            sys.exit("atspi_tree: Xvfb did not start")
        number += chunk
    os.close(read)
    return server, ":" + number.decode().strip()


def run(executable, display, home, check_tree):
    # A runtime folder of its own: the programs' single-instance sockets live there.
    runtime = os.path.join(home, "runtime")
    os.makedirs(runtime, mode=0o700)
    environment = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb",
                       QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", HOME=home,
                       XDG_CONFIG_HOME=os.path.join(home, "config"),
                       XDG_CACHE_HOME=os.path.join(home, "cache"),
                       XDG_DATA_HOME=os.path.join(home, "data"),
                       XDG_RUNTIME_DIR=runtime,
                       LANGUAGE="en", LC_ALL="C.UTF-8")
    program = subprocess.Popen([executable], env=environment,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        app = application(executable)
        if app is not None:
            check_tree(app)
    finally:
        program.terminate()
        try:
            program.wait(10)
        except subprocess.TimeoutExpired:
            program.kill()
            program.wait()


def check_monitor(app):
    check(app.name == "Nightcast Monitor", "the application is named %r" % app.name)
    def chart_window():
        for child in app:
            if child is not None and child.getRoleName() == "frame" and child.name.startswith("Minneapolis"):
                return child
        return None

    frame = wait_for("the chart window", chart_window)
    if frame is None:
        problems.append("windows: %r" % [(c.getRoleName(), c.name) for c in app])
        return
    # The site and the application, the name once: Qt adds it only to a title without it.
    check(frame.name == "Minneapolis, Minnesota \u2014 Nightcast Monitor", "the chart window is titled %r" % frame.name)
    for node in nodes(frame):
        role = node.getRoleName()
        if role == "filler":
            check("focusable" not in states(node),
                  "a focusable filler %r: screen readers pass over it" % node.name)
        if role == "progress bar":
            check(node.name != "", "a progress bar without a name")
    chart = named(frame, "image", "Chart colors")
    check(chart is not None and "focusable" in states(chart), "the chart is no focusable image")

    key = named(frame, "check box", "Chart Key")
    check(key is not None, "the Chart Key button does not read as a switch")
    if key is None:
        return
    check("checked" not in states(key), "Chart Key reads as checked with the key hidden")
    action = key.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    check("Toggle" in names, "Chart Key offers no toggle action: %r" % names)
    if "Toggle" in names:
        action.doAction(names.index("Toggle"))
        wait_for("Chart Key checked once the key shows", lambda: key if "checked" in states(key) else None)
        check(named(frame, "check box", "Chart Key") is not None, "Chart Key lost its name once on")


def check_widget(app):
    check(app.name == "Nightcast Chart", "the widget's application is named %r" % app.name)
    window = wait_for("the widget's window", lambda: named(app, "frame", "Nightcast Chart"))
    if window is None:
        problems.append("top levels: %r" % [(c.getRoleName(), c.name) for c in app])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--monitor", required=True)
    parser.add_argument("--widget", required=True)
    arguments = parser.parse_args()
    if os.environ.get("ATSPI_TREE_OWN_BUS") != "1":
        # A private session bus, so the accessibility bus is this test's own and no other program's
        # tree is read.
        os.environ["ATSPI_TREE_OWN_BUS"] = "1"
        os.execvp("dbus-run-session", ["dbus-run-session", "--", sys.executable] + sys.argv)

    server, display = start_x()
    try:
        with tempfile.TemporaryDirectory() as home:
            run(arguments.monitor, display, os.path.join(home, "monitor"), check_monitor)
            run(arguments.widget, display, os.path.join(home, "widget"), check_widget)
    finally:
        server.terminate()
        server.wait()
    for problem in problems:
        print("FAIL: " + problem)
    if problems:
        return 1
    print("PASS: the accessibility trees read as a screen reader needs them")
    return 0


if __name__ == "__main__":
    sys.exit(main())
