"""The sound: one audio source on the managers, and GameManager's clip fields."""

from scene.record import Part


def build(ctx):
    clips = {"aud": ctx.managers, **{clip: clip for clip in ctx.assets.clips}}
    return Part("audio", fields={"GameManager": clips, "AudioSource": {"volume": 1}})
