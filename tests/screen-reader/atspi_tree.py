#!/usr/bin/python3
"""The real game as a screen reader sees it, through AT-SPI.

Run inside a virtual X server and a D-Bus session (see atspi_tree.sh). Starts
the game through tests/support/play_driver, which shows a winning pair that starts a
symbol hunt; closes the About window through its button's action, reads the
tree (names and roles in Italian), then plays from the keyboard: Tab until the
lever has the focus, Down, and wait until the spin has settled (the reels'
names follow their symbols); the hunt's surface takes the focus, Space when the
shown symbol is the one to find, until the hunt is over and the focus is back
on the lever; then a property sold and bought again from the property menu,
its new state read. Each announcement (a notification) must come once.
"""

import os
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402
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


# The bounds below fit a quiet machine and the plain build; a busy machine
# and the sanitizer build (BORVANTIA_TIME_FACTOR) only make the waits longer.
TIME_SCALE = 3 * int(os.environ.get("BORVANTIA_TIME_FACTOR", "1"))


def wait_for(what, test, seconds):
    end = time.monotonic() + seconds * TIME_SCALE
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
    # The game's settings (the rules offered at the first start) kept out of the user's own.
    env["XDG_CONFIG_HOME"] = tempfile.mkdtemp()
    # The accessibility bus and its registry up before the game looks for them.
    pyatspi.Registry.getDesktop(0)
    pump(0.5)
    # A hunt whose every tick shows the symbol to find: a busy machine may
    # deliver a press a tick late, and the purchase below needs the hunt won.
    game = subprocess.Popen([exe, "easyhunt"], env=env, cwd=tempfile.mkdtemp())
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
    holds = [find(frame, "check box", f"HOLD rullo {i}") for i in range(1, 6)]
    check(all(h is not None for h in holds), 'five HOLD check boxes named "HOLD rullo n"')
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
                       ("progress bar", "Sconfitte verso il bonus, 0 di 10"),
                       ("progress bar", "Vincite verso il bonus, 0 di 10"),
                       ("canvas", "Caccia al simbolo"), ("panel", "Puntata")]:
        check(find(frame, role, name) is not None, f"{role} {name or ''} present")

    # ---- One spin from the keyboard -----------------------------------------------
    renamed = {}
    notified = []
    focused_roles = []  # the role of each control that took the focus, in order

    def on_name(event):
        # Told apart by the object, not its name: the game may be too busy
        # flashing the reels to answer a question about the name right away.
        for i, reel in enumerate(reels, 1):
            if event.source == reel:
                renamed[f"Rullo {i}"] = renamed.get(f"Rullo {i}", 0) + 1

    def on_focus(event):
        try:
            if event.detail1:
                focused_roles.append(event.source.getRoleName())
        except Exception:
            pass

    def on_showing(event):
        try:
            if event.detail1 and event.source.getRoleName() == "notification":
                notified.append(event.source.name)
        except Exception:
            pass

    # A hunt's tick says its word as the surface's new active descendant.
    def on_descendant(event):
        try:
            if event.any_data is not None and event.any_data.name:
                notified.append(event.any_data.name)
        except Exception:
            pass

    pyatspi.Registry.registerEventListener(on_descendant, "object:active-descendant-changed")
    pyatspi.Registry.registerEventListener(on_name, "object:property-change:accessible-name")
    pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    wid = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Borvantia$"],
                         capture_output=True, text=True, check=True).stdout.split()[0]
    subprocess.run(["xdotool", "windowfocus", "--sync", wid], check=False)
    pump(0.3)
    check(bool(tab_to(lever)), "Tab brings the focus to the lever")
    before_pull = dict(renamed)
    key("Down")
    # Each reel is renamed when it starts (a busy machine may tell the name
    # after the reel has stopped again, so the event counts, not the name).
    started = wait_for("spin", lambda: all(renamed.get(f"Rullo {i}", 0) > before_pull.get(f"Rullo {i}", 0)
                                           for i in range(1, 6)), 5)
    check(bool(started), 'Down pulls the lever: every reel is renamed as it starts')
    settled = wait_for("settled", lambda: all(r.name.split(": ", 1)[1] in SYMBOLS for r in reels), 30)
    check(bool(settled), "every reel is named after the symbol it stopped on")
    if not settled:
        return
    names = [r.name.split(": ", 1)[1] for r in reels]
    check(names[0] == names[1] and len(set(names)) == 4, f"the reels {names} show the pair the driver chose")
    wanted = names[0]

    # ---- The symbol hunt by keyboard ------------------------------------------------
    # Qt 6.4 tells a new description without its text, so a cached one stays:
    # read it afresh.
    def description(node):
        Atspi.Accessible.clear_cache(node)
        return node.description

    surface = find(frame, "canvas")
    focused = wait_for("hunt", lambda: surface is not None and "canvas" in focused_roles, 15)
    check(bool(focused), "the hunt's surface takes the focus")
    # A tick says its symbol as a notification of its own: Space when it says
    # that the symbol to find is up. The hunt is over once its outcome is said
    # or the focus has gone back to the lever (told by the events: a state read
    # from the cache may be old on a busy machine).
    outcomes = ("Caccia al simbolo completata, vinti 30$", "Caccia al simbolo, tempo scaduto: ")
    hunt_focus = focused_roles.index("canvas") if focused else len(focused_roles)

    def hunt_over():
        return (any(n.startswith(outcomes) for n in notified)
                or "scroll bar" in focused_roles[hunt_focus + 1:])

    pressed = 0
    heard = len(notified)
    end = time.monotonic() + 90
    while focused and time.monotonic() < end and not hunt_over():
        while heard < len(notified):
            if notified[heard] == f"Eccolo, {wanted}":
                key("space")
                pressed += 1
            heard += 1
        pump(0.05)
    check(pressed >= 3, f"Space pressed on {pressed} ticks that showed {wanted}")
    back = wait_for("focus back", lambda: "scroll bar" in focused_roles[hunt_focus + 1:], 20)
    check(bool(back), "the focus is back on the lever once the hunt is over")
    # It is said, once; the lever that takes the focus back keeps its own
    # description, or a screen reader would read the outcome a second time.
    told = wait_for("result", lambda: any(n.startswith(outcomes) for n in notified), 30)
    check(bool(told), "the hunt's outcome is said")
    check(not description(lever).startswith(outcomes),
          f"the lever's description is its own: {description(lever)!r}")

    # ---- A property sold and bought again -------------------------------------------
    menu_entry = find(app, "menu item", "Manutenzione e Controllo")
    check(menu_entry is not None, 'the menu entry "Manutenzione e Controllo"')
    if menu_entry is None:
        return
    menu_entry.queryAction().doAction(0)
    office = wait_for("menu", lambda: find(frame, "push button", prefix="Uffici Classe 1,"), 10)
    check(office is not None and office.name == "Uffici Classe 1, prezzo 100$, di tua proprietà",
          f"the first property says its price and owner: {office.name if office else None!r}")
    check(bool(wait_for("focus", lambda: has(office, pyatspi.STATE_FOCUSED), 5)),
          "the menu puts the focus on its first property")
    for mode in ("Vendi", "Acquista"):
        option = find(frame, "radio button", mode)
        option.queryAction().doAction(0)
        pump(0.3)
        key("space")
        box = wait_for("question", lambda: find(app, "push button", "Sì"), 10)
        check(box is not None, f"{mode}: the question is asked")
        # A box lets keys through once it has been up for half a second.
        pump(0.7)
        key("Return")
        wait_for("answer", lambda: find(app, "push button", "Sì") is None, 10)
        done = wait_for("box", lambda: find(app, "push button", "OK"), 10)
        pump(0.7)
        key("Return")
        wait_for("closed", lambda: find(app, "push button", "OK") is None, 10)
    bought = wait_for("bought", lambda: office.name == "Uffici Classe 1, prezzo 100$, di tua proprietà", 10)
    check(bool(bought), f"bought again: {office.name!r}")
    # The property, now dearer than the money left, is disabled as the game
    # always did, and the focus moves on: the control that has it tells.
    def focused_node():
        for node in walk(frame):
            try:
                if has(node, pyatspi.STATE_FOCUSED):
                    return node
            except Exception:
                continue
        return None
    # No window manager gives the window the focus back once the box is gone.
    subprocess.run(["xdotool", "windowfocus", "--sync", wid], check=False)
    # Announcements queue, each given its time to be spoken, and none while a
    # question box is open: the purchase, the last, comes out after the rest.
    wait_for("the purchase said", lambda: any(n.startswith("Acquistato Uffici Classe 1") for n in notified), 30)
    told = wait_for("told", lambda: description(focused_node()).startswith("Acquistato Uffici Classe 1 per 100$, denaro"), 10)
    last = focused_node()
    check(bool(told), "the purchase is told through the focused control: "
          + (f"{last.name!r}: {description(last)!r}" if last else "no control has the focus"))

    # ---- Each announcement once ---------------------------------------------------
    pump(1.0)
    pulls = [n for n in notified if n.startswith("Leva tirata")]
    # A hunt starting lets go of what still waits to be said, the pull too
    # when the spin was quicker than its words.
    check(len(pulls) <= 1, f"the pull is announced at most once: {pulls}")
    # A spin that starts a hunt says the hunt alone, once.
    results = [n for n in notified if n.startswith("Caccia al simbolo: trova ")]
    check(len(results) == 1, f"the spin's hunt is announced once: {results}")
    ticks = [n for n in notified if n in SYMBOLS or n.startswith("Eccolo, ")]
    check(len(ticks) >= 3, f"the ticks are announced: {len(ticks)} ticks")
    # The outcome shown on the surface is announced just before the window
    # freezes for five seconds; its event is read after them, by when the
    # announcement already carries the result: one or two, never more.
    outcome = [n for n in notified if n.startswith(outcomes)]
    check(len(outcome) == 1,
          f"the hunt's outcome is announced once: {outcome}")
    ticker = [n for n in notified if n.startswith("OK.. EXTRA BONUS COMPLETATO")]
    check(len(ticker) == 0, f"the ticker's message is not said again: {ticker}")
    sold = [n for n in notified if n.startswith("Venduto Uffici Classe 1")]
    bought_told = [n for n in notified if n.startswith("Acquistato Uffici Classe 1")]
    check(len(sold) == 1 and len(bought_told) == 1, f"the sale and the purchase are announced once: {sold} {bought_told}")
    check(all(renamed.get(f"Rullo {i}", 0) == 2 for i in range(1, 6)),
          f"each reel was renamed twice, when it started and when it stopped: {renamed}")
    check(game.poll() is None, "the game still runs")


if __name__ == "__main__":
    sys.exit(main())
