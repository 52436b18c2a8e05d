"""Reads the PNG files a toolkit writes for a clipboard: 8-bit RGB or RGBA, not
interlaced. Standard library only, so that the picture read back owes nothing to
the tools that take the screenshots it is compared with. Writes 8-bit RGB ones
too, the same bytes for the same pixels, for a picture kept in the tree."""
import struct
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"
CHANNELS = {2: 3, 6: 4}  # colour type -> bytes per pixel at bit depth 8


class PngError(Exception):
    """A PNG this reader does not take, or a broken one."""


class PngImage:
    """width, height, channels (3 for RGB, 4 for RGBA) and rows: one bytes object
    per row, channels bytes per pixel."""

    def __init__(self, width, height, channels, rows):
        self.width, self.height, self.channels, self.rows = width, height, channels, rows

    def rgb_row(self, y):
        row = self.rows[y]
        if self.channels == 3:
            return row
        return b"".join(row[i:i + 3] for i in range(0, len(row), 4))

    def alpha_row(self, y):
        """None for an image without alpha."""
        return self.rows[y][3::4] if self.channels == 4 else None


def chunks(blob):
    if not blob.startswith(SIGNATURE):
        raise PngError(f"no PNG signature; starts with {blob[:8]!r}")
    pos = len(SIGNATURE)
    while pos + 8 <= len(blob):
        length, kind = struct.unpack(">I4s", blob[pos:pos + 8])
        data = blob[pos + 8:pos + 8 + length]
        crc, = struct.unpack(">I", blob[pos + 8 + length:pos + 12 + length])
        if zlib.crc32(kind + data) != crc:
            raise PngError(f"chunk {kind!r} at byte {pos} fails its CRC")
        yield kind, data
        pos += 12 + length
        if kind == b"IEND":
            return
    raise PngError("no IEND chunk")


def decode(blob):
    header, compressed = None, []
    for kind, data in chunks(blob):
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", data)
        elif kind == b"IDAT":
            compressed.append(data)
    if header is None:
        raise PngError("no IHDR chunk")
    width, height, depth, colour_type, _, _, interlace = header
    if depth != 8 or colour_type not in CHANNELS or interlace != 0:
        raise PngError(f"bit depth {depth}, colour type {colour_type}, interlace {interlace}: "
                       "only 8-bit RGB or RGBA without interlace is read")
    channels = CHANNELS[colour_type]
    raw = zlib.decompress(b"".join(compressed))
    stride = width * channels
    if len(raw) != height * (stride + 1):
        raise PngError(f"{len(raw)} bytes of image data for {width} x {height} x {channels}")
    rows, previous = [], bytes(stride)
    for y in range(height):
        start = y * (stride + 1)
        row = unfilter(raw[start], raw[start + 1:start + 1 + stride], previous, channels)
        rows.append(row)
        previous = row
    return PngImage(width, height, channels, rows)


def encode(width, height, rgb_rows):
    """An 8-bit RGB PNG of rows of width * 3 bytes, each row filtered against the
    one above (the drawing area's grid repeats down the rows), no other chunks."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    raw, previous = bytearray(), bytes(3 * width)
    for row in rgb_rows:
        raw.append(2)
        raw += bytes((a - b) & 255 for a, b in zip(row, previous))
        previous = row
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (SIGNATURE + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + chunk(b"IEND", b""))


def unfilter(kind, line, up, bpp):
    """Undoes one row's filter; up is the row above, already unfiltered."""
    if kind == 0:
        return bytes(line)
    if kind == 2:
        return bytes((a + b) & 255 for a, b in zip(line, up))
    out = bytearray(line)
    n = len(out)
    if kind == 1:
        for i in range(bpp, n):
            out[i] = (out[i] + out[i - bpp]) & 255
    elif kind == 3:
        for i in range(n):
            left = out[i - bpp] if i >= bpp else 0
            out[i] = (out[i] + ((left + up[i]) >> 1)) & 255
    elif kind == 4:
        for i in range(n):
            a = out[i - bpp] if i >= bpp else 0
            b = up[i]
            c = up[i - bpp] if i >= bpp else 0
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            predictor = a if pa <= pb and pa <= pc else b if pb <= pc else c
            out[i] = (out[i] + predictor) & 255
    else:
        raise PngError(f"unknown filter type {kind}")
    return bytes(out)
