#!/usr/bin/env python3
"""Writes the package atlases: logo_ani and help_ui (start-up screens), msg-box (the message box) and
wait_ani (the busy indicator), each a .plist with its .png.

Each atlas is a PNG (RGBA) with its frames packed in rows and a property list of format 2 naming
them. Frames are filled with flat colours; the pictures only need the right names and sizes.
Run from anywhere: python3 Resources/tools/make_atlases.py
"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.dirname(HERE)


def png_bytes(width, height, rects):
    """RGBA PNG of the given size, transparent except for the filled (x, y, w, h, rgba) rectangles."""
    rows = []
    for y in range(height):
        row = bytearray(width * 4)
        for (rx, ry, rw, rh, rgba) in rects:
            if ry <= y < ry + rh:
                row[rx * 4:(rx + rw) * 4] = bytes(rgba) * rw
        rows.append(b"\x00" + bytes(row))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    ihdr = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) +
            chunk(b"IEND", b""))


def pack(frames, width):
    """Places (name, w, h, rgba) frames left to right in rows of the given width."""
    x = y = row_h = 0
    placed = []
    for name, w, h, rgba in frames:
        if x + w > width:
            x, y, row_h = 0, y + row_h, 0
        placed.append((name, x, y, w, h, rgba))
        x += w
        row_h = max(row_h, h)
    return placed, y + row_h


def plist_text(placed, texture):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
             '<plist version="1.0">', "<dict>", "    <key>frames</key>", "    <dict>"]
    for name, x, y, w, h, _ in placed:
        lines += ["        <key>%s</key>" % name, "        <dict>",
                  "            <key>frame</key>", "            <string>{{%d,%d},{%d,%d}}</string>" % (x, y, w, h),
                  "            <key>offset</key>", "            <string>{0,0}</string>",
                  "            <key>rotated</key>", "            <false/>",
                  "            <key>sourceColorRect</key>", "            <string>{{0,0},{%d,%d}}</string>" % (w, h),
                  "            <key>sourceSize</key>", "            <string>{%d,%d}</string>" % (w, h),
                  "        </dict>"]
    lines += ["    </dict>", "    <key>metadata</key>", "    <dict>",
              "        <key>format</key>", "        <integer>2</integer>",
              "        <key>textureFileName</key>", "        <string>%s</string>" % texture,
              "    </dict>", "</dict>", "</plist>", ""]
    return "\n".join(lines)


def write_atlas(base, frames, width):
    placed, height = pack(frames, width)
    with open(os.path.join(OUT, base + ".png"), "wb") as f:
        f.write(png_bytes(width, height, [(x, y, w, h, rgba) for _, x, y, w, h, rgba in placed]))
    with open(os.path.join(OUT, base + ".plist"), "w") as f:
        f.write(plist_text(placed, base + ".png"))


def main():
    logo = [("logo_icon-0.png", 320, 160, (200, 30, 40, 255)),
            ("logo_icon-1.png", 300, 40, (60, 60, 60, 255)),
            ("logo_icon-2.png", 64, 112, (30, 30, 30, 255))]
    logo += [("logo_ani-%d.png" % i, 64, 64, (20 * i, 120, 255 - 20 * i, 255)) for i in range(12)]
    write_atlas("logo_ani", logo, 512)
    help_ui = [("help_bg.png", 200, 120, (240, 230, 200, 255)),
               ("help_btn_close.png", 48, 48, (180, 40, 40, 255))]
    write_atlas("help_ui", help_ui, 256)
    msg_box = [("msg-box-bg-1.png", 520, 320, (250, 240, 215, 255)),
               ("msg-box-bg-0.png", 460, 120, (40, 40, 40, 220)),
               ("msg-confirm-1.png", 160, 64, (60, 160, 60, 255)),
               ("msg-confirm-2.png", 160, 64, (40, 120, 40, 255)),
               ("msg-cancel-1.png", 160, 64, (180, 70, 50, 255)),
               ("msg-cancel-2.png", 160, 64, (140, 50, 30, 255))]
    write_atlas("msg-box", msg_box, 1024)
    wait_ani = [("wait_ani_bg.png", 96, 96, (30, 30, 30, 200))]
    wait_ani += [("wait_ani-%d.png" % i, 64, 64, (255, 30 * i, 40, 255)) for i in range(8)]
    write_atlas("wait_ani", wait_ani, 512)


if __name__ == "__main__":
    main()
