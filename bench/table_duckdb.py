#!/usr/bin/python3
"""The DuckDB side of the table benchmark (run only where the duckdb module is installed),
with 8 threads: the CSV read into a table, then each column's min, max, mean, standard
deviation and median, timed like the C++ benchmark (wall time)."""
import sys
import time

import duckdb


def main() -> None:
    path = sys.argv[1]
    connection = duckdb.connect()
    connection.execute("SET threads TO 8")
    start = time.perf_counter()
    connection.execute("CREATE TABLE survey AS SELECT * FROM read_csv_auto(?)", [path])
    loaded = time.perf_counter()
    columns = [row[0] for row in connection.execute("DESCRIBE survey").fetchall()]
    parts = []
    for c in columns:
        q = '"' + c.replace('"', '""') + '"'
        parts += [f"min({q})", f"max({q})", f"avg({q})", f"stddev_samp({q})", f"median({q})"]
    connection.execute("SELECT " + ", ".join(parts) + " FROM survey").fetchall()
    done = time.perf_counter()
    rows = connection.execute("SELECT count(*) FROM survey").fetchone()[0]
    print(f"duckdb rows={rows} columns={len(columns)} "
          f"read_csv={loaded - start:.2f} s statistics={done - loaded:.2f} s "
          f"total={done - start:.2f} s")


if __name__ == "__main__":
    main()
