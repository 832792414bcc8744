"""Reading and writing PNG pictures, and comparing two pictures away from edges.

Only what screenshots of the page need: 8-bit RGB or RGBA, not interlaced.
An Image keeps its pixels as rows of bytes, three (r, g, b) a pixel; alpha
is dropped on reading.
"""

import itertools
import struct
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"
_CHANNELS_OF_COLOUR_TYPE = {2: 3, 6: 4}  # RGB, RGBA


class Image:
    def __init__(self, width, height, rows):
        if len(rows) != height or any(len(row) != 3 * width for row in rows):
            raise ValueError(f"rows do not make a {width}×{height} RGB image")
        self.width, self.height, self.rows = width, height, [bytes(row) for row in rows]

    @classmethod
    def filled(cls, width, height, rgb):
        return cls(width, height, [bytes(rgb) * width] * height)

    def pixel(self, x, y):
        return tuple(self.rows[y][3 * x: 3 * x + 3])

    def __eq__(self, other):
        return isinstance(other, Image) and (self.width, self.height, self.rows) == (
            other.width, other.height, other.rows)

    def __repr__(self):
        return f"Image({self.width}×{self.height})"


# --- reading -----------------------------------------------------------------


def read_png(source):
    """An Image from PNG bytes, or from the file at a path."""
    if not isinstance(source, (bytes, bytearray, memoryview)):
        with open(source, "rb") as file:
            source = file.read()
    data = bytes(source)
    if not data.startswith(SIGNATURE):
        raise ValueError("not a PNG: the signature is missing")
    header = None
    compressed = []
    position = len(SIGNATURE)
    while True:
        if position + 8 > len(data):
            raise ValueError("PNG ends before its IEND chunk")
        length, kind = struct.unpack(">I4s", data[position: position + 8])
        body = data[position + 8: position + 8 + length]
        crc = data[position + 8 + length: position + 12 + length]
        if len(body) != length or len(crc) != 4:
            raise ValueError(f"PNG chunk {kind!r} is cut short")
        if zlib.crc32(kind + body) != struct.unpack(">I", crc)[0]:
            raise ValueError(f"PNG chunk {kind!r} is damaged (wrong CRC)")
        position += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            compressed.append(body)
        elif kind == b"IEND":
            break
    if header is None:
        raise ValueError("PNG has no IHDR chunk")
    width, height, depth, colour_type, _, _, interlace = header
    if depth != 8 or colour_type not in _CHANNELS_OF_COLOUR_TYPE or interlace != 0:
        raise ValueError(f"unsupported PNG: bit depth {depth}, colour type {colour_type}, "
                         f"interlace {interlace} (8-bit RGB or RGBA, not interlaced, only)")
    channels = _CHANNELS_OF_COLOUR_TYPE[colour_type]
    stride = width * channels
    try:
        raw = zlib.decompress(b"".join(compressed))
    except zlib.error as error:
        raise ValueError(f"PNG pixel data is damaged: {error}") from None
    if len(raw) != height * (stride + 1):
        raise ValueError(f"PNG pixel data has {len(raw)} bytes, expected {height * (stride + 1)}")
    rows = []
    prior = bytes(stride)
    for y in range(height):
        start = y * (stride + 1)
        filter_type = raw[start]
        if filter_type not in _UNFILTER:
            raise ValueError(f"PNG row {y} has unknown filter type {filter_type}")
        row = _UNFILTER[filter_type](raw[start + 1: start + 1 + stride], prior, channels)
        prior = row
        if channels == 4:
            rgb = bytearray(3 * width)
            for c in range(3):
                rgb[c::3] = row[c::4]
            row = rgb
        rows.append(bytes(row))
    return Image(width, height, rows)


def _unfilter_none(raw, prior, bpp):
    return bytes(raw)


def _unfilter_sub(raw, prior, bpp):
    # Each channel is a running sum along the row, modulo 256.
    out = bytearray(len(raw))
    for c in range(bpp):
        out[c::bpp] = bytes(map((255).__and__, itertools.accumulate(raw[c::bpp])))
    return bytes(out)


def _unfilter_up(raw, prior, bpp):
    return _add_bytes(raw, prior)


def _unfilter_average(raw, prior, bpp):
    out = bytearray(raw)
    for i in range(min(bpp, len(out))):
        out[i] = (out[i] + (prior[i] >> 1)) & 255
    for i in range(bpp, len(out)):
        out[i] = (out[i] + ((out[i - bpp] + prior[i]) >> 1)) & 255
    return bytes(out)


