#!/usr/bin/env bash
# Builds one fuzz entry point of tests/fuzz as a libFuzzer program (clang, address and
# undefined-behaviour sanitizers) in build-fuzz/ and runs it.
#
#   scripts/fuzz.sh TARGET [SECONDS]     (default 600 seconds; TARGET as in
#                                         tests/fuzz/CMakeLists.txt, e.g. grd, ers, mif)
#
# Seeds: the bundled samples and colour files, small files generated here, and the
# target's regression corpus (tests/fuzz/corpus/TARGET). The corpus the run grows stays in
# build-fuzz/corpus/TARGET; an input that crashes, hangs, leaks or breaks a checked promise
# is written to build-fuzz/findings/TARGET/. Once the fault is mended, copy it into
# tests/fuzz/corpus/TARGET/ under a name that says what it shows; ctest then runs it.
# Multi-file inputs are the files in the entry point's order, joined by a line
# "--tarvex-part--" (see tests/fuzz/FuzzSupport.h).
#
# Needs clang with libFuzzer, which Debian's clang package gives:
#   sudo apt-get install -y clang
# (kept out of scripts/install-deps.sh: CI runs the corpora without libFuzzer).
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -lt 1 ]; then
  sed -n '2,18p' "$0" | sed 's/^# \{0,1\}//'
  exit 2
fi
target=$1
seconds=${2:-600}
build=$PWD/build-fuzz
seeds=$build/seeds/$target
corpus=$build/corpus/$target
findings=$build/findings/$target

# Several runs may start at once: one builds at a time in the shared folder.
mkdir -p "$build"
(
  flock 9
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DTARVEX_FUZZ=ON -DTARVEX_BUILD_BENCH=OFF >/dev/null
  nice cmake --build "$build" --target "fuzz_$target" -j "${JOBS:-4}"
) 9>"$build/.build-lock"

rm -rf "$seeds"
mkdir -p "$seeds" "$corpus" "$findings"

# Joins files into one multi-file input.
pack() {
  local out=$1 first=1
  shift
  : >"$out"
  for f in "$@"; do
    [ $first = 1 ] || printf '\n--tarvex-part--\n' >>"$out"
    cat "$f" >>"$out"
    first=0
  done
}

