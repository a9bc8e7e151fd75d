// The demo's enhanced CDN data file describes the simulated instrument's CDN, so that the
// enhanced demo levels where it should.
#include <gtest/gtest.h>

#include "calibration/CdnDataFile.h"
#include "calibration/CdnLibrary.h"
#include "calibration/TransducerSetpoint.h"
#include "usbi2cio/InstrumentPhysics.h"
#include "usbi2cio/SimProfile.h"

namespace tv82 {
namespace {

constexpr const char* DemoCdn = TV82_SOURCE_DIR "/scripts/demo/E8201-0042.txt";

TEST(DemoCdn, TheDataFileIsTheSimulatedCdnsCharacteristic)
{
    const CdnIdentity identity = ReadCdnIdentity(DemoCdn);
    EXPECT_EQ(InstalledCdnFileName(identity.name, identity.serial), "E8201-0042.txt");

    TransducerCharacteristic characteristic;
    ASSERT_FALSE(ReadCdnCharacteristic(DemoCdn, characteristic).error);
    // A table with no rows would skip the loop below and pass without comparing anything, so the
    // test stops here instead.
    ASSERT_GE(characteristic.rowCount, 2);
    const usbi2cio::InstrumentSettings simulated = usbi2cio::DefaultProfile().instrument;
    // Rows are numbered from 1 to rowCount inclusive; starting at 0 would compare an entry that
    // the file never filled.
    for (int r = 1; r <= characteristic.rowCount; ++r) {
        const cdnstyle& row = characteristic.rows[static_cast<size_t>(r)];
        for (size_t j = 0; j < TransducerLevelCount; ++j) {
            // The outputs have no entry for the grid's first level, so output j belongs to grid
            // level j + 1: outputVolts[0] is compared at TransducerLevelGridVolts[1].
            const double volts = TransducerLevelGridVolts[j + 1];
            EXPECT_NEAR(row.outputVolts[j], usbi2cio::FeedbackVolts(simulated, volts, row.frequencyMHz), 1e-4)
                << row.frequencyMHz << " MHz, " << volts << " V";
        }
    }
}

}  // namespace
}  // namespace tv82
