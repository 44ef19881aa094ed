#!/usr/bin/python3
"""The GDAL side of the clip benchmark: the star outline written by grid_operations_bench
rasterised with RasterizeLayer onto the same 5,000 x 5,000 grid of 10 m cells (cell centres
from 500,000 on), timed like the C++ benchmark (wall time of the rasterisation alone)."""
import statistics
import sys
import time

from osgeo import gdal, ogr

SIDE = 5000
CELL = 10.0
ORIGIN = 500000.0
RUNS = 5


def main() -> None:
    gdal.UseExceptions()
    source = ogr.Open(sys.argv[1])
    layer = source.GetLayer(0)
    raster = gdal.GetDriverByName("MEM").Create("", SIDE, SIDE, 1, gdal.GDT_Byte)
    # Pixel centres on the grid's cell centres, north up.
    raster.SetGeoTransform((ORIGIN - CELL / 2, CELL, 0, ORIGIN + (SIDE - 0.5) * CELL, 0, -CELL))
    band = raster.GetRasterBand(1)
    times = []
    for _ in range(RUNS):
        band.Fill(0)
        start = time.perf_counter()
        gdal.RasterizeLayer(raster, [1], layer, burn_values=[1])
        times.append(time.perf_counter() - start)
    inside = int(band.ReadAsArray().sum(dtype="int64"))
    print(f"gdal RasterizeLayer: median {statistics.median(times) * 1000:.1f} ms "
          f"of {RUNS} runs, inside={inside}")


if __name__ == "__main__":
    main()
