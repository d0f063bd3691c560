"""Sound synthesis: wooden clicks for moves, drums and gongs for check and mate, stingers, and a
calm pentatonic loop for the menu music. Everything is computed; nothing is sampled."""

import io
import subprocess
import wave

import numpy as np

RATE = 44100


def t_axis(seconds):
    return np.arange(int(seconds * RATE)) / RATE


def env_exp(t, decay):
    return np.exp(-t / decay)


def fade(x, fade_in, fade_out):
    n = len(x)
    a, b = int(fade_in * RATE), int(fade_out * RATE)
    if a:
        x[:a] *= 0.5 - 0.5 * np.cos(np.linspace(0, np.pi, a))
    if b:
        x[n - b:] *= 0.5 + 0.5 * np.cos(np.linspace(0, np.pi, b))
    return x


def tail_fade(sig, share=0.3):
    """Fades out the last share of a part, so that a part cut while still ringing never clicks."""
    sig = np.array(sig, dtype=np.float64)
    n = int(len(sig) * share)
    if n > 1:
        sig[-n:] *= 0.5 + 0.5 * np.cos(np.linspace(0, np.pi, n))
    return sig


def mix(length, *parts):
    """Adds (offset seconds, signal) parts into a buffer of length seconds; each part fades out
    at its end and the buffer is long enough to hold every part."""
    end = max([length] + [offset + len(sig) / RATE for offset, sig in parts])
    out = np.zeros(int(end * RATE) + 1)
    for offset, sig in parts:
        i = int(offset * RATE)
        sig = tail_fade(sig)
        out[i:i + len(sig)] += sig
    return out


def lowpass(x, cutoff):
    """One-pole low-pass, vectorised through the FFT of its impulse response."""
    a = np.exp(-2 * np.pi * cutoff / RATE)
    n = len(x)
    ir_len = min(n, int(RATE * 0.05) + int(5 / max(1 - a, 1e-6)))
    ir = (1 - a) * a ** np.arange(ir_len)
    return fft_convolve(x, ir)[:n]


def fft_convolve(x, h):
    n = len(x) + len(h) - 1
    size = 1 << (n - 1).bit_length()
    return np.fft.irfft(np.fft.rfft(x, size) * np.fft.rfft(h, size), size)[:n]


def noise(seconds, seed):
    return np.random.default_rng(seed).standard_normal(int(seconds * RATE))


def bandpass_noise(seconds, low, high, seed):
    x = noise(seconds, seed)
    spectrum = np.fft.rfft(x)
    f = np.fft.rfftfreq(len(x), 1 / RATE)
    spectrum *= np.exp(-0.5 * ((np.log(np.maximum(f, 1)) - np.log(np.sqrt(low * high))) /
                           (0.5 * np.log(high / low))) ** 2)
    return np.fft.irfft(spectrum, len(x)) / 10


def modes(seconds, freqs, decays, gains):
    t = t_axis(seconds)
    return sum(g * np.sin(2 * np.pi * f * t) * env_exp(t, d) for f, d, g in zip(freqs, decays, gains))


def reverb(x, seconds=1.6, wet=0.25, seed=3, predelay=0.012):
    """Convolution with a decaying noise tail: a small wooden room."""
    t = t_axis(seconds)
    ir = noise(seconds, seed) * env_exp(t, seconds / 6.5)
    ir = lowpass(ir, 5000)
    ir /= np.sqrt(np.sum(ir ** 2))
    pre = np.zeros(int(predelay * RATE))
    wet_sig = fft_convolve(x, np.concatenate([pre, ir]))[:len(x) + len(pre) + len(ir) - 1]
    out = np.zeros(len(wet_sig))
    out[:len(x)] += x
    return out + wet * wet_sig


def normalise(x, peak=0.89):
    m = np.max(np.abs(x))
    return x * (peak / m) if m > 0 else x


def trim_tail(x, floor_db=-45.0):
    """Cuts the tail once it stays below floor_db under the peak, with a short fade."""
    threshold = np.max(np.abs(x)) * 10 ** (floor_db / 20)
    idx = np.nonzero(np.abs(x) > threshold)[0]
    end = (idx[-1] + int(0.02 * RATE)) if len(idx) else len(x)
    return fade(x[:min(len(x), end)].copy(), 0, 0.05)


