// The polars side of the table benchmark through its Node binding (run only where
// nodejs-polars can be resolved, never part of the build): readCSV, then each column's min,
// max, mean, standard deviation and median, timed like the C++ benchmark (wall time).
import { createRequire } from "node:module";

const require = createRequire(process.cwd() + "/");
const pl = require("nodejs-polars");

const path = process.argv[2];
const start = performance.now();
const table = pl.readCSV(path);
const loaded = performance.now();
const columns = table.columns;
const figures = table.select(
  ...columns.map((c) => pl.col(c).min().alias(c + "_min")),
  ...columns.map((c) => pl.col(c).max().alias(c + "_max")),
  ...columns.map((c) => pl.col(c).mean().alias(c + "_mean")),
  ...columns.map((c) => pl.col(c).std().alias(c + "_std")),
  ...columns.map((c) => pl.col(c).median().alias(c + "_median")),
);
const done = performance.now();
const seconds = (ms) => (ms / 1000).toFixed(2);
console.log(
  `polars rows=${table.height} columns=${figures.width / 5} ` +
    `read_csv=${seconds(loaded - start)} s statistics=${seconds(done - loaded)} s ` +
    `total=${seconds(done - start)} s`,
);
