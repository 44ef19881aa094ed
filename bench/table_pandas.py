#!/usr/bin/python3
"""The pandas side of the table benchmark: read_csv, then each column's min, max, mean,
standard deviation and median, timed the same way as the C++ benchmark (wall time)."""
import sys
import time

import pandas as pd


def main() -> None:
    path = sys.argv[1]
    start = time.perf_counter()
    table = pd.read_csv(path)
    loaded = time.perf_counter()
    figures = [(table[c].min(), table[c].max(), table[c].mean(), table[c].std(), table[c].median())
               for c in table.columns]
    done = time.perf_counter()
    print(f"pandas rows={len(table)} columns={len(figures)} "
          f"read_csv={loaded - start:.2f} s statistics={done - loaded:.2f} s "
          f"total={done - start:.2f} s")


if __name__ == "__main__":
    main()
