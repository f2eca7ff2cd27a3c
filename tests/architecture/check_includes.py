#!/usr/bin/env python3
"""Fails when a source file includes a header of a layer it may not depend on."""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1])
libs = ("NightcastKit/", "NightcastSupport/", "OwlcrestLib/")
app = "Nightcast_Monitor/"
# Folder -> include prefixes it may use besides its own folder. The most specific folder wins.
allowed = {
    "NightcastSupport/": (),
    "NightcastKit/": ("NightcastSupport/",),
    "OwlcrestLib/OwlcrestCore/": ("NightcastSupport/",),
    "OwlcrestLib/OwlcrestUI/": ("OwlcrestLib/OwlcrestCore/", "NightcastSupport/"),
    # The widgets take the application's look, night vision above all, from the shell's appearance setting.
    "NightcastMonitorWidget/": ("NightcastKit/", "NightcastSupport/", "OwlcrestLib/OwlcrestUI/common/Appearance.h"),
    "tools/chart-server/": ("NightcastKit/", "NightcastSupport/"),
    app + "sizing/": ("OwlcrestLib/",),
    app + "chart/": (app + "sizing/",) + libs,
    app + "siteselection/": libs,
    app + "about/": libs + (app + "AcknowledgementsConfig.h",),
    app + "ownsites/": (app + "siteselection/",) + libs,
    # Commands, the application's actions and the menu builders every window's menus are made with; the
    # Help menu credits the About window's names.
    app + "commands/": tuple(app + d for d in ("about/", "sizing/")) + libs,
    app + "chartwindow/": tuple(app + d for d in ("about/", "chart/", "commands/", "siteselection/", "sizing/"))
    + libs,
    # The overview's cells load as chart windows do, through the chart window's load loop and values; its
    # menus are built as every window's are.
    app + "overview/": tuple(app + d for d in ("chart/", "commands/", "siteselection/")) + tuple(
        app + "chartwindow/" + f for f in ("ChartLoadLoop.h", "ChartWindowValues.h")) + libs,
    app + "application/": (app,) + libs,
    app: (app,) + libs,
}
no_widgets = ("NightcastSupport/", "NightcastKit/", "OwlcrestLib/OwlcrestCore/")
widget_headers = re.compile(r"#include\s*<(QtWidgets/|QWidget>|QApplication>|QDialog>|QMainWindow>|QLabel>)")
ours = re.compile(r'#include\s*"([^"]+)"')

faults = []
for path in sorted(root.rglob("*")):
    if path.suffix not in (".h", ".cpp") or "build" in path.relative_to(root).parts[:1]:
        continue
    rel = path.relative_to(root).as_posix()
    folder = max((f for f in allowed if rel.startswith(f)), key=len, default=None)
    if folder is None:
        continue
    text = path.read_text(encoding="utf-8")
    for include in ours.findall(text):
        if "/" not in include or include.startswith(folder):
            continue
        if not any(include.startswith(prefix) for prefix in allowed[folder]):
            faults.append(f"{rel}: includes {include}")
    if rel.startswith(no_widgets) and widget_headers.search(text):
        faults.append(f"{rel}: includes a QtWidgets header")

for fault in faults:
    print(fault)
sys.exit(1 if faults else 0)
