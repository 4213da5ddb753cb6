#!/usr/bin/env python3
"""The scene generator refuses what it must refuse: each case breaks one thing in the real
rooms and expects the wiring or the checks to name it."""

import json
import os
import sys
import unittest

sys.dont_write_bytecode = True
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "content", "tools"))

import make_scene  # noqa: E402
from scene import checks, wiring  # noqa: E402
from scene.build import box  # noqa: E402


def room(rooms, name):
    return next(r for r in rooms if r.name == name)


def find(rooms, name):
    return next(n for r in rooms for root in r.roots for n in root.walk() if n.name == name)


def supply_twice(rooms):
    chaos = room(rooms, "chaos")
    chaos.fields["GameManager"]["table"] = chaos.roots[0]


def close_arch(rooms):
    shell = room(rooms, "spring").roots[0]
    slab = shell.add(box("Slab", (4.95, 1.8, 0), (0.1, 3.6, 2.4), "springwall"))
    shell.walls["E"].append(slab)


def map_back_to_the_old_place(rooms):
    find(rooms, "Map").position = (-1.4, 3.1, -4.86)


def table_by_its_legs(rooms):
    find(rooms, "Table").get("TouchArea")["center"] = [0, 0.75, 0]
    find(rooms, "Table").get("TouchArea")["size"] = [2.4, 1.5, 1.3]


def door_view_too_close(rooms):
    v = room(rooms, "hall").views["door1camera"]
    v.position = (3.6, 1.6, 0)


def look_for_the_map_in_the_spring(rooms):
    room(rooms, "spring").reach.main[0].targets.append("Map")


def name_a_missing_object(rooms):
    room(rooms, "dark room").reach.closeups["door2backcamera"] = ["Door9Body"]


def close_in_the_bottom_banner(rooms):
    panel = next(iter(room(rooms, "hall").messages.values()))
    close = next(n for n in panel.walk() if n.name.endswith("Close"))
    close.get("UIElement")["rect"] = [340, 1760, 400, 110]


def show_a_view(rooms):
    room(rooms, "pool").views["block1camera"].active = True


def walk_in_front_of_door_1(rooms):
    find(rooms, "Walk1").position = (4.9, 0, 0)


def walk_unbound(rooms):
    del find(rooms, "Walk2").get("TouchArea")["onTouch"]


def forget_the_way_back_from_the_daemon(rooms):
    for pose in room(rooms, "daemon").reach.main:
        pose.targets = [t for t in pose.targets if t != "Walk3"]


class SceneChecks(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.strings = {}
        for lang in ("ja", "en"):
            path = os.path.join(ROOT, "content", "strings", f"{lang}.json")
            with open(path, encoding="utf-8") as f:
                cls.strings[lang] = json.load(f)

    def run_checks(self, edit):
        s = make_scene.scene(edit)
        checks.run(s, self.strings, os.path.join(ROOT, "content"))

    def test_the_real_scene_passes(self):
        self.run_checks(None)

    def test_refused(self):
        cases = [
            (supply_twice, wiring.WiringError,
             "GameManager.table is supplied by both hall and chaos"),
            (close_arch, checks.CheckError,
             r"passage 0 \(hall - spring\): the spring's east wall \(Slab\) closes the opening"),
            (map_back_to_the_old_place, checks.CheckError,
             r"Map \(seen over .*\) overlaps RightButton .* in MainCamera .* yaw 180"),
            (table_by_its_legs, checks.CheckError, r"Table \(seen over .*\) overlaps ItemList"),
            (door_view_too_close, checks.CheckError, r"Door1Body \(seen over .*\) overlaps"),
            (look_for_the_map_in_the_spring, checks.CheckError, "Map is off-screen"),
            (name_a_missing_object, checks.CheckError, "names 'Door9Body', which is not"),
            (show_a_view, checks.CheckError, "view block1camera of the pool must be inactive"),
            (close_in_the_bottom_banner, checks.CheckError,
             r"Close: button rect \[340, 1760, 400, 110\] reaches into a banner strip"),
            (walk_in_front_of_door_1, checks.CheckError,
             r"passage 1 \(hall - pool\): the closed Door1Body does not cover Walk1"),
            (walk_unbound, checks.CheckError, r"Walk2 is not bound to GoStraight\(2\)"),
            (forget_the_way_back_from_the_daemon, checks.CheckError,
             "the daemon's reach table does not aim at Walk3"),
        ]
        for edit, error, message in cases:
            with self.subTest(edit.__name__):
                with self.assertRaises(error) as caught:
                    self.run_checks(edit)
                self.assertRegex(str(caught.exception), message)


if __name__ == "__main__":
    unittest.main()
