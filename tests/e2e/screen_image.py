"""Screenshots as rows of RGB bytes: taken with ImageMagick's import, read from
its PPM, saved as PNG for a person to look at."""
import subprocess

from drive_errors import DriveError


class Image:
    """A screenshot as rows of RGB bytes."""

    def __init__(self, width, height, data):
        self.width, self.height, self.data = width, height, data

    @staticmethod
    def grab(env, window):
        r = subprocess.run(["import", "-window", str(window), "-depth", "8", "ppm:-"], env=env, capture_output=True)
        if r.returncode != 0:
            raise DriveError(f"import -window {window} failed: {r.stderr.decode(errors='replace').strip()}")
        return Image.from_ppm(r.stdout)

    @staticmethod
    def from_ppm(blob):
        # P6 header: magic, width, height, maxval, each separated by white space, then one space.
        fields, pos = [], 0
        while len(fields) < 4:
            while blob[pos:pos + 1].isspace():
                pos += 1
            if blob[pos:pos + 1] == b"#":
                pos = blob.index(b"\n", pos)
                continue
            end = pos
            while not blob[end:end + 1].isspace():
                end += 1
            fields.append(blob[pos:end])
            pos = end
        if fields[0] != b"P6" or fields[3] != b"255":
            raise DriveError(f"unexpected screenshot format {fields[0]!r} maxval {fields[3]!r}")
        width, height = int(fields[1]), int(fields[2])
        return Image(width, height, blob[pos + 1:pos + 1 + 3 * width * height])

    def save_png(self, path):
        subprocess.run(["convert", "ppm:-", path], input=self.ppm(), check=True)

    def ppm(self):
        return b"P6 %d %d 255\n" % (self.width, self.height) + self.data

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.data[i:i + 3])

    def row(self, y, x, n):
        i = 3 * (y * self.width + x)
        return self.data[i:i + 3 * n]


def rgb(p):
    return "rgb(%d,%d,%d)" % p
