#pragma once

// Where a control docks inside its parent's client area. The parent places its aligned
// children top, bottom, left, right, then client, each group by position, then list order.
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
