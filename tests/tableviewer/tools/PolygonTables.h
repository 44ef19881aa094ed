/*
 * Writes a MapInfo table of polygons with the program's MITAB writer: each test feature becomes
 * one polygon, its vertices added in order, with its name as the value of the one 20-wide field
 * "Name". Returns whether WriteTab reported ok.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "mapinfo/MITAB.h"

// MapInfo tables written for a test with the program's own writer.
struct TestFeature {
    std::vector<std::pair<float, float>> vertices;
    std::string name;
};

inline bool WritePolygonTable(const std::string& path, const std::vector<TestFeature>& features) {
    MITAB writer;
    FieldType field;
    field.name = "Name";
    field.type = 1;
    field.width = 20;
    writer.Fields = {field};
    for (const TestFeature& f : features) {
        auto polygon = std::make_unique<POLYGON>();
        for (const auto& [x, y] : f.vertices)
            polygon->AddPoint(x, y);
        polygon->Values.Add(f.name);
        writer.features.push_back(std::move(polygon));
    }
    return writer.WriteTab(path).ok();
}
