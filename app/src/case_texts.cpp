#include "qmpan/case_texts.h"

#include <QDir>
#include <QStringList>

#include <string_view>

#include "calendar/date_check.h"
#include "cases/case_types.h"
#include "cases/tag_text.h"
#include "chart/methods.h"
#include "qmexport/system_error_text.h"

namespace qmpan {

QString tagsText(const std::vector<std::string>& tags) {
    QStringList texts;
    for (const std::string& tag : tags) texts << qtText(tag);
    return texts.join(QStringLiteral("，"));
}

std::vector<std::string> tagsFromText(const QString& text) { return cases::tagsFromText(utf8Text(text)); }

QString calendarModeText(calendar::CalendarMode mode) {
    return mode == calendar::CalendarMode::Formula ? QStringLiteral("经典公式") : QStringLiteral("天文精确");
}

QString caseChartLine(const calendar::CivilMoment& moment, chart::ChartMethod method, calendar::CalendarMode mode) {
    const std::string_view name = chart::methodText(method);
    return QStringLiteral("%1 %2（%3）")
        .arg(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())), qtText(cases::momentText(moment)),
             calendarModeText(mode));
}

QString caseRulesLine(const place::TimeRules& rules) { return qtText(place::rulesText(rules)); }

}  // namespace qmpan

