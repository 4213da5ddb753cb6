"""The records the room and UI modules return, and what every module is handed."""

from dataclasses import dataclass, field

from scenelib import Node


@dataclass
class Context:
    """What a module builds against: the node that carries the managers (for bindings and
    `gamemanager` references) and the asset registry, to look up or add materials and
    pictures."""
    managers: Node
    assets: object


@dataclass
class Pose:
    """A main-view pose and the touch areas it must reach. `at` is a world point; None is
    the room's centre at eye height."""
    yaw: float
    targets: list
    at: tuple = None


@dataclass
class Reach:
    """What a player must be able to touch from where. Targets are nodes, or the names of
    objects another room builds (the far side of a door). `closeups` maps a close-up view's
    GameManager field to the targets it must reach. `areas` gives, by object name, the box
    (centre, size in the object's space) that shows and is aimed at when only part of its
    touch area does, or not where it stands at scene start: a block's touch area runs down
    its shaft, the pool's water is touched once it has risen."""
    main: list = field(default_factory=list)
    closeups: dict = field(default_factory=dict)
    areas: dict = field(default_factory=dict)


@dataclass
class Room:
    """One room: `roots` go under Rooms; `views` (GameManager field -> camera) under Views;
    `messages` (GameManager field -> panel) and `panels` under UI/Messages; `fields` maps a manager
    component on the Managers node to the fields this room supplies."""
    name: str
    centre: tuple
    roots: list
    views: dict = field(default_factory=dict)
    messages: dict = field(default_factory=dict)
    fields: dict = field(default_factory=dict)
    reach: Reach = field(default_factory=Reach)
    # Panels of other managers than GameManager (a book's text, the candle's question): they
    # go under UI/Messages after the message panels and start hidden like them.
    panels: list = field(default_factory=list)


@dataclass
class Part:
    """A part of the scene that is not a room: the main view, a UI module, the audio.
    `hidden` lists what must be inactive at scene start; `controls` names the control
    rects shown with each kind of view ("main", "closeup")."""
    name: str
    roots: list = field(default_factory=list)
    fields: dict = field(default_factory=dict)
    hidden: list = field(default_factory=list)
    controls: dict = field(default_factory=dict)


@dataclass
class Scene:
    """The wired scene, as the checks and the writer see it."""
    roots: list
    rooms: list
    parts: list
    assets: object
    main_camera: Node
