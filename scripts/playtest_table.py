#!/usr/bin/env python3
"""The play-test table and chart from the bot's report lines.

    playtest_table.py RUNS.jsonl OUTDIR

Writes OUTDIR/table.md (a row per level and difficulty: runs won of runs played, median frames
of the won runs, deaths, kills, the end reasons) and OUTDIR/chart.png (per level on normal and
hard: the share of runs won as bars, the median time of the won runs in seconds as dots), then
prints the summary line "playtest: W of N level runs won".
"""
import json
import statistics
import sys
from collections import defaultdict

FRAMES_PER_SECOND = 60


def kind_of(level):
    if level == -2:
        return "tutorial"
    if level in (5, 11, 17, 23, 29):
        return "boss"
    if level == 30:
        return "climb"
    if 49 <= level <= 54:
        return "hidden"
    if 55 <= level <= 60:
        return "challenge"
    return "ordinary"


def load(path):
    runs = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line:
                runs.append(json.loads(line))
    return runs


def group(runs):
    by = defaultdict(list)
    for r in runs:
        by[(r["level"], r.get("difficulty", 0))].append(r)
    return by


def median_seconds(rows):
    won = [r["frames"] for r in rows if r.get("won")]
    return statistics.median(won) / FRAMES_PER_SECOND if won else None


def table(by):
    lines = [
        "| level | kind | difficulty | won | median time (s) | deaths | kills | shots | damage | ends |",
        "|---:|---|---|---:|---:|---:|---:|---:|---:|---|",
    ]
    for (level, diff) in sorted(by, key=lambda k: (k[1], k[0])):
        rows = by[(level, diff)]
        won = sum(1 for r in rows if r.get("won"))
        med = median_seconds(rows)
        reasons = defaultdict(int)
        for r in rows:
            reasons[r.get("reason", "?")] += 1
        ends = ", ".join(f"{k} {v}" for k, v in sorted(reasons.items()))
        total = lambda key: sum(r.get(key, 0) for r in rows)
        lines.append(
            f"| {level} | {kind_of(level)} | {'hard' if diff else 'normal'} | {won}/{len(rows)} | "
            f"{'-' if med is None else f'{med:.0f}'} | {total('deaths')} | {total('kills')} | "
            f"{total('shots')} | {total('damage')} | {ends} |")
    return "\n".join(lines) + "\n"


def chart(by, path):
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    levels = sorted({k[0] for k in by})
    diffs = sorted({k[1] for k in by})
    fig, ax = plt.subplots(figsize=(max(8, len(levels) * 0.35), 5))
    ax2 = ax.twinx()
    width = 0.8 / max(1, len(diffs))
    colours = ["tab:blue", "tab:red"]
    for i, diff in enumerate(diffs):
        xs, share, times = [], [], []
        for j, level in enumerate(levels):
            rows = by.get((level, diff), [])
            if not rows:
                continue
            xs.append(j + (i - (len(diffs) - 1) / 2) * width)
            share.append(sum(1 for r in rows if r.get("won")) / len(rows))
            times.append(median_seconds(rows))
        name = "hard" if diff else "normal"
        ax.bar(xs, share, width, color=colours[i % 2], alpha=0.6, label=f"won share ({name})")
        tx = [x for x, t in zip(xs, times) if t is not None]
        ty = [t for t in times if t is not None]
        ax2.plot(tx, ty, "o", color=colours[i % 2], markersize=4, label=f"median time ({name})")
    ax.set_xticks(range(len(levels)))
    ax.set_xticklabels([str(l) for l in levels], fontsize=7)
    ax.set_xlabel("level")
    ax.set_ylabel("share of runs won")
    ax.set_ylim(0, 1.05)
    ax2.set_ylabel("median time of won runs (s)")
    ax2.set_ylim(bottom=0)
    h1, l1 = ax.get_legend_handles_labels()
    h2, l2 = ax2.get_legend_handles_labels()
    # Below the plot, so that no bar is hidden under it.
    ax.legend(h1 + h2, l1 + l2, fontsize=7, loc="upper center", bbox_to_anchor=(0.5, -0.14),
              ncol=4, frameon=False)
    ax.set_title("Bot play-test")
    fig.tight_layout()
    fig.savefig(path, dpi=100)


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    runs = load(argv[1])
    by = group(runs)
    with open(f"{argv[2]}/table.md", "w", encoding="utf-8") as f:
        f.write(table(by))
    chart(by, f"{argv[2]}/chart.png")
    won = sum(1 for r in runs if r.get("won"))
    print(f"playtest: {won} of {len(runs)} level runs won")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