def _unfilter_paeth(raw, prior, bpp):
    out = bytearray(raw)
    for i in range(min(bpp, len(out))):
        out[i] = (out[i] + prior[i]) & 255  # no left neighbours: the prediction is "up"
    for i in range(bpp, len(out)):
        a, b, c = out[i - bpp], prior[i], prior[i - bpp]
        pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - c - c)
        if pa <= pb and pa <= pc:
            out[i] = (out[i] + a) & 255
        elif pb <= pc:
            out[i] = (out[i] + b) & 255
        else:
            out[i] = (out[i] + c) & 255
    return bytes(out)


_UNFILTER = {0: _unfilter_none, 1: _unfilter_sub, 2: _unfilter_up, 3: _unfilter_average,
             4: _unfilter_paeth}


def _add_bytes(a, b):
    """Bytewise (a + b) mod 256, on whole rows at once as big integers."""
    n = len(a)
    low7, high = int.from_bytes(b"\x7f" * n, "little"), int.from_bytes(b"\x80" * n, "little")
    x, y = int.from_bytes(a, "little"), int.from_bytes(b, "little")
    return (((x & low7) + (y & low7)) ^ ((x ^ y) & high)).to_bytes(n, "little")


# --- writing -----------------------------------------------------------------


def encode_png(image):
    """PNG bytes of an Image (RGB, rows unfiltered)."""
    raw = b"".join(b"\0" + row for row in image.rows)
    header = struct.pack(">IIBBBBB", image.width, image.height, 8, 2, 0, 0, 0)
    return SIGNATURE + _chunk(b"IHDR", header) + _chunk(b"IDAT", zlib.compress(raw, 6)) + _chunk(
        b"IEND", b"")


def write_png(path, image):
    with open(path, "wb") as file:
        file.write(encode_png(image))


def _chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


# --- comparing -----------------------------------------------------------------
#
# Each channel of a picture is laid out as one big integer with a 16-bit lane
# per pixel, on a grid padded by `margin` on every side, so that a pixel's
# neighbour at (dx, dy) is one shift of the whole integer away and a test on
# every pixel at once is a handful of integer operations. Lane values stay
# below 2^13, so no lane ever borrows from the next.

_LANE = 16
_BIAS_BIT = 12


class Comparison:
    """How an actual picture matched the expected one."""

    def __init__(self, width, height, checked, differing, worst, worst_at, codes):
        self.width, self.height = width, height
        self.checked = checked  # pixels compared
        self.differing = differing  # compared pixels off by more than the tolerance
        self.worst = worst  # the largest channel difference among compared pixels
        self.worst_at = worst_at  # (x, y) of it, or None when nothing was compared
        self._codes = codes  # a byte a pixel: 0 skipped, 1 checked, 2 differing

    @property
    def ok(self):
        return self.differing == 0

    def difference_image(self):
        """Differing pixels red, checked ones grey, skipped ones black."""
        pixels = bytearray(3 * len(self._codes))
        for channel, levels in enumerate(((0, 128, 255), (0, 128, 0), (0, 128, 0))):
            table = bytes(levels) + bytes(253)
            pixels[channel::3] = self._codes.translate(table)
        stride = 3 * self.width
        return Image(self.width, self.height,
                     [pixels[y * stride: (y + 1) * stride] for y in range(self.height)])

    def write_difference(self, path):
        write_png(path, self.difference_image())

    def __str__(self):
        where = f" at {self.worst_at}" if self.worst_at else ""
        return (f"{self.differing} of {self.checked} checked pixels differ "
                f"(of {self.width * self.height}); worst channel difference {self.worst}{where}")


