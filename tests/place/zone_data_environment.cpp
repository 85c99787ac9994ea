// On Windows the tests read the build's copy of the time-zone database,
// data\tzdata beside the test program, found as qmchart and qmpan find theirs.
#include <gtest/gtest.h>

#include "place/zone.h"

namespace {

#ifdef _WIN32
class ZoneDataBesideProgram : public ::testing::Environment {
public:
    void SetUp() override { ASSERT_TRUE(place::useZoneDataBesideProgram()); }
};

::testing::Environment* const zoneData = ::testing::AddGlobalTestEnvironment(new ZoneDataBesideProgram);
#endif

}  // namespace
