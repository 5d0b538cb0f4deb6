// Writes scenario tables as JSON for the web page's driver:
//   peri_scenario_json OUTPUT TABLE...
// A table that cannot be read, or a line outside every scenario, fails the build; a
// malformed step is written as such and fails its scenario in the browser, as it
// does in every other driver.
#include <fstream>
#include <iostream>
#include <vector>

#include "scenarios/ScenarioJson.h"
#include "scenarios/ScenarioTable.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: " << argv[0] << " OUTPUT TABLE...\n";
        return 2;
    }
    std::vector<peri::test::ScenarioTable> tables;
    bool readable = true;
    for (int i = 2; i < argc; ++i) {
        tables.push_back(peri::test::ReadScenarioTable(argv[i]));
        for (const std::string& problem : tables.back().problems) {
            std::cerr << argv[i] << ": " << problem << '\n';
            readable = false;
        }
    }
    if (!readable) {
        return 1;
    }
    std::ofstream out(argv[1], std::ios::binary);
    out << peri::test::TablesJson(tables);
    out.close();
    if (!out) {
        std::cerr << "cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
