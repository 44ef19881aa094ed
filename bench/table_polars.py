#!/usr/bin/python3
"""The polars side of the table benchmark (run only where polars is installed): read_csv,
then each column's min, max, mean, standard deviation and median, timed like the C++
benchmark (wall time)."""
import sys
import time

import polars as pl


def main() -> None:
    path = sys.argv[1]
    start = time.perf_counter()
    table = pl.read_csv(path)
    loaded = time.perf_counter()
    figures = table.select(
        [pl.col(c).min().alias(c + "_min") for c in table.columns]
        + [pl.col(c).max().alias(c + "_max") for c in table.columns]
        + [pl.col(c).mean().alias(c + "_mean") for c in table.columns]
        + [pl.col(c).std().alias(c + "_std") for c in table.columns]
        + [pl.col(c).median().alias(c + "_median") for c in table.columns])
    done = time.perf_counter()
    print(f"polars rows={table.height} columns={figures.width // 5} "
          f"read_csv={loaded - start:.2f} s statistics={done - loaded:.2f} s "
          f"total={done - start:.2f} s")


if __name__ == "__main__":
    main()
