#!/usr/bin/env python3
"""Reads the windows of one process through AT-SPI and checks each focusable control: it has a
role a screen reader can name (not unknown, filler or a bare panel) and a name. Every window
whose title is listed must be in the tree.

Usage: accessibility_walk.py PID TITLES_FILE LANGUAGE; exit 1 with the list of what failed."""
import sys
import time

import pyatspi

MAX_NODES = 20000  # a tree larger than any window: a cycle or a runaway model stops here
NAMELESS_ROLES = {pyatspi.ROLE_UNKNOWN, pyatspi.ROLE_INVALID, pyatspi.ROLE_FILLER,
                  pyatspi.ROLE_PANEL, pyatspi.ROLE_REDUNDANT_OBJECT}
# Items whose name is their text as the user wrote it: empty is a fair name for an empty one.
TEXT_ROLES = {pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_PASSWORD_TEXT}


def application(pid, seconds=20):
    """The accessible application of process pid, waited for at most seconds."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            try:
                if app is not None and app.get_process_id() == pid and app.childCount > 0:
                    return app
            except Exception:
                pass
        time.sleep(0.2)
    return None


def path_of(node, window):
    parts = []
    while node is not None and node != window:
        parts.append(f"{node.getRoleName()}[{node.name!r}]")
        node = node.parent
    return " < ".join(parts)


def walk(window, problems):
    seen = 0
    stack = [window]
    while stack and seen < MAX_NODES:
        node = stack.pop()
        seen += 1
        try:
            states = node.getState()
            role = node.getRole()
            children = [node.getChildAtIndex(i) for i in range(node.childCount)]
        except Exception as error:  # a node that went away while read
            problems.append(f"{window.name}: unreadable node ({error})")
            continue
        if states.contains(pyatspi.STATE_FOCUSABLE):
            where = f"{window.name}: {path_of(node, window)}"
            if role in NAMELESS_ROLES:
                problems.append(f"{where}: no role a reader can name ({node.getRoleName()})")
            description = node.description or ""
            if not (node.name or "").strip() and role not in TEXT_ROLES:
                problems.append(f"{where}: no name")
            elif role in TEXT_ROLES and not (node.name or "").strip() and not description:
                problems.append(f"{where}: a text field without a name")
        stack.extend(child for child in children if child is not None)
    if stack:
        problems.append(f"{window.name}: more than {MAX_NODES} nodes")
    return seen


def main():
    pid, titles_file, language = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    with open(titles_file, encoding="utf-8") as f:
        titles = [line.rstrip("\n") for line in f if line.strip()]
    app = application(pid)
    if app is None:
        print(f"accessibility ({language}): the program is not on the accessibility bus")
        return 1
    problems = []
    windows = {}
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        windows = {app.getChildAtIndex(i).name: app.getChildAtIndex(i)
                   for i in range(app.childCount)}
        if all(title in windows for title in titles):
            break
        time.sleep(0.2)
    for title in titles:
        if title not in windows:
            problems.append(f"window {title!r} is not in the tree (found: {sorted(windows)})")
    counted = 0
    for title in titles:
        if title in windows:
            counted += walk(windows[title], problems)
    for problem in problems:
        print(f"accessibility ({language}): {problem}")
    print(f"accessibility ({language}): {len(titles)} windows, {counted} nodes read, "
          f"{len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
