#include "qmpan/place_control.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStringListModel>
#include <QToolButton>
#include <cmath>

#include "qtext/qt_text.h"

namespace qmpan {
namespace {

constexpr char BasisKey[] = "place/basis";
constexpr char DayChangeKey[] = "place/dayChange";
constexpr char DaylightSavingKey[] = "place/daylightSaving";
constexpr char CityKey[] = "place/city";
constexpr char LongitudeKey[] = "place/longitude";

constexpr place::TimeBasis Bases[] = {place::TimeBasis::Beijing, place::TimeBasis::Clock, place::TimeBasis::Mean,
                                      place::TimeBasis::True};

QString cityItem(const place::City& c) {
    return qt(c.shownName()) + QStringLiteral("（") + qt(c.region) + QStringLiteral("）");
}

}  // namespace

PlaceControl::PlaceControl(QWidget* parent) : QWidget(parent) {
    basis_ = new QComboBox(this);
    basis_->setObjectName(QStringLiteral("时间基准"));
    for (place::TimeBasis b : Bases) basis_->addItem(qt(place::timeBasisText(b)));
    basis_->setToolTip(QStringLiteral("日柱与时柱按哪一种时间来取；年、月柱与节气总按交节的时刻"));

    dayChange_ = new QComboBox(this);
    dayChange_->setObjectName(QStringLiteral("子时换日"));
    dayChange_->addItem(qt(place::dayChangeText(calendar::DayChange::At23)));
    dayChange_->addItem(qt(place::dayChangeText(calendar::DayChange::AtMidnight)));
    dayChange_->setToolTip(QStringLiteral("23点换日：子时一到即算次日；0点换日：23点后的晚子时仍算当日，时柱用次日子时"));

    dst_ = new QCheckBox(QStringLiteral("夏令时"), this);
    dst_->setObjectName(QStringLiteral("夏令时"));
    dst_->setChecked(true);
    dst_->setToolTip(QStringLiteral("输入的是当地钟表上的时间，按时区资料计入夏令时；取消则把输入当作当地标准时间"));

    auto* note = new QToolButton(this);
    note->setText(QStringLiteral("说明"));
    note->setObjectName(QStringLiteral("时间说明"));
    connect(note, &QToolButton::clicked, this, &PlaceControl::noteRequested);

    city_ = new QLineEdit(this);
    city_->setObjectName(QStringLiteral("城市"));
    city_->setPlaceholderText(QStringLiteral("城市：中文、拼音或英文"));
    city_->setClearButtonEnabled(true);
    completions_ = new QStringListModel(this);
    completer_ = new QCompleter(completions_, this);
    completer_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    completer_->setCaseSensitivity(Qt::CaseInsensitive);
    completer_->setMaxVisibleItems(10);
    city_->setCompleter(completer_);
    connect(city_, &QLineEdit::textEdited, this, &PlaceControl::fillCompletions);
    connect(completer_, qOverload<const QModelIndex&>(&QCompleter::activated), this, [this](const QModelIndex& index) {
        const int row = index.row();
        if (row >= 0 && static_cast<std::size_t>(row) < offered_.size()) takeCity(offered_[static_cast<std::size_t>(row)]);
    });
    connect(city_, &QLineEdit::returnPressed, this, [this] {
        if (!offered_.empty() && (!chosen_ || city_->text() != qt(chosen_->shownName()))) takeCity(offered_.front());
    });

    hemisphere_ = new QComboBox(this);
    hemisphere_->setObjectName(QStringLiteral("东西经"));
    hemisphere_->addItem(QStringLiteral("东经"));
    hemisphere_->addItem(QStringLiteral("西经"));
    degrees_ = new QSpinBox(this);
    degrees_->setObjectName(QStringLiteral("经度_度"));
    degrees_->setRange(0, 180);
    degrees_->setSuffix(QStringLiteral("°"));
    degrees_->setValue(120);
    minutes_ = new QSpinBox(this);
    minutes_->setObjectName(QStringLiteral("经度_分"));
    minutes_->setRange(0, 59);
    minutes_->setSuffix(QStringLiteral("′"));
    for (QObject* o : {static_cast<QObject*>(degrees_), static_cast<QObject*>(minutes_)}) {
        connect(static_cast<QSpinBox*>(o), &QSpinBox::valueChanged, this, &PlaceControl::takeLongitude);
    }
    connect(hemisphere_, &QComboBox::currentIndexChanged, this, &PlaceControl::takeLongitude);

    zone_ = new QLabel(this);
    zone_->setObjectName(QStringLiteral("时区"));
    QPalette grey = zone_->palette();
    grey.setColor(QPalette::WindowText, QColor(110, 100, 90));
    zone_->setPalette(grey);

    connect(basis_, &QComboBox::currentIndexChanged, this, [this] {
        updateEnabled();
        changed();
    });
    connect(dayChange_, &QComboBox::currentIndexChanged, this, &PlaceControl::changed);
    connect(dst_, &QCheckBox::toggled, this, &PlaceControl::changed);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(6);
    auto* first = new QHBoxLayout();
    first->setSpacing(6);
    first->addWidget(new QLabel(QStringLiteral("时间："), this));
    first->addWidget(basis_);
    first->addWidget(dayChange_);
    first->addWidget(dst_);
    first->addWidget(note);
    first->addStretch(1);
    auto* second = new QHBoxLayout();
    second->setSpacing(6);
    second->addWidget(new QLabel(QStringLiteral("地点："), this));
    second->addWidget(city_, 1);
    second->addWidget(hemisphere_);
    second->addWidget(degrees_);
    second->addWidget(minutes_);
    second->addWidget(zone_);
    grid->addLayout(first, 0, 0);
    grid->addLayout(second, 1, 0);
    city_->setMinimumWidth(city_->fontMetrics().horizontalAdvance(QStringLiteral("城市：中文、拼音或英文")) + 30);

    updateEnabled();
}

void PlaceControl::fillCompletions(const QString& text) {
    offered_ = place::findCities(text.toStdString(), 12);
    QStringList items;
    for (const place::City* c : offered_) items << cityItem(*c);
    completions_->setStringList(items);
    if (!items.isEmpty()) completer_->complete();
}

void PlaceControl::takeCity(const place::City* city) {
    chosen_ = city;
    filling_ = true;
    {
        const QSignalBlocker a(hemisphere_), b(degrees_), c(minutes_);
        const long total = std::lround(std::fabs(city->longitude) * 60);
        hemisphere_->setCurrentIndex(city->longitude < 0 ? 1 : 0);
        degrees_->setValue(static_cast<int>(total / 60));
        minutes_->setValue(static_cast<int>(total % 60));
    }
    city_->setText(qt(city->shownName()));
    zone_->setText(qt(city->zone));
    filling_ = false;
    updateEnabled();
    changed();
}

void PlaceControl::takeLongitude() {
    if (filling_) return;
    // A longitude typed by hand: no city, no zone; the moment is Beijing time.
    chosen_ = nullptr;
    city_->clear();
    zone_->setText(QStringLiteral("按北京时间输入"));
    updateEnabled();
    changed();
}

void PlaceControl::updateEnabled() {
    const bool local = basis_->currentIndex() != 0;
    for (QWidget* w : {static_cast<QWidget*>(city_), static_cast<QWidget*>(hemisphere_),
                       static_cast<QWidget*>(degrees_), static_cast<QWidget*>(minutes_)}) {
        w->setEnabled(local);
    }
    dst_->setEnabled(local && chosen_ != nullptr);
}

void PlaceControl::changed() {
    if (filling_) return;
    emit rulesChanged();
}

bool PlaceControl::chooseCity(const QString& name) {
    const place::City* city = place::cityNamed(name.toStdString());
    if (!city) return false;
    takeCity(city);
    return true;
}

place::TimeRules PlaceControl::rules() const {
    place::TimeRules r;
    const int b = basis_->currentIndex();
    r.basis = Bases[b >= 0 && b < 4 ? b : 0];
    r.dayChange = dayChange_->currentIndex() == 1 ? calendar::DayChange::AtMidnight : calendar::DayChange::At23;
    r.daylightSaving = dst_->isChecked();
    if (chosen_) {
        r.place = place::placeOf(*chosen_);
    } else {
        const double longitude = degrees_->value() + minutes_->value() / 60.0;
        r.place = {{}, hemisphere_->currentIndex() == 1 ? -longitude : longitude, 0.0, {}};
        if (r.place.longitude > 180 || r.place.longitude < -180) r.place.longitude = 180;
    }
    return r;
}

void PlaceControl::setRules(const place::TimeRules& r) {
    filling_ = true;
    for (int i = 0; i < 4; ++i) {
        if (Bases[i] == r.basis) basis_->setCurrentIndex(i);
    }
    dayChange_->setCurrentIndex(r.dayChange == calendar::DayChange::AtMidnight ? 1 : 0);
    dst_->setChecked(r.daylightSaving);
    const place::City* city = place::cityOf(r.place);
    filling_ = false;
    if (city) {
        const QSignalBlocker block(this);
        takeCity(city);
    } else {
        const QSignalBlocker a(hemisphere_), b(degrees_), c(minutes_);
        const long total = std::lround(std::fabs(r.place.longitude) * 60);
        hemisphere_->setCurrentIndex(r.place.longitude < 0 ? 1 : 0);
        degrees_->setValue(static_cast<int>(std::min(total / 60, 180L)));
        minutes_->setValue(static_cast<int>(total % 60));
        chosen_ = nullptr;
        city_->clear();
        zone_->setText(QStringLiteral("按北京时间输入"));
    }
    updateEnabled();
}

place::TimeRules PlaceControl::storedRules() {
    QSettings s;
    place::TimeRules r;
    r.basis = place::timeBasisFromName(s.value(BasisKey).toString().toStdString()).value_or(place::TimeBasis::Beijing);
    r.dayChange = s.value(DayChangeKey, 23).toInt() == 0 ? calendar::DayChange::AtMidnight : calendar::DayChange::At23;
    r.daylightSaving = s.value(DaylightSavingKey, true).toBool();
    const QString city = s.value(CityKey).toString();
    if (const place::City* c = city.isEmpty() ? nullptr : place::cityNamed(city.toStdString())) {
        r.place = place::placeOf(*c);
    } else {
        bool ok = false;
        const double longitude = s.value(LongitudeKey, 120.0).toDouble(&ok);
        r.place.longitude = ok && std::isfinite(longitude) && std::fabs(longitude) <= 180 ? longitude : 120.0;
    }
    return r;
}

void PlaceControl::storeRules(const place::TimeRules& r) {
    QSettings s;
    s.setValue(BasisKey, qt(place::timeBasisName(r.basis)));
    s.setValue(DayChangeKey, place::dayChangeHour(r.dayChange));
    s.setValue(DaylightSavingKey, r.daylightSaving);
    s.setValue(CityKey, qt(r.place.name));
    s.setValue(LongitudeKey, r.place.longitude);
}

}  // namespace qmpan
