"""The input guard: an invisible sheet over everything while a timed sequence runs."""

from scene.build import CLEAR, FULL, image
from scene.record import Part


def build(ctx):
    guard = image("Guard", FULL, CLEAR, active=False)
    return Part("guard", [guard], fields={"GameManager": {"guard": guard}}, hidden=[guard])