gen=$build/seeds/generated
mkdir -p "$gen"
python3 - "$gen" <<'PY'
import os, struct, sys, zlib
out = sys.argv[1]
def w(name, data):
    with open(os.path.join(out, name), "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode())

def grd(cols, rows, cells, storage=1, cell=10.0, lo=0.0, hi=0.0):
    h = struct.pack("<5i4d", 4, 2, cols, rows, storage, cell, cell, 1000.0, 2000.0)
    h = h.ljust(160, b"\0") + struct.pack("<2f", lo, hi)
    return h.ljust(512, b"\0") + struct.pack("<%df" % len(cells), *cells)
w("small.grd", grd(4, 3, [1, 2, 3, 4, 5, -1e32, 7, 8, 9, 10, 11, 12]))
w("north_first.grd", grd(2, 2, [0.5, 1.5, 2.5, 3.5], storage=-2, lo=0.5, hi=3.5))
w("small.hst", struct.pack("<h2f", 0, 1.0, 12.0) +
  struct.pack("<4096i", *[i * 4096 // 4095 for i in range(4096)]))
w("small.ers", "DatasetHeader Begin\n\tVersion = \"6.0\"\n\tDataSetType = ERStorage\n"
  "\tDataType = Raster\n\tByteOrder = LSBFirst\n\tCoordinateSpace Begin\n"
  "\t\tDatum = \"WGS84\"\n\t\tProjection = \"GEODETIC\"\n\t\tCoordinateType = EN\n"
  "\tCoordinateSpace End\n\tRasterInfo Begin\n\t\tCellType = IEEE4ByteReal\n"
  "\t\tNullCellValue = -99999\n\t\tCellInfo Begin\n\t\t\tXdimension = 10\n"
  "\t\t\tYdimension = 10\n\t\tCellInfo End\n\t\tNrOfLines = 2\n\t\tNrOfCellsPerLine = 3\n"
  "\t\tRegistrationCoord Begin\n\t\t\tEastings = 1000\n\t\t\tNorthings = 2000\n"
  "\t\tRegistrationCoord End\n\t\tNrOfBands = 1\n\tRasterInfo End\nDatasetHeader End\n")
w("small.ers.data", struct.pack("<6f", 1, 2, -99999, 4, 5, 6))

def con(extent, lines):
    b = struct.pack("<4i", 22, 0, 0, 0) + b"\0" * 18 + struct.pack("<4f", *extent)
    for pts in lines:
        b += b"\7" * 12 + struct.pack("<i", len(pts)) + b"\7" * 22
        for p in pts:
            b += struct.pack("<3f", *p)
    return b + b"\7" * 12 + struct.pack("<i", 0) + b"\7" * 22
w("levels.con", con((0, 1000, 0, 500), [[(0, 0, 10), (1000, 500, 10)],
                                        [(10, 10, 20), (20, 20, 20), (30, 10, 20)]]))

w("table.csv", "East,North,Name,Value\r\n1000,2000,\"a, b\",1.5\r\n1010,2000,c,-2\r\n"
  "1020,2010,,\r\n")
w("table.txt", "X\tY\tZ\n1\t2\t3\n4\t5\t6\n")
w("well.las", "~VERSION INFORMATION\r\n VERS.   2.0 : CWLS LOG ASCII STANDARD\r\n"
  " WRAP.   NO : ONE LINE PER DEPTH STEP\r\n~WELL INFORMATION\r\n"
  " NULL.   -999.25 : NULL VALUE\r\n~CURVE INFORMATION\r\n DEPT.M   : 1 DEPTH\r\n"
  " GR  .GAPI : 2 GAMMA\r\n~PARAMETER INFORMATION\r\n BHT .DEGC 35.5 : TEMP\r\n"
  "~A  DEPTH GR\r\n100.0  50.0\r\n100.5  -999.25\r\n")
w("d.dfn", "DEFN   ST=RECD,RT=COMM;RT:A4;COMMENTS:A76\r\n"
  "DEFN 1 ST=RECD,RT=;LINE:I10:NAME=Line number\r\n"
  "DEFN 2 ST=RECD,RT=;EAST:F12.2:UNITS=m\r\nDEFN 3 ST=RECD,RT=;TMI:2F10.3\r\n"
  "DEFN 4 ST=RECD,RT=;END DEFN\r\n")
w("d.dat", "       100   500000.00     1.000     2.000\r\n"
  "       100   500010.00     1.500  -999.000\r\n")
w("d.nam", "LINE\r\nEAST\r\nTMI1\r\nTMI2\r\n")
w("t.tem", "/ exported profile\r\nChannelFile: t.chn\r\n"
  "LINE,STATION,EASTING,NORTHING,DEM,CURRENT,C,CH01,CH02,CH03\r\n"
  "100,1,500000,7000000,300,5.2,Z,1.1,0.5,0.2\r\n100,2,500010,7000000,301,5.1,X,1.2,0.6,0.3\r\n")
w("t.chn", "Gate times (ms)\r\n0.1 0.05\r\n0.2 0.05\r\n0.4 0.1\r\n")
w("m.mif", "Version 300\nCharset \"Neutral\"\nDelimiter \",\"\n"
  "CoordSys NonEarth Units \"m\" Bounds (-100, -100) (100, 100)\n"
  "Columns 2\n  Name Char(10)\n  Value Decimal(8,2)\nData\n"
  "Line 0 0 10 10\n  Pen (1,2,255)\nPoint 5 2\n  Symbol (35,16711680,12)\n"
  "Pline Multiple 2\n  2\n1 1\n2 2\n  2\n3 3\n4 1\n"
  "Region 1\n  4\n0 0\n10 0\n10 10\n0 0\n  Brush (2,65280,16777215)\n"
  "Text \"label\"\n  1 1 5 3\n")
w("m.mid", "\"road\",1.5\n\"well\",2\n\"river\",-3\n\"lake\",0\n\"note\",7\n")
w("r.tab", "!table\r\n!version 300\r\n!charset WindowsLatin1\r\n \r\nDefinition Table\r\n"
  "  File \"r.png\"\r\n  Type \"RASTER\"\r\n  (150.5,-30.2) (0,0) Label \"Pt 1\",\r\n"
  "  (151.5,-31.2) (7,3) Label \"Pt 2\"\r\n  CoordSys Earth Projection 1, 104\r\n"
  "  Units \"degree\"\r\n")
def png(width, height):
    raw = b"".join(b"\0" + bytes([40, 200, 90]) * width for _ in range(height))
    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xffffffff))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">2I5B", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))
