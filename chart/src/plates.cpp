#include "chart/plates.h"

#include "ganzhi/names.h"

namespace chart {

std::string_view plateStem(int position) { return ganzhi::nameAt(plateStemOrder, position); }

int plateStemPosition(std::string_view stem) { return ganzhi::indexOf(plateStemOrder, stem); }

int luoshuOfRing(int ringIndex) {
    return (ringIndex >= 0 && ringIndex <= 8) ? ganzhi::RingLuoshu[static_cast<std::size_t>(ringIndex)] : 5;
}

int ringOfLuoshu(int luoshu) {
    for (int r = 0; r <= 8; ++r) {
        if (luoshuOfRing(r) == luoshu) return r;
    }
    return 0;
}

int nextRing(int ringIndex) { return ringIndex >= 8 ? 1 : ringIndex + 1; }
int previousRing(int ringIndex) { return ringIndex <= 1 ? 8 : ringIndex - 1; }

std::array<int, 10> layEarthPlate(int ju) {
    std::array<int, 10> plate{};
    const bool yang = ju > 0;
    int p = ju > 0 ? ju : -ju;
    if (p < 1 || p > 9) p = 1;
    for (int i = 1; i <= 9; ++i) {
        plate[static_cast<std::size_t>(p)] = i;
        p = yang ? (p == 9 ? 1 : p + 1) : (p == 1 ? 9 : p - 1);
    }
    return plate;
}

HourPositions locateHourPositions(const std::array<int, 10>& earthPlate, int hourGanZhi) {
    HourPositions h;
    const int g = ((hourGanZhi - 1) % 60 + 60) % 60 + 1;
    h.hourXun = (g - 1) / 10 + 1;
    h.hourStemNumber = (g - 1) % 10 + 1;
    h.effectiveHourStem = h.hourStemNumber == 1 ? plateStem(h.hourXun)
                                                : ganzhi::nameAt(ganzhi::StemNames, h.hourStemNumber);
    const int effectiveStemNumber =
        h.hourStemNumber == 1 ? ganzhi::QiYiStemNumbers[static_cast<std::size_t>(h.hourXun - 1)]
                              : h.hourStemNumber;
    // Centre first, then the ring 坎 … 乾.
    for (int r = 0; r <= 8; ++r) {
        const int position = earthPlate[static_cast<std::size_t>(luoshuOfRing(r))];
        if (position == h.hourXun) h.dutyPalace = r;
        if (position >= 1 && ganzhi::QiYiStemNumbers[static_cast<std::size_t>(position - 1)] == effectiveStemNumber) {
            h.hourStemPalace = r;
        }
    }
    h.dutyHome = h.dutyPalace == 0 ? 6 : h.dutyPalace;
    h.starTarget = h.hourStemPalace == 0 ? 6 : h.hourStemPalace;
    return h;
}

void rotateStars(ChartPlates& plates) {
    int s = plates.starTarget;
    int h = plates.dutyHome;
    for (int i = 0; i < 8; ++i) {
        plates.starHomeAt[static_cast<std::size_t>(s)] = h;
        plates.carriedStemAt[static_cast<std::size_t>(s)] = plates.earthPlate[static_cast<std::size_t>(luoshuOfRing(h))];
        s = nextRing(s);
        h = nextRing(h);
    }
}

int moveDutyGate(int dutyPalace, int hourStemNumber, bool isYangDun) {
    int g = luoshuOfRing(dutyPalace);
    const int n = hourStemNumber - 1;
    if (isYangDun) {
        g += n;
        if (g > 9) g -= 9;
    } else {
        g -= n;
        if (g < 1) g += 9;
    }
    return g;
}

int dutyGateRingOf(int dutyGatePalace) { return ringOfLuoshu(dutyGatePalace == 5 ? 2 : dutyGatePalace); }

void rotateGates(ChartPlates& plates) {
    int s = plates.dutyGateRing;
    int h = plates.dutyHome;
    for (int i = 0; i < 8; ++i) {
        plates.gateHomeAt[static_cast<std::size_t>(s)] = h;
        s = nextRing(s);
        h = nextRing(h);
    }
}

void laySpirits(ChartPlates& plates, bool isYangDun) {
    int p = plates.starTarget;
    for (int spirit = 1; spirit <= 8; ++spirit) {
        plates.spiritAt[static_cast<std::size_t>(p)] = spirit;
        p = isYangDun ? nextRing(p) : previousRing(p);
    }
}

void layPlates(Chart& chart) {
    ChartHeader& header = chart.header;
    ChartPlates& plates = chart.plates;
    plates = ChartPlates{};
    plates.earthPlate = layEarthPlate(header.ju);
    const HourPositions h = locateHourPositions(plates.earthPlate, header.pillars.hour);
    plates.hourXun = h.hourXun;
    plates.hourStemNumber = h.hourStemNumber;
    plates.effectiveHourStem = std::string(h.effectiveHourStem);
    plates.hourStemPalace = h.hourStemPalace;
    plates.dutyHome = h.dutyHome;
    plates.starTarget = h.starTarget;
    rotateStars(plates);

    header.dutyPalace = h.dutyPalace;
    header.dutyStar = std::string(ganzhi::StarShortNames[static_cast<std::size_t>(h.dutyPalace)]);
    header.dutyGate = std::string(ganzhi::GateShortNames[static_cast<std::size_t>(h.dutyPalace)]);
    header.dutyGatePalace = moveDutyGate(h.dutyPalace, h.hourStemNumber, header.isYangDun);
    plates.dutyGateRing = dutyGateRingOf(header.dutyGatePalace);
    rotateGates(plates);
    laySpirits(plates, header.isYangDun);
}

}  // namespace chart
