#pragma once
// The small data files of the test fixtures, as UTF-8 texts (the suite folders of the
// tests hold them as UTF-16LE).

namespace testing_support {

extern const char* const kFixtureWires;          // wires of 0.1 to 2 mm
extern const char* const kFixtureKoolMu125;      // a powder material with a four-point roll-off
extern const char* const kFixtureKoolMu60;
extern const char* const kFixtureMicroMetals26;
extern const char* const kFixtureCores;          // eight powder rings
extern const char* const kPowerLawFerrite;       // a ferrite whose loss table is an exact power law
extern const char* const kFixtureFerriteCores;   // ferrite cores of every shape

}  // namespace testing_support
