#!/usr/bin/env python3
"""The whole periods and the period that the search from the first crossing gives, worked out
step by step apart from the program's code, for the rows of the table
`PeriodesDuPremierCroisement` in period_search_test.cpp.

Each row is a clean signal sampled as tests/scope/measures/known_signals.h samples it (sample j
at phase 2*pi*j/P + phase, stored as a 32-bit float), at 10 us a sample. Run it to print the
table's rows:

    python3 tests/scope/measures/first_crossing_counts.py

Only the standard library is used. Arithmetic is in doubles on the float samples, as the
program's.
"""
import math
import struct

DT = 1e-5
NB_PTS_MAX = 50001


def f32(x):
    return struct.unpack('f', struct.pack('f', x))[0]


def unit_wave(forme, th):
    if forme == 'Sinus':
        return math.sin(th)
    if forme == 'PaireDeSinus':
        return math.sin(th) + 0.5 * math.sin(2.0 * th + 1.0)
    t = math.fmod(math.fmod(th, 2 * math.pi) + 2 * math.pi, 2 * math.pi) / (2 * math.pi)
    if forme == 'Triangle':
        return -1.0 + 4.0 * t if t < 0.5 else 3.0 - 4.0 * t
    raise ValueError(forme)


def samples(forme, periode, phase, n, amplitude):
    y = [f32(amplitude * unit_wave(forme, 2.0 * math.pi * j / periode + phase)) for j in range(n)]
    return y + [0.0]


def interpolated(y, x):
    i = math.trunc(x)
    return y[i] + (y[i + 1] - y[i]) * (x - i)


def correlation(y, start1, start2, p, nb_pts):
    """The period correlation: r, the regression slope and the index after the last sample of
    the second window."""
    c, e = [], []
    max_c, min_c, max_e, min_e = -12.0, 12.0, -12.0, 12.0
    j = 0
    while j < p and start2 + j <= nb_pts - 3:
        cj, ej = interpolated(y, start1 + j), interpolated(y, start2 + j)
        c.append(cj)
        e.append(ej)
        if 3 < j < p - 4:
            max_c, min_c = max(max_c, cj), min(min_c, cj)
            max_e, min_e = max(max_e, ej), min(min_e, ej)
        j += 1
    n = len(c)
    end = min(round(start2) + n, nb_pts - 3)  # round: halves to even
    if n == 0:
        return float('nan'), float('nan'), end
    mean_c, mean_e = sum(c) / n, sum(e) / n
    s_cc = sum((a - mean_c) ** 2 for a in c)
    s_ee = sum((b - mean_e) ** 2 for b in e)
    s_ce = sum((a - mean_c) * (b - mean_e) for a, b in zip(c, e))
    if s_ee < 1e-10:
        r = slope = -1.0
    else:
        sigma_c, sigma_e = math.sqrt(s_cc / n), math.sqrt(s_ee / n)
        r = (s_ce / n) / (sigma_c * sigma_e)
        slope = (s_ce / n) / (sigma_c * sigma_c)
    if mean_c != 0 and mean_e != 0 and abs((max_c - min_c) / mean_c) < 0.1 \
            and abs((max_e - min_e) / mean_e) < 0.1:
        r, slope = 1.0, mean_e / mean_c
    return r, slope, end