# ---- effects ------------------------------------------------------------------------------------

def wood_knock(seconds, pitch, hardness, seed):
    """A piece of hard wood struck on wood: a few damped modes and a short noise burst."""
    body = modes(seconds, [pitch, pitch * 2.31, pitch * 3.9, pitch * 5.6],
                 [0.030, 0.018, 0.010, 0.006], [1.0, 0.55, 0.3, 0.18])
    t = t_axis(seconds)
    burst = bandpass_noise(seconds, 1500, 7000, seed) * env_exp(t, 0.004 / hardness) * 2.2
    thump = np.sin(2 * np.pi * 150 * t) * env_exp(t, 0.04) * 0.6
    return body + burst + thump


def go():
    x = wood_knock(0.3, 820, 1.0, seed=101)
    return normalise(trim_tail(reverb(x, 0.6, 0.12)), 0.85)


def select():
    x = wood_knock(0.18, 1350, 1.6, seed=102) * 0.8
    return normalise(trim_tail(reverb(x, 0.4, 0.08)), 0.6)


def button():
    t = t_axis(0.12)
    f = 1500 * np.exp(-t / 0.03) + 700
    phase = 2 * np.pi * np.cumsum(f) / RATE
    x = np.sin(phase) * env_exp(t, 0.022) + bandpass_noise(0.12, 2000, 8000, 103) * env_exp(
        t, 0.003)
    return normalise(trim_tail(fade(x, 0.001, 0.02)), 0.55)


def chi():
    """Capture: the striking piece clacks on the taken one, a swish, a heavier landing."""
    hit1 = wood_knock(0.25, 1150, 2.0, seed=104)
    hit2 = wood_knock(0.35, 700, 1.2, seed=105) * 1.2
    t = t_axis(0.35)
    swish = bandpass_noise(0.35, 800, 5000, 106) * np.sin(np.pi * np.clip(t / 0.35, 0, 1)) ** 2
    x = mix(0.8, (0.0, hit1), (0.04, swish * 0.8), (0.2, hit2))
    return normalise(trim_tail(reverb(x, 0.9, 0.18)), 0.9)


def drum(seconds, pitch, seed, decay=0.35):
    t = t_axis(seconds)
    f = pitch * (1 + 0.6 * np.exp(-t / 0.03))
    phase = 2 * np.pi * np.cumsum(f) / RATE
    skin = np.sin(phase) * env_exp(t, decay)
    slap = bandpass_noise(seconds, 200, 3000, seed) * env_exp(t, 0.02) * 1.5
    return skin + slap * 0.6


def bell(seconds, pitch, decay, partials=((1, 1.0), (2.0, 0.5), (2.76, 0.35), (5.4, 0.15),
                                          (8.93, 0.06))):
    t = t_axis(seconds)
    x = np.zeros_like(t)
    for ratio, gain in partials:
        x += gain * np.sin(2 * np.pi * pitch * ratio * t) * env_exp(t, decay / (ratio ** 0.6))
    return x * (1 - np.exp(-t / 0.002))


def gong(seconds, pitch, seed, decay_scale=1.0):
    t = t_axis(seconds)
    partials = [(1.0, 1.0, 2.4), (1.52, 0.6, 1.9), (2.03, 0.5, 1.5), (2.74, 0.35, 1.2),
                (3.3, 0.25, 0.9), (4.1, 0.18, 0.7), (5.2, 0.1, 0.5)]
    x = np.zeros_like(t)
    rng = np.random.default_rng(seed)
    for ratio, gain, decay in partials:
        wobble = 1 + 0.004 * np.sin(2 * np.pi * rng.uniform(3, 6) * t)
        phase = 2 * np.pi * np.cumsum(pitch * ratio * wobble) / RATE
        swell = 1 - np.exp(-t / (0.02 + 0.05 * ratio))
        x += gain * np.sin(phase) * env_exp(t, decay * decay_scale) * swell
    crash = bandpass_noise(seconds, 300, 6000, seed + 1) * env_exp(t, 0.25) * 0.5
    return x + crash


def jiangjun():
    """Check: two quick drum strokes and a bright bell, an unmistakable call."""
    x = mix(1.8, (0.0, drum(1.0, 95, 201) * 0.9), (0.16, drum(1.0, 110, 202)),
            (0.32, bell(2.2, 880, 0.7) * 0.8), (0.32, bell(2.2, 1318.5, 0.5) * 0.35))
    return normalise(trim_tail(reverb(x, 1.4, 0.22)), 0.9)


