#!/usr/bin/python3
"""The matplotlib side of the chart benchmark: the same scatter (coloured by value, jet,
squares, no edges) and the same 20-line plot, 10 x 7 inch figures at 100 dpi saved as PNG
with the Agg backend. The CSV loading is not timed."""
import sys
import time

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402


def scatter(folder: str) -> None:
    data = np.loadtxt(f"{folder}/scatter.csv", delimiter=",", skiprows=1)
    start = time.perf_counter()
    figure = plt.figure(figsize=(10, 7), dpi=100)
    axes = figure.add_subplot()
    axes.scatter(data[:, 0], data[:, 1], c=data[:, 2], cmap="jet", marker="s", s=42,
                 linewidths=0)
    figure.savefig(f"{folder}/scatter_peer.png")
    plt.close(figure)
    print(f"matplotlib scatter {len(data)} points: {time.perf_counter() - start:.3f} s")


def lines(folder: str) -> None:
    data = np.loadtxt(f"{folder}/lines.csv", delimiter=",", skiprows=1)
    start = time.perf_counter()
    figure = plt.figure(figsize=(10, 7), dpi=100)
    axes = figure.add_subplot()
    for c in range(1, data.shape[1]):
        axes.plot(data[:, 0], data[:, c], linewidth=2.16)
    figure.savefig(f"{folder}/lines_peer.png")
    plt.close(figure)
    print(f"matplotlib lines {data.shape[1] - 1} x {len(data)}: "
          f"{time.perf_counter() - start:.3f} s")


if __name__ == "__main__":
    scatter(sys.argv[1])
    lines(sys.argv[1])
