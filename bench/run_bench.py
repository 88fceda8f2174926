"""Runs the benchmarks and probes of a build configured with
KEYTUTOR_BUILD_BENCH=ON and prints the figures as a table, each next to its
baseline (a bare Qt window of the same size doing the same minimal work).

    scripts/run-bench BUILD_DIR [--runs N] [--repetitions N] [--seconds S]
                                [--rounds N] [--key-runs N] [--no-xvfb]
                                [--json FILE]

Everything runs on Qt's offscreen platform, and again on a private Xvfb
server (started with -displayfd, stopped at the end) when Xvfb is installed.
The start-up probe runs N times per window, alternating, and the median is
shown; each Google Benchmark runs R repetitions and its median is shown.

On the Xvfb server, x_probe then measures the program (bin/keytutor) and the
bare form (bin/bare_form) from the server's side, in one run: start-up to
the window mapped and to its first paint, and resident memory, in
interleaved rounds after a warm-up (which program goes first alternates);
then key to screen and CPU per key, typed with XTest into a drill and into
a typing test and the same keys into the bare form's line edit, interleaved
as well. Medians are shown, each ratio from this run's figures. Start-up
runs with no session bus on two font sets (the system's, and a large one
as a desktop with many fonts has), and again in each session of SESSIONS:
a session bus of each run's own whose accessibility launcher is not
started yet, one whose accessibility bus runs, GNOME's variables with the
GTK 3 platform theme installed, KDE Plasma's.
`make bench` builds the bench preset and runs this on build/bench.
"""

import argparse
import json
import os
import platform
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

KEYSTROKE_TARGET_US = 100.0
XSTARTUP_TARGET_RATIO = 1.1
XRSS_TARGET_RATIO = 1.15
# Start-up and memory against an empty QMainWindow of the same size started
# the same way, on either font set and in each session.
EMPTY_STARTUP_TARGET_RATIO = 1.15
EMPTY_RSS_TARGET_RATIO = 1.2
# A drill key against a key into the bare form's line edit (CPU net of the
# idle CPU; key to screen where tipp10 is not installed, else against a key
# of tipp10's first lesson), and a test's fifth row against its first.
DRILL_KEY_TARGET_RATIO = 1.0
ROW_TARGET_RATIO = 1.05
# CPU measured while no key is typed, before the keys (ms).
IDLE_MS = 1500
# The Debian packages of the large font set (fonts-noto and what it
# recommends, as a KDE or GNOME desktop brings them), unpacked into the
# build folder and named in a private user font configuration.
NOTO_PACKAGES = ("fonts-noto-core", "fonts-noto-extra", "fonts-noto-ui-core", "fonts-noto-ui-extra", "fonts-noto-cjk",
                 "fonts-noto-cjk-extra", "fonts-noto-mono", "fonts-noto-color-emoji")
WARM_UP_ROUNDS = 2
# Keys typed per run of the key-to-screen measurement.
DRILL_KEYS = 150
# Test 1 but its last key, which ends the run and opens the speed box: five
# rows of 56 keys, the last one short.
TEST_KEYS = 279
# --smoke: what the test suite runs to see that the X probe, the bare form
# and this script still work together; no figure is judged.
SMOKE_KEYS = 20

# The end-to-end tests' private X server and the program's own tables (so
# the keys typed here always follow them), from the tests' harness package:
# scripts/run-bench puts it on the module path.
from harness.display import Xvfb
from harness.tables import Tables


def machine():
    model = "unknown CPU"
    try:
        with open("/proc/cpuinfo", encoding="utf-8") as cpuinfo:
            for line in cpuinfo:
                if line.startswith("model name"):
                    model = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    return {
        "cpu": model,
        "nproc": len(os.sched_getaffinity(0)),
        "kernel": platform.release(),
    }


def run(command, env, timeout=900):
    result = subprocess.run(command, env=env, capture_output=True, text=True, timeout=timeout, check=False)
    if result.returncode != 0:
        sys.stderr.write(result.stderr)
        raise RuntimeError(f"{' '.join(command)} exited with {result.returncode}")
    return result.stdout


def fields(line):
    """key=value tokens of a probe's output line."""
    out = {}
    for token in line.split()[1:]:
        key, _, value = token.partition("=")
        try:
            out[key] = float(value)
        except ValueError:
            out[key] = value
    return out


def benchmarks(binary, env, repetitions, min_time):
    command = [
        binary,
        "--benchmark_format=json",
        f"--benchmark_repetitions={repetitions}",
        "--benchmark_report_aggregates_only=true",
    ]
    if min_time:
        command.append(f"--benchmark_min_time={min_time}")
    report = json.loads(run(command, env))
    results = {}
    for entry in report["benchmarks"]:
        # Process-CPU benchmarks carry a "/process_time" suffix.
        name = entry.get("run_name", entry["name"]).removesuffix("/process_time")
        if entry.get("error_occurred"):
            results[name] = {"error": entry.get("error_message", "error")}
        elif entry.get("aggregate_name", "median") == "median" and name not in results:
            results[name] = {
                "cpu_us": entry["cpu_time"],
                "real_us": entry["real_time"],
                "label": entry.get("label", ""),
            }
    return report.get("context", {}), results


