"""The walls between the libraries hold: a translation unit of a core's
test, compiled exactly as the build compiles that test (its command from
the build's compile_commands.json, the source swapped for a probe of one
#include), finds its own library's headers and fails to find those of the
widgets, the views, the app, another core it does not link, and Qt."""

import json
import os
import shlex
import subprocess

import pytest

# (name, the test whose compile line is used, the header, found)
ROWS = [
    ("step table test: its own core", "test_step_table.cpp", '"drills/core/StepTable.h"', True),
    ("step table test: the drill view", "test_step_table.cpp", '"drills/DrillView.h"', False),
    ("step table test: the drill input", "test_step_table.cpp", '"drills/DrillInput.h"', False),
    ("step table test: the look", "test_step_table.cpp", '"look/Fonts.h"', False),
    ("step table test: the line edits", "test_step_table.cpp", '"lineedits/PracticeField.h"', False),
    ("step table test: the window", "test_step_table.cpp", '"app/TForm1.h"', False),
    ("step table test: the tests' core", "test_step_table.cpp", '"typingtests/core/TestSession.h"', False),
    ("step table test: Qt", "test_step_table.cpp", "<QWidget>", False),
    ("test session test: its own core", "test_test_session.cpp", '"typingtests/core/TestSession.h"', True),
    ("test session test: the test view", "test_test_session.cpp", '"typingtests/TestView.h"', False),
    ("test session test: the typing row", "test_test_session.cpp", '"typingtests/TypingRow.h"', False),
    ("test session test: the view host", "test_test_session.cpp", '"viewhost/ViewHost.h"', False),
    ("test session test: the desktop", "test_test_session.cpp", '"desktop/MessageBox.h"', False),
    ("test session test: the window", "test_test_session.cpp", '"app/ApplicationSetup.h"', False),
    ("session bus test: its own core", "test_session_bus.cpp", '"desktop/core/SessionBusProbe.h"', True),
    ("session bus test: the desktop's widgets", "test_session_bus.cpp", '"desktop/DesktopFeedback.h"', False),
    ("text boundaries test: its own core", "test_text_boundaries.cpp", '"accessibility/core/TextBoundaries.h"', True),
    ("text boundaries test: the accessible text", "test_text_boundaries.cpp", '"accessibility/AccessibleText.h"',
     False),
]


@pytest.fixture(scope="module")
def compile_commands(request):
    build = request.config.getoption("build")
    if not build:
        pytest.fail("this test needs --build")
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        return json.load(f)


def probe_command(commands, test_source, probe):
    """The build's compile command of `test_source`, made to check `probe`
    only (no object file)."""
    entry = next(e for e in commands if e["file"].endswith("/tests/" + test_source))
    argv = shlex.split(entry["command"]) if "command" in entry else list(entry["arguments"])
    out = []
    skip = False
    for arg in argv:
        if skip:
            skip = False
        elif arg == "-o":
            skip = True
        elif arg == "-c":
            out.append("-fsyntax-only")
        elif arg == entry["file"] or arg.endswith("/tests/" + test_source):
            out.append(probe)
        else:
            out.append(arg)
    return out, entry["directory"]


@pytest.mark.parametrize("name,test_source,header,found", ROWS, ids=[row[0] for row in ROWS])
def test_a_core_test_sees_only_what_it_links(compile_commands, tmp_path, name, test_source, header, found):
    probe = tmp_path / "probe.cpp"
    probe.write_text(f"#include {header}\n")
    argv, directory = probe_command(compile_commands, test_source, str(probe))
    result = subprocess.run(argv, cwd=directory, capture_output=True, text=True, check=False)
    if found:
        assert result.returncode == 0, f"{header} should compile in {test_source}:\n{result.stderr}"
    else:
        assert result.returncode != 0, f"{header} compiled in {test_source}, which does not link its library"
        assert "No such file or directory" in result.stderr and header.strip('"<>') in result.stderr, result.stderr
