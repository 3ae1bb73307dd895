"""Reads a DXF file with ezdxf, a reader independent of qv, and prints what it found.

First line: "audit ERRORS FIXES VERSION". Then one line an entity of model space and of each
named block: the block ("*" for model space), the entity type, its geometry, and its
colour number, the colour's RGB, its lineweight and its linetype.
"""
import sys

import ezdxf
import ezdxf.colors


def number(value):
    return "%.9g" % float(value)


def xy(point):
    return [number(point[0]), number(point[1])]


def geometry(e):
    kind = e.dxftype()
    d = e.dxf
    if kind == "LINE":
        return xy(d.start) + xy(d.end)
    if kind == "CIRCLE":
        return xy(d.center) + [number(d.radius)]
    if kind == "ARC":
        return xy(d.center) + [number(d.radius), number(d.start_angle), number(d.end_angle)]
    if kind == "ELLIPSE":
        return xy(d.center) + xy(d.major_axis) + [number(d.ratio)]
    if kind == "LWPOLYLINE":
        values = ["closed" if e.closed else "open", str(len(e))]
        for x, y, _, _, bulge in e.get_points("xyseb"):
            values += [number(x), number(y), number(bulge)]
        return values
    if kind == "SPLINE":
        values = ["degree", str(d.degree), "knots"] + [number(k) for k in e.knots]
        values.append("points")
        for p in e.control_points:
            values += xy(p)
        return values
    if kind == "TEXT":
        return xy(d.insert) + [number(d.height), number(d.rotation), number(d.get("width", 1)),
                               repr(e.plain_text())]
    if kind == "INSERT":
        return [d.name] + xy(d.insert) + [number(d.xscale), number(d.yscale), number(d.rotation)]
    if kind == "POINT":
        return xy(d.location)
    return []


def attributes(e):
    color = e.dxf.get("color", 256)
    rgb = "%02X%02X%02X" % ezdxf.colors.aci2rgb(color) if 0 < color < 256 else "-"
    return ["color=%d" % color, "rgb=" + rgb, "lw=%d" % e.dxf.get("lineweight", -1),
            "lt=" + e.dxf.get("linetype", "ByLayer")]


def main(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    print("audit", len(auditor.errors), len(auditor.fixes), doc.dxfversion)
    for message in auditor.errors + auditor.fixes:
        print("#", message)
    layouts = [("*", doc.modelspace())]
    layouts += [(b.name, b) for b in doc.blocks if not b.name.startswith("*")]
    for name, layout in layouts:
        for e in layout:
            print(" ".join([name, e.dxftype()] + geometry(e) + attributes(e)))


if __name__ == "__main__":
    main(sys.argv[1])