w("r.png", png(8, 4))
w("registry.ini", "; Tarvex settings.\r\n[Software\\Zandrel\\Tarvex]\r\nLutFile=sz:Earth.lut\r\n"
  "History.0=multi_sz:first%00second%00\r\n[Software\\Zandrel\\ZandrelUtils]\r\n"
  "ChannelFile=sz:/data/t.chn\r\nOdd%3DName=sz:100%25\r\n")
w("short.lut", "0 0 0\r\n128 64 32\r\n255 255 255\r\n")
PY

case $target in
  grd)
    cp samples/*.grd "$gen/small.grd" "$gen/north_first.grd" "$seeds/" ;;
  ers)
    for e in samples/*.ers; do pack "$seeds/$(basename "$e")" "$e" "${e%.ers}"; done
    pack "$seeds/small.ers" "$gen/small.ers" "$gen/small.ers.data" ;;
  hst)
    pack "$seeds/small" "$gen/small.grd" "$gen/small.hst"
    pack "$seeds/gravity" samples/Gravity_Bouguer.grd "$gen/small.hst" ;;
  con) cp "$gen/levels.con" "$seeds/" ;;
  delimited) cp "$gen/table.csv" "$gen/table.txt" "$seeds/" ;;
  las) cp "$gen/well.las" "$seeds/" ;;
  gdf_dfn) pack "$seeds/survey" "$gen/d.dfn" "$gen/d.dat" ;;
  gdf_nam) pack "$seeds/survey" "$gen/d.nam" "$gen/d.dat" ;;
  tem) pack "$seeds/survey" "$gen/t.tem" "$gen/t.chn" ;;
  colours) cp lut/*.lut "$gen/short.lut" "$seeds/" ;;
  mif) pack "$seeds/styled" "$gen/m.mif" "$gen/m.mid" ;;
  tab)
    # The binary set made from the generated interchange table by GDAL's converter.
    rm -rf "$gen/tab" && mkdir -p "$gen/tab"
    ogr2ogr -q -f "MapInfo File" "$gen/tab/t.tab" "$gen/m.mif"
    pack "$seeds/styled" "$gen/tab/t.tab" "$gen/tab/t.dat" "$gen/tab/t.map" "$gen/tab/t.id" ;;
  raster_tab) pack "$seeds/picture" "$gen/r.tab" "$gen/r.png" ;;
  settings) cp "$gen/registry.ini" "$seeds/" ;;
  # Seeded from their regression corpus alone.
  gamma | log_formulas | projections | stations | tenements | viewer_files | viewer_text | workspace) ;;
  *) echo "fuzz.sh: unknown target $target" >&2; exit 2 ;;
esac

regression=$PWD/tests/fuzz/corpus/$target
extra=()
[ -d "$regression" ] && extra+=("$regression")

# Leaks of system libraries are not findings.
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
echo "fuzz.sh: running fuzz_$target for $seconds s; findings go to $findings/"
exec nice "$build/tests/fuzz/fuzz_$target" "$corpus" "$seeds" "${extra[@]}" \
  -max_total_time="$seconds" -timeout="${FUZZ_TIMEOUT:-10}" -rss_limit_mb=2048 \
  -artifact_prefix="$findings/" -print_final_stats=1 ${FUZZ_FLAGS:-}
