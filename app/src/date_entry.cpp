#include "qmpan/date_entry.h"

#include <optional>

#include "calendar/date_check.h"

namespace qmpan {
namespace {

// Values saturate here; every such value is out of range.
constexpr int Cap = 1'000'000'000;

struct Number {
    enum class Kind { Empty, NotANumber, Value } kind = Kind::Empty;
    int value = 0;
};

int digitOf(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'０' && u <= u'９') return u - u'０';
    return -1;
}

Number readNumber(const QString& text) {
    const QString trimmed = text.trimmed();  // U+3000, the full-width blank, included
    if (trimmed.isEmpty()) return {};
    int value = 0;
    for (const QChar c : trimmed) {
        const int digit = digitOf(c);
        if (digit < 0) return {Number::Kind::NotANumber, 0};
        value = value >= Cap / 10 ? Cap : value * 10 + digit;
    }
    return {Number::Kind::Value, value};
}

// The names the messages give the five boxes.
constexpr std::array<const char16_t*, 5> FieldNames = {u"年份", u"月份", u"日", u"小时", u"分钟"};

QString fieldName(DateField field) { return QString::fromUtf16(FieldNames[static_cast<std::size_t>(field)]); }

DateEntry problem(DateField field, const QString& text) { return {std::nullopt, field, text}; }

}  // namespace

DateEntry readDateEntry(const std::array<QString, 5>& texts) {
    std::array<int, 5> values{};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto field = static_cast<DateField>(i);
        const Number number = readNumber(texts[i]);
        switch (number.kind) {
            case Number::Kind::Empty: return problem(field, QStringLiteral("请填写%1。").arg(fieldName(field)));
            case Number::Kind::NotANumber:
                return problem(field,
                               QStringLiteral("%1只能填数字，“%2”不是数字。").arg(fieldName(field), texts[i].trimmed()));
            case Number::Kind::Value: values[i] = number.value; break;
        }
    }
    const auto [year, month, day, hour, minute] = values;
    // A value as the message shows it: the number read, or the text typed
    // when it is too long to read.
    const auto shown = [&](DateField field) {
        const auto i = static_cast<std::size_t>(field);
        return values[i] >= Cap ? texts[i].trimmed() : QString::number(values[i]);
    };
    const calendar::CivilMoment moment{year, month, day, hour, minute};
    const std::optional<calendar::DateFault> fault = calendar::checkMoment(moment);
    if (!fault) return {moment, DateField::Year, {}};
    switch (*fault) {
        case calendar::DateFault::Year: {
            const calendar::YearSpan years = calendar::SupportedYears;
            return problem(DateField::Year, QStringLiteral("只能排%1年至%2年的盘，没有%3年。")
                                                .arg(years.first)
                                                .arg(years.last)
                                                .arg(shown(DateField::Year)));
        }
        case calendar::DateFault::Month:
            return problem(DateField::Month, QStringLiteral("没有%1月：月份是1至12。").arg(shown(DateField::Month)));
        case calendar::DateFault::Day:
            return problem(DateField::Day,
                           QStringLiteral("%1年没有%2月%3日。").arg(year).arg(month).arg(shown(DateField::Day)));
        case calendar::DateFault::SwitchGap:
            return problem(DateField::Day, QStringLiteral("1582年没有10月%1日：儒略历改行格里历时，"
                                                          "10月4日的次日即是10月15日。")
                                               .arg(day));
        case calendar::DateFault::Hour:
            return problem(DateField::Hour, QStringLiteral("没有%1时：小时是0至23。").arg(shown(DateField::Hour)));
        case calendar::DateFault::Minute:
            return problem(DateField::Minute, QStringLiteral("没有%1分：分钟是0至59。").arg(shown(DateField::Minute)));
    }
    return {calendar::CivilMoment{year, month, day, hour, minute}, DateField::Year, {}};
}

}  // namespace qmpan
