#include "place/cities.h"

#include <algorithm>
#include <array>

namespace place {
namespace {

constexpr City Table[] = {
#include "city_table.inc"
};

// A query's Latin form: ASCII letters in lower case, everything else dropped
// but for the letters with marks the table's English names have
// ("Ürümqi" → "urumqi"), which lose their marks.
std::string latinKey(std::string_view text) {
    std::string key;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 'A' && c <= 'Z') key += static_cast<char>(c - 'A' + 'a');
        else if (c >= 'a' && c <= 'z') key += static_cast<char>(c);
        else if ((c == 0xC3) && i + 1 < text.size()) {
            // Latin-1 letters with marks, U+00C0..U+00FF: their base letter.
            static constexpr std::string_view Base = "aaaaaaaceeeeiiiidnooooo/ouuuuyts";
            const auto d = static_cast<unsigned char>(text[++i]);
            const char b = Base[static_cast<std::size_t>((d & 0x3F) % 32)];
            if (b >= 'a' && b <= 'z') key += b;
        }
    }
    return key;
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

}  // namespace

std::span<const City> allCities() { return Table; }

std::vector<const City*> findCities(std::string_view query, std::size_t limit) {
    query = trimmed(query);
    std::vector<const City*> found;
    if (query.empty() || limit == 0) return found;
    const std::string latin = latinKey(query);
    const bool ascii = std::all_of(query.begin(), query.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    // 0: named exactly, 1: begins with the query.
    std::vector<std::pair<int, const City*>> hits;
    for (const City& c : Table) {
        int rank = -1;
        if (!c.name.empty() && startsWith(c.name, query)) rank = c.name == query ? 0 : 1;
        if (!latin.empty() && (ascii || rank < 0)) {
            for (std::string_view key : {c.pinyin, c.latin, c.initials}) {
                if (startsWith(key, latin)) {
                    const int r = key == latin ? 0 : 1;
                    if (rank < 0 || r < rank) rank = r;
                }
            }
        }
        if (rank >= 0) hits.emplace_back(rank, &c);
    }
    const std::size_t n = std::min(limit, hits.size());
    std::partial_sort(hits.begin(), hits.begin() + static_cast<std::ptrdiff_t>(n), hits.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        return a.second->population > b.second->population;
    });
    for (std::size_t i = 0; i < n; ++i) found.push_back(hits[i].second);
    return found;
}

namespace {

// Whether a city goes by a name: its Chinese or English name, or the name's
// Latin key (`latin`, from latinKey) as its pinyin or English name.
bool goesBy(const City& c, std::string_view name, const std::string& latin) {
    return (!c.name.empty() && c.name == name) || c.english == name ||
           (!latin.empty() && (c.pinyin == latin || c.latin == latin));
}

}  // namespace

const City* cityNamed(std::string_view name) {
    name = trimmed(name);
    const std::string latin = latinKey(name);
    const City* best = nullptr;
    for (const City& c : Table) {
        if (goesBy(c, name, latin) && (!best || c.population > best->population)) best = &c;
    }
    return best;
}

Place placeOf(const City& city) {
    return {std::string(city.shownName()), city.longitude, city.latitude, std::string(city.zone)};
}

const City* cityOf(const Place& place) {
    const std::string_view name = trimmed(place.name);
    if (name.empty()) return nullptr;
    const std::string latin = latinKey(name);
    const City* best = nullptr;
    double bestDistance = 0;
    bool bestInZone = false;
    for (const City& c : Table) {
        if (!goesBy(c, name, latin)) continue;
        const bool inZone = c.zone == place.zone;
        const double dx = c.longitude - place.longitude;
        const double dy = c.latitude - place.latitude;
        const double distance = dx * dx + dy * dy;
        if (!best || (inZone && !bestInZone) || (inZone == bestInZone && distance < bestDistance)) {
            best = &c;
            bestDistance = distance;
            bestInZone = inZone;
        }
    }
    return best;
}

}  // namespace place