namespace qmpan {
namespace {

// A field of a case, or a key of an import file, as the form names it.
QString fieldText(const std::string& field) {
    static const struct {
        const char* field;
        const char* text;
    } names[] = {
        {"title", "标题"},   {"category", "分类"},        {"question", "问题"},    {"reading", "断语"},
        {"outcome", "结果"}, {"outcomeDate", "结果日期"}, {"tags", "标签"},        {"moment", "起局时间"},
        {"method", "方法"},  {"calendarMode", "历法"},    {"created", "保存时间"}, {"modified", "修改时间"},
        {"chart", "盘"},     {"search", "搜索词"},        {"version", "版本号"},   {"cases", "案例列表"},
        {"timeBasis", "时间基准"},          {"ziRule", "换日时刻"},           {"place", "地点"},
        {"place.name", "城市"},             {"place.longitude", "经度"},      {"place.latitude", "纬度"},
        {"place.zone", "时区"},             {"place.daylightSaving", "夏令时设置"},
        {"timeRules", "时间与地点"},
    };
    for (const auto& n : names) {
        if (field == n.field) return QString::fromUtf8(n.text);
    }
    return QStringLiteral("“%1”").arg(qtText(field));
}

QString typeText(cases::ValueType type) {
    switch (type) {
        case cases::ValueType::Null: return QStringLiteral("空值");
        case cases::ValueType::Boolean: return QStringLiteral("真假值");
        case cases::ValueType::Number: return QStringLiteral("数字");
        case cases::ValueType::WholeNumber: return QStringLiteral("整数");
        case cases::ValueType::Text: return QStringLiteral("文字");
        case cases::ValueType::List: return QStringLiteral("列表");
        case cases::ValueType::TextList: return QStringLiteral("文字的列表");
        case cases::ValueType::Object: return QStringLiteral("对象");
        case cases::ValueType::None: break;
    }
    return QStringLiteral("空");
}

QString momentFaultText(std::optional<printing::MomentTextFault> fault) {
    if (!fault) return QStringLiteral("不是有效的时间");
    switch (*fault) {
        case printing::MomentTextFault::NotADate: return QStringLiteral("不是日期，应写成 2024-03-05 这样");
        case printing::MomentTextFault::NotATime: return QStringLiteral("时间应写成 14:07 这样");
        case printing::MomentTextFault::Year:
            return QStringLiteral("只能是%1年至%2年")
                .arg(calendar::SupportedYears.first)
                .arg(calendar::SupportedYears.last);
        case printing::MomentTextFault::Month: return QStringLiteral("没有这个月份");
        case printing::MomentTextFault::Day: return QStringLiteral("这个月没有这一天");
        case printing::MomentTextFault::SwitchGap:
            return QStringLiteral("1582年10月5日至14日不存在：儒略历改行格里历时，10月4日的次日即是10月15日");
        case printing::MomentTextFault::Hour: return QStringLiteral("小时只能是0至23");
        case printing::MomentTextFault::Minute: return QStringLiteral("分钟只能是0至59");
    }
    return QStringLiteral("不是有效的时间");
}

// What a rule of a case may be, for the message that refuses one.
QString ruleHint(const std::string& field) {
    static const struct {
        const char* field;
        const char* hint;
    } hints[] = {
        {"timeBasis", "应为 beijing、clock、mean 或 true"},
        {"ziRule", "应为 23 或 0"},
        {"place", "应是一个对象"},
        {"place.name", "本程序的城市表里没有这个城市"},
        {"place.longitude", "应是 -180 至 180 之间的数"},
        {"place.latitude", "应是 -90 至 90 之间的数"},
        {"place.zone", "本程序的时区资料里没有这个时区"},
        {"place.daylightSaving", "应为 true 或 false"},
    };
    for (const auto& h : hints) {
        if (field == h.field) return QString::fromUtf8(h.hint);
    }
    return QStringLiteral("地点里没有这一项");
}

QString pathText(const std::string& path) { return QDir::toNativeSeparators(qtText(path)); }

// The system's reason for a failed file operation.
QString systemText(const cases::Error& e) {
    return qmexport::systemErrorText(e.systemError, QStringLiteral("原因不明"));
}

// SQLite's failures by their primary result code.
QString databaseText(const cases::Error& e) {
    switch (e.kind) {
        case cases::ErrorKind::DiskFull:
            return QStringLiteral("磁盘已满，写不下了。没有做任何改动；请腾出空间后再试。");
        case cases::ErrorKind::ReadOnly:
            return QStringLiteral("案例库的文件、文件夹或磁盘是只读的，不能写入。没有做任何改动。");
        case cases::ErrorKind::Busy: return QStringLiteral("案例库正被另一个程序使用。没有做任何改动；请稍后再试。");
        case cases::ErrorKind::Damaged:
            return QStringLiteral("案例库文件已损坏。没有做任何改动；重新启动程序时，损坏的文件会被移到一旁。");
        default: break;
    }
    constexpr int IoError = 10;  // SQLITE_IOERR
    if ((e.sqliteCode & 0xff) == IoError) return QStringLiteral("磁盘读写出错。没有做任何改动。");
    return QStringLiteral("案例库读写出错（SQLite 错误码 %1）。没有做任何改动。").arg(e.sqliteCode);
}

QString faultText(const cases::Error& e) {
    using cases::Fault;
    const QString field = fieldText(e.field);
    const QString value = qtText(e.value);
    switch (e.fault) {
        case Fault::NoPath: return QStringLiteral("没有给出案例库文件的路径。");
        case Fault::PathIsFolder: return QStringLiteral("“%1”是一个文件夹，不是案例库文件。").arg(pathText(e.path));
        case Fault::FolderMissing: return QStringLiteral("案例库“%1”所在的文件夹不存在。").arg(pathText(e.path));
        case Fault::NotWritable:
            return QStringLiteral("案例库的文件、文件夹或磁盘是只读的，不能写入；文件未作任何改动。");
        case Fault::NotSqlite:
            return QStringLiteral(
                       "文件“%1”不是本程序能识别的案例库（它不是 SQLite 数据库，或者文件开头已损坏）；"
                       "文件未作任何改动。")
                .arg(pathText(e.path));
        case Fault::ForeignDatabase:
            return QStringLiteral("文件“%1”是别的程序的 SQLite 数据库，不是本程序的案例库；文件未作任何改动。")
                .arg(pathText(e.path));
        case Fault::NewerSchema:
            return QStringLiteral(
                       "案例库“%1”是较新版本的程序写的（格式 %2，本程序只认识到 %3）；文件未作任何改动，"
                       "请用新版本的程序打开。")
                .arg(pathText(e.path), value)
                .arg(e.limit);
        case Fault::CannotSetAside:
            return QStringLiteral("案例库已损坏，但无法移到一旁：%1。文件未作任何改动。").arg(systemText(e));
        case Fault::NoWriteAheadLog: return QStringLiteral("案例库文件不能使用预写日志。");
        case Fault::BrokenReference:
            return QStringLiteral("案例库中有案例或标签指向不存在的内容（%1），没有做任何改动。").arg(qtText(e.detail));
        case Fault::Missing:
            return e.caseNumber ? QStringLiteral("缺少%1。").arg(field) : QStringLiteral("%1不能为空。").arg(field);
        case Fault::NotOneLine: return QStringLiteral("%1只能写一行，不能有控制字符。").arg(field);
        case Fault::NotUtf8:
            return QStringLiteral("%1不是有效的 UTF-8 文字。")
                .arg(e.field.empty() ? QStringLiteral("文件中的文字") : field);
        case Fault::HasComma: return QStringLiteral("标签“%1”里有逗号。").arg(value);
        case Fault::BadMoment:
            return QStringLiteral("起局时间“%1”无效：%2。").arg(value, momentFaultText(e.momentFault));
        case Fault::BadOutcomeDate:
            return QStringLiteral("结果日期“%1”不是有效的日期：%2。").arg(value, momentFaultText(e.momentFault));
        case Fault::UnknownMethod:
            return QStringLiteral("不认识的方法“%1”（可用：%2）。")
                .arg(value, qtText(chart::methodNameList("、", "、")));
        case Fault::UnknownCalendarMode:
            return QStringLiteral("不认识的历法“%1”（应为 astronomical 或 formula）。").arg(value);
        case Fault::BadTimeRules: return QStringLiteral("%1“%2”无效：%3。").arg(field, value, ruleHint(e.field));
        case Fault::UnknownCategory:
            return QStringLiteral("分类“%1”不在分类列表中（现有：%2）。")
                .arg(value, qtText(e.detail).replace(QLatin1Char(' '), QStringLiteral("、")));
        case Fault::CategoryExists: return QStringLiteral("分类“%1”已经有了。").arg(value);
        case Fault::NothingChosen: return QStringLiteral("没有选中案例。");
        case Fault::TooManyWords: return QStringLiteral("搜索词太多：最多只能用 %1 个不同的词。").arg(e.limit);
        case Fault::NoSuchCase: return QStringLiteral("所选的案例已不存在。");
        case Fault::CasesGone: return QStringLiteral("所选的案例中有的已不存在，没有做任何改动。");
        case Fault::NoSuchCategory: return QStringLiteral("分类“%1”已不存在。").arg(value);
        case Fault::UnreadableField:
            return QStringLiteral("这个案例保存的%1“%2”本程序无法读取（也许是较新版本的程序写的）。").arg(field, value);
        case Fault::CannotRead: return QStringLiteral("无法读取文件“%1”：%2。").arg(pathText(e.path), systemText(e));
        case Fault::CannotWrite: return QStringLiteral("无法写入文件“%1”：%2。").arg(pathText(e.path), systemText(e));
        case Fault::WriteFailed:
            return QStringLiteral("写入文件“%1”时出错：%2。原有的文件保持不变。").arg(pathText(e.path), systemText(e));
        case Fault::NotAFile:
            return QStringLiteral("“%1”不是普通文件（是文件夹、设备或管道），不能写在这里。").arg(pathText(e.path));
        case Fault::FileTooLarge:
            return QStringLiteral("文件“%1”太大：导入的文件最大只能是 %2 MB。")
                .arg(pathText(e.path))
                .arg(e.limit / (1024 * 1024));
        case Fault::NotJson: return QStringLiteral("文件不是有效的 JSON（错在第 %1 个字节附近）。").arg(e.offset);
        case Fault::TooDeep: return QStringLiteral("文件里的内容嵌套超过了 %1 层。").arg(e.limit);
        case Fault::NumberOutOfRange:
            return QStringLiteral("文件里有一个超出范围的数字（在第 %1 个字节附近）。").arg(e.offset);
        case Fault::NotAnExport: return QStringLiteral("这不是本程序导出的案例文件。");
        case Fault::VersionNotWhole: return QStringLiteral("文件的版本号应是整数，不是%1。").arg(typeText(e.found));
        case Fault::UnknownVersion:
            return QStringLiteral("不认识的文件版本 %1（本程序最高能读取版本 %2）。").arg(value).arg(e.limit);
        case Fault::CasesNotAList: return QStringLiteral("文件里的案例列表（cases）缺少或不是列表。");
        case Fault::EntryNotObject: return QStringLiteral("应是一个对象，不是%1。").arg(typeText(e.found));
        case Fault::WrongType:
            return QStringLiteral("%1应是%2，不是%3。").arg(field, typeText(e.expected), typeText(e.found));
        case Fault::NotATime: return QStringLiteral("%1“%2”不是 ISO 8601 格式的时间。").arg(field, value);
        case Fault::Database: return databaseText(e);
        case Fault::None: break;
    }
    switch (e.kind) {
        case cases::ErrorKind::BadInput: return QStringLiteral("填写或文件的内容有误。");
        case cases::ErrorKind::NotFound: return QStringLiteral("所选的案例已不存在。");
        default: return databaseText(e);
    }
}

}  // namespace

QString caseFaultText(const cases::Error& error) {
    const QString text = faultText(error);
    return error.caseNumber > 0 ? QStringLiteral("文件中第 %1 个案例：%2").arg(error.caseNumber).arg(text) : text;
}

}  // namespace qmpan
