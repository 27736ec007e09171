"""How closely each game's copies of the other cars follow their owners' cars in a LAN race.

Reads the games' logs ("Car positions at <wall ms>: <car> x y z ..." every 0.25 s) and, for every
copy sample, compares it with its owner's own trace at the same moment (the offset, in metres)
and with the owner's trace up to half a second earlier or 1.5 s later: the closest point there gives
how far the copy is off its owner's path and how far it lags behind.

The offset grows with the frame rate's slowness (three software-rendered games on two cores lag a
quarter of a second, seven metres at full speed), so the pass rule is that copies stay on their
owners' paths and lag less than half a second: without state blending they drift off the path.
"""
import bisect
import re
import statistics
import sys

MAX_MEDIAN_PATH_OFFSET = 1.0  # metres
MAX_P90_PATH_OFFSET = 3.0     # metres
MAX_MEDIAN_LAG = 500          # milliseconds


def read_trace(path):
    """Returns (the car this game drives, [(wall ms, {car: (x, y, z)})], wall ms of its finish)."""
    own, samples, finish = None, [], None
    for line in open(path, errors="replace"):
        m = re.search(r"Race cars: .*\(this player: (.+)\)", line)
        if m:
            own = m.group(1)
        if "Race finished:" in line and samples and finish is None:
            finish = samples[-1][0]
        m = re.search(r"Car positions at (\d+): (.*)", line)
        if m:
            # A name may hold spaces ("Ann 22"); each is followed by its three coordinates.
            number = r"(-?\d+\.\d\d)"  # written with two decimals
            cars = {name: (float(x), float(y), float(z))
                    for name, x, y, z in re.findall(r" ?(.+?) %s %s %s" % (number, number, number), m.group(2))}
            samples.append((int(m.group(1)), cars))
    return own, samples, finish


class Trace:
    def __init__(self, car, samples):
        self.car, self.samples = car, samples
        self.times = [s[0] for s in samples]

    def at(self, t):
        """The car's position at wall ms t, between two samples at most a second apart."""
        k = bisect.bisect_left(self.times, t)
        if k == 0 or k == len(self.times):
            return None
        (t0, a), (t1, b) = self.samples[k - 1], self.samples[k]
        if self.car not in a or self.car not in b or t1 - t0 > 1000:
            return None
        f = (t - t0) / (t1 - t0)
        return tuple(p + (q - p) * f for p, q in zip(a[self.car], b[self.car]))


def distance(a, b):
    return sum((p - q) ** 2 for p, q in zip(a, b)) ** 0.5


def closest_on_path(owner, t, position):
    """(metres off the owner's path, ms behind it) over the owner's trace from t - 1.5 s to t + 0.5 s."""
    best = None
    for lag in range(-500, 1501, 10):
        p = owner.at(t - lag)
        if p is not None:
            d = distance(position, p)
            if best is None or d < best[0]:
                best = (d, lag)
    return best


def percentile(values, fraction):
    return sorted(values)[min(len(values) - 1, int(len(values) * fraction))]


def main(paths):
    games = [read_trace(p) for p in paths]
    finishes = [f for _, _, f in games if f is not None]
    if not finishes:
        sys.exit("no finish in the traces")
    first_finish = min(finishes)
    # Until the first game leaves its race: a host that leaves takes the relays with it.
    all_racing = min(s[-1][0] for _, s, _ in games if s)
    offsets, at_finish, path_offsets, lags = [], [], [], []
    for owner_car, owner_samples, _ in games:
        owner = Trace(owner_car, owner_samples)
        for viewer_car, viewer_samples, _ in games:
            if viewer_car == owner_car:
                continue
            for t, cars in viewer_samples:
                if owner_car not in cars or t > all_racing:
                    continue
                truth = owner.at(t)
                if truth is None:
                    continue
                offsets.append(distance(cars[owner_car], truth))
                if abs(t - first_finish) < 3000:
                    at_finish.append(offsets[-1])
                off_path, lag = closest_on_path(owner, t, cars[owner_car])
                path_offsets.append(off_path)
                lags.append(lag)
    if len(offsets) < 50 or not at_finish:
        sys.exit("too few samples to compare: %d" % len(offsets))
    print("remote copy offset: median %.2f m, 95th percentile %.2f m, max %.2f m over %d samples; around the first finish median %.2f m, max %.2f m"
          % (statistics.median(offsets), percentile(offsets, 0.95), max(offsets), len(offsets), statistics.median(at_finish), max(at_finish)))
    print("off the owner's path: median %.2f m, 90th percentile %.2f m, max %.2f m; lag behind the owner: median %d ms, 90th percentile %d ms"
          % (statistics.median(path_offsets), percentile(path_offsets, 0.9), max(path_offsets),
             statistics.median(lags), percentile(lags, 0.9)))
    if statistics.median(path_offsets) > MAX_MEDIAN_PATH_OFFSET or percentile(path_offsets, 0.9) > MAX_P90_PATH_OFFSET:
        sys.exit("copies leave their owners' paths")
    if statistics.median(lags) > MAX_MEDIAN_LAG:
        sys.exit("copies lag too far behind their owners")


if __name__ == "__main__":
    main(sys.argv[1:])