def juesha():
    """Checkmate: a drum roll that quickens into a full gong."""
    hits = []
    t0 = 0.0
    for i, gap in enumerate([0.16, 0.13, 0.11, 0.09, 0.08, 0.07]):
        hits.append((t0, drum(0.9, 85 + i * 4, 210 + i) * (0.55 + i * 0.08)))
        t0 += gap
    hits.append((t0, drum(1.4, 70, 220) * 1.3))
    hits.append((t0, gong(3.5, 98, 221, decay_scale=0.6) * 1.1))
    x = mix(t0 + 3.5, *hits)
    return normalise(trim_tail(reverb(x, 2.2, 0.25)), 0.92)


def illegal():
    t = t_axis(0.16)
    def buzz(f):
        sq = np.sign(np.sin(2 * np.pi * f * t)) * 0.5 + np.sin(2 * np.pi * f * t) * 0.5
        return lowpass(sq, 1400) * env_exp(t, 0.12) * (1 - np.exp(-t / 0.004))
    x = mix(0.42, (0.0, buzz(196)), (0.17, buzz(147)))
    return normalise(trim_tail(fade(x, 0.002, 0.03)), 0.7)


def undo():
    """Taking back: a soft swish running backwards and a falling wooden tone."""
    t = t_axis(0.4)
    swish = bandpass_noise(0.4, 600, 4000, 301) * (t / 0.4) ** 2 * np.exp(-((t - 0.3) / 0.12) ** 2)
    f = 900 * np.exp(-t / 0.2) + 300
    tone = np.sin(2 * np.pi * np.cumsum(f) / RATE) * np.exp(-((t - 0.28) / 0.08) ** 2) * 0.6
    x = swish * 1.4 + tone
    x = mix(0.55, (0.0, x), (0.32, wood_knock(0.2, 900, 1.0, 302) * 0.5))
    return normalise(trim_tail(reverb(x, 0.6, 0.15)), 0.75)


def tishi():
    """Hint: three small bells rising on the pentatonic scale, with a shimmer."""
    notes = [1318.5, 1568.0, 1760.0]
    parts = [(i * 0.09, bell(1.5, f, 0.45) * (0.7 + 0.15 * i)) for i, f in enumerate(notes)]
    t = t_axis(0.9)
    shimmer = bandpass_noise(0.9, 5000, 12000, 401) * env_exp(t, 0.25) * 0.5
    x = mix(1.2, *parts, (0.18, shimmer))
    return normalise(trim_tail(reverb(x, 1.2, 0.3)), 0.7)


# ---- plucked strings for the stingers and the music ------------------------------------------------

def pluck(freq, seconds, brightness=1.0, seed=0, bend=0.0):
    """A zither-like pluck: decaying harmonics, upper ones fading faster, a slight press bend."""
    t = t_axis(seconds)
    rng = np.random.default_rng(seed)
    bend_curve = 1 + bend * np.clip((t - 0.25) / 0.3, 0, 1)
    x = np.zeros_like(t)
    for k in range(1, 14):
        f = freq * k * (1 + 0.0004 * k * k)
        if f > 12000:
            break
        amp = (1.0 / k ** (1.25 - 0.35 * brightness)) * (0.8 + 0.4 * rng.random())
        if k % 7 == 0:
            amp *= 0.3  # plucking point near a seventh of the string
        decay = 1.6 / (1 + 0.55 * (k - 1)) * (220 / freq) ** 0.35
        phase = 2 * np.pi * np.cumsum(f * bend_curve) / RATE + rng.random() * 6.283
        x += amp * np.sin(phase) * env_exp(t, decay)
    attack = 1 - np.exp(-t / 0.0015)
    click = bandpass_noise(seconds, 2000, 8000, seed + 9) * env_exp(t, 0.004) * 0.4
    return (x * attack + click) * 0.35


def note(name):
    """Frequency of a note name such as 'D4' or 'F#5'."""
    names = {"C": -9, "C#": -8, "D": -7, "D#": -6, "E": -5, "F": -4, "F#": -3, "G": -2,
             "G#": -1, "A": 0, "A#": 1, "B": 2}
    pitch, octave = name[:-1], int(name[-1])
    return 440.0 * 2 ** ((names[pitch] + 12 * (octave - 4)) / 12)


