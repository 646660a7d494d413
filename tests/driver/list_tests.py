"""Lists the test methods of a unittest module as Class.method, one a line, in the order they are written, by
reading its source (nothing of it is imported or run). CMake registers each as a CTest test of its own."""

import ast
import sys


def test_ids(path):
    with open(path, encoding="utf-8") as handle:
        tree = ast.parse(handle.read(), filename=path)
    for node in tree.body:
        if isinstance(node, ast.ClassDef):
            for item in node.body:
                if isinstance(item, (ast.FunctionDef, ast.AsyncFunctionDef)) and item.name.startswith("test"):
                    yield f"{node.name}.{item.name}"


if __name__ == "__main__":
    ids = list(test_ids(sys.argv[1]))
    if not ids:
        sys.exit(f"{sys.argv[1]}: no test methods")
    print("\n".join(ids))