def startup(binary, env, runs):
    samples = {"tutor": [], "bare": []}
    for _ in range(runs):
        for window in ("tutor", "bare"):
            command = [binary] + (["--bare"] if window == "bare" else [])
            probe_env = dict(env, KEYTUTOR_PROBE_T0_NS=str(time.monotonic_ns()))
            line = run(command, probe_env, timeout=60).strip().splitlines()[-1]
            samples[window].append(fields(line))
    out = medians(samples, ("total_ms", "painted_ms", "application_ms", "build_ms", "show_ms"))
    for window, lines in samples.items():
        out[window]["min_total_ms"] = min(line["total_ms"] for line in lines)
        out[window]["max_total_ms"] = max(line["total_ms"] for line in lines)
    return out


def wakeups(binary, env, seconds):
    out = {}
    for line in run([binary, str(seconds)], env, timeout=120).splitlines():
        if line.startswith("wakeups "):
            f = fields(line)
            caret = own = 0.0
            if f["timers"] != "-":
                for item in str(f["timers"]).split(","):
                    name, _, rate = item.rpartition(":")
                    if name.startswith("QWidgetLineControl"):
                        caret += float(rate)
                    else:
                        own += float(rate)
            f["caret_timers_per_s"] = caret
            f["own_timers_per_s"] = own
            out[f["scene"]] = f
    return out


def ratio(a, b):
    return a / b if b else float("nan")


def cpu(results, name):
    entry = results.get(name, {})
    return entry.get("cpu_us")


def fmt(value, digits=1):
    return "n/a" if value is None else f"{value:.{digits}f}"


def verdict(ok):
    return "yes" if ok else "**no**"


def table(platform_name, figures):
    res = figures["benchmarks"]
    rows = []
    errors = [f"{name}: {entry['error']}" for name, entry in res.items() if "error" in entry]

    drill = cpu(res, "BM_DrillKeystroke")
    bare1 = cpu(res, "BM_BareLineEditKeystroke/length:1")
    rows.append(
        [
            "drill keystroke, key to repainted view (CPU µs)",
            fmt(drill),
            f"{fmt(bare1)} (line edit, 1 char)",
            fmt(ratio(drill, bare1), 2) if drill and bare1 else "n/a",
            f"< {KEYSTROKE_TARGET_US:.0f} µs",
            verdict(drill is not None and drill < KEYSTROKE_TARGET_US),
        ]
    )
    test = cpu(res, "BM_TestKeystroke")
    bare56 = cpu(res, "BM_BareLineEditKeystroke/length:56")
    rows.append(
        [
            "typing-test keystroke (CPU µs)",
            fmt(test),
            f"{fmt(bare56)} (line edit, 56 chars)",
            fmt(ratio(test, bare56), 2) if test and bare56 else "n/a",
            "-",
            "-",
        ]
    )
    for picture in ("keyboard", "posture", "credits", "keyboard@2x", "posture@2x", "credits@2x"):
        # The benchmarks name the @2x pictures "keyboard @2x".
        name = picture.replace("@2x", " @2x")
        ours = cpu(res, f"BM_DecodeJpeg/{name}")
        qt = res.get(f"BM_QtJpeg/{name}", {})
        qt_text = f"{fmt(qt.get('cpu_us'))} (Qt qjpeg)" if "cpu_us" in qt else f"({qt.get('error', 'n/a')})"
        size = res.get(f"BM_DecodeJpeg/{name}", {}).get("label", "")
        rows.append(
            [
                f"decode {picture}.jpg {size} (CPU µs)",
                fmt(ours),
                qt_text,
                fmt(ratio(ours, qt["cpu_us"]), 2) if ours and "cpu_us" in qt else "n/a",
                "-",
                "-",
            ]
        )

    st = figures["startup"]
    total_ratio = ratio(st["tutor"]["total_ms"], st["bare"]["total_ms"])
    rows.append(
        [
            f"start-up inside the program, launch to first painted frame (ms, median of {figures['runs']})",
            fmt(st["tutor"]["total_ms"]),
            f"{fmt(st['bare']['total_ms'])} (bare form)",
            fmt(total_ratio, 2),
            "-",
            "-",
        ]
    )
    main_ratio = ratio(st["tutor"]["painted_ms"], st["bare"]["painted_ms"])
    rows.append(
        [
            "  of which main() to first painted frame (ms)",
            fmt(st["tutor"]["painted_ms"]),
            fmt(st["bare"]["painted_ms"]),
            fmt(main_ratio, 2),
            "-",
            "-",
        ]
    )

    wk = figures["wakeups"]
    drill_idle = wk.get("drill_idle")
    bare_idle = wk.get("bare_line_edit_focused")
    running = wk.get("test_running")
    if drill_idle and bare_idle:
        rows.append(
            [
                "drill idle: drill's own timers + paints per s",
                f"{fmt(drill_idle['own_timers_per_s'], 2)} + {fmt(drill_idle['paints_per_s'], 2)}",
                "-",
                "-",
                "0",
                verdict(drill_idle["own_timers_per_s"] == 0 and drill_idle["paints_per_s"] == 0),
            ]
        )
        rows.append(
            [
                "drill idle: event-loop wake-ups per s (caret blink timers)",
                f"{fmt(drill_idle['wakeups_per_s'], 2)} ({fmt(drill_idle['caret_timers_per_s'], 2)})",
                f"{fmt(bare_idle['wakeups_per_s'], 2)} ({fmt(bare_idle['caret_timers_per_s'], 2)}) focused line edit",
                fmt(ratio(drill_idle["wakeups_per_s"], bare_idle["wakeups_per_s"]), 2),
                "0",
                verdict(drill_idle["wakeups_per_s"] == 0),
            ]
        )
    if running:
        clock = running["own_timers_per_s"]
        rows.append(
            [
                "test running: clock timer events per s (Timer1 + Timer2)",
                fmt(clock, 2),
                "-",
                "-",
                "2",
                verdict(1.9 <= clock <= 2.1),
            ]
        )
        rows.append(
            [
                "test running: wake-ups / paints per s",
                f"{fmt(running['wakeups_per_s'], 2)} / {fmt(running['paints_per_s'], 2)}",
                "-",
                "-",
                "-",
                "-",
            ]
        )

    header = ["measure", "tutor", "baseline", "ratio", "target", "met"]
    lines = [f"### {platform_name}", "", "| " + " | ".join(header) + " |", "|" + "---|" * len(header)]
    lines += ["| " + " | ".join(row) + " |" for row in rows]
    if errors:
        lines += ["", "Benchmarks that reported an error:"] + [f"- {e}" for e in errors]
    return "\n".join(lines)


