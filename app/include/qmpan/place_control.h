#pragma once
// The place and clock row of the date page: the time basis, the day change,
// daylight saving, and the place, picked from the city table as the user
// types or given as 东经/西经 degrees and minutes. Remembered between runs
// (QSettings, keys under "place/").

#include <QWidget>
#include <vector>

#include "place/cities.h"
#include "place/rules.h"

class QCheckBox;
class QComboBox;
class QCompleter;
class QLabel;
class QLineEdit;
class QSpinBox;
class QStringListModel;
class QToolButton;

namespace qmpan {

class PlaceControl : public QWidget {
    Q_OBJECT

public:
    explicit PlaceControl(QWidget* parent = nullptr);

    place::TimeRules rules() const;
    void setRules(const place::TimeRules& rules);

    // Picks a city by name as the completion list would (tests, settings).
    bool chooseCity(const QString& name);

    // Reads and writes the remembered rules.
    static place::TimeRules storedRules();
    static void storeRules(const place::TimeRules& rules);

signals:
    void rulesChanged();
    void noteRequested();

private:
    void fillCompletions(const QString& text);
    void takeCity(const place::City* city);
    void takeLongitude();
    void updateEnabled();
    void changed();

    QComboBox* basis_ = nullptr;
    QComboBox* dayChange_ = nullptr;
    QCheckBox* dst_ = nullptr;
    QLineEdit* city_ = nullptr;
    QComboBox* hemisphere_ = nullptr;  // 东经 / 西经
    QSpinBox* degrees_ = nullptr;
    QSpinBox* minutes_ = nullptr;
    QLabel* zone_ = nullptr;
    QCompleter* completer_ = nullptr;
    QStringListModel* completions_ = nullptr;
    std::vector<const place::City*> offered_;
    const place::City* chosen_ = nullptr;
    bool filling_ = false;
};

}  // namespace qmpan
