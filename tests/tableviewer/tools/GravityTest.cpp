// Degrees, minutes and seconds both ways, and the gravity survey file fixer.

#include <gtest/gtest.h>

#include "TestEnvironment.h"
#include "tableviewer/tools/Gravity.h"

// Each text is read as signed decimal degrees: "-33 25 10.5" is 33 + 25/60 + 10.5/3600 =
// 33.4195833, negated. S or W, in either case and before or after the numbers, negates, while N
// and E do not. An empty text gives 0, and "1.2.3" is expected as 1.2 degrees and 0.3 minutes.
TEST(Gravity, DMSToDecimal) {
    const struct {
        const char* text;
        double degrees;
    } cases[] = {
        {"-33 25 10.5", -33.41958333333333},
        {"33:25:10.5S", -33.41958333333333},
        {"138 35 20.1E", 138.58891666666668},
        {"33 25 10.5 S ", -33.41958333333333},
        {"33.5", 33.5},
        {"12d30m", 12.5},
        {"33 25 10.5s", -33.41958333333333},  // a hemisphere in lower case
        {"151 12 30w", -151.20833333333334},
        {"138 35 20.1e", 138.58891666666668},
        {"", 0.0},
        {"151 12 30W", -151.20833333333334},
        {"1.2.3", 1.2 + 0.3 / 60.0},
        // The hemisphere written before the degrees.
        {"S33 25 10.5", -33.41958333333333},
        {"W117 30 00", -117.5},
        {"s33 25 10.5", -33.41958333333333},
        {"N33 25 10.5", 33.41958333333333},
        {"E117 30 00", 117.5},
        // Degree, minute and second signs, the degree sign in UTF-8.
        {"33\xC2\xB0"
         "25'10.5\"S",
         -33.41958333333333},
    };
    // The tolerance of 1e-12 allows for rounding in the sums, and streaming the text names the
    // failing case.
    for (const auto& c : cases)
        EXPECT_NEAR(DMSToDecimal(c.text), c.degrees, 1e-12) << c.text;
}

// Degrees are written as D:MM:SS with `decimals` digits after the seconds' point, minutes and
// whole seconds padded to two digits.
TEST(Gravity, DecimalToDMS) {
    const struct {
        double degrees;
        int decimals;
        const char* text;
    } cases[] = {
        {-33.41958333, 5, "-33:25:10.50000"},
        {5.5, 2, "5:30:00.00"},
        {0.0001, 0, "0:00:00"},
        // 60 minutes carry into the degrees.
        {10.9999999999, 5, "11:00:00.00000"},
        {138.58891666666668, 5, "138:35:20.10000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecimalToDMS(c.degrees, c.decimals), c.text) << c.degrees;
}

// The blanks and the degree and minute signs between the fields become colons, while the seconds
// sign and a hemisphere letter stay where they stood.
TEST(Gravity, ColonFields) {
    const struct {
        const char* field;
        const char* text;
    } cases[] = {
        {"-33 25 10.50", "-33:25:10.50"},
        {"138 35 20.1", "138:35:20.1"},
        // Two-digit degrees: the separators are not where the positions expect them.
        {"33 25 10.50", "33:25:10.50"},
        {"33 25 10.50S", "33:25:10.50S"},
        {"33.5", "33.5"},
        {"S33 25 10.5", "S33:25:10.5"},
        // A UTF-8 degree sign is taken out whole, never cut in half.
        {"33\xC2\xB0"
         "25'10.5\"S",
         "33:25:10.5\"S"},
        {"138\xC2\xB0"
         "35'20.1\"E",
         "138:35:20.1\"E"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ColonDMSText(c.field), c.text) << c.field;
}

// The file has no header, so one of 24 names is added, followed by four more for the added
// columns. Each column keeps its place, and the blank-separated DMS cells become colon-separated.
// The cell with leading blanks is quoted. Decimal latitude and longitude are added with 7
// decimals, and DMS texts with 5 decimals of seconds. The short second line is copied unchanged.
TEST(Gravity, FileGetsTheHeaderAndDecimalColumns) {
    const std::string station =
        "1,10,100,2012-05-03,124,10:22,-33 25 10.50,138 35 20.10,120.5,250000,6300000,119.2,"
        "S123,2500.1,0.01,0,  0.02,2500.2,0.5,979000.1,-12.3,20.1,2.67,5.4";
    const std::string path = WriteTestFile("grav.csv", station + "\r\n1,10,101,short\r\n");
    // The output path is the input path with a suffix, so it lands beside the input.
    const std::string output = path + "_DecimalLatLong.csv";
    ASSERT_TRUE(FixGravityFile(path, output));
    EXPECT_EQ(ReadTestFile(output),
              "Pt,Line,Stn,Date,Day,Time,Lat,Long,WGS84_Ht,East,North,AHD_Ht,Meter_Ser_No,"
              "Meter_Rdg,Meter_Error,ETC,\"  Drift\",Corr_Meter,dg,Obs_g,Anom,Freeair,Bouguer_dens,"
              "Bouguer_Anom,DecLat,DecLong,StrLatDMS,StrLongDMS\r\n"
              "1,10,100,2012-05-03,124,10:22,-33:25:10.50,138:35:20.10,120.5,250000,6300000,"
              "119.2,S123,2500.1,0.01,0,\"  0.02\",2500.2,0.5,979000.1,-12.3,20.1,2.67,5.4,"
              "-33.4195833,138.5889167,-33:25:10.50000,138:35:20.10000\r\n"
              "1,10,101,short\r\n");
}
