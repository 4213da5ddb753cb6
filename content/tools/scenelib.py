"""Building blocks for the scene generator: objects, components, geometry and checks.

The scene is a tree of Node objects. Components refer to other nodes directly; the
references become object paths only when the file is written, so the tree can be built in
any order and a renamed object cannot leave a stale path behind.
"""

import json
import math

REF_W, REF_H = 1080, 1920
ASPECT = REF_W / REF_H


class Node:
    def __init__(self, name, active=True, position=None, rotation=None, scale=None):
        if not name or "/" in name:
            raise ValueError(f"bad object name {name!r}")
        self.name = name
        self.active = active
        self.position = position
        self.rotation = rotation
        self.scale = scale
        self.components = []
        self.children = []
        self.parent = None

    def add(self, *children):
        for c in children:
            if c.parent is not None:
                raise ValueError(f"{c.name} already has a parent")
            c.parent = self
            self.children.append(c)
        return children[0] if len(children) == 1 else children

    def comp(self, type_name, **fields):
        self.components.append({"type": type_name, **fields})
        return self

    def get(self, type_name):
        return next((c for c in self.components if c["type"] == type_name), None)

    def path(self):
        return self.name if self.parent is None else f"{self.parent.path()}/{self.name}"

    def walk(self):
        yield self
        for c in self.children:
            yield from c.walk()

    # World transform, for the layout checks.
    def world_rotation(self):
        q = euler(self.rotation or (0, 0, 0))
        return q if self.parent is None else qmul(self.parent.world_rotation(), q)

    def world_point(self, local):
        s = self.scale or (1, 1, 1)
        p = tuple(local[i] * s[i] for i in range(3))
        p = qrot(euler(self.rotation or (0, 0, 0)), p)
        p = vadd(p, self.position or (0, 0, 0))
        return p if self.parent is None else self.parent.world_point(p)

    def to_json(self):
        out = {"name": self.name}
        if not self.active:
            out["active"] = False
        for key in ("position", "rotation", "scale"):
            v = getattr(self, key)
            if v is not None:
                out[key] = [num(x) for x in v]
        if self.components:
            out["components"] = [to_json_value(c) for c in self.components]
        if self.children:
            out["children"] = [c.to_json() for c in self.children]
        return out


def num(x):
    """Rounds away float noise so the file is stable and readable."""
    r = round(float(x), 4)
    return int(r) if r == int(r) else r


def to_json_value(v):
    if isinstance(v, Node):
        return v.path()
    if isinstance(v, dict):
        return {k: to_json_value(x) for k, x in v.items()}
    if isinstance(v, (list, tuple)):
        return [to_json_value(x) for x in v]
    if isinstance(v, float):
        return num(v)
    return v


def bind(node, step, arg=None, component=None):
    b = {"object": node, "step": step}
    if arg is not None:
        b["arg"] = arg
    if component is not None:
        b["component"] = component
    return b


# --- Rotations: left-handed, y up; Euler angles in degrees applied z, then x, then y. ---

def qaxis(deg, axis):
    h = math.radians(deg) / 2
    s = math.sin(h)
    return (axis[0] * s, axis[1] * s, axis[2] * s, math.cos(h))


def qmul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (aw * bx + ax * bw + ay * bz - az * by,
            aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw,
            aw * bw - ax * bx - ay * by - az * bz)


def euler(e):
    return qmul(qmul(qaxis(e[1], (0, 1, 0)), qaxis(e[0], (1, 0, 0))), qaxis(e[2], (0, 0, 1)))


def qrot(q, v):
    u = q[:3]
    t = tuple(2 * x for x in cross(u, v))
    ut = cross(u, t)
    return tuple(v[i] + q[3] * t[i] + ut[i] for i in range(3))


def qinv(q):
    return (-q[0], -q[1], -q[2], q[3])


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def vadd(a, b):
    return tuple(a[i] + b[i] for i in range(3))


def vsub(a, b):
    return tuple(a[i] - b[i] for i in range(3))


