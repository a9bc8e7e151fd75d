/*
 * Checks the reading of an enhanced CDN's data file: single fields by CsvText, name and serial by
 * ReadCdnIdentity, and the frequency rows by ReadCdnCharacteristic. Fields and resulting rows both
 * count from 1. A failed read returns an error and leaves the characteristic without rows, even
 * where earlier rows were good.
 */
#include <gtest/gtest.h>

#include <string>

#include "calibration/CdnDataFile.h"
#include "storage/CsvField.h"
#include "support/TempFolder.h"

namespace tv82 {
namespace {

const std::string Headers =
    "Enhanced CDN\r\nName,E1234\r\nSerial,0567\r\nType,M3\r\nCalibrated,today\r\nFeedback volts\r\n"
    "MHz,3,5.4,10,18\r\n";

// The row number doubles as the frequency, so the frequencies rise from row to row, as a file to
// be installed must have them.
std::string Rows(int count)
{
    std::string rows;
    for (int i = 1; i <= count; ++i) rows += std::to_string(i) + ",1,2,3,4\r\n";
    return rows;
}

TEST(CdnDataFile, CsvTextGivesAFieldAsItStands)
{
    EXPECT_EQ(CsvText("  Name,ABC", 2), "ABC");  // longer than five: leading blanks go
    EXPECT_EQ(CsvText("A,B", 3), "");
    EXPECT_EQ(CsvText("Name, E1234 ", 2), " E1234 ");
    EXPECT_EQ(CsvText("Name,E1234", 1), "Name");
    EXPECT_THROW(CsvText(std::string(300, 'x'), 1), CsvLineTooLong);
}

TEST(CdnDataFile, TheIdentityComesFromLinesTwoAndThree)
{
    test::TempFolder temp;
    const CdnIdentity identity = ReadCdnIdentity(temp.write("cdn.txt", Headers));
    EXPECT_EQ(identity.name, "E1234");
    EXPECT_EQ(identity.serial, "0567");
}

TEST(CdnDataFile, CharacteristicRowsAreReadUpToTheTablesSize)
{
    test::TempFolder temp;
    TransducerCharacteristic characteristic;
    struct Case {
        const char* name;
        std::string text;
        int rows;
        bool dropped;
    } cases[] = {
        {"two rows", Headers + "10,1.5,2.5,4.5,8.5\n 20,2,4,8,16\r\n", 2, false},
        {"100 rows", Headers + Rows(100), 100, false},
        {"101 rows: the first 100", Headers + Rows(101), 100, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A wrong count beforehand shows that each read sets it afresh.
        characteristic.rowCount = 7;
        const CdnCharacteristicRead read =
            ReadCdnCharacteristic(temp.write("cdn.txt", c.text), characteristic);
        EXPECT_FALSE(read.error);
        EXPECT_EQ(read.rowsDropped, c.dropped);
        EXPECT_EQ(characteristic.rowCount, c.rows);
    }
    // Read again after the 100-row case: row 3 has to be back at 0 MHz, which shows that a shorter
    // file leaves nothing of a longer one behind.
    ReadCdnCharacteristic(temp.write("cdn.txt", cases[0].text), characteristic);
    EXPECT_FLOAT_EQ(characteristic.rows[1].frequencyMHz, 10.0f);
    EXPECT_EQ(characteristic.rows[1].outputVolts, (std::array<float, 4>{1.5f, 2.5f, 4.5f, 8.5f}));
    EXPECT_FLOAT_EQ(characteristic.rows[2].outputVolts[3], 16.0f);
    EXPECT_EQ(characteristic.rows[3].frequencyMHz, 0.0f);
}

TEST(CdnDataFile, AFileThatCannotBeReadOrIsRefusedLeavesNoRows)
{
    test::TempFolder temp;
    TransducerCharacteristic characteristic;
    characteristic.rowCount = 3;
    CdnCharacteristicRead read = ReadCdnCharacteristic(temp.path() / "none.txt", characteristic);
    ASSERT_TRUE(read.error);
    EXPECT_EQ(characteristic.rowCount, 0);

    read = ReadCdnCharacteristic(
        temp.write("long.txt", Headers + "10,1,2,3,4\r\n" + std::string(300, '1') + "\r\n"), characteristic);
    ASSERT_TRUE(read.error);
    EXPECT_NE(read.error->text().find("line 9"), std::string::npos) << read.error->text();
    EXPECT_EQ(characteristic.rowCount, 0);
}

}  // namespace
}  // namespace tv82
