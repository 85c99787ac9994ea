// The city table and the search users type into.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "place/cities.h"
#include "place/zone.h"

namespace {

TEST(Cities, FoundByChinesePinyinAndEnglishNames) {
    struct Case {
        const char* query;
        const char* first;  // the city shown first
        const char* zone;
    };
    const Case cases[] = {
        {"乌鲁木齐", "乌鲁木齐", "Asia/Shanghai"}, {"乌鲁", "乌鲁木齐", "Asia/Shanghai"},
        {"wulumuqi", "乌鲁木齐", "Asia/Shanghai"}, {"Urumqi", "乌鲁木齐", "Asia/Shanghai"},
        {"wlmq", "乌鲁木齐", "Asia/Shanghai"},     {"香港", "香港", "Asia/Hong_Kong"},
        {"Hong Kong", "香港", "Asia/Hong_Kong"},   {"澳门", "澳门", "Asia/Macau"},
        {"台北", "台北", "Asia/Taipei"},           {"悉尼", "悉尼", "Australia/Sydney"},
        {"sydney", "悉尼", "Australia/Sydney"},    {"纽约", "纽约", "America/New_York"},
        {"new york", "纽约", "America/New_York"},  {"伦敦", "伦敦", "Europe/London"},
        {"北京", "北京", "Asia/Shanghai"},         {"西安", "西安", "Asia/Shanghai"},
        {"  Xi'an ", "西安", "Asia/Shanghai"},     {"彰化", "彰化县", "Asia/Taipei"},
        {"新北", "新北", "Asia/Taipei"},           {"吴忠", "吴忠", "Asia/Shanghai"},
    };
    for (const Case& c : cases) {
        const auto found = place::findCities(c.query, 10);
        ASSERT_FALSE(found.empty()) << c.query;
        EXPECT_EQ(found.front()->shownName(), c.first) << c.query;
        EXPECT_EQ(found.front()->zone, c.zone) << c.query;
        ASSERT_NE(place::cityNamed(c.first), nullptr) << c.first;
    }
    EXPECT_TRUE(place::findCities("没有这个城市").empty());
    EXPECT_TRUE(place::findCities("").empty());
    EXPECT_TRUE(place::findCities("   ").empty());
    EXPECT_EQ(place::findCities("s", 7).size(), 7u);
    EXPECT_EQ(place::cityNamed("不存在"), nullptr);
    // A prefecture lies at its seat, not at a county city of the same
    // prefecture (襄阳's districts, not 老河口 at 111.67°E).
    ASSERT_NE(place::cityNamed("襄阳"), nullptr);
    EXPECT_NEAR(place::cityNamed("襄阳")->longitude, 112.14, 0.05);
}

TEST(Cities, EveryRowIsUsable) {
    const auto cities = place::allCities();
    EXPECT_GT(cities.size(), 1500u);
    std::set<std::string> zones;
    for (const place::City& c : cities) {
        EXPECT_FALSE(c.shownName().empty());
        EXPECT_TRUE(c.latitude >= -90 && c.latitude <= 90) << c.english;
        EXPECT_TRUE(c.longitude >= -180 && c.longitude <= 180) << c.english;
        zones.insert(std::string(c.zone));
    }
    for (const std::string& zone : zones) EXPECT_TRUE(place::zoneExists(zone)) << zone;
}

// A place kept by name and coordinates (a saved case, the date page's row)
// finds its own city again, also where several cities share the name.
TEST(Cities, APlaceFindsTheCityItWasMadeFrom) {
    std::size_t shared = 0;
    for (const place::City& c : place::allCities()) {
        const place::Place p = place::placeOf(c);
        EXPECT_EQ(place::cityOf(p), &c) << c.english;
        if (place::cityNamed(p.name) != &c) ++shared;
    }
    EXPECT_GT(shared, 0u);  // the table has names that more than one city goes by
    EXPECT_EQ(place::cityOf({"", 87.6, 43.8, "Asia/Shanghai"}), nullptr);
    EXPECT_EQ(place::cityOf({"亚特兰蒂斯", 87.6, 43.8, ""}), nullptr);
}

}  // namespace
