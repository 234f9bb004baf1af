#!/usr/bin/python3
"""The real game as a screen reader sees it, through AT-SPI.

Run inside a virtual X server and a D-Bus session (see atspi_tree.sh). Starts
the game, closes the About window through its button's action, reads the tree
(names and roles in Italian), then plays one spin from the keyboard: Tab until
the lever has the focus, Down, and wait until the spin has settled. The reels'
names must follow their symbols: a pair or more among the names is a win
(the HOLD toggles are offered), five different names a loss (the stake is gone).
"""

import os
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import GLib  # noqa: E402
import pyatspi  # noqa: E402

SYMBOLS = {
    "lettera i", "punto esclamativo", "barra", "teiera", "cassetta postale", "orologio",
    "lampadina", "domino", "aereo", "mappamondo", "atomo", "stivaletto", "cubo magico",
    "trombetta", "lettera A", "lettera X", "razzo",
}

failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    if not ok:
        failures.append(what)


def pump(seconds):
    """Lets AT-SPI events arrive for a while."""
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)


def wait_for(what, test, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        try:
            value = test()
        except Exception:  # no answer yet: the game is busy (a reel flash lets nothing run)
            value = None
        if value:
            return value
        pump(0.1)
    return None


def find_app():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        try:
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == "Borvantia":
                return app
        except Exception:  # an application still registering
            continue
    return None


def walk(node, depth=0):
    if node is None or depth > 12:
        return
    yield node
    for i in range(node.childCount):
        yield from walk(node.getChildAtIndex(i), depth + 1)


def find(root, role, name=None, prefix=None):
    for node in walk(root):
        try:
            if node.getRoleName() != role:
                continue
            if name is not None and node.name != name:
                continue
            if prefix is not None and not node.name.startswith(prefix):
                continue
            return node
        except Exception:  # a node that went away while walking
            continue
    return None


def has(node, state):
    return node.getState().contains(state)


def key(name):
    subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True)


def tab_to(node):
    """Presses Tab until node has the focus (a few presses at most)."""
    for _ in range(12):
        if wait_for("focus", lambda: has(node, pyatspi.STATE_FOCUSED), 1.5):
            return True
        key("Tab")
    return has(node, pyatspi.STATE_FOCUSED)


def main():
    exe = os.path.abspath(sys.argv[1])
    env = dict(os.environ)
    env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
    env.pop("QT_QPA_PLATFORM", None)
    env.setdefault("XDG_RUNTIME_DIR", tempfile.mkdtemp())
    # The accessibility bus and its registry up before the game looks for them.
    pyatspi.Registry.getDesktop(0)
    pump(0.5)
    game = subprocess.Popen([exe], env=env, cwd=tempfile.mkdtemp())
    try:
        run(game)
    finally:
        game.terminate()
        try:
            game.wait(10)
        except subprocess.TimeoutExpired:
            game.kill()
    if failures:
        print(f"0 passed, {len(failures)} failed")
        return 1
    print("1 passed, 0 failed")
    return 0


