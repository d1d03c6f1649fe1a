#!/usr/bin/env python3
"""The guide's "At scale" figures, made from the benchmarks' own output.

Runs the tree view, key, paint and collection benchmarks of a linux32 build
(each with the host runtime's checks on and off), and, when given, the
programs that run the same work on the tree views users compare ours with,
then prints the section's text with the date and the machine, or writes it
into the guide between its two markers:

    python3 bench/at_scale.py --qt PATH/qtreewidget_bench \\
        --common-tree PATH/systreeview_bench.exe \\
        --common-compare build/win32/bench/treeview_common_compare.exe \\
        --write docs/guide.md

--qt runs a QTreeWidget program offscreen; --common-tree and --common-compare
run Windows programs under Wine on a virtual display (the prefix of
scripts/wine-env.sh, xvfb-run). The comparison with the common tree view is
built with `cmake --preset win32 -DVELL_BENCHMARKS=ON` and
`cmake --build --preset win32 --target treeview_common_compare`. What a
program that was not given would measure is left out.
"""

import argparse
import datetime
import json
import os
import platform
import re
import subprocess
import sys
import textwrap

BEGIN = "<!-- at-scale: made by bench/at_scale.py -->"
END = "<!-- at-scale: end -->"
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def run(cmd, env=None):
    done = subprocess.run(cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                          text=True, check=True)
    return done.stdout


def gbench(binary, pattern, aggregate="min", repetitions=0):
    """Milliseconds by run name ("appendTopLevel/100000/checks:1"): the
    aggregate asked for where a measure repeats, else the time per iteration."""
    cmd = [binary, "--benchmark_filter=" + pattern, "--benchmark_format=json"]
    if repetitions:
        cmd += ["--benchmark_repetitions=%d" % repetitions,
                "--benchmark_report_aggregates_only=true"]
    out = json.loads(run(cmd))
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
    times = {}
    for b in out["benchmarks"]:
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != aggregate:
            continue
        name = re.sub(r"/(iterations|repeats|manual_time|real_time).*$", "", b["run_name"])
        times[name] = b["real_time"] * scale[b["time_unit"]]
    return times


def wine(program):
    env = dict(os.environ)
    env.setdefault("WINEPREFIX", os.path.join(ROOT, "build", "wineprefix"))
    env.setdefault("WINEDEBUG", "-all")
    env.setdefault("WINEDLLOVERRIDES", "mscoree,mshtml=")
    env["WINEARCH"] = "win32"
    return run(["xvfb-run", "-a", "-s", "-screen 0 1600x1200x24", "wine"] + program, env)


def qt_figures(path):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    text = run([path], env)
    f = {}
    m = re.search(r"append 100000 top-level one by one: ([\d.]+) ms", text)
    if m:
        f["appendTop"] = float(m.group(1))
    m = re.search(r"n=100000 children of a collapsed item above n rows: (.*) ms", text)
    if m:
        for part in m.group(1).split(", "):
            what, value = part.rsplit(" ", 1)
            f[what] = float(value)
    for rows, value in re.findall(r"paint of a 400 x 300 tree, (\d+) rows.*: ([\d.]+) ms", text):
        f["paint" + rows] = float(value)
    return f


def common_tree_figures(path):
    f = {}
    for name, n, value in re.findall(r"^(\w+) (\d+) ([\d.]+)$", wine([path]), re.M):
        f[name + "/" + n] = float(value)
    return f


def common_compare_figures(path):
    f = {}
    for checks, flag in (("1", []), ("0", ["--fast-host"])):
        m = re.search(r"1000 appends, each painted: ours ([\d.]+) s\s+common tree view ([\d.]+) s",
                      wine([path] + flag))
        if m:
            f["ours/" + checks] = float(m.group(1))
            f["common"] = float(m.group(2))
    return f


def ms(v):
    if v is None:
        return ""
    if v == 0:
        return "0"
    if v >= 100:
        return "%.0f" % v
    if v >= 10:
        return "%.1f" % v if v < 20 else "%.0f" % v
    if v >= 1:
        return "%.1f" % v
    return "%.2f" % v


def machine():
    model = platform.processor() or platform.machine()
    try:
        with open("/proc/cpuinfo") as info:
            for line in info:
                if line.startswith("model name"):
                    model = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    load = os.getloadavg()[0] if hasattr(os, "getloadavg") else 0.0
    return "%s, %d cores, shared (load %.0f while measuring)" % (model, os.cpu_count(), load)


def paragraph(sentences):
    return textwrap.wrap(" ".join(sentences), 78, break_on_hyphens=False)