def project(camera_node, fov, world):
    """Reference-pixel point (origin top left) of a world point seen by a perspective view
    that fills the portrait screen; None when it is behind the camera or off-screen."""
    q = camera_node.world_rotation()
    local = qrot(qinv(q), vsub(world, camera_node.world_point((0, 0, 0))))
    if local[2] <= 0.1:
        return None
    t = math.tan(math.radians(fov) / 2)
    nx = local[0] / (local[2] * t * ASPECT)
    ny = local[1] / (local[2] * t)
    if abs(nx) > 1 or abs(ny) > 1:
        return None
    return ((nx + 1) / 2 * REF_W, (1 - ny) / 2 * REF_H)


def project_box(camera_node, fov, node, center, size, screen=(REF_W, REF_H), near=0.1):
    """The outline (convex, in pixels of a `screen` of the reference aspect, origin top
    left) of a box in `node`'s own space as `camera_node` sees it, cut at the near plane;
    unclipped by the screen's edges. Empty when the box is wholly behind the camera."""
    q = qinv(camera_node.world_rotation())
    eye = camera_node.world_point((0, 0, 0))
    signs = [(x, y, z) for x in (-1, 1) for y in (-1, 1) for z in (-1, 1)]
    corners = [qrot(q, vsub(node.world_point(tuple(center[i] + s[i] * size[i] / 2
                                                   for i in range(3))), eye)) for s in signs]
    points = [c for c in corners if c[2] >= near]
    for i in range(8):
        for j in range(i + 1, 8):
            a, b = corners[i], corners[j]
            # An edge joins corners one sign apart; keep where it crosses the near plane.
            one_apart = sum(signs[i][k] != signs[j][k] for k in range(3)) == 1
            if one_apart and (a[2] - near) * (b[2] - near) < 0:
                t = (near - a[2]) / (b[2] - a[2])
                points.append(tuple(a[k] + t * (b[k] - a[k]) for k in range(3)))
    t = math.tan(math.radians(fov) / 2)
    w, h = screen
    flat = [((p[0] / (p[2] * t * ASPECT) + 1) / 2 * w, (1 - p[1] / (p[2] * t)) / 2 * h)
            for p in points]
    return convex_hull(flat)


def convex_hull(points):
    """Counter-clockwise hull in a y-down frame (monotone chain)."""
    pts = sorted(set(points))
    if len(pts) <= 2:
        return pts

    def turn(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])

    lower, upper = [], []
    for p in pts:
        while len(lower) >= 2 and turn(lower[-2], lower[-1], p) <= 0:
            lower.pop()
        lower.append(p)
    for p in reversed(pts):
        while len(upper) >= 2 and turn(upper[-2], upper[-1], p) <= 0:
            upper.pop()
        upper.append(p)
    return lower[:-1] + upper[:-1]


def polygon_overlaps_rect(poly, r):
    """Whether a convex polygon and a rect (x, y, w, h) share some area (touching edges do
    not count): no separating axis among the rect's and the polygon's edge normals."""
    if len(poly) < 3:
        return False
    corners = [(r[0], r[1]), (r[0] + r[2], r[1]), (r[0] + r[2], r[1] + r[3]), (r[0], r[1] + r[3])]
    axes = [(1, 0), (0, 1)]
    for i, a in enumerate(poly):
        b = poly[(i + 1) % len(poly)]
        axes.append((a[1] - b[1], b[0] - a[0]))
    for ax in axes:
        p = [v[0] * ax[0] + v[1] * ax[1] for v in poly]
        q = [v[0] * ax[0] + v[1] * ax[1] for v in corners]
        if max(p) <= min(q) + 1e-9 or max(q) <= min(p) + 1e-9:
            return False
    return True


def in_rect(p, r):
    return r[0] <= p[0] < r[0] + r[2] and r[1] <= p[1] < r[1] + r[3]


# --- Output: two-space indentation, anything short enough stays on one line. ---

def dumps(value, indent=0, lead=0, width=100):
    """`lead` is how many characters precede the value on its first line after `indent`."""
    flat = json.dumps(value, ensure_ascii=False, separators=(", ", ": "))
    if indent + lead + len(flat) <= width or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, dict):
        items = []
        for k, v in value.items():
            key = json.dumps(k, ensure_ascii=False) + ": "
            items.append(pad + key + dumps(v, indent + 2, len(key), width))
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + dumps(v, indent + 2, 0, width) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
