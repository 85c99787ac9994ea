#pragma once
// The place and clock flags of qmchart, its find and its case add:
// --city, --longitude, --zone, --time-basis, --zi, --no-dst.

#include <CLI/CLI.hpp>

#include <optional>
#include <string>

#include "calendar/moment.h"
#include "place/rules.h"

struct PlaceOptions {
    std::string city;
    std::string longitude;
    std::string zone;
    std::string basis = "beijing";
    std::string zi = "23";
    bool noDaylightSaving = false;
};

void addPlaceOptions(CLI::App& app, PlaceOptions& options);

// The rules the flags give, or a message saying what is wrong with them.
struct PlaceRulesParse {
    std::optional<place::TimeRules> rules;
    std::string error;
};
PlaceRulesParse placeRulesOf(const PlaceOptions& options);

// Empty when the moment exists once on the clock it is typed on; else a
// message naming the two readings it could be.
std::string clockReadingProblem(const calendar::CivilMoment& typed, const place::TimeRules& rules);
