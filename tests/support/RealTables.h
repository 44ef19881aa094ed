#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ScriptedUi.h"
#include "TestEnvironment.h"
#include "foundation/Conversions.h"
#include "mapinfo/TabGrid.h"

// The real tables of tests/data/real that the table viewer opens, each as it opens them.

// Every real table a user can open in the viewer, one or more of each kind the folder holds.
inline const std::vector<std::string>& RealTableFiles() {
    static const std::vector<std::string> files = {
        "csv/sample_point_gravity.csv",
        "csv/grid.csv",
        "csv/header_with_line_break.csv",
        "csv/csv_with_utf8_bom.csv",
        "csv/MET_TEM_coordinates.txt",
        "las/sample_2.0.las",
        "las/sample_2.0_wrapped.las",
        "las/sample_2.0_minimal.las",
        "las/6038187_v1.2_short.las",
        "las/skip_data_section_comments.las",
        "las/1001178549.las",
        "gdf/Example_Gravity_Springfield_1989.dat",
        "gdf/Example_Mag_Gondwana_200Ma.dat",
        "gdf/Example_GroundMag_Bedrock_6000BC.dat",
        "gdf/AusAEM_02_NT&WA_AEM_Tranche1_GA_vsum_inversion.dat",
        "tem/met1_txt.tem",
        "mitab/small.mif",
        "mitab/utf8.mif",
        "mitab/all_geoms.mif",
        "mitab/polygon_without_index.tab",
    };
    return files;
}

// The table as the viewer's load makes it with its options as they start: one row per
// feature of a MapInfo table, the comma rule for text, the whole file.
inline std::unique_ptr<TabGrid> LoadAsTheViewer(const std::string& path) {
    auto table = std::make_unique<TabGrid>(path, false, false, false, false, false, true);
    table->Load(path, false);
    return table;
}

// Scripts what the viewer's load of the real file says: the instrument's own TEM layout
// names no channel file, and the load tells the user so.
inline void ExpectLoadNotices(const std::string& file) {
    if (file.ends_with(".tem"))
        TestUi().Expect(UiKind::Message, "No Channel file specified in TEM file!");
}

// The real table `file` (relative to tests/data/real) as the viewer loads it, with what its
// load says scripted.
inline std::unique_ptr<TabGrid> LoadRealTable(const std::string& file) {
    ExpectLoadNotices(file);
    std::unique_ptr<TabGrid> table = LoadAsTheViewer(RealDataPath(file));
    TestUi().VerifyAndReset();
    return table;
}

// Whether the text is a number in the tables' grammar.
inline bool IsNumberText(std::string_view text) {
    return IsFloatText(text) || IsIntegerText(text);
}
