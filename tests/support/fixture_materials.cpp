/*
 * Builds the fixture's wire table and materials from the texts in fixture_data, naming each
 * material as the caller asks.
 */
#include "support/fixture_materials.h"

#include "support/fixture_data.h"

namespace testing_support {

suite::WireTable fixtureWireTable() { return suite::WireTable::fromText(kFixtureWires); }

suite::FerriteMaterial powerLawFerrite(const std::string& name) {
    suite::FerriteMaterial material;
    material.name = name;
    material.loadText(kPowerLawFerrite);
    return material;
}

// The caller picks which powder text to load, e.g. kFixtureKoolMu60.
suite::PowderMaterial fixturePowderMaterial(const std::string& name, const char* text) {
    suite::PowderMaterial material;
    material.name = name;
    material.loadText(text);
    return material;
}

}  // namespace testing_support