def run(game):
    app = wait_for("the game on the accessibility bus", find_app, 30)
    check(app is not None, "the game is on the accessibility bus")
    if app is None:
        return

    # The About window opens at start-up; its button closes it.
    cont = wait_for("Continua", lambda: find(app, "push button", "Continua"), 15)
    check(cont is not None, 'the About window has its button "Continua"')
    if cont is None:
        return
    cont.queryAction().doAction(0)
    frame = wait_for("the main window", lambda: find(app, "frame", "Borvantia"), 10)
    check(frame is not None, "the main window is a frame named Borvantia")
    if frame is None:
        return
    wait_for("About closed", lambda: find(app, "push button", "Continua") is None, 10)

    # ---- Names and roles ---------------------------------------------------------
    lever = find(frame, "scroll bar", "Leva")
    check(lever is not None, 'the lever is a scroll bar named "Leva"')
    reels = [find(frame, "image", prefix=f"Rullo {i}: ") for i in range(1, 6)]
    check(all(r is not None for r in reels), 'five reel windows named "Rullo n: ..."')
    check(all(r.name.endswith(": vuoto") for r in reels if r), "the reels are empty before the first spin")
    holds = [find(frame, "push button", f"HOLD rullo {i}") or find(frame, "toggle button", f"HOLD rullo {i}")
             for i in range(1, 6)]
    check(all(h is not None for h in holds), 'five HOLD toggles named "HOLD rullo n"')
    check(all(not has(h, pyatspi.STATE_SENSITIVE) and not has(h, pyatspi.STATE_CHECKED) for h in holds if h),
          "the HOLD toggles are released and disabled while no hold is offered")
    table = find(frame, "table", "Tabella delle vincite")
    check(table is not None, 'the paytable is a table named "Tabella delle vincite"')
    if table is not None:
        t = table.queryTable()
        check((t.nRows, t.nColumns) == (4, 17), "the paytable has 4 rows and 17 columns")
        check([t.getRowDescription(r) for r in range(4)] == ["COPPIA", "TRIS", "POKER", "STRIKE"],
              "its rows are COPPIA, TRIS, POKER, STRIKE")
        check(t.getColumnDescription(6) == "lampadina" and t.getColumnDescription(16) == "razzo",
              "its columns are the symbols by name")
        check(t.getAccessibleAt(1, 6).name == "21", "TRIS of lampadina pays 21 at stake 10")
    for role, name in [("label", "Denaro: 100$"), ("label", "Puntata: 10"), ("label", "Livello bonus: X 1"),
                       ("progress bar", "Sconfitte verso un bonus in meno"),
                       ("progress bar", "Vincite verso un bonus in più"),
                       ("notification", None), ("canvas", "Caccia al simbolo"), ("panel", "Puntata")]:
        check(find(frame, role, name) is not None, f"{role} {name or ''} present")

    # ---- One spin from the keyboard -----------------------------------------------
    renamed = {}

    def on_name(event):
        # Told apart by the object, not its name: the game may be too busy
        # flashing the reels to answer a question about the name right away.
        for i, reel in enumerate(reels, 1):
            if event.source == reel:
                renamed[f"Rullo {i}"] = renamed.get(f"Rullo {i}", 0) + 1

    pyatspi.Registry.registerEventListener(on_name, "object:property-change:accessible-name")
    wid = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Borvantia$"],
                         capture_output=True, text=True, check=True).stdout.split()[0]
    subprocess.run(["xdotool", "windowfocus", "--sync", wid], check=False)
    pump(0.3)
    check(bool(tab_to(lever)), "Tab brings the focus to the lever")
    money = find(frame, "label", "Denaro: 100$")
    key("Down")
    started = wait_for("spin", lambda: all(r.name.endswith("in movimento") for r in reels), 5)
    check(bool(started), 'Down pulls the lever: the reels are "in movimento"')
    settled = wait_for("settled", lambda: all(r.name.split(": ", 1)[1] in SYMBOLS for r in reels), 30)
    check(bool(settled), "every reel is named after the symbol it stopped on")
    if not settled:
        return
    names = [r.name.split(": ", 1)[1] for r in reels]
    won = len(set(names)) < 5
    if won:
        offered = wait_for("holds", lambda: all(has(h, pyatspi.STATE_SENSITIVE) for h in holds), 10)
        check(bool(offered), f"the reels {names} show a group: the spin won and the holds are offered")
        check(bool(tab_to(holds[0])), "Tab reaches the first HOLD toggle")
        key("space")
        held = wait_for("held", lambda: has(holds[0], pyatspi.STATE_CHECKED) and has(holds[0], pyatspi.STATE_PRESSED), 5)
        check(bool(held), "Space holds the first reel: its toggle is pressed")
    else:
        lost = wait_for("money", lambda: money.name == "Denaro: 90$", 10)
        check(bool(lost), f"the reels {names} show no group: the spin lost the stake of 10$")
    # Events may trail behind on a busy machine: wait for them, then for any extra one.
    wait_for("names", lambda: all(renamed.get(f"Rullo {i}", 0) >= 2 for i in range(1, 6)), 10)
    pump(1.0)
    check(all(renamed.get(f"Rullo {i}", 0) == 2 for i in range(1, 6)),
          f"each reel was renamed twice, when it started and when it stopped: {renamed}")
    check(game.poll() is None, "the game still runs")


if __name__ == "__main__":
    sys.exit(main())