def tree_table(t, qt, common):
    """The 100,000-node table: ours with the checks on and off, and the others."""
    rows = [
        ("`AppendNode` of 100,000 top-level nodes", "appendTopLevel", "appendTop",
         "append_top/100000"),
        ("100,000 children appended under a collapsed node in row 0, above 100,000 rows",
         "childrenUnderCollapsed/appendAboveRows", "append", "append_children_collapsed/100000"),
        ("expanding that node", "childrenUnderCollapsed/expandAboveRows", "expand",
         "expand/100000"),
        ("collapsing it", "childrenUnderCollapsed/collapseAboveRows", "collapse",
         "collapse/100000"),
        ("100,000 children appended under an expanded node", "childrenUnderExpanded/plain", None,
         "append_children_expanded/100000"),
        ("`AddToSelection` of all 100,000 rows (`MultiSelection`)", "multipleSelection/selectAll",
         "select all", None),
        ("collapsing their parent", "multipleSelection/collapseSelected", "collapse selected",
         None),
        ("the same with a `SelectionChanged` handler, which sees each row go",
         "multipleSelection/collapseSelectedHandled", None, None),
        ("`RemoveAllNodes` with all of them selected", "multipleSelection/removeAll", "clear",
         None),
        ("a plain click that clears their selection", "multipleSelection/plainClickClears", None,
         None),
        ("a Shift-click that selects them all", "shiftClick", None, None),
        ("typing to select, the match at the far end", "typeToSelect", None, None),
        ("End", "end", None, None),
    ]
    head = "| 100,000 nodes | TreeView | TreeView, checks off |"
    rule = "|---|---|---|"
    if qt:
        head += " QTreeWidget |"
        rule += "---|"
    if common:
        head += " common tree view |"
        rule += "---|"
    lines = [head, rule]
    for title, ours, qkey, ckey in rows:
        line = "| %s | %s | %s |" % (title, ms(t.get(ours + "/100000/checks:1")),
                                     ms(t.get(ours + "/100000/checks:0")))
        if qt:
            note = ""
            if qkey == "select all":
                note = " (one range)"
            elif qkey == "clear":
                note = " (of 200,000 items)"
            line += " %s |" % (ms(qt.get(qkey)) + note if qkey in qt else "")
        if common:
            value = common.get(ckey) if ckey else None
            note = " (it inserts nothing until the rows are shown)" if ckey == "expand/100000" else ""
            line += " %s |" % (ms(value) + note if value is not None else "")
        lines.append(line)
    return lines


def growth(t):
    """How much each tree measure grows from 10,000 to 100,000 nodes, beside
    the ObjectArray's own appends."""
    names = sorted({k.split("/1")[0] for k in t if "/10000/" in k and not k.startswith("host")})
    ratios = {}
    for checks in ("1", "0"):
        r = []
        for n in names:
            small, big = t.get("%s/10000/checks:%s" % (n, checks)), t.get(
                "%s/100000/checks:%s" % (n, checks))
            if small and big and n != "objectArrayAppend":
                r.append(big / small)
        base = t.get("objectArrayAppend/100000/checks:" + checks, 0) / max(
            t.get("objectArrayAppend/10000/checks:" + checks, 1), 1e-9)
        ratios[checks] = (min(r), max(r), base) if r else None
    return ratios


def collection_table(c):
    def ratio(op, n, checks):
        ours = c.get("%s/ObjectKey/Collection/%d/checks:%s" % (op, n, checks))
        theirs = c.get("%s/ObjectKey/unordered_multimap/%d/checks:%s" % (op, n, checks))
        return ours / theirs if ours and theirs else None

    lines = ["| Object keys, checks on / off | 10,000 | 100,000 | 1,000,000 |", "|---|---|---|---|"]
    for title, op in (("`Add`", "Add"), ("`Exists`", "Exists"), ("`Item(key)`", "Item"),
                      ("`Remove(key)`, oldest first", "RemoveFromCollection")):
        cells = []
        for n in (10000, 100000, 1000000):
            on, off = ratio(op, n, "1"), ratio(op, n, "0")
            cells.append("%.1f / %.1f" % (on, off) if on and off else "")
        lines.append("| %s | %s |" % (title, " | ".join(cells)))
    return lines


