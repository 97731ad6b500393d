"""Small mesh builder shared by the content generators.

Meshes are written as the engine reads them (content/<path>.json with
"vertices", "normals", "uv" and "triangles"). The engine's frame is
left-handed: x right, y up, z forward, and a front face winds clockwise seen
from the front, so (b - a) x (c - a) points out of the face. Every triangle
added here is turned to face the way its vertex normals point.
"""
import json
import math
import os

# Scales the segment counts of the round shapes below: 1 for the full shape,
# less for the coarse one drawn from afar (see far_detail).
detail = 1.0
# Metres from the camera from which the race's motorbikes, riders and helmets
# draw their coarse shapes: the chase camera rides about 6 m behind the
# player's bike, which keeps its full shape.
FAR_FROM = 8.0


def segments_at(n, least):
    """A segment count at the current detail, never below `least` (nor above n)."""
    return min(n, max(least, int(round(n * detail))))


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def mul(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def length(a):
    return math.sqrt(dot(a, a))


def norm(a):
    n = length(a)
    return (a[0] / n, a[1] / n, a[2] / n) if n > 1e-9 else (0.0, 0.0, 0.0)


def lerp(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t)


class Mesh:
    def __init__(self):
        self.v, self.n, self.uv, self.t = [], [], [], []

    def vertex(self, p, n, uv=(0.0, 0.0)):
        self.v.append(tuple(p))
        self.n.append(tuple(norm(n)))
        self.uv.append(tuple(uv))
        return len(self.v) - 1

    def tri(self, a, b, c):
        """A triangle of three vertex indices, turned to face along its normals."""
        pa, pb, pc = self.v[a], self.v[b], self.v[c]
        face = cross(sub(pb, pa), sub(pc, pa))
        want = add(add(self.n[a], self.n[b]), self.n[c])
        if dot(face, want) < 0:
            b, c = c, b
        self.t.extend((a, b, c))

    def quad(self, a, b, c, d):
        """Corners in order around the quad."""
        self.tri(a, b, c)
        self.tri(a, c, d)

    def merge(self, other):
        base = len(self.v)
        self.v += other.v
        self.n += other.n
        self.uv += other.uv
        self.t += [i + base for i in other.t]
        return self

    def transformed(self, fn_point, fn_normal):
        m = Mesh()
        m.v = [fn_point(p) for p in self.v]
        m.n = [norm(fn_normal(n)) for n in self.n]
        m.uv = list(self.uv)
        m.t = list(self.t)
        return m

    def moved(self, offset):
        return self.transformed(lambda p: add(p, offset), lambda n: n)

    def rotated_x(self, degrees):
        c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
        # A positive turn about x tips +y toward +z, as the engine's Euler angles do.
        rot = lambda p: (p[0], p[1] * c - p[2] * s, p[1] * s + p[2] * c)
        return self.transformed(rot, rot)

    def to_json(self, uv=True):
        r = lambda x: round(x, 3)
        out = {
            "vertices": [[r(a) for a in p] for p in self.v],
            "normals": [[round(a, 3) for a in p] for p in self.n],
        }
        if uv:
            out["uv"] = [[r(a) for a in p] for p in self.uv]
        out["triangles"] = self.t
        return out


def write(root, path, mesh, uv=True, far=None, far_from=0.0):
    """Writes content/<path>.json and returns the content path. A far mesh
    (drawn in its place from far_from metres on) is kept only when it saves
    at least a third of the triangles."""
    full = os.path.join(root, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    out = mesh.to_json(uv)
    if far is not None and len(far.t) * 3 <= len(mesh.t) * 2:
        out["far"] = dict(far.to_json(uv), **{"from": far_from})
    with open(full, "w") as f:
        json.dump(out, f, separators=(",", ":"))
        f.write("\n")
    return path


def far_detail(build, level=0.4):
    """What build() makes with the round shapes at a coarser detail."""
    global detail
    detail = level
    try:
        return build()
    finally:
        detail = 1.0


def box(center, size):
    cx, cy, cz = center
    hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
    m = Mesh()
    faces = [((1, 0, 0), (0, 1, 0), (0, 0, 1)), ((-1, 0, 0), (0, 1, 0), (0, 0, 1)),
             ((0, 1, 0), (1, 0, 0), (0, 0, 1)), ((0, -1, 0), (1, 0, 0), (0, 0, 1)),
             ((0, 0, 1), (1, 0, 0), (0, 1, 0)), ((0, 0, -1), (1, 0, 0), (0, 1, 0))]
    h = (hx, hy, hz)
    for n, u, w in faces:
        c = (cx + n[0] * hx, cy + n[1] * hy, cz + n[2] * hz)
        du = mul(u, dot(u, h))
        dw = mul(w, dot(w, h))
        corners = [sub(sub(c, du), dw), add(sub(c, dw), du), add(add(c, du), dw), add(sub(c, du), dw)]
        ids = [m.vertex(p, n, uv) for p, uv in zip(corners, [(0, 0), (1, 0), (1, 1), (0, 1)])]
        m.quad(*ids)
    return m


def beam(p0, p1, width, height):
    """A box from p0 to p1 in a plane of constant x (a frame tube, a plate)."""
    d = sub(p1, p0)
    span = length(d)
    elevation = math.degrees(math.atan2(d[1], d[2]))
    mid = mul(add(p0, p1), 0.5)
    return box((0, 0, 0), (width, height, span)).rotated_x(-elevation).moved(mid)


def cylinder(center, radius, length_, axis="x", segments=16, caps=True, radius2=None):
    """A cylinder (or cone, with radius2 at the far end) along an axis."""
    radius2 = radius if radius2 is None else radius2
    segments = segments_at(segments, 6)
    m = Mesh()

    def place(a, r, t):
        # a: angle, t: -0.5..0.5 along the axis
        c, s = math.cos(a) * r, math.sin(a) * r
        if axis == "x":
            return (center[0] + t * length_, center[1] + c, center[2] + s), (0.0, c, s)
        if axis == "y":
            return (center[0] + c, center[1] + t * length_, center[2] + s), (c, 0.0, s)
        return (center[0] + c, center[1] + s, center[2] + t * length_), (c, s, 0.0)

    ring = []
    for i in range(segments + 1):
        a = 2 * math.pi * i / segments
        p0, n0 = place(a, radius, -0.5)
        p1, n1 = place(a, radius2, 0.5)
        ring.append((m.vertex(p0, n0, (i / segments, 0)), m.vertex(p1, n1, (i / segments, 1))))
    for i in range(segments):
        a0, a1 = ring[i]
        b0, b1 = ring[i + 1]
        m.quad(a0, b0, b1, a1)
    if caps:
        axis_n = {"x": (1, 0, 0), "y": (0, 1, 0), "z": (0, 0, 1)}[axis]
        for t, r in ((-0.5, radius), (0.5, radius2)):
            n = mul(axis_n, 1 if t > 0 else -1)
            mid = m.vertex(add(center, mul(axis_n, t * length_)), n, (0.5, 0.5))
            ids = [m.vertex(place(2 * math.pi * i / segments, r, t)[0], n) for i in range(segments)]
            for i in range(segments):
                m.tri(mid, ids[i], ids[(i + 1) % segments])
    return m


def torus(center, major, minor, segments=28, sides=10):
    """A ring about the x axis (a tyre)."""
    segments, sides = segments_at(segments, 8), segments_at(sides, 4)
    m = Mesh()
    grid = []
    for i in range(segments + 1):
        a = 2 * math.pi * i / segments
        row = []
        for j in range(sides + 1):
            b = 2 * math.pi * j / sides
            # Centre of the tube's cross-section, then out along the section.
            ring = (0.0, math.cos(a), math.sin(a))
            p = add(center, add(mul(ring, major + minor * math.cos(b)), (minor * math.sin(b), 0.0, 0.0)))
            n = add(mul(ring, math.cos(b)), (math.sin(b), 0.0, 0.0))
            row.append(m.vertex(p, n, (i / segments, j / sides)))
        grid.append(row)
    for i in range(segments):
        for j in range(sides):
            m.quad(grid[i][j], grid[i + 1][j], grid[i + 1][j + 1], grid[i][j + 1])
    return m


def ellipsoid(center, radii, segments=16, rings=10):
    segments, rings = segments_at(segments, 6), segments_at(rings, 4)
    m = Mesh()
    grid = []
    for i in range(rings + 1):
        phi = math.pi * i / rings - math.pi / 2
        row = []
        for j in range(segments + 1):
            th = 2 * math.pi * j / segments
            d = (math.cos(phi) * math.cos(th), math.sin(phi), math.cos(phi) * math.sin(th))
            p = add(center, (d[0] * radii[0], d[1] * radii[1], d[2] * radii[2]))
            n = (d[0] / radii[0], d[1] / radii[1], d[2] / radii[2])
            row.append(m.vertex(p, n, (j / segments, i / rings)))
        grid.append(row)
    for i in range(rings):
        for j in range(segments):
            m.quad(grid[i][j], grid[i + 1][j], grid[i + 1][j + 1], grid[i][j + 1])
    return m


def loft(sections, caps=True):
    """A closed hull through rings of points (each ring the same count, in order
    around); normals point away from each ring's centre."""
    m = Mesh()
    count = len(sections[0])
    centres = [mul(tuple(map(sum, zip(*ring))), 1.0 / count) for ring in sections]
    ids = []
    for ring, c in zip(sections, centres):
        ids.append([m.vertex(p, sub(p, c)) for p in ring])
    for k in range(len(sections) - 1):
        for i in range(count):
            j = (i + 1) % count
            m.quad(ids[k][i], ids[k][j], ids[k + 1][j], ids[k + 1][i])
    if caps:
        for ring, c, other in ((sections[0], centres[0], centres[1]), (sections[-1], centres[-1], centres[-2])):
            n = sub(c, other)
            mid = m.vertex(c, n)
            cap = [m.vertex(p, n) for p in ring]
            for i in range(count):
                m.tri(mid, cap[i], cap[(i + 1) % count])
    return m


def rounded_section(z, half_width, bottom, top, points=12, roundness=0.6):
    """A cross-section at z: a rounded box from bottom to top, half_width wide
    (roundness 1 is an ellipse, toward 0 a box)."""
    ring = []
    cy = (bottom + top) / 2
    hy = (top - bottom) / 2
    for i in range(points):
        a = 2 * math.pi * (i + 0.5) / points
        c, s = math.cos(a), math.sin(a)
        x = math.copysign(abs(c) ** roundness, c) * half_width
        y = math.copysign(abs(s) ** roundness, s) * hy + cy
        ring.append((x, y, z))
    return ring


# ------------------------------------------------------------------ rotations
# Quaternions (x, y, z, w) as the engine has them: Euler angles in degrees
# turn z first, then x, then y; a rotation's columns are where it takes the
# x, y and z axes.

def q_mul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (aw * bx + ax * bw + ay * bz - az * by,
            aw * by + ay * bw + az * bx - ax * bz,
            aw * bz + az * bw + ax * by - ay * bx,
            aw * bw - ax * bx - ay * by - az * bz)


def q_inv(q):
    return (-q[0], -q[1], -q[2], q[3])


def q_rot(q, v):
    qv = (q[0], q[1], q[2])
    t = mul(cross(qv, v), 2.0)
    return add(add(v, mul(t, q[3])), cross(qv, t))


def q_axis(degrees, axis):
    n = norm(axis)
    h = math.radians(degrees) * 0.5
    s = math.sin(h)
    return (n[0] * s, n[1] * s, n[2] * s, math.cos(h))


def q_euler(e):
    return q_mul(q_mul(q_axis(e[1], (0, 1, 0)), q_axis(e[0], (1, 0, 0))), q_axis(e[2], (0, 0, 1)))


def q_norm(q):
    n = math.sqrt(sum(c * c for c in q))
    return tuple(c / n for c in q)


def q_from_axes(x, y, z):
    """The rotation taking the unit axes to the orthonormal x, y, z (z = x cross y)."""
    m00, m10, m20 = x
    m01, m11, m21 = y
    m02, m12, m22 = z
    tr = m00 + m11 + m22
    if tr > 0:
        s = math.sqrt(tr + 1.0) * 2
        q = ((m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25 * s)
    elif m00 > m11 and m00 > m22:
        s = math.sqrt(1.0 + m00 - m11 - m22) * 2
        q = (0.25 * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s)
    elif m11 > m22:
        s = math.sqrt(1.0 + m11 - m00 - m22) * 2
        q = ((m01 + m10) / s, 0.25 * s, (m12 + m21) / s, (m02 - m20) / s)
    else:
        s = math.sqrt(1.0 + m22 - m00 - m11) * 2
        q = ((m02 + m20) / s, (m12 + m21) / s, 0.25 * s, (m10 - m01) / s)
    return q_norm(q)


def q_frame(x_dir, z_hint):
    """A rotation whose x axis points along x_dir and whose z axis lies as near
    z_hint as a right angle to x allows."""
    x = norm(x_dir)
    z = norm(sub(z_hint, mul(x, dot(z_hint, x))))
    y = cross(z, x)
    return q_from_axes(x, y, z)


def q_nlerp(a, b, t):
    if sum(p * q for p, q in zip(a, b)) < 0:
        b = tuple(-c for c in b)
    return q_norm(tuple(p + (q - p) * t for p, q in zip(a, b)))