def x_probe(build, env, program, keys=None, prepare=None, idle_ms=0, segments=1):
    command = [os.path.join(build, "bin", "x_probe")]
    if keys:
        command += ["--keys", keys]
    if prepare:
        command += ["--prepare", " ".join(prepare)]
    if idle_ms:
        command += ["--idle-ms", str(idle_ms)]
    if segments > 1:
        command += ["--segments", str(segments)]
    command += ["--", os.path.join(build, "bin", program)]
    line = run(command, env, timeout=120).strip().splitlines()[-1]
    return fields(line)


# What the X server sees of each program: x_probe line fields, by program.
PROGRAMS = {"tutor": "keytutor", "bare": "bare_form"}
# Start-up is also measured against an empty window: what the toolkit costs
# before any text, widget or picture.
STARTUP_PROGRAMS = dict(PROGRAMS, empty="empty_window")


def interleaved(rounds, warm_up, measure_one, programs=PROGRAMS):
    """`measure_one(name)` for each program, `rounds` times, after `warm_up`
    rounds; the order of the programs turns round by round."""
    samples = {name: [] for name in programs}
    for index in range(warm_up + rounds):
        order = list(programs) if index % 2 == 0 else list(reversed(programs))
        for name in order:
            result = measure_one(name)
            if index >= warm_up:
                samples[name].append(result)
    return samples


def medians(samples, keys):
    """Each figure's median by program (0 for a figure a program did not give)."""
    return {name: {key: statistics.median(s.get(key, 0.0) for s in lines) for key in keys}
            for name, lines in samples.items()}


def paired(samples, key, against="bare", program="tutor"):
    """The median over rounds of the program's figure over the baseline's."""
    return statistics.median(t[key] / b[key] for t, b in zip(samples[program], samples[against]))


# A test's rows are compared within each run (row 5 against row 1 of the
# same run, a few seconds apart on the same machine), and the median over
# runs is judged: the load of the machine changes from run to run by more
# than the rows differ.
ROW_WHATS = ("key_to_screen_median_ms", "cpu_per_key_us", "net_cpu_per_key_us")


def rows_paired(samples):
    """Row 5 against row 1: the median over runs of each run's ratio."""
    return {f"rows_paired_{what}": statistics.median(ratio(s[f"seg5_{what}"], s[f"seg1_{what}"]) for s in samples)
            for what in ROW_WHATS}


# The sessions start-up is measured on, against the empty window started
# the same way: (key, what the table calls it, the environment it adds,
# whether it has a session bus, whether its accessibility bus runs). A
# session bus is each run's own; its accessibility launcher can be started
# (the system's service file). Where it runs, it was started before the
# program, as a desktop with a screen reader, or GNOME, has it.
SESSIONS = (
    ("none", "no session bus", {}, False, False),
    ("launcher", "a session bus, its accessibility launcher not started yet", {}, True, False),
    ("accessibility", "a session bus and a running accessibility bus", {}, True, True),
    ("gnome", "GNOME (XDG_CURRENT_DESKTOP=GNOME, the GTK 3 platform theme installed, a running accessibility bus)",
     {"XDG_CURRENT_DESKTOP": "GNOME", "XDG_SESSION_DESKTOP": "gnome", "DESKTOP_SESSION": "gnome"}, True, True),
    ("kde", "KDE Plasma's variables (XDG_CURRENT_DESKTOP=KDE, a running accessibility bus)",
     {"XDG_CURRENT_DESKTOP": "KDE", "KDE_FULL_SESSION": "true", "KDE_SESSION_VERSION": "5"}, True, True),
)
# Where the GTK 3 platform theme is installed: what a GNOME session's Qt
# programs load unless told otherwise.
GTK3_THEME = "/usr/lib/x86_64-linux-gnu/qt6/plugins/platformthemes/libqgtk3.so"


