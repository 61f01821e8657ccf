#pragma once
// The fixture's wire table and materials read as the calculations take them.

#include <string>

#include "core/wire_table.h"
#include "magnetics/ferrite_material.h"
#include "magnetics/powder_material.h"

namespace testing_support {

// The wire table of kFixtureWires.
suite::WireTable fixtureWireTable();
// The ferrite of kPowerLawFerrite under `name`.
suite::FerriteMaterial powerLawFerrite(const std::string& name = "Power law");
// The powder material of the fixture text `text` under `name`.
suite::PowderMaterial fixturePowderMaterial(const std::string& name, const char* text);

}  // namespace testing_support
