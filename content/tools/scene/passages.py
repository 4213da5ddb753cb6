"""The passages between the rooms, by door number, as the room plan fixes them. Both rooms
of a passage cut its opening into their wall skins from this table, so the two sides
cannot disagree; the checks confirm that the built walls leave it open."""

from dataclasses import dataclass


@dataclass(frozen=True)
class Passage:
    number: int
    rooms: tuple    # the two rooms' record names
    axis: str       # the shared wall is the plane `axis` = `at` ("x" or "z")
    at: float
    along: float    # world coordinate of the opening's middle along that wall
    width: float
    height: float


PASSAGES = [
    Passage(0, ("hall", "spring"), "x", -5, 0, 2.4, 3.6),      # the open arch
    Passage(1, ("hall", "pool"), "x", 5, 0, 2.0, 3.2),         # door 1
    Passage(2, ("pool", "dark room"), "z", 5, 10, 2.0, 3.2),   # door 2, over the pool
    Passage(3, ("spring", "daemon"), "z", 5, -10, 2.4, 3.6),   # behind the waterfall
    Passage(4, ("daemon", "chaos"), "x", -5, 10, 2.0, 3.2),    # door 4
]

SIDE_NAMES = {"N": "north", "E": "east", "S": "south", "W": "west"}


def side(passage, centre):
    """The wall ("N", "E", "S", "W") of the room centred at `centre` (x, z) that the
    passage goes through."""
    if passage.axis == "x":
        return "E" if passage.at > centre[0] else "W"
    return "N" if passage.at > centre[1] else "S"


def openings(room, centre):
    """The openings of `room`'s walls, per side, as `scene.build.room` takes them."""
    out = {}
    for p in PASSAGES:
        if room in p.rooms:
            offset = p.along - (centre[1] if p.axis == "x" else centre[0])
            out.setdefault(side(p, centre), []).append((offset, p.width, p.height))
    return out