def in_session(build, env, session, program):
    """x_probe of `program` in the session SESSIONS names `session`; the
    session bus, and what it started, end with the run."""
    _, _, extra, with_bus, accessibility = next(row for row in SESSIONS if row[0] == session)
    env = dict(env, **extra)
    if not with_bus:
        return x_probe(build, env, program)
    bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"], env=env,
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, start_new_session=True)
    try:
        address = bus.stdout.readline().strip()
        if not address:
            raise RuntimeError("dbus-daemon did not start")
        env["DBUS_SESSION_BUS_ADDRESS"] = address
        if accessibility:
            # Asked for its address, the bus starts the launcher, which
            # starts the accessibility bus and answers once that is up.
            subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                            "org.a11y.Bus.GetAddress"], env=env, capture_output=True, check=True, timeout=30)
        return x_probe(build, env, program)
    finally:
        try:
            os.killpg(bus.pid, 15)
        except ProcessLookupError:
            pass
        bus.wait()
        if accessibility:
            # The launcher publishes its bus on the X root window; the next
            # session must not find it there.
            subprocess.run(["xprop", "-root", "-remove", "AT_SPI_BUS"], env=env, capture_output=True, check=False)


def large_font_set(build):
    """The environment that adds the large font set to the system's, as a
    learner's own fonts (a private home with a user font configuration
    naming them); the Debian packages are downloaded and unpacked into the
    build folder once. None where they cannot be had."""
    folder = os.path.abspath(os.path.join(build, "fonts-noto"))
    home = os.path.join(folder, "home")
    conf = os.path.join(home, ".config", "fontconfig", "fonts.conf")
    root = os.path.join(folder, "root")
    if not os.path.exists(conf):
        os.makedirs(os.path.join(folder, "debs"), exist_ok=True)
        if shutil.which("apt-get") is None or shutil.which("dpkg-deb") is None:
            return None
        fetched = subprocess.run(["apt-get", "download", *NOTO_PACKAGES], cwd=os.path.join(folder, "debs"),
                                 capture_output=True, text=True, check=False)
        if fetched.returncode != 0:
            print(f"run-bench: the large font set could not be downloaded: {fetched.stderr.strip()}", file=sys.stderr)
            return None
        for deb in sorted(os.listdir(os.path.join(folder, "debs"))):
            subprocess.run(["dpkg-deb", "-x", os.path.join(folder, "debs", deb), root], check=True)
        os.makedirs(os.path.dirname(conf), exist_ok=True)
        with open(conf, "w", encoding="utf-8") as out:
            out.write('<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">\n'
                      f"<fontconfig><dir>{root}/usr/share/fonts</dir></fontconfig>\n")
    env = {"HOME": home, "XDG_CONFIG_HOME": os.path.join(home, ".config"), "XDG_CACHE_HOME": os.path.join(home, ".cache")}
    # Caches built as an installation builds them, before anything is timed.
    subprocess.run(["fc-cache"], env=dict(os.environ, **env), capture_output=True, check=False)
    return env


def font_faces(env):
    listed = subprocess.run(["fc-list"], env=env, capture_output=True, text=True, check=False).stdout
    return len(listed.splitlines())


# Another typing tutor, where it is installed (the Debian packages tipp10
# and libqt6sql6-sqlite, for its lessons' database): its first lesson's
# first line typed as the drill's keys are, after its first-start window
# is turned off in its settings, its training started (Alt+S) and begun
# (the space bar). Each run has a home of its own.
TIPP10 = "/usr/bin/tipp10"
TIPP10_SQLITE = "/usr/lib/x86_64-linux-gnu/qt6/plugins/sqldrivers/libqsqlite.so"
TIPP10_KEYS = "asdf jkl; aj dj asks; add; a"
TIPP10_PREPARE = ["Alt_L+s", "space"]


def tipp10_installed():
    return os.access(TIPP10, os.X_OK) and os.path.exists(TIPP10_SQLITE)


def tipp10_env(env, home):
    settings = os.path.join(home, ".config", "TIPP10")
    os.makedirs(settings)
    with open(os.path.join(settings, "TIPP10.conf"), "w", encoding="utf-8") as conf:
        conf.write("[main]\ncheck_illustration=false\nlanguage_layout=us_qwerty_win\nlanguage_lesson=en_us_qwerty\n")
    return dict(env, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                XDG_DATA_HOME=os.path.join(home, ".local", "share"))


def net_cpu_per_key(sample, prefix=""):
    """CPU per key less what the program uses while no key is typed (a
    blinking caret, a running clock) over the time a key takes."""
    idle = sample.get("idle_cpu_us_per_s", 0.0)
    return sample[prefix + "cpu_per_key_us"] - idle * sample[prefix + "wall_per_key_ms"] / 1e3