def game_win():
    melody = ["D4", "E4", "F#4", "A4", "B4", "D5"]
    parts = [(i * 0.12, pluck(note(n), 3.0, 1.2, seed=500 + i)) for i, n in enumerate(melody)]
    chord_t = len(melody) * 0.12 + 0.1
    for j, n in enumerate(["D4", "A4", "D5", "F#5"]):
        parts.append((chord_t + j * 0.02, pluck(note(n), 3.2, 1.0, seed=520 + j)))
    parts.append((chord_t, gong(3.2, 196, 530) * 0.25))
    parts.append((chord_t, bell(3.0, note("A5"), 0.8) * 0.2))
    x = mix(chord_t + 2.5, *parts)
    return normalise(trim_tail(reverb(x, 2.0, 0.3)), 0.88)


def game_loss():
    melody = [("A4", 0.0), ("F#4", 0.35), ("E4", 0.7), ("D4", 1.1), ("B3", 1.55)]
    parts = [(t0, pluck(note(n), 3.0, 0.6, seed=600 + i, bend=-0.012 if i == 4 else 0.0))
             for i, (n, t0) in enumerate(melody)]
    parts.append((1.55, drum(1.4, 60, 610) * 0.35))
    parts.append((1.55, pluck(note("B2"), 3.2, 0.5, seed=611) * 0.8))
    x = mix(4.0, *parts)
    return normalise(trim_tail(reverb(x, 2.0, 0.3)), 0.8)


def game_draw():
    parts = [(0.0, pluck(note("A3"), 3.0, 0.8, seed=700)), (0.0, pluck(note("E4"), 3.0, 0.8, 701)),
             (0.45, pluck(note("D4"), 3.2, 0.8, seed=702)),
             (0.45, pluck(note("A4"), 3.2, 0.8, seed=703)),
             (0.45, bell(3.0, note("A5"), 0.6) * 0.12)]
    x = mix(3.0, *parts)
    return normalise(trim_tail(reverb(x, 1.8, 0.3)), 0.8)


# ---- music --------------------------------------------------------------------------------------

MUSIC_BPM = 72
MUSIC_BARS = 10  # 4 beats each: 33.3 seconds


