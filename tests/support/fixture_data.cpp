/*
 * UTF-8 texts of the small data files that the fixtures write into suite folders and that the
 * material and wire loaders read back. Each line is a key, a tab or space, "= " and a value, and
 * lines end in CRLF. The wire table pairs each bare diameter dN with its insulated diameter dizN,
 * fifteen pairs in all. Core and ferrite files group their keys under bracketed section names, one
 * blank line between sections. The powder materials give mu_0, then roll-off points HN/mu_HN, then
 * loss coefficients kN.
 */
#include "support/fixture_data.h"

namespace testing_support {

// Wires of 0.1 to 2 mm; the insulated diameter is 0.05 mm more (0.08 mm from 1 mm on).
const char* const kFixtureWires =
    "d1\t= 0.1\r\ndiz1\t= 0.15\r\nd2\t= 0.2\r\ndiz2\t= 0.25\r\nd3\t= 0.3\r\ndiz3\t= 0.35\r\n"
    "d4\t= 0.4\r\ndiz4\t= 0.45\r\nd5\t= 0.5\r\ndiz5\t= 0.55\r\nd6\t= 0.53\r\ndiz6\t= 0.58\r\n"
    "d7\t= 0.6\r\ndiz7\t= 0.65\r\nd8\t= 0.63\r\ndiz8\t= 0.68\r\nd9\t= 0.71\r\ndiz9\t= 0.76\r\n"
    "d10\t= 0.8\r\ndiz10\t= 0.85\r\nd11\t= 0.9\r\ndiz11\t= 0.95\r\nd12\t= 1\r\ndiz12\t= 1.08\r\n"
    "d13\t= 1.25\r\ndiz13\t= 1.33\r\nd14\t= 1.5\r\ndiz14\t= 1.58\r\nd15\t= 2\r\ndiz15\t= 2.08\r\n";

// Roll-off: 1 up to 1000 A/m, 0.9 at 1000, 0.5 at 10000, 0.2 at 40000 A/m.
const char* const kFixtureKoolMu125 =
    "125u Kool Mu\r\nmu_0\t= 125\r\nH0\t= 0\r\nmu_H0\t= 1\r\nH1\t= 1000\r\nmu_H1\t= 0,9\r\n"
    "H2\t= 10000\r\nmu_H2\t= 0.5\r\nH3\t= 40000\r\nmu_H3\t= 0.2\r\nk0\t= 100\r\nk1\t= 2\r\nk2\t= 1.5\r\n";
// Unlike kFixtureKoolMu125 it has no name line before mu_0, and its roll-off has three points: 1
// at 0, 0.5 at 20000 and 0.1 at 80000 A/m.
const char* const kFixtureKoolMu60 =
    "mu_0\t= 60\r\nH0\t= 0\r\nmu_H0\t= 1\r\nH1\t= 20000\r\nmu_H1\t= 0.5\r\nH2\t= 80000\r\nmu_H2\t= 0.1\r\n"
    "k0\t= 80\r\nk1\t= 2\r\nk2\t= 1.4\r\n";
// mu_0 is 75 and permeability falls to 0.6 at 5000 and 0.2 at 20000 A/m; its four loss
// coefficients k0 to k3 span very different magnitudes, unlike the three of the Kool Mu texts.
const char* const kFixtureMicroMetals26 =
    "mu_0\t= 75\r\nH0\t= 0\r\nmu_H0\t= 1\r\nH1\t= 5000\r\nmu_H1\t= 0.6\r\nH2\t= 20000\r\nmu_H2\t= 0.2\r\n"
    "k0\t= 1e9\r\nk1\t= 3e8\r\nk2\t= 2e6\r\nk3\t= 1e-3\r\n";

// Eight rings; in the sorted list "D 26.9/14.7/11.2" is entry 6.
const char* const kFixtureCores =
    "[D 10.2/5.1/4]\r\nOD = 10.2\r\nID = 5.1\r\nH = 4\r\nAe = 9.5\r\nle = 23\r\n\r\n"
    "[D 12.7/7.6/4.8]\r\nOD = 12.7\r\nID = 7.6\r\nH = 4.8\r\nAe = 11.5\r\nle = 31\r\n\r\n"
    "[D 14/8.9/5.5]\r\nOD = 14\r\nID = 8.9\r\nH = 5.5\r\nAe = 13.4\r\nle = 34.3\r\n\r\n"
    "[D 16.5/10.2/6.4]\r\nOD = 16.5\r\nID = 10.2\r\nH = 6.4\r\nAe = 19.2\r\nle = 39.9\r\n\r\n"
    "[D 20.3/12.7/6.4]\r\nOD = 20.3\r\nID = 12.7\r\nH = 6.4\r\nAe = 22.1\r\nle = 50.3\r\n\r\n"
    "[D 23.6/14.4/8.9]\r\nOD = 23.6\r\nID = 14.4\r\nH = 8.9\r\nAe = 37.5\r\nle = 58.8\r\n\r\n"
    "[D 26.9/14.7/11.2]\r\nOD = 26,9\r\nID = 14.7\r\nH = 11.2\r\nAe = 65.4\r\nle = 63.5\r\n\r\n"
    "[D 46.7/24.1/18]\r\nOD = 46.7\r\nID = 24.1\r\nH = 18\r\nAe = 199\r\nle = 107\r\n\r\n";

// Pv = 40·F^1.5·B^2.6 mW/cm³ (F in kHz, B in T) at 25…400 kHz and 50…300 mT.
const char* const kPowerLawFerrite =
    "mu\t= 2200\r\nBmax\t= 0.32\r\nBmmax\t= 0.36\r\n\r\n"
    "[Flux density]\r\nB1\t= 50\r\nB2\t= 100\r\nB3\t= 200\r\nB4\t= 300\r\n\r\n"
    "[Frequencies]\r\nF1\t= 25\r\nF2\t= 50\r\nF3\t= 100\r\nF4\t= 200\r\nF5\t= 400\r\n\r\n"
    "[F_25]\r\nB_50\t= 2.0715337608374913\r\nB_100\t= 12.5594321575479\r\nB_200\t= 76.14615754863513\r\n"
    "B_300\t= 218.51701867359168\r\n\r\n"
    "[F_50]\r\nB_50\t= 5.859182278980248\r\nB_100\t= 35.52343858581805\r\nB_200\t= 215.3738574557565\r\n"
    "B_300\t= 618.0594628350565\r\n\r\n"
    "[F_100]\r\nB_50\t= 16.57227008669993\r\nB_100\t= 100.4754572603832\r\nB_200\t= 609.169260389081\r\n"
    "B_300\t= 1748.1361493887334\r\n\r\n"
    "[F_200]\r\nB_50\t= 46.87345823184199\r\nB_100\t= 284.1875086865444\r\nB_200\t= 1722.990859646052\r\n"
    "B_300\t= 4944.475702680452\r\n\r\n"
    "[F_400]\r\nB_50\t= 132.57816069359944\r\nB_100\t= 803.8036580830656\r\nB_200\t= 4873.354083112648\r\n"
    "B_300\t= 13985.089195109867\r\n";

// E 25/13/7 and its neighbours; k1/k2 only for E 20/10/6. EFD and pot cores are "other" shapes.
const char* const kFixtureFerriteCores =
    "[E 20/10/6]\r\nAe = 32\r\nAn = 50\r\nle = 46\r\nmu = 1800\r\nk1 = 160\r\nk2 = -0.7\r\n\r\n"
    "[E 25/13/7]\r\nAe = 52\r\nAn = 87\r\nle = 57.5\r\nmu = 1800\r\n\r\n"
    "[EI 30/10]\r\nAe = 60\r\nAn = 50\r\nle = 60\r\nmu = 1900\r\n\r\n"
    "[ETD 29/16/10]\r\nAe = 76\r\nAn = 95\r\nle = 72\r\nmu = 1900\r\n\r\n"
    "[EFD 20/10/7]\r\nAe = 31\r\nAn = 28\r\nle = 47\r\nmu = 1500\r\n\r\n"
    "[P 18/11]\r\nAe = 43\r\nAn = 20\r\nle = 26\r\nmu = 2000\r\n\r\n"
    "[R 16/10/7]\r\nAe = 20\r\nAn = 78\r\nle = 39\r\nmu = 2000\r\n\r\n";

}  // namespace testing_support