def through_x(build, env, args):
    """Start-up, memory and keystrokes of the programs through the X server."""
    startup_keys = ("mapped_ms", "painted_ms", "cpu_to_paint_ms", "VmRSS_kb", "RssAnon_kb", "RssFile_kb", "RssShmem_kb")
    font_sets = {"small": {}}
    if not args.smoke:
        large = large_font_set(build)
        if large is not None:
            font_sets["large"] = large
    out = {"rounds": args.rounds, "warm_up": args.warm_up, "font_sets": {}}
    programs = dict(PROGRAMS)
    if args.before:
        # Another build of the program, in the same rounds: before and after
        # in one run. x_probe takes an absolute path as it is.
        programs["before"] = os.path.abspath(args.before)
    startup_programs = dict(programs, empty=STARTUP_PROGRAMS["empty"])
    for name, extra in font_sets.items():
        set_env = dict(env, **extra)
        started = interleaved(args.rounds, args.warm_up, lambda program: x_probe(build, set_env, startup_programs[program]),
                              startup_programs)
        out["font_sets"][name] = {
            "faces": font_faces(set_env),
            "startup": medians(started, startup_keys),
            "startup_paired": {key: paired(started, key) for key in ("mapped_ms", "painted_ms", "VmRSS_kb")},
            "startup_paired_empty": {key: paired(started, key, "empty") for key in ("mapped_ms", "painted_ms",
                                                                                     "VmRSS_kb")},
            "before_paired_empty": ({key: paired(started, key, "empty", "before")
                                     for key in ("mapped_ms", "painted_ms", "VmRSS_kb")} if args.before else {}),
            "startup_samples": started,
        }
    out["startup"] = out["font_sets"]["small"]["startup"]
    out["startup_paired"] = out["font_sets"]["small"]["startup_paired"]
    if not args.smoke:
        # The sessions a learner meets: the start-up figures above run with
        # no session bus at all.
        out["sessions"] = {}
        for session, *_ in SESSIONS:
            if session == "gnome" and not os.path.exists(GTK3_THEME):
                continue
            started = interleaved(args.rounds, args.warm_up,
                                  lambda program: in_session(build, env, session, startup_programs[program]),
                                  startup_programs)
            out["sessions"][session] = {
                "startup": medians(started, startup_keys),
                "startup_paired_empty": {key: paired(started, key, "empty") for key in ("mapped_ms", "painted_ms",
                                                                                         "VmRSS_kb")},
                "before_paired_empty": ({key: paired(started, key, "empty", "before")
                                         for key in ("mapped_ms", "painted_ms", "VmRSS_kb")} if args.before else {}),
                "startup_samples": started,
            }

    tables = Tables(os.path.join(build, "bin", "keytutor_tables"))
    drill_keys, _ = tables.drill_keys(1, args.drill_keys)
    passage = "".join(tables.test_lines(1))[: args.test_keys]
    # Alt opens the menu bar on its first menu; 练习 is the third menu and
    # drill 1 its first item, 测试 the fourth and test 1 its first item;
    # Return on the start key target starts the test run. The test's keys
    # are timed row by row (five parts).
    scenes = {
        "drill": (drill_keys, ["Alt_L", "Right", "Right", "Down", "Return"], 1),
        "test": (passage, ["Alt_L", "Right", "Right", "Right", "Down", "Return", "Return"], 5),
    }
    key_figures = ("key_to_screen_median_ms", "cpu_per_key_us", "net_cpu_per_key_us", "idle_cpu_us_per_s", "missed")
    row_figures = tuple(f"seg{row}_{what}" for row in (1, 5)
                        for what in ("key_to_screen_median_ms", "cpu_per_key_us", "net_cpu_per_key_us"))
    tipp10 = tipp10_installed() and not args.smoke
    for scene, (keys, prepare, segments) in scenes.items():
        def one(name):
            if name == "tipp10":
                with tempfile.TemporaryDirectory(prefix="keytutor-bench-tipp10-") as home:
                    sample = x_probe(build, tipp10_env(env, home), TIPP10, TIPP10_KEYS, TIPP10_PREPARE, IDLE_MS)
                sample["net_cpu_per_key_us"] = net_cpu_per_key(sample)
                return sample
            tutor = name != "bare"
            sample = x_probe(build, env, programs[name], keys, prepare if tutor else None,
                             0 if args.smoke else IDLE_MS, segments if tutor else 1)
            sample["net_cpu_per_key_us"] = net_cpu_per_key(sample)
            for row in range(1, segments + 1 if tutor and segments > 1 else 1):
                sample[f"seg{row}_net_cpu_per_key_us"] = net_cpu_per_key(sample, f"seg{row}_")
            return sample
        typed = interleaved(args.key_runs, 0, one,
                            dict(programs, tipp10=TIPP10) if scene == "drill" and tipp10 else programs)
        out[scene] = medians(typed, key_figures)
        if segments > 1:
            for name in typed:
                if name != "bare":
                    out[scene][name].update(medians({name: typed[name]}, row_figures)[name])
                    out[scene][name].update(rows_paired(typed[name]))
        out[scene]["keys"] = len(keys)
        out[scene + "_samples"] = typed
    return out


