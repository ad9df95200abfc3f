"""The picture files the program writes, read back with Python's standard library only: PNG
images and animated GIFs as rows of (r, g, b) pixels, and how a screenshot compares with a
rendering of the same drawing."""
import struct
import zlib

BLACK = (0, 0, 0)
WHITE = (255, 255, 255)


def read_png(path):
    """The pixels of an 8-bit RGB or palette PNG as rows of (r, g, b) tuples."""
    with open(path, "rb") as f:
        return read_png_bytes(f.read())


def read_png_bytes(data):
    """The pixels of the PNG image `data`, as read_png gives them."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG file"
    position, idat, palette = 8, b"", None
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        position += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour_type, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and interlace == 0 and colour_type in (2, 3)
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    channels = 3 if colour_type == 2 else 1
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            up_left = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - up_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - up_left)
                pred = left if pa <= pb and pa <= pc else up if pb <= pc else up_left
                line[i] = (line[i] + pred) & 0xFF
        previous = line
        if colour_type == 2:
            rows.append([tuple(line[x * 3:x * 3 + 3]) for x in range(width)])
        else:
            rows.append([palette[line[x]] for x in range(width)])
    return rows


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def lzw_decode(data, minimum_size, pixel_count):
    """The colour indexes of one GIF image from its LZW code stream."""
    clear, end = 1 << minimum_size, (1 << minimum_size) + 1
    table = [bytes([i]) for i in range(clear)] + [b"", b""]
    size, out, previous = minimum_size + 1, bytearray(), None
    bits, held, position = 0, 0, 0
    while True:
        while held < size:
            if position == len(data):
                raise ValueError("the code stream ends without an end code")
            bits |= data[position] << held
            held += 8
            position += 1
        code = bits & ((1 << size) - 1)
        bits >>= size
        held -= size
        if code == clear:
            table = table[:end + 1]
            size, previous = minimum_size + 1, None
            continue
        if code == end:
            break
        if code < len(table):
            entry = table[code]
            if previous is not None:
                table.append(previous + entry[:1])
        elif code == len(table) and previous is not None:
            entry = previous + previous[:1]
            table.append(entry)
        else:
            raise ValueError("a code beyond the table")
        out += entry
        previous = entry
        if len(table) == (1 << size) and size < 12:
            size += 1
    if len(out) != pixel_count:
        raise ValueError(f"{len(out)} pixels where {pixel_count} belong")
    return bytes(out)


def sub_blocks(data, position):
    """The bytes of the data sub-blocks at `position`, and the position after their end."""
    body = bytearray()
    while True:
        length = data[position]
        position += 1
        if length == 0:
            return bytes(body), position
        body += data[position:position + length]
        position += length


def read_gif(path):
    """A whole GIF file: its size, colour table, whether it loops, and its frames as (delay,
    rows of (r, g, b)). Raises ValueError for a file that is not a complete GIF."""
    return read_gif_bytes(read_bytes(path))


def frames_so_far(path):
    """How many whole frames a GIF that is still being written holds (none while not even its
    header has reached the file)."""
    data = read_bytes(path)
    if len(data) < 13:
        return 0
    return len(read_gif_bytes(data, partial=True)["frames"])


def read_gif_bytes(data, partial=False):
    """read_gif of the bytes `data`; with `partial`, the frames up to where the bytes end."""
    if data[:6] not in (b"GIF87a", b"GIF89a"):
        raise ValueError("no GIF signature")
    width, height = int.from_bytes(data[6:8], "little"), int.from_bytes(data[8:10], "little")
    flags, position, palette = data[10], 13, None
    if flags & 0x80:
        count = 2 << (flags & 7)
        palette = [tuple(data[13 + 3 * i:16 + 3 * i]) for i in range(count)]
        position += 3 * count
    gif = {"size": (width, height), "palette": palette, "loops": False, "frames": []}
    delay = None
    while True:
        try:
            kind = data[position]
            if kind == 0x3B:
                if position + 1 != len(data):
                    raise ValueError("bytes after the trailer")
                return gif
            if kind == 0x21:
                label = data[position + 1]
                body, position = sub_blocks(data, position + 2)
                if label == 0xF9:
                    delay = int.from_bytes(body[1:3], "little")
                elif label == 0xFF and body[:11] == b"NETSCAPE2.0":
                    gif["loops"] = True
            elif kind == 0x2C:
                left, top, w, h = (int.from_bytes(data[position + 1 + 2 * i:position + 3 + 2 * i],
                                                  "little") for i in range(4))
                if (left, top, w, h) != (0, 0, width, height) or data[position + 9] & 0xC0:
                    raise ValueError("a frame that is not the whole screen, or has a table")
                minimum_size = data[position + 10]
                stream, position = sub_blocks(data, position + 11)
                indexes = lzw_decode(stream, minimum_size, w * h)
                rows = [[palette[i] for i in indexes[y * w:(y + 1) * w]] for y in range(h)]
                gif["frames"].append((delay, rows))
                delay = None
            else:
                raise ValueError(f"an unknown block {kind:#x}")
        except (IndexError, ValueError) as problem:
            if partial:
                return gif
            raise ValueError(f"not a complete GIF: {problem}") from problem


def unlit_pixels(screen, rendering, text_cells, cell=8):
    """How many pixels `screen` (rows of (r, g, b)) draws outside the `cell` by `cell` cells of
    its texts (left, top, characters), and those of them with no lit pixel of `rendering`
    within one pixel: the texts differ by font, the lines and outlines must not."""
    in_text = lambda x, y: any(left <= x < left + cell * n and top <= y < top + cell
                               for left, top, n in text_cells)
    height, width = len(rendering), len(rendering[0])
    lit = lambda x, y: 0 <= x < width and 0 <= y < height and max(rendering[y][x]) >= 128
    drawn, missed = 0, []
    for y, row in enumerate(screen):
        for x, colour in enumerate(row):
            if colour == BLACK or in_text(x, y):
                continue
            drawn += 1
            if not any(lit(x + dx, y + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
                missed.append((x, y))
    return drawn, missed
