#!/usr/bin/env python3
"""Writes the module's icon files into res/: small RGB TIFF images (Deflate).

The files are the plug-in icons the registration names and every file the
icon lists of res/strings.txt name. Each icon gets its own colour from its
file name, so the pictures are stable from run to run. Run it again after
adding an icon list entry or a plug-in icon:  scripts/make_icons.py
"""
import pathlib
import re
import struct
import zlib

RES = pathlib.Path(__file__).resolve().parent.parent / "res"

# Object icons (big, small), tag icons and command icons of the registration.
OBJECT_ICON_STEMS = ["k1", "10a", "10b", "80", "20", "a0", "g1", "h1", "x1", "b0", "60", "70", "00", "30"]
TAG_ICONS = ["tbmp_10a.tif", "tbmp_10b.tif", "tbmp_a0.tif", "tbmp_x0.tif", "tbmp_h0.tif"]
COMMAND_ICONS = ["p2sico1.tif", "misc_1.tif"]
# Pictures larger than an icon: the info dialog's picture.
PICTURES = {"info_bgd.tif": 96}

ICON_LIST_FIRST, ICON_LIST_LAST = 300000, 300077
ICON_ENTRY = re.compile(r"\([^0-9)]*[0-9]+.([^)]*)\)")


def icon_list_files():
    """File names of the icon-list entries of the string table."""
    files = []
    for line in (RES / "strings.txt").read_text().splitlines():
        parts = line.split(None, 1)
        if len(parts) == 2 and parts[0].isdigit() and ICON_LIST_FIRST <= int(parts[0]) <= ICON_LIST_LAST:
            files += [m.group(1) for m in ICON_ENTRY.finditer(parts[1])]
    return files


def picture(name, size):
    """Rows of RGB bytes: a square in the name's colour, a dark frame and two light marks."""
    seed = zlib.crc32(name.encode())
    base = [(seed >> shift) & 0xFF for shift in (0, 8, 16)]
    base = [64 + c // 2 for c in base]
    rows = []
    for y in range(size):
        row = bytearray()
        for x in range(size):
            if x in (0, size - 1) or y in (0, size - 1):
                rgb = (32, 32, 32)
            elif abs(x - y) <= size // 16 or abs(x + y - (seed % size)) <= size // 16:
                rgb = (240, 240, 240)
            else:
                rgb = tuple(base)
            row += bytes(rgb)
        rows.append(bytes(row))
    return rows


def tiff(rows, size):
    """An RGB TIFF file with one Deflate-compressed strip."""
    strip = zlib.compress(b"".join(rows), 9)
    entries = [  # tag, type (3 SHORT, 4 LONG, 5 RATIONAL), count, value
        (256, 3, 1, size), (257, 3, 1, size), (258, 3, 3, None), (259, 3, 1, 8), (262, 3, 1, 2),
        (273, 4, 1, None), (277, 3, 1, 3), (278, 3, 1, size), (279, 4, 1, len(strip)),
        (282, 5, 1, None), (283, 5, 1, None), (284, 3, 1, 1), (296, 3, 1, 2),
    ]
    ifd_at = 8
    ifd_size = 2 + 12 * len(entries) + 4
    bits_at = ifd_at + ifd_size
    res_at = bits_at + 6
    strip_at = res_at + 8
    extra = {258: bits_at, 273: strip_at, 282: res_at, 283: res_at}
    out = bytearray(b"II*\x00" + struct.pack("<I", ifd_at))
    out += struct.pack("<H", len(entries))
    for tag, typ, count, value in entries:
        value = extra.get(tag, value)
        field = struct.pack("<HI", value, 0)[:4] if typ == 3 and count == 1 else struct.pack("<I", value)
        out += struct.pack("<HHI", tag, typ, count) + field
    out += struct.pack("<I", 0)
    out += struct.pack("<HHH", 8, 8, 8) + struct.pack("<II", 72, 1) + strip
    return bytes(out)


def main():
    icons = {}
    for stem in OBJECT_ICON_STEMS:
        icons[f"bbmp_{stem}.tif"] = 32
        icons[f"sbmp_{stem}.tif"] = 16
    for name in TAG_ICONS + COMMAND_ICONS + icon_list_files():
        icons[name] = 32
    icons.update(PICTURES)
    for name, size in sorted(icons.items()):
        (RES / name).write_bytes(tiff(picture(name, size), size))
    print(f"make_icons: {len(icons)} icons in {RES}")


if __name__ == "__main__":
    main()
