"""Reads the accessibility tree of one running program from the desktop's accessibility
bus, as a screen reader does, and prints it as JSON.

    python3 atspi_tree.py PID

Each object comes as {"role", "name", "description", "states", "extents",
"labelled_by", "children"}: the role as the bus names it ("push button"), the names
of the states it has ("checked", "expanded"), its rectangle on the screen as
[x, y, width, height], and the names of the labels tied to it. It prints null while
the program is not on the bus yet. It runs under the Python that has Debian's
python3-pyatspi, which the tests pick (see accessibility_bus.atspi_python).
"""

import json
import sys

import pyatspi


def read(obj):
    states = obj.getState()
    node = {
        "role": obj.getRoleName(),
        "name": obj.name or "",
        "description": obj.description or "",
        "states": sorted(pyatspi.stateToString(s) for s in states.getStates()),
        "extents": None,
        "labelled_by": [],
        "children": [],
    }
    try:
        box = obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        node["extents"] = [box.x, box.y, box.width, box.height]
    except NotImplementedError:
        pass
    for relation in obj.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            node["labelled_by"] += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    for i in range(obj.childCount):
        child = obj.getChildAtIndex(i)
        if child is not None:
            node["children"].append(read(child))
    return node


def main():
    pid = int(sys.argv[1])
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.get_process_id() == pid:
            print(json.dumps(read(app)))
            return
    print("null")


if __name__ == "__main__":
    main()