def search(y, nb_pts, sensitivity):
    """(code, period in samples, whole periods m - 2); code 0 when found."""
    top_value, bottom_value = max(y[:nb_pts]), min(y[:nb_pts])
    nu = min(NB_PTS_MAX, nb_pts)
    half = nu // 2
    span = top_value - bottom_value
    eps = sensitivity / 100 * DT / 0.00001
    # The level: the first sample 100 tolerances away from the first one.
    j = 1
    while j < half and abs(y[j] - y[0]) < 100 * eps:
        j += 1
    if j >= half:
        return 1, 0.0, 0
    j_ref, ref = j, y[j]
    # Direction, an extreme already reached.
    s = 1 if y[j_ref + 1] - y[0] > 0 else -1
    t = abs(span / 100)
    top = bottom = False
    if abs(ref - top_value) < t:
        top, s = True, 1
    elif abs(ref - bottom_value) < t:
        bottom, s = True, -1
    # Off an extreme.
    k = j_ref + 1
    if (top_value - y[k]) / span < 0.02 or (y[k] - bottom_value) / span < 0.02:
        k += 1
        while abs(y[k] - y[k - 1]) <= eps and k < half:
            k += 1
        if k >= half:
            return 2, 0.0, 0
    # Both extremes.
    while k < half and not (top and bottom):
        k += 1
        top = top or abs(y[k] - top_value) < t
        bottom = bottom or abs(y[k] - bottom_value) < t
    if not (top and bottom):
        return 2, 0.0, 0
    # Off the level.
    while abs(y[k] - ref) < eps and k < nu - 2:
        k += 1

    def crossing(i):
        if abs(y[i] - y[i - 1]) < eps:
            return float(i)
        return (i - 1) + (ref - y[i - 1]) / (y[i] - y[i - 1])

    refused, counted = 0, False
    while True:
        while abs(y[k] - y[k - 1]) < eps and k < nu - 2:
            k += 1
        if k >= nu - 2:
            return 3, 0.0, 0
        crosses = abs(ref - y[k]) <= eps or (ref - y[k - 1]) * (ref - y[k]) <= 0 or \
            (abs(ref - y[k - 1]) < span / 1000 and abs(ref - y[k]) < span / 1000)
        direction = 1 if y[k] - y[k - 1] > 0 else -1
        if not crosses or direction != s:
            k += 1
            if k >= half:
                return (4 if counted else 5), 0.0, 0
            continue
        counted = True
        p = crossing(k) - j_ref
        r, slope, end = correlation(y, j_ref, j_ref + p, p, nb_pts)
        if r > 0.945 and abs(slope - 1) <= 0.05:
            break
        k += 2
        refused += 1
        if refused >= 20:
            return 6, 0.0, 0
    if end >= nu - 2:
        return 0, p, -2
    # The refinement over m periods.
    m = 2
    while True:
        _, _, end = correlation(y, j_ref, j_ref + m * p, p, nb_pts)
        m += 1
        if end <= nu - 2 and end < nu - 10:
            estimate = (crossing(end) - j_ref) / m
            if estimate < 10:
                return 0, p, 0
            p = estimate
        if not (j_ref + (m - 1) * p < nu - 2 and end < nu - p):
            break
    return 0, p, m - 2


# forme, period (samples), samples, phase (rad), amplitude (V), sensitivity (V a division).
ROWS = [
    # A sine of 11.873 periods (a cosine at 2.794 rad).
    ('Sinus', 126.342, 1500, 2.794 + math.pi / 2, 2.849, 0.1),
    ('Sinus', 126.342, 1500, 2.794 + math.pi / 2, 2.849, 1.0),
    ('Sinus', 340.865, 4104, 1.522, 3.556, 0.1),
    ('Sinus', 87.722, 634, 4.018, 2.528, 0.2),
    ('Sinus', 172.084, 3574, 3.73, 3.159, 1.0),
    ('Sinus', 151.084, 2086, 1.355, 0.642, 0.1),
    ('Sinus', 154.282, 3649, 0.767, 3.212, 0.5),
    ('Sinus', 96.729, 3602, 4.825, 1.728, 0.2),
    ('Sinus', 283.656, 5803, 4.966, 3.746, 0.5),
    ('Sinus', 207.907, 2257, 0.246, 0.983, 1.0),
    ('Sinus', 360.148, 1915, 5.121, 1.89, 0.5),
    ('Sinus', 230.173, 1128, 0.921, 2.401, 0.2),
    ('Sinus', 267.401, 1125, 1.756, 0.894, 1.0),
    ('Triangle', 395.062, 3817, 5.9, 2.804, 0.5),
    ('Triangle', 106.35, 658, 1.939, 3.812, 2.0),
    ('Triangle', 258.128, 5456, 1.14, 2.205, 2.0),
    ('Triangle', 355.307, 2159, 2.043, 3.197, 2.0),
    ('Triangle', 165.113, 5870, 5.712, 0.633, 0.2),
    ('Triangle', 452.336, 9205, 2.261, 1.207, 1.0),
    ('Triangle', 372.439, 1464, 2.271, 1.369, 0.5),
    ('PaireDeSinus', 156.7, 5901, 4.809, 3.032, 0.1),
    ('PaireDeSinus', 235.057, 6188, 5.079, 3.915, 0.5),
    ('PaireDeSinus', 253.798, 5168, 5.995, 1.769, 2.0),
    ('PaireDeSinus', 37.438, 923, 0.196, 3.645, 0.5),
    ('PaireDeSinus', 147.772, 2662, 0.826, 1.354, 0.5),
    ('PaireDeSinus', 288.51, 2317, 1.635, 3.039, 1.0),
    ('PaireDeSinus', 259.694, 1291, 0.012, 3.682, 1.0),
]

if __name__ == '__main__':
    for forme, periode, n, phase, amplitude, sens in ROWS:
        code, p, whole = search(samples(forme, periode, phase, n, amplitude), n, sens)
        if code != 0:
            print('// %s %r in %d: not found (step %d)' % (forme, periode, n, code))
            continue
        print('CasPremierCroisement{Forme::%s, %r, %d, %r, %r, %r, %d, %.12f},' %
              (forme, periode, n, phase, amplitude, sens, whole, p))