def x_table(figures):
    st = figures["startup"]
    rows = []
    for key, label, unit_scale, target in (
        ("mapped_ms", "start-up to the window mapped (ms)", 1, XSTARTUP_TARGET_RATIO),
        ("painted_ms", "start-up to the first paint (ms)", 1, XSTARTUP_TARGET_RATIO),
        ("cpu_to_paint_ms", "  CPU time used by the first paint, all threads (ms)", 1, None),
        ("VmRSS_kb", "resident memory after the first paint (MB)", 1 / 1024, XRSS_TARGET_RATIO),
        ("RssAnon_kb", "  of which anonymous (MB)", 1 / 1024, None),
        ("RssFile_kb", "  of which file-backed (MB)", 1 / 1024, None),
        ("RssShmem_kb", "  of which shared memory (MB)", 1 / 1024, None),
    ):
        tutor, bare = st["tutor"][key] * unit_scale, st["bare"][key] * unit_scale
        r = ratio(tutor, bare)
        pair = figures["startup_paired"].get(key)
        rows.append(
            [
                label,
                fmt(tutor, 1),
                fmt(bare, 1),
                fmt(r, 2) + (f" (paired {fmt(pair, 2)})" if pair else ""),
                f"≤ {target}×" if target else "-",
                verdict(r <= target) if target else "-",
            ]
        )
    for scene, label in (("drill", "drill 1"), ("test", "test 1")):
        fig = figures[scene]
        tutor, bare = fig["tutor"], fig["bare"]
        missed = int(tutor["missed"] + bare["missed"])
        note = f", {missed} key(s) with no repaint" if missed else ""
        drill = scene == "drill"
        other = fig.get("tipp10") if drill else None
        # The drill's key to screen (against tipp10 where it is measured)
        # and its CPU less idle have targets.
        for key, text, digits, targeted in (
            ("key_to_screen_median_ms", f"key press to its pixels in the window (ms{note})", 3,
             drill and other is None),
            ("cpu_per_key_us", f"CPU per key, press and release (µs, {fig['keys']} keys)", 0, False),
            ("net_cpu_per_key_us",
             f"  the same less the CPU while idle ({fmt(tutor['idle_cpu_us_per_s'], 0)} and "
             f"{fmt(bare['idle_cpu_us_per_s'], 0)} µs a second: the bare form's caret blinks)", 0, drill),
        ):
            r = ratio(tutor[key], bare[key])
            rows.append(
                [
                    f"{label}: {text}",
                    fmt(tutor[key], digits),
                    fmt(bare[key], digits),
                    fmt(r, 2),
                    f"≤ {DRILL_KEY_TARGET_RATIO}×" if targeted else "-",
                    verdict(r <= DRILL_KEY_TARGET_RATIO) if targeted else "-",
                ]
            )
        if other is not None:
            for key, text, digits, targeted in (
                ("key_to_screen_median_ms", "key press to its pixels in the window (ms)", 3, True),
                ("cpu_per_key_us", "CPU per key, press and release (µs)", 0, False),
                ("net_cpu_per_key_us", f"  the same less the CPU while idle (tipp10: "
                 f"{fmt(other['idle_cpu_us_per_s'], 0)} µs a second, its clock)", 0, False),
            ):
                r = ratio(tutor[key], other[key])
                rows.append(
                    [
                        f"{label} against tipp10's first lesson ({len(TIPP10_KEYS)} keys"
                        f"{', ' + str(int(other['missed'])) + ' with no repaint' if other['missed'] else ''}): {text}",
                        fmt(tutor[key], digits),
                        fmt(other[key], digits) + " (tipp10)",
                        fmt(r, 2),
                        f"≤ {DRILL_KEY_TARGET_RATIO}×" if targeted else "-",
                        verdict(r <= DRILL_KEY_TARGET_RATIO) if targeted else "-",
                    ]
                )
        if not drill and "seg1_cpu_per_key_us" in tutor:
            for what, unit, digits in (("key_to_screen_median_ms", "key to screen (ms)", 3),
                                       ("cpu_per_key_us", "CPU per key (µs)", 0),
                                       ("net_cpu_per_key_us", "CPU per key less the CPU while idle (µs)", 0)):
                first, fifth = tutor[f"seg1_{what}"], tutor[f"seg5_{what}"]
                grow = tutor.get(f"rows_paired_{what}", ratio(fifth, first))
                rows.append(
                    [
                        f"{label}: row 5 against row 1, {unit}; the median of each run's ratio",
                        fmt(fifth, digits),
                        fmt(first, digits) + " (row 1)",
                        f"{fmt(grow, 2)} (of the medians {fmt(ratio(fifth, first), 2)})",
                        f"≤ {ROW_TARGET_RATIO}×",
                        verdict(grow <= ROW_TARGET_RATIO),
                    ]
                )
    against_empty = (("mapped_ms", "window mapped (ms)", 1, EMPTY_STARTUP_TARGET_RATIO),
                     ("painted_ms", "first paint (ms)", 1, EMPTY_STARTUP_TARGET_RATIO),
                     ("VmRSS_kb", "resident memory (MB)", 1 / 1024, EMPTY_RSS_TARGET_RATIO))
    runs = [(f"{name} font set ({fonts['faces']} faces), no session bus", fonts)
            for name, fonts in figures.get("font_sets", {}).items()]
    runs += [(next(row[1] for row in SESSIONS if row[0] == session), session_figures)
             for session, session_figures in figures.get("sessions", {}).items()]
    for what, run_figures in runs:
        st, pairs = run_figures["startup"], run_figures["startup_paired_empty"]
        for key, label, scale, target in against_empty:
            tutor, empty = st["tutor"][key] * scale, st["empty"][key] * scale
            r = ratio(tutor, empty)
            rows.append(
                [
                    f"{what}: {label}, against an empty QMainWindow (bare form {fmt(st['bare'][key] * scale, 1)})",
                    fmt(tutor, 1),
                    fmt(empty, 1),
                    f"{fmt(r, 2)} (paired {fmt(pairs[key], 2)})",
                    f"≤ {target}×",
                    verdict(r <= target),
                ]
            )
    header = ["measure", "tutor", "baseline", "ratio", "target", "met"]
    lines = [
        f"### through the X server (x_probe on Xvfb; start-up: medians of {figures['rounds']} interleaved rounds "
        f"after {figures['warm_up']} warm-up; keys: medians of {figures['key_runs']} runs; the baseline is the "
        "bare form unless a row says otherwise)",
        "",
        "| " + " | ".join(header) + " |",
        "|" + "---|" * len(header),
    ]
    lines += ["| " + " | ".join(row) + " |" for row in rows]
    return "\n".join(lines)