def bg_music():
    """A calm loop on D major pentatonic: zither melody, soft pad and a low drone, quiet at both
    ends so that a restart of the loop is seamless."""
    beat = 60.0 / MUSIC_BPM
    length = MUSIC_BARS * 4 * beat
    n = int(round(length * RATE))
    left = np.zeros(n + int(4 * RATE))
    right = np.zeros_like(left)
    scale = ["D4", "E4", "F#4", "A4", "B4", "D5", "E5", "F#5", "A5"]
    rng = np.random.default_rng(2024)
    chords = [["D3", "A3", "F#4"], ["B2", "F#3", "D4"], ["G2", "D3", "B3"], ["A2", "E3", "C#4"]]

    def put(sig, start, pan):
        sig = tail_fade(sig)
        i = int(start * RATE)
        j = min(len(left), i + len(sig))
        left[i:j] += sig[:j - i] * np.sqrt(1 - pan)
        right[i:j] += sig[:j - i] * np.sqrt(pan)

    # Melody: phrases of two bars, a gentle random walk, the last bar rests so the loop breathes.
    idx = 3
    for bar in range(MUSIC_BARS - 1):
        rhythm = [[0, 1, 2, 3], [0, 1.5, 2, 3], [0, 2, 3, 3.5], [0, 1, 1.5, 3]][rng.integers(4)]
        if bar % 2 == 1:
            rhythm = [0, 2]
        for k, r in enumerate(rhythm):
            idx = int(np.clip(idx + rng.choice([-2, -1, -1, 1, 1, 2]), 0, len(scale) - 1))
            if bar % 2 == 1 and k == len(rhythm) - 1:
                idx = [0, 3, 5][rng.integers(3)]
            start = (bar * 4 + r) * beat
            seconds = 4.5
            put(pluck(note(scale[idx]), seconds, 0.9, seed=800 + bar * 8 + k,
                      bend=0.01 if rng.random() < 0.2 else 0.0) * 0.9, start, 0.4 + 0.2 * rng.random())
            if rng.random() < 0.3:  # a soft echo an octave below
                low = scale[max(0, idx - 5)]
                put(pluck(note(low), 3.5, 0.5, seed=900 + bar * 8 + k) * 0.35, start + beat / 2, 0.7)

    # Low zither: the chord's root on the first beat and its fifth on the third, every bar.
    for bar in range(MUSIC_BARS):
        root, fifth = chords[bar % 4][0], chords[bar % 4][1]
        put(pluck(note(root), 4.0, 0.35, seed=1000 + bar) * 0.55, bar * 4 * beat, 0.45)
        if bar < MUSIC_BARS - 1:
            put(pluck(note(fifth), 3.0, 0.35, seed=1100 + bar) * 0.3, (bar * 4 + 2) * beat, 0.55)

    # Pad: slow sine chords, one per bar, fading in and out.
    t_bar = t_axis(4 * beat + 1.5)
    for bar in range(MUSIC_BARS):
        chord = chords[bar % 4]
        pad = np.zeros_like(t_bar)
        for j, nm in enumerate(chord):
            f = note(nm)
            pad += np.sin(2 * np.pi * f * t_bar + j) * 0.5 + np.sin(2 * np.pi * f * 2.002 * t_bar) * 0.12
        envl = np.sin(np.pi * np.clip(t_bar / (4 * beat + 1.5), 0, 1)) ** 2
        put(pad * envl * 0.05, bar * 4 * beat - 0.5 if bar else 0.0, 0.5)

    # Low drone on D with a slow swell.
    t = t_axis(length)
    drone = (np.sin(2 * np.pi * note("D2") * t) + 0.3 * np.sin(2 * np.pi * note("A2") * t)) * 0.035
    drone *= 0.7 + 0.3 * np.sin(2 * np.pi * t / length) ** 2
    put(drone, 0.0, 0.5)

    out = []
    for ch, seed in ((left, 31), (right, 32)):
        wet = reverb(ch, 2.5, 0.35, seed=seed)
        # fold the reverb tail past the loop end back onto the start, so the loop is continuous
        body = wet[:n].copy()
        tail = wet[n:n * 2]
        body[:len(tail)] += tail
        out.append(body)
    stereo = np.stack(out, axis=1)
    stereo = normalise(stereo, 0.8)
    # the first and last few milliseconds meet at the loop point: bring both to silence smoothly
    edge = int(0.03 * RATE)
    ramp = 0.5 - 0.5 * np.cos(np.linspace(0, np.pi, edge))
    stereo[:edge] *= ramp[:, None]
    stereo[-edge:] *= ramp[::-1, None]
    return stereo


# ---- files --------------------------------------------------------------------------------------

def wav_bytes(x):
    x = np.asarray(x)
    channels = 1 if x.ndim == 1 else x.shape[1]
    pcm = np.round(np.clip(x, -1, 1) * 32767).astype("<i2")
    buf = io.BytesIO()
    with wave.open(buf, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())
    return buf.getvalue()


def mp3_bytes(x, bitrate):
    """Encodes with lame at a constant bit rate; lame writes no date or host into the file."""
    proc = subprocess.run(["lame", "--quiet", "--noreplaygain", "-b", str(bitrate), "-q", "2",
                           "-", "-"], input=wav_bytes(x), capture_output=True, check=True)
    return proc.stdout


SOUNDS = {
    "sound/button.wav": button,
    "sound/select.wav": select,
    "sound/go.wav": go,
    "sound/chi.mp3": chi,
    "sound/jiangjun.mp3": jiangjun,
    "sound/juesha.mp3": juesha,
    "sound/illegal.mp3": illegal,
    "sound/undo.mp3": undo,
    "sound/tishi.mp3": tishi,
    "sound/game_win.mp3": game_win,
    "sound/game_loss.mp3": game_loss,
    "sound/game_draw.mp3": game_draw,
    "sound/bg.mp3": bg_music,
}


def render_all():
    """{relative file name: bytes} of every sound."""
    out = {}
    for name in sorted(SOUNDS):
        signal = SOUNDS[name]()
        if name.endswith(".wav"):
            out[name] = wav_bytes(signal)
        else:
            out[name] = mp3_bytes(signal, 128 if name == "sound/bg.mp3" else 96)
    return out
