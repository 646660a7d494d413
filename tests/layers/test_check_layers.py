#!/usr/bin/env python3
"""The layer checker on small trees: a tree that keeps the layers passes, and each way of breaking them is found
by where the file stands, whatever its name."""
import pathlib
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import check_layers  # noqa: E402

# A tree that keeps every rule: each layer includes its own folder and those below it.
TREE = {
    "CMakeLists.txt": "add_library(bidtally_ui STATIC)\nadd_library(bidtally_logic STATIC)\n",
    "app/CMakeLists.txt": "target_sources(bidtally_app PRIVATE main.cpp)\n",
    "app/main.cpp": '#include "shell/MainWindow.h"\n#include "BuildInfo.h"\n#include <QApplication>\n',
    "shell/CMakeLists.txt": "target_sources(bidtally_widgets PRIVATE MainWindow.h)\n",
    "shell/MainWindow.h": '#include "scoresheet/ScoreSheetPanel.h"\n#include "catalogue/HandCataloguePanel.h"\n'
                          '#include "ui/Labels.h"\n#include "BuildInfo.h"\n#include <QMainWindow>\n',
    "catalogue/CMakeLists.txt": "target_sources(bidtally_widgets PRIVATE HandCataloguePanel.h)\n"
                                "add_subdirectory(logic)\n",
    "catalogue/HandCataloguePanel.h": '#include "catalogue/logic/Catalogue.h"\n#include "ui/Labels.h"\n'
                                      '#include <QListWidget>\n',
    "catalogue/logic/CMakeLists.txt": "target_sources(bidtally_logic PRIVATE Catalogue.h)\n",
    "catalogue/logic/Catalogue.h": "#include <QStringList>\n#include <optional>\n",
    "scoresheet/CMakeLists.txt": "target_sources(bidtally_widgets PRIVATE ScoreSheetPanel.h)\n"
                                 "add_subdirectory(logic)\n",
    "scoresheet/ScoreSheetPanel.h": '#include "scoresheet/logic/Tally.h"\n#include "ui/Labels.h"\n'
                                    '#include <QGroupBox>\n',
    "scoresheet/logic/CMakeLists.txt": "target_sources(bidtally_logic PRIVATE\n    Tally.h)\n",
    "scoresheet/logic/Tally.h": '#include "scoresheet/logic/EntryCheck.h"\n#include <QLocale>\n',
    "scoresheet/logic/EntryCheck.h": "#include <QCoreApplication>\n#include <variant>\n",
    "ui/CMakeLists.txt": "target_sources(bidtally_ui PRIVATE Labels.h)\n",
    "ui/Labels.h": "#include <QLabel>\n#include <optional>\n",
}


class CheckLayers(unittest.TestCase):
    def problems(self, changes):
        with tempfile.TemporaryDirectory() as folder:
            src = pathlib.Path(folder) / "src"
            for name, text in {**TREE, **changes}.items():
                path = src / name
                path.parent.mkdir(parents=True, exist_ok=True)
                path.write_text(text, encoding="utf-8")
            return [problem.replace(str(src) + "/", "") for problem in check_layers.check(src)]

    def test_tree_that_keeps_the_layers_passes(self):
        self.assertEqual(self.problems({}), [])

    # (what is added or changed, the file named in the one problem, what the problem says)
    CASES = {
        "widget header beside the tally": (
            {"scoresheet/logic/BagPicker.h": "#include <QComboBox>\n"},
            "scoresheet/logic/BagPicker.h:1", "sees Qt Core only"),
        "new logic file including the ground": (
            {"scoresheet/logic/Words.cpp": '#include "scoresheet/logic/Tally.h"\n#include "ui/Labels.h"\n'},
            "scoresheet/logic/Words.cpp:2", "its own logic/ folder only"),
        "logic including its panel": (
            {"scoresheet/logic/Tally.h": '#include "scoresheet/ScoreSheetPanel.h"\n'},
            "scoresheet/logic/Tally.h:1", "its own logic/ folder only"),
        "logic including the other panel's logic": (
            {"catalogue/logic/Catalogue.h": '#include "scoresheet/logic/Tally.h"\n'},
            "catalogue/logic/Catalogue.h:1", "its own logic/ folder only"),
        "logic including Qt Gui": (
            {"catalogue/logic/Catalogue.h": "#include <QtGui/QColor>\n"},
            "catalogue/logic/Catalogue.h:1", "sees Qt Core only"),
        "logic including a generated header": (
            {"scoresheet/logic/EntryCheck.h": '#include "BuildInfo.h"\n'},
            "scoresheet/logic/EntryCheck.h:1", "write the folder"),
        "panel including the shell": (
            {"scoresheet/ScoreSheetPanel.h": '#include "shell/MainWindow.h"\n'},
            "scoresheet/ScoreSheetPanel.h:1", "scoresheet/ may not include shell headers"),
        "panel including the other panel": (
            {"catalogue/HandCataloguePanel.h": '#include "scoresheet/ScoreSheetPanel.h"\n'},
            "catalogue/HandCataloguePanel.h:1", "catalogue/ may not include scoresheet headers"),
        "ground including a panel's logic": (
            {"ui/Labels.h": '#include "scoresheet/logic/Tally.h"\n'},
            "ui/Labels.h:1", "ui/ may not include scoresheet headers"),
        "ground including a library beside Qt": (
            {"ui/Labels.h": "#include <dbus/dbus.h>\n"},
            "ui/Labels.h:1", "Qt and the standard library only"),
        "shell including the application": (
            {"shell/MainWindow.h": '#include "app/Application.h"\n'},
            "shell/MainWindow.h:1", "shell/ may not include app headers"),
        "folder of no layer": (
            {"extra/Helper.h": "#include <QString>\n"},
            "extra/Helper.h", "is in no layer"),
        "logic built into the widget library": (
            {"scoresheet/logic/CMakeLists.txt": "target_sources(bidtally_widgets PRIVATE Tally.h)\n"},
            "scoresheet/logic/CMakeLists.txt:1", "its place makes it bidtally_logic"),
        "panel built into the logic library": (
            {"catalogue/CMakeLists.txt": "target_sources(bidtally_logic PRIVATE HandCataloguePanel.h)\n"},
            "catalogue/CMakeLists.txt:1", "its place makes it bidtally_widgets"),
    }

    def test_each_break_is_found_by_where_the_file_stands(self):
        for case, (changes, where, says) in self.CASES.items():
            with self.subTest(case):
                problems = self.problems(changes)
                self.assertEqual(len(problems), 1, problems)
                self.assertTrue(problems[0].startswith(where + ":") or problems[0].startswith(where + " "),
                                problems)
                self.assertIn(says, problems[0])

    def test_a_panel_may_include_its_own_logic_and_the_ground(self):
        changes = {"scoresheet/ScoreSheetPanel.cpp": '#include "scoresheet/ScoreSheetPanel.h"\n'
                                                     '#include "scoresheet/logic/EntryCheck.h"\n'
                                                     '#include "ui/Labels.h"\n#include <QComboBox>\n'}
        self.assertEqual(self.problems(changes), [])


if __name__ == "__main__":
    unittest.main()