def before_table(figures):
    """The build given with --before against this one, each as a ratio to
    its baseline of the same rounds."""
    rows = []
    runs = [(f"{name} font set", fonts) for name, fonts in figures.get("font_sets", {}).items()]
    runs += [(next(row[1] for row in SESSIONS if row[0] == session), session_figures)
             for session, session_figures in figures.get("sessions", {}).items()]
    for name, fonts in runs:
        st = fonts["startup"]
        for key, label in (("mapped_ms", "window mapped"), ("painted_ms", "first paint")):
            empty = st["empty"][key]
            rows.append([f"start-up to the {label}, {name}, against the empty window (ms)",
                         fmt(st["before"][key], 1), fmt(st["tutor"][key], 1), fmt(empty, 1),
                         f"{fmt(ratio(st['before'][key], empty), 2)} (paired {fmt(fonts['before_paired_empty'][key], 2)})",
                         f"{fmt(ratio(st['tutor'][key], empty), 2)} (paired {fmt(fonts['startup_paired_empty'][key], 2)})"])
        empty = st["empty"]["VmRSS_kb"]
        rows.append([f"resident memory, {name}, against the empty window (MB)", fmt(st["before"]["VmRSS_kb"] / 1024, 1),
                     fmt(st["tutor"]["VmRSS_kb"] / 1024, 1), fmt(empty / 1024, 1),
                     f"{fmt(ratio(st['before']['VmRSS_kb'], empty), 2)} "
                     f"(paired {fmt(fonts['before_paired_empty']['VmRSS_kb'], 2)})",
                     f"{fmt(ratio(st['tutor']['VmRSS_kb'], empty), 2)} "
                     f"(paired {fmt(fonts['startup_paired_empty']['VmRSS_kb'], 2)})"])
    drill = figures["drill"]
    for key, label, digits in (("key_to_screen_median_ms", "key press to its pixels (ms)", 3),
                               ("net_cpu_per_key_us", "CPU per key less the CPU while idle (µs)", 0)):
        bare = drill["bare"][key]
        rows.append([f"drill 1: {label}, against the bare form", fmt(drill["before"][key], digits),
                     fmt(drill["tutor"][key], digits), fmt(bare, digits),
                     fmt(ratio(drill["before"][key], bare), 2), fmt(ratio(drill["tutor"][key], bare), 2)])
    test = figures["test"]
    for what, label, digits in (("key_to_screen_median_ms", "key to screen (ms)", 3),
                                ("net_cpu_per_key_us", "CPU per key less the CPU while idle (µs)", 0)):
        before, after = test["before"], test["tutor"]
        rows.append([f"test 1: row 5 against row 1, {label}; the median of each run's ratio",
                     f"{fmt(before[f'seg5_{what}'], digits)} / {fmt(before[f'seg1_{what}'], digits)}",
                     f"{fmt(after[f'seg5_{what}'], digits)} / {fmt(after[f'seg1_{what}'], digits)}", "row 1",
                     fmt(before[f"rows_paired_{what}"], 2), fmt(after[f"rows_paired_{what}"], 2)])
    header = ["measure", "before", "after", "baseline", "before: ratio", "after: ratio"]
    lines = [f"### before ({figures['before']}) and after (bin/keytutor), in the same rounds", "",
             "| " + " | ".join(header) + " |", "|" + "---|" * len(header)]
    lines += ["| " + " | ".join(row) + " |" for row in rows]
    return "\n".join(lines)


def smoke_ok(figures):
    """Whether every figure of both programs is there and every key repainted."""
    if not figures:
        print("run-bench --smoke: no figures through the X server", file=sys.stderr)
        return False
    ok = True
    for name in PROGRAMS:
        for key in ("mapped_ms", "painted_ms", "cpu_to_paint_ms", "VmRSS_kb"):
            if not figures["startup"][name].get(key, 0) > 0:
                print(f"run-bench --smoke: {name}: no {key}", file=sys.stderr)
                ok = False
        for scene in ("drill", "test"):
            fig = figures[scene][name]
            if fig["missed"] != 0 or not fig["key_to_screen_median_ms"] > 0 or not fig["cpu_per_key_us"] > 0:
                print(f"run-bench --smoke: {name}, {scene}: {fig}", file=sys.stderr)
                ok = False
    return ok