def compare_away_from_edges(expected, actual, margin=2, tolerance=8):
    """Compares two pictures except near the edges of the expected one.

    A pixel of the expected picture lies near an edge when some pixel of the
    (2·margin+1)² square around it differs from it by more than tolerance in
    a channel; such pixels are skipped, so drawing that moved by up to margin
    pixels still matches. Every other pixel must agree within tolerance in
    each channel.
    """
    if (expected.width, expected.height) != (actual.width, actual.height):
        raise ValueError(f"sizes differ: expected {expected.width}×{expected.height}, "
                         f"actual {actual.width}×{actual.height}")
    if margin < 0 or not 0 <= tolerance <= 255:
        raise ValueError("margin must be ≥ 0 and tolerance within 0..255")
    grid = _Grid(expected.width, expected.height, margin)
    expected_channels = [grid.lanes(expected, c) for c in range(3)]
    actual_channels = [grid.lanes(actual, c) for c in range(3)]
    above = grid.constant(tolerance + 1)

    # Differing is symmetric: each pair of neighbours is tested once, and the
    # result marks both of them.
    near_edge = 0
    for dy in range(0, margin + 1):
        for dx in range(-margin, margin + 1):
            if dy == 0 and dx <= 0:
                continue
            offset = dy * grid.stride + dx
            pair_differs = 0
            for channel in expected_channels:
                pair_differs |= grid.differs(channel, grid.shifted(channel, offset), above)
            pair_differs &= grid.inside & grid.shifted(grid.inside, offset)
            near_edge |= pair_differs | grid.shifted(pair_differs, -offset)
    checked = grid.inside & ~near_edge

    worst = 0
    for e, a in zip(expected_channels, actual_channels):
        worst = grid.maximum(worst, grid.absolute_difference(e, a))
    worst &= checked * 0xFF  # spreads each lane's 0/1 over its low byte
    differing = grid.more_than(worst, 0, above)

    codes = grid.pixel_bytes(checked + differing)
    worst_bytes = grid.pixel_bytes(worst)
    worst_value = max(worst_bytes) if worst_bytes else 0
    checked_count = checked.bit_count()
    worst_at = None
    if checked_count:
        # The first checked pixel with the worst value (a skipped pixel reads 0).
        index = next(i for i, (w, code) in enumerate(zip(worst_bytes, codes))
                     if code and w == worst_value)
        worst_at = (index % expected.width, index // expected.width)
    return Comparison(expected.width, expected.height, checked_count, differing.bit_count(),
                      worst_value, worst_at, codes)


class _Grid:
    def __init__(self, width, height, margin):
        self.width, self.height, self.margin = width, height, margin
        self.stride = width + 2 * margin
        self.lane_count = self.stride * (height + 2 * margin)
        self._one = self.constant(1)
        self._bias = self.constant(1 << _BIAS_BIT)
        self._low_byte = self.constant(0xFF)
        self.inside = self._mask_of_pixels()

    def constant(self, value):
        return int.from_bytes(struct.pack("<H", value) * self.lane_count, "little")

    def _first_lane(self, y):
        return (y + self.margin) * self.stride + self.margin

    def _mask_of_pixels(self):
        lanes = bytearray(2 * self.lane_count)
        for y in range(self.height):
            start = 2 * self._first_lane(y)
            lanes[start: start + 2 * self.width: 2] = b"\x01" * self.width
        return int.from_bytes(lanes, "little")

    def lanes(self, image, channel):
        lanes = bytearray(2 * self.lane_count)
        for y, row in enumerate(image.rows):
            start = 2 * self._first_lane(y)
            lanes[start: start + 2 * self.width: 2] = row[channel::3]
        return int.from_bytes(lanes, "little")

    def shifted(self, lanes, offset):
        """Lane k of the result holds lane k + offset of lanes."""
        return lanes >> (_LANE * offset) if offset >= 0 else lanes << (-_LANE * offset)

    def more_than(self, a, b, above):
        """1 in each lane where a − b ≥ above (all lanes 0..255), else 0."""
        return ((a + self._bias - b - above) >> _BIAS_BIT) & self._one

    def differs(self, a, b, above):
        """1 in each lane where |a − b| ≥ above (all lanes 0..255), else 0."""
        bias = self._bias - above
        return (((a + bias - b) | (b + bias - a)) >> _BIAS_BIT) & self._one

    def maximum(self, a, b):
        a_wins = self.more_than(a, b, 0) * 0xFF
        return (a & a_wins) | (b & ~a_wins & self._low_byte)

    def absolute_difference(self, a, b):
        return self.maximum(a, b) - self._minimum(a, b)

    def _minimum(self, a, b):
        a_wins = self.more_than(b, a, 0) * 0xFF
        return (a & a_wins) | (b & ~a_wins & self._low_byte)

    def pixel_bytes(self, lanes):
        """The low byte of each pixel's lane, in reading order."""
        raw = lanes.to_bytes(2 * self.lane_count, "little")[0::2]
        return b"".join(raw[self._first_lane(y): self._first_lane(y) + self.width]
                        for y in range(self.height))
