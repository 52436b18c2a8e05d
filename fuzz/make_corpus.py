#!/usr/bin/env python3
"""Writes the seed inputs of corpus/ in the fuzzer's input layout (see
raster_fuzzer.cpp): each seed is a small drawing session a tool could make."""
import pathlib
import struct

OPS = ["SetPenColor", "SetPenLevel", "SetFillColor", "SetFillLevel", "SetPenWidth",
       "SetFillPattern", "FillShapes", "SetClipRect", "SetChangedRect", "SetWidth",
       "SetHeight", "UpdatePixelAccess", "DrawHSpan", "DrawVSpan", "StampPen", "PenDot",
       "PenLine", "PenRoundRect", "PenEllipse", "PenArc", "FloodFill", "CanvasFillRect",
       "CopyPixels", "StaleFloodFill"]
# Argument kinds: c coordinate (int16), w word (4 bytes), b byte, s signed side.
ARGS = {"SetPenColor": "w", "SetPenLevel": "b", "SetFillColor": "w", "SetFillLevel": "b",
        "SetPenWidth": "b", "SetFillPattern": "b", "FillShapes": "b", "SetClipRect": "cccc",
        "SetChangedRect": "ccccb", "SetWidth": "s", "SetHeight": "s", "UpdatePixelAccess": "",
        "DrawHSpan": "cccw", "DrawVSpan": "cccw", "StampPen": "cc", "PenDot": "cc",
        "PenLine": "cccc", "PenRoundRect": "ccccb", "PenEllipse": "cccc", "PenArc": "cccccccc",
        "FloodFill": "cc", "CanvasFillRect": "ccccw", "CopyPixels": "w",
        "StaleFloodFill": "wbcc"}
PACK = {"c": "<h", "w": "<I", "b": "<B", "s": "<b"}


def seed(width, height, clip, *ops):
    out = bytes([width, height]) + struct.pack("<4h", *clip)
    for name, *args in ops:
        out += bytes([OPS.index(name)])
        for kind, value in zip(ARGS[name], args, strict=True):
            out += struct.pack(PACK[kind], value)
    return out


SEEDS = {
    "outline-and-fill": seed(
        40, 30, (0, 0, 40, 30),
        ("SetPenColor", 0x0000FF), ("SetPenLevel", 0), ("SetPenWidth", 2),
        ("FillShapes", 0), ("PenRoundRect", 3, 3, 30, 20, 10),
        ("SetFillColor", 0x00FF00), ("SetFillLevel", 2), ("SetFillPattern", 15),
        ("FloodFill", 10, 10)),
    "grid-and-lines": seed(
        64, 48, (0, 0, 64, 48),
        ("SetPenColor", 0xFF8080), ("SetPenLevel", 3), ("SetPenWidth", 1),
        ("PenLine", 20, 0, 20, 47), ("PenLine", 0, 20, 63, 20),
        ("SetPenLevel", 0), ("SetPenWidth", 4), ("PenLine", -30, -10, 70, 55),
        ("PenLine", 10, 10, 0, 7), ("PenDot", 63, 47)),
    "ellipse-and-arc": seed(
        50, 50, (5, 5, 45, 45),
        ("SetPenWidth", 3), ("FillShapes", 1), ("SetFillLevel", 2),
        ("PenEllipse", 2, 4, 47, 40), ("PenArc", 0, 0, 40, 30, 40, 0, 0, 30),
        ("FloodFill", 25, 25)),
    "spans-and-clip": seed(
        16, 16, (2, 3, 12, 14),
        ("DrawHSpan", -32768, 5, 32767, 0x123400), ("DrawVSpan", 7, 32767, -32768, 0x000002),
        ("SetClipRect", 100, 50, 2, 1), ("CanvasFillRect", 0, 0, 8, 8, 0x010101),
        ("StampPen", 1, 1), ("SetChangedRect", -32768, 0, 32767, 3, 18)),
    "size-changes": seed(
        1, 1, (0, 0, 1, 1),
        ("PenDot", 0, 0), ("SetWidth", 0), ("PenLine", 0, 0, 5, 5), ("FloodFill", 0, 0),
        ("SetWidth", 7), ("SetHeight", -3), ("SetClipRect", 0, 0, 5, 5), ("SetHeight", 1),
        ("DrawVSpan", 3, -5, 5, 0), ("UpdatePixelAccess",), ("SetPenWidth", 40),
        ("PenRoundRect", -5, -5, 20, 20, 255)),
    "preview-buffer": seed(
        32, 24, (0, 0, 32, 24),
        ("CanvasFillRect", 0, 0, 32, 24, 0xC0C0C3), ("SetFillColor", 0), ("SetFillLevel", 2),
        ("SetFillPattern", 3), ("FloodFill", 10, 10), ("SetFillPattern", 200), ("FloodFill", 31, 0)),
    "shape-drag": seed(
        48, 32, (0, 0, 48, 32),
        ("SetPenWidth", 3), ("SetPenLevel", 0), ("PenLine", 2, 2, 40, 20),
        ("CopyPixels", 0xFFFFE3), ("PenEllipse", 5, 5, 30, 25), ("CopyPixels", 0x00C0C0FF),
        ("SetWidth", 0), ("CopyPixels", 7)),
    "stale-high-bytes": seed(
        64, 64, (0, 0, 64, 64),
        ("SetPenWidth", 1), ("SetPenLevel", 0), ("PenLine", 0, 20, 63, 20), ("PenLine", 0, 45, 63, 45),
        ("SetFillLevel", 2), ("SetFillPattern", 7), ("StaleFloodFill", 0x5EED, 255, 30, 30),
        ("SetClipRect", 3, 2, 60, 62), ("StaleFloodFill", 0xBEEF, 40, 10, 10),
        ("SetFillPattern", 15), ("StaleFloodFill", 0xF00D, 128, 10, 50), ("StaleFloodFill", 7, 255, 0, 0)),
}

if __name__ == "__main__":
    corpus = pathlib.Path(__file__).resolve().parent / "corpus"
    corpus.mkdir(exist_ok=True)
    for name, data in SEEDS.items():
        (corpus / f"seed-{name}").write_bytes(data)