def measure(build, env, args):
    binaries = {name: os.path.join(build, "bin", name) for name in ("keytutor_bench", "startup_probe", "wakeup_probe")}
    context, results = benchmarks(binaries["keytutor_bench"], env, args.repetitions, args.min_time)
    return {
        "qt_version": context.get("qt_version", "?"),
        "runs": args.runs,
        "benchmarks": results,
        "startup": startup(binaries["startup_probe"], env, args.runs),
        "wakeups": wakeups(binaries["wakeup_probe"], env, args.seconds),
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build", help="build folder configured with KEYTUTOR_BUILD_BENCH=ON")
    parser.add_argument("--runs", type=int, default=20, help="start-up probe runs per window (default 20)")
    parser.add_argument("--repetitions", type=int, default=5, help="repetitions per benchmark (default 5)")
    parser.add_argument("--min-time", type=float, default=0, help="Google Benchmark minimum time per run, seconds")
    parser.add_argument("--seconds", type=float, default=3, help="length of each idle measurement (default 3)")
    parser.add_argument("--rounds", type=int, default=20, help="x_probe start-up rounds per program (default 20)")
    parser.add_argument("--key-runs", type=int, default=9, help="x_probe key runs per program and scene (default 9)")
    parser.add_argument("--no-xvfb", action="store_true", help="only the offscreen platform")
    parser.add_argument("--only-x", action="store_true", help="only x_probe's figures through the X server")
    parser.add_argument("--warm-up", type=int, default=WARM_UP_ROUNDS, help="x_probe start-up rounds not counted")
    parser.add_argument("--drill-keys", type=int, default=DRILL_KEYS, help="keys typed per drill run")
    parser.add_argument("--test-keys", type=int, default=TEST_KEYS, help="keys typed per test run (under 280; 279)")
    parser.add_argument(
        "--smoke",
        action="store_true",
        help="check that x_probe, the bare form and the program work together: one round, a few keys, "
        "exit status 1 if a figure is missing or a key was not repainted",
    )
    parser.add_argument("--json", help="also write all figures to this file")
    parser.add_argument("--before", help="another build of the program (its path) measured in the same x_probe "
                        "rounds, to show before and after from one run")
    args = parser.parse_args()
    if args.smoke:
        args.only_x, args.rounds, args.warm_up, args.key_runs = True, 1, 0, 1
        args.drill_keys = args.test_keys = SMOKE_KEYS
        if shutil.which("Xvfb") is None:
            sys.exit("run-bench --smoke: Xvfb is not installed")

    # The program, the bare form and x_probe are built with the tests as well;
    # the Google Benchmarks and the probes inside the program only with
    # KEYTUTOR_BUILD_BENCH.
    needed = dict.fromkeys(["keytutor", "keytutor_tables", "bare_form", "empty_window", "x_probe"], "-DKEYTUTOR_BUILD_TESTS=ON or -DKEYTUTOR_BUILD_BENCH=ON")
    if not args.only_x:
        needed.update(dict.fromkeys(["keytutor_bench", "startup_probe", "wakeup_probe"], "-DKEYTUTOR_BUILD_BENCH=ON"))
    for name, option in needed.items():
        if not os.access(os.path.join(args.build, "bin", name), os.X_OK):
            sys.exit(f"run-bench: {args.build}/bin/{name} is missing; build with {option}")

    info = machine()
    info["load_before"] = os.getloadavg()
    figures = {"machine": info, "platforms": {}}
    with tempfile.TemporaryDirectory(prefix="keytutor-bench-") as runtime:
        os.chmod(runtime, 0o700)
        base = dict(os.environ)
        base.setdefault("XDG_RUNTIME_DIR", runtime)
        base.pop("WAYLAND_DISPLAY", None)
        # No session bus unless a figure says otherwise (the desktop bus
        # rows start one each run): the caller's own would make the figures
        # depend on whose shell ran them.
        for variable in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS"):
            base.pop(variable, None)

        if not args.only_x:
            print(f"offscreen: running benchmarks and probes ({args.runs} start-up runs per window) ...",
                  file=sys.stderr)
            figures["platforms"]["offscreen"] = measure(args.build, dict(base, QT_QPA_PLATFORM="offscreen"), args)

        if args.no_xvfb:
            pass
        elif shutil.which("Xvfb") is None:
            print("Xvfb is not installed: measured on the offscreen platform only.", file=sys.stderr)
        else:
            print("xcb on a private Xvfb: running benchmarks and probes ...", file=sys.stderr)
            with Xvfb(1280, 1024, noreset=True) as xvfb:
                env = dict(base, QT_QPA_PLATFORM="xcb", DISPLAY=xvfb.display)
                if not args.only_x:
                    figures["platforms"]["xcb (Xvfb)"] = measure(args.build, env, args)
                print("xcb on a private Xvfb: x_probe, the program against the bare form ...", file=sys.stderr)
                figures["through_x"] = through_x(args.build, env, args)
                figures["through_x"]["key_runs"] = args.key_runs

    qt = next(iter(figures["platforms"].values()), {}).get("qt_version", "?")
    info["load_after"] = os.getloadavg()
    load = " / ".join(f"{a:.1f}" for a in info["load_before"]) + " before, " + " / ".join(
        f"{a:.1f}" for a in info["load_after"]
    )
    print(f"\nMachine: {info['cpu']}, {info['nproc']} CPUs, Linux {info['kernel']}, Qt {qt}")
    print(f"Load average (1 / 5 / 15 min): {load} after\n")
    for name, platform_figures in figures["platforms"].items():
        print(table(name, platform_figures))
        print()
    if "through_x" in figures:
        print(x_table(figures["through_x"]))
        print()
        if args.before:
            figures["through_x"]["before"] = args.before
            print(before_table(figures["through_x"]))
            print()
    if args.smoke:
        sys.exit(0 if smoke_ok(figures.get("through_x")) else 1)
    if args.json:
        with open(args.json, "w", encoding="utf-8") as out:
            json.dump(figures, out, indent=2, ensure_ascii=False)


if __name__ == "__main__":
    main()
