"""The save notice: one line on a paper strip just below the top banner, over everything,
shown by NoticeManager for a few seconds when something happened to the save. It never
takes a touch."""

from scene.build import INK, PAPER, image, label
from scenelib import Node
from scene.record import Part


def build(ctx):
    notice = Node("SaveNotice", active=False)
    notice.add(image("SaveNoticeSheet", [40, 155, 1000, 175], PAPER, pass_through=True))
    text = notice.add(label("SaveNoticeLine", [70, 160, 940, 165], "@notice.notkept", 36, INK))
    fields = {"notice": notice, "noticetext": text}
    for kind in ("setaside", "notkept", "recovered", "inuse"):
        fields[f"{kind}text"] = f"@notice.{kind}"
    return Part("save notice", [notice], fields={"NoticeManager": fields}, hidden=[notice])
