"""The main view: the player's eyes, turned in 90-degree steps from room to room. It starts
in the hall facing north, hidden until the game is entered."""

from scene.build import camera
from scene.record import Part


def build(ctx):
    # Level at eye height, its horizon shifted up: the walls and what hangs on them fill the
    # frame, not the ceiling.
    main = camera("MainCamera", (0, 2.5, 0), (0, 0, 0), 80, main=True, lensShift=0.3)
    return Part("main view", [main], fields={"GameManager": {"maincamera": main},
                                        "WarpManager": {"cameratransform": main}},
                hidden=[main])