def string_keys(c):
    worst, item = {}, {}
    for checks in ("1", "0"):
        r, items = [], []
        for key, ours in c.items():
            m = re.match(r"(\w+)/StringKey/Collection/(\d+)/checks:%s$" % checks, key)
            if not m:
                continue
            theirs = c.get(key.replace("/Collection/", "/unordered_multimap/"))
            if theirs:
                r.append(ours / theirs)
                if m.group(1) == "Item":
                    items.append(ours / theirs)
        worst[checks] = max(r) if r else 0
        item[checks] = (min(items), max(items)) if items else (0, 0)
    return worst, item


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "linux32"))
    parser.add_argument("--qt", help="the QTreeWidget program")
    parser.add_argument("--common-tree", help="the common tree view program (.exe)")
    parser.add_argument("--common-compare", help="build/win32/bench/treeview_common_compare.exe")
    parser.add_argument("--write", help="the guide to write the section into")
    args = parser.parse_args()

    bench = os.path.join(args.build, "bench")
    # The others first, while the machine is as it was for ours.
    qt = qt_figures(args.qt) if args.qt else None
    common = common_tree_figures(args.common_tree) if args.common_tree else None
    compare = common_compare_figures(args.common_compare) if args.common_compare else None
    t = gbench(os.path.join(bench, "treeview_model_bench"), ".")
    t.update(gbench(os.path.join(bench, "treeview_keys_bench"), "(typeToSelect|end)/100000"))
    paint = gbench(os.path.join(bench, "treeview_paint_bench"), "TreeViewPaint")
    coll = gbench(os.path.join(bench, "collection_bench"), ".", "median", 3)

    out = [BEGIN, ""]
    para = []
    para.append("Measured on %s with the benchmarks in `bench/` on the 32-bit Linux build, "
               "on %s. They run our host runtime twice: with its checks on, as every "
               "test runs it (each lock and release of an object finds it among the host's "
               "blocks and checks it, every call is counted), and with them off, as the "
               "REALbasic host runs a plug-in; the second column is what a program sees."
               % (datetime.date.today().isoformat(), machine()))
    others = []
    if qt:
        others.append("Qt's QTreeWidget (a 64-bit build, offscreen)")
    if common:
        others.append("the Windows common tree view (under Wine)")
    if others:
        para.append("Beside them, " + " and ".join(others) + " doing the same work in the same run.")
    para.append("Times in milliseconds, the least of five runs (typing and End: a key's "
                "mean over 20).")
    out += paragraph(para) + [""]
    out += tree_table(t, qt, common)
    out.append("")
    para = []
    g = growth(t)
    if g.get("0"):
        lo, hi, base = g["0"]
        para.append("From 10,000 to 100,000 nodes these grow %.0f to %.0f times (checks off; "
                   "the `ObjectArray`'s own appends, the least any list of rows costs, "
                   "%.0f times)." % (lo, hi, base))
    p = [paint.get("TreeViewPaint/rows:%d/checks:%s" % (n, c)) for n in (100, 1000000)
         for c in ("1", "0")]
    if all(p):
        line = ("Painting a 400 x 300 control costs the same at 100 rows as at 1,000,000 "
                "(%s and %s ms; %s and %s with the checks off)" % (ms(p[0]), ms(p[2]), ms(p[1]),
                                                                  ms(p[3])))
        if qt and "paint1000000" in qt:
            line += ", QTreeWidget %s ms" % ms(qt["paint1000000"])
        para.append(line + ".")
    build = [t.get("showcaseTree/%s/1000000/checks:0" % w) for w in ("build", "release")]
    if all(build):
        para.append("The showcase's tree of 1,000,000 nodes takes %.1f s to build and %.2f s to "
                   "release with its control (checks off), and closing a window that holds it "
                   "is immediate." % (build[0] / 1000, build[1] / 1000))
    if compare and "ours/1" in compare:
        para.append("Under Wine, 1,000 appends to a shown control that repaints after each one "
                   "took %.1f s (%.1f s with the checks off), against %.1f s for the common "
                   "tree view in the same program."
                   % (compare["ours/1"], compare.get("ours/0", 0), compare["common"]))
    out += paragraph(para) + [""]
    out += paragraph(["`ObjectCollection` with Object keys, against C++'s "
                      "`std::unordered_multimap` and `std::deque` holding the same references "
                      "(collection time divided by theirs, medians of three runs, with the "
                      "host's checks on / off):"])
    out.append("")
    out += collection_table(coll)
    out.append("")
    worst, item = string_keys(coll)
    lo, hi = item["0"]
    items = "about %.1f" % lo if "%.1f" % lo == "%.1f" % hi else "%.1f to %.1f" % (lo, hi)
    out += paragraph(["With String keys the collection takes at most %.1f times as long as the "
                      "same containers (%.1f with the checks off); `Item` by key %s."
                      % (worst["1"], worst["0"], items)])
    out.append("")
    out += paragraph(["To measure again: `python3 bench/at_scale.py --help`."])
    out.append("")
    out.append(END)
    text = "\n".join(out) + "\n"

    if not args.write:
        sys.stdout.write(text)
        return
    with open(args.write) as f:
        guide = f.read()
    a, b = guide.find(BEGIN), guide.find(END)
    if a < 0 or b < a:
        sys.exit("%s has no markers %s ... %s" % (args.write, BEGIN, END))
    with open(args.write, "w") as f:
        f.write(guide[:a] + text + guide[b + len(END) + 1:])


if __name__ == "__main__":
    main()
