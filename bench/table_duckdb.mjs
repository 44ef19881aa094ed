// The DuckDB side of the table benchmark through its Node binding (run only where
// @duckdb/node-api can be resolved, never part of the build), with 8 threads: the CSV read
// into a table, then each column's min, max, mean, standard deviation and median, timed like
// the C++ benchmark (wall time).
import { createRequire } from "node:module";

const require = createRequire(process.cwd() + "/");
const { DuckDBInstance } = require("@duckdb/node-api");

const path = process.argv[2];
const instance = await DuckDBInstance.create(":memory:", { threads: "8" });
const connection = await instance.connect();
const quoted = (text) => "'" + text.replaceAll("'", "''") + "'";
const start = performance.now();
await connection.run(`CREATE TABLE survey AS SELECT * FROM read_csv_auto(${quoted(path)})`);
const loaded = performance.now();
const columns = (await connection.runAndReadAll("DESCRIBE survey")).getRows().map((r) => r[0]);
const parts = columns.flatMap((c) => {
  const q = '"' + c.replaceAll('"', '""') + '"';
  return [`min(${q})`, `max(${q})`, `avg(${q})`, `stddev_samp(${q})`, `median(${q})`];
});
await connection.runAndReadAll("SELECT " + parts.join(", ") + " FROM survey");
const done = performance.now();
const rows = (await connection.runAndReadAll("SELECT count(*) FROM survey")).getRows()[0][0];
const seconds = (ms) => (ms / 1000).toFixed(2);
console.log(
  `duckdb rows=${rows} columns=${columns.length} ` +
    `read_csv=${seconds(loaded - start)} s statistics=${seconds(done - loaded)} s ` +
    `total=${seconds(done - start)} s`,
);
