#pragma once

#include <string>
#include <vector>

// A MapInfo table read whole through the mitab interface, so tests compare plain values.

struct ReadField {
    std::string name;
    int type = 0;
    int width = 0;
    int precision = 0;
};

struct ReadVertex {
    double x = 0.0;
    double y = 0.0;
};

struct ReadFeature {
    int id = 0;
    int type = 0;
    std::vector<std::vector<ReadVertex>> parts;
    std::vector<std::string> values;
    int penColor = 0;
    int penWidth = 0;
    int brushBackground = 0;
    int symbolColor = 0;
};

struct ReadTable {
    bool opened = false;
    std::string coordSys;
    std::vector<ReadField> fields;
    std::vector<ReadFeature> features;
};

ReadTable ReadWholeTable(const std::string& path);

// A MIF file (and its MID when `mid` is given) written in the test folder; returns the
// .mif path.
std::string WriteMif(const std::string& name, const std::string& mif, const std::string& mid = "");
