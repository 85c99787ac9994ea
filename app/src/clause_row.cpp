#include "clause_row.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <string_view>
#include <vector>

#include "qmpan/object_names.h"
#include "qtext/qt_text.h"

namespace qmpan {
namespace {

using namespace search;

// A kind of row: its name in the list, and the facts it offers with their
// names. A kind with one fact shows no second list.
struct RowKind {
    QString name;
    std::vector<std::pair<QString, Fact>> facts;
    bool chartWide = false;
};

std::vector<RowKind> buildKinds() {
    const auto kind = [](const char* name, std::vector<std::pair<QString, Fact>> facts, bool chartWide = false) {
        return RowKind{qt(name), std::move(facts), chartWide};
    };
    std::vector<std::pair<QString, Fact>> gates, stars, spirits, heaven, earth, patterns, special;
    for (int g = 0; g < Gate::Count; ++g) gates.push_back({qt(gateName(Gate::at(g))), GateIs{Gate::at(g)}});
    for (Palace home : OuterPalaces) stars.push_back({qt(starName(Star::ofHome(home))), StarIs{Star::ofHome(home)}});
    const Star qin = Star::ofHome(Palace::Centre);
    stars.push_back({qt(starName(qin)), StarIs{qin}});  // 天禽 last
    for (int s = 0; s < Spirit::Count; ++s) {
        spirits.push_back({qt(spiritName(Spirit::at(s))), SpiritIs{Spirit::at(s)}});
    }
    for (int s = 1; s < Stem::Count; ++s) {  // 甲 never shows on a plate
        heaven.push_back({qt(stemName(Stem::at(s))), HeavenStemIs{Stem::at(s)}});
        earth.push_back({qt(stemName(Stem::at(s))), EarthStemIs{Stem::at(s)}});
    }
    patterns.push_back({QStringLiteral("任一吉格"), LuckyPattern{}});
    for (int t = 1; t <= PatternTagCount; ++t) {
        patterns.push_back({qt(patternTagName(patternTagAt(t))), PatternIs{patternTagAt(t)}});
    }
    special.push_back({QStringLiteral("任一时格"), AnySpecialHour{}});
    for (int t = 1; t <= SpecialHourCount; ++t) {
        special.push_back({qt(specialHourName(specialHourAt(t))), SpecialHourIs{specialHourAt(t)}});
    }
    return {
        kind("八门", std::move(gates)),
        kind("九星", std::move(stars)),
        kind("八神", std::move(spirits)),
        kind("天盘干", std::move(heaven)),
        kind("地盘干", std::move(earth)),
        kind("遁甲格", std::move(patterns)),
        kind("空亡", {{{}, IsVoid{}}}),
        kind("马星", {{{}, HasHorse{}}}),
        kind("门迫", {{{}, GatePressed{}}}),
        kind("入墓", {{{}, StemEntombed{}}}),
        kind("伏吟反吟",
             {{QStringLiteral("伏吟"), BannerShows{Banner::FuYin}},
              {QStringLiteral("反吟"), BannerShows{Banner::FanYin}},
              {QStringLiteral("伏吟或反吟"), BannerShows{Banner::Either}}},
             true),
        kind("特殊时格", std::move(special), true),
    };
}

const std::vector<RowKind>& kinds() {
    static const std::vector<RowKind> table = buildKinds();
    return table;
}

std::vector<std::pair<QString, Where>> buildPlaces() {
    std::vector<std::pair<QString, Where>> places{{QStringLiteral("任一宫"), Where{}}};
    for (Palace p : OuterPalaces) {
        places.push_back({qt(palaceName(p)) + QStringLiteral("宫（") + qt(directionName(p)) + QStringLiteral("）"),
                          Where{Where::Kind::Palace, p}});
    }
    places.push_back({QStringLiteral("日干所在宫"), Where{Where::Kind::DayStem, Palace::Kan}});
    places.push_back({QStringLiteral("时干所在宫"), Where{Where::Kind::HourStem, Palace::Kan}});
    return places;
}

const std::vector<std::pair<QString, Where>>& places() {
    static const std::vector<std::pair<QString, Where>> table = buildPlaces();
    return table;
}

QComboBox* makeBox(QWidget* parent, names::Name name) {
    auto* box = new QComboBox(parent);
    box->setObjectName(qt(name));
    return box;
}

}  // namespace

ClauseRow::ClauseRow(QWidget* parent) : QWidget(parent) {
    presence_ = makeBox(this, names::ClausePresence);
    presence_->addItems({QStringLiteral("有"), QStringLiteral("无")});
    presence_->setToolTip(QStringLiteral("有：所选之宫须见此项；无：所选之宫不得见此项（任一宫时，指九宫皆不见）"));
    kind_ = makeBox(this, names::ClauseKind);
    for (const RowKind& k : kinds()) kind_->addItem(k.name);
    value_ = makeBox(this, names::ClauseValue);
    value_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    value_->setMinimumContentsLength(4);
    place_ = makeBox(this, names::ClausePlace);
    for (const auto& [name, where] : places()) place_->addItem(name);
    place_->setToolTip(QStringLiteral("日干、时干所在宫：日干或时干在天盘所落之宫（甲以所遁之仪论）"));
    remove_ = new QPushButton(QStringLiteral("删除"), this);
    remove_->setObjectName(qt(names::ClauseRemove));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(presence_);
    layout->addWidget(kind_);
    layout->addWidget(value_);
    layout->addWidget(new QLabel(QStringLiteral("于"), this));
    layout->addWidget(place_);
    layout->addStretch(1);
    layout->addWidget(remove_);

    connect(kind_, &QComboBox::currentIndexChanged, this, [this] { fillValues(); });
    connect(remove_, &QPushButton::clicked, this, [this] { emit removeRequested(this); });
    fillValues();
}

void ClauseRow::fillValues() {
    const int k = kind_->currentIndex();
    if (k < 0) return;
    const RowKind& kind = kinds()[static_cast<std::size_t>(k)];
    value_->clear();
    for (const auto& [name, fact] : kind.facts) value_->addItem(name);
    // 空亡, 马星, 门迫, 入墓 have nothing to choose; the list stays in its
    // column, empty, so that the rows line up.
    value_->setEnabled(kind.facts.size() > 1);
    // The banner and the special-hour title belong to the whole chart.
    if (kind.chartWide) place_->setCurrentIndex(0);
    place_->setEnabled(!kind.chartWide);
}

void ClauseRow::setRemovable(bool removable) { remove_->setEnabled(removable); }

Clause ClauseRow::clause() const {
    const RowKind& kind = kinds()[static_cast<std::size_t>(std::max(0, kind_->currentIndex()))];
    const int v = std::clamp(value_->currentIndex(), 0, static_cast<int>(kind.facts.size()) - 1);
    Clause c;
    c.fact = kind.facts[static_cast<std::size_t>(v)].second;
    c.negated = presence_->currentIndex() == 1;
    if (!kind.chartWide) c.where = places()[static_cast<std::size_t>(std::max(0, place_->currentIndex()))].second;
    return c;
}

void ClauseRow::setClause(const Clause& clause) {
    for (std::size_t k = 0; k < kinds().size(); ++k) {
        const auto& facts = kinds()[k].facts;
        for (std::size_t v = 0; v < facts.size(); ++v) {
            if (facts[v].second != clause.fact) continue;
            kind_->setCurrentIndex(static_cast<int>(k));
            value_->setCurrentIndex(static_cast<int>(v));
        }
    }
    presence_->setCurrentIndex(clause.negated ? 1 : 0);
    for (std::size_t p = 0; p < places().size(); ++p) {
        if (places()[p].second == clause.where) place_->setCurrentIndex(static_cast<int>(p));
    }
}

}  // namespace qmpan
